import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The packet filter of the router dialog: on or off, the default policy, preset chips and one
// card per rule. Switched off, the rules stay in the copy and are saved with it.
ColumnLayout {
    id: section
    property RouterEditor editor: null

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    spacing: 6

    DeviceEditorSwitchRow {
        objectName: "routerFirewall"
        title: "Firewall"
        subtitle: Tr.t("Erste passende Regel gewinnt. Quelle/Ziel: any, IP oder Netz (z.\u202FB. 192.168.1.0/24). Ping braucht Hin- und Rückweg.",
                       "First matching rule wins. Source/dest: any, IP or subnet (e.g. 192.168.1.0/24). Ping needs both directions.",
                       "Gana la primera regla que coincida. Origen/destino: any, IP o red (p. ej. 192.168.1.0/24). El ping necesita ida y vuelta.")
        on: section.editor.filterEnabled
        onToggledTo: (on) => section.editor.filterEnabled = on
    }

    ColumnLayout {
        visible: section.editor.filterEnabled
        Layout.fillWidth: true
        spacing: 6

        Text {
            text: Tr.t("Standardregel", "Default policy", "Política por defecto")
            font.bold: true
            color: section.theme.onSurface
        }
        DeviceEditorSegments {
            objectName: "routerDefaultPolicy"
            Layout.fillWidth: true
            options: [{ label: "Allow" }, { label: "Deny" }]
            current: section.editor.defaultAllow ? 0 : 1
            onChosen: (index) => section.editor.defaultAllow = index === 0
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: [
                    Tr.t("ICMP sperren", "Block ICMP", "Bloquear ICMP"),
                    Tr.t("ICMP erlauben", "Allow ICMP", "Permitir ICMP"),
                    Tr.t("HTTP sperren", "Block HTTP", "Bloquear HTTP"),
                    Tr.t("HTTPS erlauben", "Allow HTTPS", "Permitir HTTPS"),
                    Tr.t("LAN 192.168.1.0/24 erlauben", "Allow LAN 192.168.1.0/24", "Permitir LAN 192.168.1.0/24")
                ]
                delegate: AppButton {
                    required property string modelData
                    required property int index
                    objectName: "filterPreset" + index
                    look: AppButton.Tonal
                    text: modelData
                    onClicked: section.editor.applyPreset(index)
                }
            }
        }
        Repeater {
            model: section.editor.ruleCount
            delegate: FilterRuleCard {
                required property int index
                objectName: "filterRule" + index
                position: index
                rule: section.editor.rule(index)
                onRemoveClicked: section.editor.removeRule(index)
            }
        }
        AppButton {
            objectName: "filterAddRule"
            look: AppButton.Outlined
            iconName: "add"
            text: Tr.t("Regel hinzufügen", "Add rule", "Añadir regla")
            onClicked: section.editor.addRule()
        }
    }
}
