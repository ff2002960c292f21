import QtQuick
import QtQuick.Controls
import Veltaro

// The application's scroll bar: thumb and track always visible, thickness 5, radius 8,
// draggable. Vertical for the pages; a horizontal one (a wide table) is as thin, and the
// table keeps room for it below its last row.
ScrollBar {
    id: bar
    readonly property var theme: ThemeProvider.theme

    policy: ScrollBar.AlwaysOn
    interactive: true
    padding: 0
    implicitWidth: horizontal ? 24 : theme.scrollbarThickness
    implicitHeight: horizontal ? theme.scrollbarThickness : 24

    contentItem: Rectangle {
        implicitWidth: bar.horizontal ? 24 : bar.theme.scrollbarThickness
        implicitHeight: bar.horizontal ? bar.theme.scrollbarThickness : 24
        radius: bar.theme.scrollbarRadius
        color: bar.theme.scrollbarThumb
    }
    background: Rectangle {
        implicitWidth: bar.horizontal ? 0 : bar.theme.scrollbarThickness
        implicitHeight: bar.horizontal ? bar.theme.scrollbarThickness : 0
        radius: bar.theme.scrollbarRadius
        color: bar.theme.scrollbarTrack
    }
}
