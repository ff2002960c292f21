import QtQuick
import QtQuick.Controls
import Veltaro

// The application's scroll bar for vertical scrollables: thumb and track always visible,
// thickness 5, radius 8, draggable. Horizontal scrollables get none.
ScrollBar {
    id: bar
    readonly property var theme: ThemeProvider.theme

    policy: ScrollBar.AlwaysOn
    interactive: true
    padding: 0
    implicitWidth: theme.scrollbarThickness

    contentItem: Rectangle {
        implicitWidth: bar.theme.scrollbarThickness
        implicitHeight: 24
        radius: bar.theme.scrollbarRadius
        color: bar.theme.scrollbarThumb
    }
    background: Rectangle {
        implicitWidth: bar.theme.scrollbarThickness
        radius: bar.theme.scrollbarRadius
        color: bar.theme.scrollbarTrack
    }
}
