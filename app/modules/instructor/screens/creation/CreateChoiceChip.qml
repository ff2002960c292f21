import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// A selectable chip with a leading icon.
AbstractButton {
    id: chip
    property string iconName: ""
    signal chosen(bool on)
    readonly property var theme: ThemeProvider.theme
    checkable: false
    padding: 8
    leftPadding: 12
    rightPadding: 12
    background: Rectangle {
        radius: height / 2
        color: chip.checked ? Qt.rgba(chip.theme.primary.r, chip.theme.primary.g, chip.theme.primary.b, 0.15) : "transparent"
        border.color: chip.checked ? chip.theme.primary : chip.theme.outline
    }
    contentItem: RowLayout {
        spacing: 6
        AppIcon { name: chip.iconName; size: 18; color: chip.checked ? chip.theme.primary : chip.theme.onSurface }
        Text { text: chip.text; textFormat: Text.PlainText; color: chip.theme.onSurface; font.pixelSize: 14 }
    }
    onClicked: chip.chosen(!chip.checked)
}
