import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// A filter chip: outlined, filled with a check mark while on.
AbstractButton {
    id: chip

    readonly property var theme: ThemeProvider.theme

    checkable: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 8
    rightPadding: 12
    implicitHeight: 32
    implicitWidth: leftPadding + chipRow.implicitWidth + rightPadding
    background: Rectangle {
        radius: 8
        color: chip.checked ? DiagramStyle.accentAlpha(0.16) : "transparent"
        border.width: chip.checked ? 0 : 1
        border.color: chip.theme.outline
        FocusRing { shown: chip.visualFocus; cornerRadius: 8 }
    }
    contentItem: Row {
        id: chipRow
        spacing: 4
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.checked
            name: "check"
            size: 18
            color: chip.theme.onSurface
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font.pixelSize: 13
            color: chip.theme.onSurface
        }
    }
}
