import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// One packet-filter rule: its number, allow or deny, protocol, source, destination and, for TCP
// and UDP, the port. The texts are kept as typed.
Rectangle {
    id: card
    property int position: 0
    property FilterRuleDraft rule: null
    signal removeClicked()

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    implicitHeight: rows.implicitHeight + 16
    radius: 10
    color: theme.card
    border.width: 1
    border.color: theme.outlineVariant

    ColumnLayout {
        id: rows
        x: 8
        y: 8
        width: card.width - 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: (card.position + 1) + "."
                font.weight: Font.ExtraBold
                color: card.theme.onSurface
            }
            DeviceEditorSegments {
                objectName: card.objectName + "_allow"
                Layout.fillWidth: true
                options: [{ label: "Allow" }, { label: "Deny" }]
                current: card.rule && card.rule.allow ? 0 : 1
                onChosen: (index) => card.rule.allow = index === 0
            }
            ToolButton {
                objectName: card.objectName + "_remove"
                contentItem: AppIcon { name: "delete"; size: 20; color: DeviceEditorStyle.danger }
                ToolTip.visible: hovered
                ToolTip.text: Tr.t("Löschen", "Delete", "Borrar")
                onClicked: card.removeClicked()
            }
        }
        Text {
            text: Tr.t("Protokoll", "Protocol", "Protocolo")
            font.pixelSize: 13
            color: card.theme.mutedText
        }
        ComboBox {
            objectName: card.objectName + "_proto"
            Layout.fillWidth: true
            model: ["any", "ICMP", "TCP", "UDP"]
            currentIndex: card.rule ? card.rule.proto : 0
            onActivated: (index) => card.rule.proto = index
        }
        AppTextField {
            objectName: card.objectName + "_source"
            Layout.fillWidth: true
            controller: card.rule ? card.rule.sourceInput : null
            decoration.labelText: Tr.t("Quelle", "Source", "Origen")
            decoration.hintText: "any / 192.168.1.10 / 192.168.1.0/24"
            decoration.border: InputDecoration.Outline
            decoration.dense: true
        }
        AppTextField {
            objectName: card.objectName + "_destination"
            Layout.fillWidth: true
            controller: card.rule ? card.rule.destinationInput : null
            decoration.labelText: Tr.t("Ziel", "Destination", "Destino")
            decoration.hintText: "any"
            decoration.border: InputDecoration.Outline
            decoration.dense: true
        }
        AppTextField {
            objectName: card.objectName + "_port"
            Layout.fillWidth: true
            visible: card.rule !== null && card.rule.showsPort
            controller: card.rule ? card.rule.portInput : null
            decoration.labelText: Tr.t("Port", "Port", "Puerto")
            decoration.hintText: "any / 80"
            decoration.border: InputDecoration.Outline
            decoration.dense: true
        }
    }
}
