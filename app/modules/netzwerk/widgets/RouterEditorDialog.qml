import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The router dialog: name, interfaces, DHCP server and packet filter of one router.
DeviceEditorDialog {
    id: dialog
    objectName: "routerEditorDialog"
    title: Tr.t("Router konfigurieren", "Configure router", "Configurar router")

    body: Component {
        Flickable {
            id: flick
            readonly property RouterEditor ed: dialog.editor
            clip: true
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            ColumnLayout {
                id: column
                width: flick.width - 10
                spacing: 6

                AppTextField {
                    objectName: "routerNameField"
                    Layout.fillWidth: true
                    controller: flick.ed.nameInput
                    decoration.labelText: Tr.t("Name", "Name", "Nombre")
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                }
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Ein Interface pro Netz (Gateway-IP für dieses Subnetz).",
                               "One interface per network (gateway IP for this subnet).",
                               "Una interfaz por red (IP de puerta de enlace para esta subred).")
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: dialog.theme.mutedText
                }

                Repeater {
                    model: flick.ed.ifaceCount
                    delegate: ColumnLayout {
                        id: group
                        required property int index
                        Layout.fillWidth: true
                        spacing: 2
                        DeviceEditorIfaceHeader {
                            objectName: "routerIface" + group.index
                            index: group.index
                            label: Tr.t("Interface eth", "Interface eth", "Interfaz eth") + group.index
                            selected: flick.ed.selectedIface === group.index
                            removable: flick.ed.canRemoveIface
                            onTapped: flick.ed.selectEth(group.index)
                            onRemoveClicked: flick.ed.removeIface(group.index)
                        }
                        OctetIpField {
                            objectName: "routerAddress" + group.index
                            label: "IP-Adresse (Gateway im Netz)"
                            controller: flick.ed.addressInput(group.index)
                            note: "Vorausgefüllt: 192.168." + (group.index + 1)
                            onFocusEntered: flick.ed.selectEth(group.index)
                        }
                        OctetIpField {
                            objectName: "routerMask" + group.index
                            label: "Subnetzmaske"
                            controller: flick.ed.maskInput(group.index)
                            onFocusEntered: flick.ed.selectEth(group.index)
                        }
                    }
                }
                AppButton {
                    objectName: "routerAddIface"
                    look: AppButton.Outlined
                    iconName: "add"
                    enabled: flick.ed.canAddIface
                    text: Tr.t("Interface hinzufügen (eth…)", "Add interface (eth…)", "Añadir interfaz (eth…)")
                    onClicked: flick.ed.addIface()
                }

                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: dialog.theme.divider }
                DeviceEditorSwitchRow {
                    objectName: "routerDhcp"
                    title: "DHCP-Server"
                    subtitle: "Vergibt automatisch Adressen im gewählten Netz"
                    on: flick.ed.dhcpEnabled
                    onToggledTo: (on) => flick.ed.dhcpEnabled = on
                }
                DeviceEditorDhcpFields {
                    visible: flick.ed.dhcpEnabled
                    editor: flick.ed
                    prefix: "router"
                    rangeFromLabel: "Range von"
                    rangeToLabel: "Range bis"
                }

                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: dialog.theme.divider }
                FilterRuleSection { editor: flick.ed }
            }
        }
    }
}
