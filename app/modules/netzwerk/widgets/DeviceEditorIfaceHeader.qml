import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The header of one interface in the router and layer-3 switch dialogs: a dot in the
// interface's colour, the label, and a remove control when the dialog allows removing.
Rectangle {
    id: header

    property int index: 0
    property string label: ""
    property bool selected: false
    property bool removable: false
    signal tapped()
    signal removeClicked()

    readonly property var theme: ThemeProvider.theme
    readonly property color tint: DeviceEditorStyle.ifaceColor(index)

    Layout.fillWidth: true
    implicitHeight: 36
    radius: 8
    color: tap.pressed ? Qt.rgba(tint.r, tint.g, tint.b, 0.12) : "transparent"

    TapHandler { id: tap; onTapped: header.tapped() }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        spacing: 8
        Item {
            implicitWidth: 20
            implicitHeight: 20
            Rectangle {
                anchors.centerIn: parent
                visible: header.selected
                width: 20
                height: 20
                radius: 10
                color: Qt.rgba(header.tint.r, header.tint.g, header.tint.b, 0.55 * 0.5)
            }
            Rectangle {
                anchors.centerIn: parent
                width: header.selected ? 16 : 12
                height: width
                radius: width / 2
                color: header.tint
                border.width: header.selected ? 2 : 0
                border.color: "white"
            }
        }
        Text {
            Layout.fillWidth: true
            text: header.label
            textFormat: Text.PlainText
            font.bold: true
            color: header.selected ? header.tint : header.theme.onSurface
        }
        ToolButton {
            objectName: header.objectName + "_remove"
            visible: header.removable
            contentItem: AppIcon { name: "remove_circle_outline"; size: 20; color: DeviceEditorStyle.danger }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Interface entfernen", "Remove interface", "Quitar interfaz")
            onClicked: header.removeClicked()
        }
    }
}
