import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// A selectable chip of one friend: a check-circle when selected, a person-add icon when not.
AbstractButton {
    id: chip
    readonly property var theme: ThemeProvider.theme
    checkable: false
    implicitHeight: 32
    leftPadding: 10
    rightPadding: 10
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    Accessible.role: Accessible.CheckBox
    Accessible.checked: chip.checked
    Accessible.name: chip.text

    background: Rectangle {
        radius: 8
        color: chip.checked ? Qt.rgba(chip.theme.primary.r, chip.theme.primary.g, chip.theme.primary.b, 0.16) : "transparent"
        border.width: 1
        border.color: chip.checked ? chip.theme.primary : chip.theme.outline
    }
    contentItem: RowLayout {
        id: row
        spacing: 6
        AppIcon {
            name: chip.checked ? "check_circle" : "person_add"
            size: 18
            color: chip.checked ? chip.theme.primary : chip.theme.iconButton
        }
        Text {
            text: chip.text
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: chip.theme.onSurface
        }
    }
    FocusRing { cornerRadius: 8 }
}
