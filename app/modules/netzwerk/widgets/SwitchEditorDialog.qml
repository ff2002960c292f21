import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The switch and hub dialog: a name and a management address, or for a layer-3 switch its
// interfaces and DHCP server.
DeviceEditorDialog {
    id: dialog
    objectName: "switchEditorDialog"
    readonly property bool hub: editor !== null && editor.isHub
    title: hub ? Tr.t("Hub konfigurieren", "Configure hub", "Configurar hub")
               : Tr.t("Switch konfigurieren", "Configure switch", "Configurar switch")

    body: Component {
        Flickable {
            id: flick
            readonly property SwitchEditor ed: dialog.editor
            clip: true
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            ColumnLayout {
                id: column
                width: flick.width - 10
                spacing: 6

                AppTextField {
                    objectName: "switchNameField"
                    Layout.fillWidth: true
                    controller: flick.ed.nameInput
                    decoration.labelText: Tr.t("Name", "Name", "Nombre")
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                }

                ColumnLayout {
                    visible: !flick.ed.isHub
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: Tr.t("Betriebsmodus", "Operating mode", "Modo de funcionamiento")
                        font.bold: true
                        color: dialog.theme.onSurface
                    }
                    DeviceEditorSegments {
                        objectName: "switchMode"
                        Layout.fillWidth: true
                        options: [{ label: "L2", icon: "device_hub" }, { label: "L3", icon: "router" }]
                        current: flick.ed.layer3 ? 1 : 0
                        onChosen: (index) => flick.ed.layer3 = index === 1
                    }
                    Text {
                        Layout.fillWidth: true
                        text: flick.ed.layer3 ? "Switching + Routing zwischen Netzen (wie ein Router)."
                                              : "Nur Switching. DHCP-Server am PC/Router im Netz."
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: dialog.theme.mutedText
                    }
                }

                // Layer 2 and hubs: one optional management address.
                ColumnLayout {
                    visible: !flick.ed.layer3
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: flick.ed.isHub
                              ? "Hub arbeitet auf L1/L2. DHCP-Server bitte an einem PC mit fester IP im Netz aktivieren – der Switch/Hub verteilt die Broadcasts."
                              : "L2-Switch: Kein eigenes DHCP nötig. PC mit fester IP + DHCP-Server ans Netz hängen – IPs werden über den Switch verteilt."
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: dialog.theme.mutedText
                    }
                    OctetIpField {
                        objectName: "switchManagementAddress"
                        label: "Management-IP (optional)"
                        controller: flick.ed.ifaceCount > 0 ? flick.ed.addressInput(0) : null
                    }
                    OctetIpField {
                        objectName: "switchManagementMask"
                        label: "Subnetzmaske"
                        controller: flick.ed.ifaceCount > 0 ? flick.ed.maskInput(0) : null
                    }
                }

                // Layer 3: interfaces and a DHCP server.
                ColumnLayout {
                    visible: flick.ed.layer3
                    Layout.fillWidth: true
                    spacing: 4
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
                        model: flick.ed.layer3 ? flick.ed.ifaceCount : 0
                        delegate: ColumnLayout {
                            id: group
                            required property int index
                            Layout.fillWidth: true
                            spacing: 2
                            DeviceEditorIfaceHeader {
                                objectName: "switchIface" + group.index
                                index: group.index
                                label: Tr.t("Interface eth", "Interface eth", "Interfaz eth") + group.index
                                selected: flick.ed.selectedIface === group.index
                                removable: flick.ed.canRemoveIface
                                onTapped: flick.ed.selectEth(group.index)
                                onRemoveClicked: flick.ed.removeIface(group.index)
                            }
                            OctetIpField {
                                objectName: "switchAddress" + group.index
                                label: "IP-Adresse (Gateway im Netz)"
                                controller: flick.ed.addressInput(group.index)
                                note: "Vorausgefüllt: 192.168." + (group.index + 1)
                                onFocusEntered: flick.ed.selectEth(group.index)
                            }
                            OctetIpField {
                                objectName: "switchMask" + group.index
                                label: "Subnetzmaske"
                                controller: flick.ed.maskInput(group.index)
                                onFocusEntered: flick.ed.selectEth(group.index)
                            }
                        }
                    }
                    AppButton {
                        objectName: "switchAddIface"
                        look: AppButton.Outlined
                        iconName: "add"
                        enabled: flick.ed.canAddIface
                        text: Tr.t("Interface hinzufügen (eth…)", "Add interface (eth…)", "Añadir interfaz (eth…)")
                        onClicked: flick.ed.addIface()
                    }
                    DeviceEditorSwitchRow {
                        objectName: "switchDhcp"
                        title: "DHCP-Server"
                        subtitle: "Optional – alternativ DHCP auf einem PC"
                        on: flick.ed.dhcpEnabled
                        onToggledTo: (on) => flick.ed.dhcpEnabled = on
                    }
                    DeviceEditorDhcpFields {
                        visible: flick.ed.dhcpEnabled
                        editor: flick.ed
                        prefix: "switch"
                        rangeFromLabel: "DHCP-Bereich von"
                        rangeToLabel: "DHCP-Bereich bis"
                    }
                }
            }
        }
    }
}
