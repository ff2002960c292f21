import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The PC dialog: name, address assignment, the DNS server it asks, a name lookup, and the DHCP
// and DNS services it hosts.
DeviceEditorDialog {
    id: dialog
    objectName: "pcEditorDialog"
    title: Tr.t("PC konfigurieren", "Configure PC", "Configurar PC")

    body: Component {
        ColumnLayout {
            id: pane
            readonly property PcEditor ed: dialog.editor
            spacing: 6

            AppTextField {
                objectName: "pcNameField"
                Layout.fillWidth: true
                controller: pane.ed.nameInput
                decoration.labelText: Tr.t("Gerätename", "Device name", "Nombre del dispositivo")
                decoration.border: InputDecoration.Outline
                decoration.dense: true
            }
            TabBar {
                id: tabs
                objectName: "pcEditorTabs"
                Layout.fillWidth: true
                TabButton { objectName: "pcTabNetwork"; text: Tr.t("Netzwerk", "Network", "Red") }
                TabButton { objectName: "pcTabInstall"; text: Tr.t("Installation", "Installation", "Instalación") }
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                // ---- network ----
                Flickable {
                    id: netFlick
                    clip: true
                    contentHeight: netColumn.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    ColumnLayout {
                        id: netColumn
                        width: netFlick.width - 10
                        spacing: 6

                        Text {
                            text: Tr.t("IP-Vergabe", "IP assignment", "Asignación de IP")
                            font.bold: true
                            color: dialog.theme.onSurface
                        }
                        DeviceEditorSegments {
                            objectName: "pcMode"
                            Layout.fillWidth: true
                            options: [{ label: Tr.t("Statisch", "Static", "Estática"), icon: "edit" },
                                      { label: "DHCP", icon: "autorenew" }]
                            current: pane.ed.dhcpMode ? 1 : 0
                            onChosen: (index) => pane.ed.dhcpMode = index === 1
                        }

                        // Static address.
                        ColumnLayout {
                            visible: !pane.ed.dhcpMode
                            Layout.fillWidth: true
                            spacing: 0
                            OctetIpField {
                                objectName: "pcAddress"
                                label: Tr.t("IP-Adresse", "IP address", "Dirección IP")
                                controller: pane.ed.addressInput
                                note: Tr.t("Vorausgefüllt: 192.168", "Prefilled: 192.168", "Prefijado: 192.168")
                            }
                            OctetIpField {
                                objectName: "pcMask"
                                label: Tr.t("Subnetzmaske", "Subnet mask", "Máscara de subred")
                                controller: pane.ed.maskInput
                            }
                            OctetIpField {
                                objectName: "pcGateway"
                                label: Tr.t("Gateway (optional)", "Gateway (optional)", "Puerta de enlace (opcional)")
                                controller: pane.ed.gatewayInput
                            }
                        }

                        // DHCP: what the last lease left, read-only.
                        ColumnLayout {
                            visible: pane.ed.dhcpMode
                            Layout.fillWidth: true
                            spacing: 0
                            readonly property string emptyNote: Tr.t("Leer = vom DHCP-Server übernehmen",
                                                                     "Empty = take from DHCP server",
                                                                     "Vacío = tomar del servidor DHCP")
                            Text {
                                objectName: "pcDhcpExplanation"
                                Layout.fillWidth: true
                                Layout.bottomMargin: 6
                                text: !pane.ed.storedHasIp || !pane.ed.storedHasMask
                                      ? Tr.t("IP wird beim „Netzwerk starten“ vergeben. Maske, Gateway und DNS können optional vorausgefüllt werden (sonst vom Server).",
                                             "IP is assigned when you start the network. Mask, gateway and DNS can be prefilled (otherwise from the server).",
                                             "La IP se asigna al iniciar la red. Máscara, puerta de enlace y DNS se pueden rellenar (si no, del servidor).")
                                      : Tr.t("Aktuell (Lease): ", "Current (lease): ", "Actual (lease): ") + pane.ed.storedSummary
                                        + Tr.t("\nIP kommt beim Netzwerk-Start; Maske/Gateway/DNS optional selbst setzen.",
                                               "\nIP is assigned when the network starts; mask/gateway/DNS can be set optionally.",
                                               "\nLa IP se asigna al iniciar la red; máscara/puerta de enlace/DNS se pueden fijar opcionalmente.")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 12
                                color: dialog.theme.mutedText
                            }
                            OctetIpField {
                                visible: pane.ed.storedHasIp
                                enabled: false
                                label: Tr.t("IP-Adresse (Lease)", "IP address (lease)", "Dirección IP (lease)")
                                controller: pane.ed.addressInput
                            }
                            OctetIpField {
                                visible: pane.ed.storedHasMask
                                enabled: false
                                label: Tr.t("Subnetzmaske", "Subnet mask", "Máscara de subred")
                                controller: pane.ed.maskInput
                                note: parent.emptyNote
                            }
                            OctetIpField {
                                visible: pane.ed.storedHasGateway
                                enabled: false
                                label: Tr.t("Gateway (optional)", "Gateway (optional)", "Puerta de enlace (opcional)")
                                controller: pane.ed.gatewayInput
                                note: parent.emptyNote
                            }
                            Text {
                                visible: !pane.ed.storedHasIp
                                text: parent.emptyNote
                                font.pixelSize: 12
                                color: dialog.theme.mutedText
                            }
                        }

                        OctetIpField {
                            objectName: "pcDnsServer"
                            label: Tr.t("DNS-Server (Client)", "DNS server (client)", "Servidor DNS (cliente)")
                            controller: pane.ed.dnsServerInput
                            note: Tr.t("IP des Rechners mit installiertem DNS", "IP of the PC with DNS installed", "IP del PC con DNS instalado")
                        }

                        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: dialog.theme.divider }
                        Text { text: "DNS"; font.bold: true; color: dialog.theme.onSurface }
                        Text {
                            Layout.fillWidth: true
                            text: Tr.t("Ping: bei laufendem Netzwerk PC antippen.", "Ping: while the network is running, tap a PC.",
                                       "Ping: con la red en marcha, toca un PC.")
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: dialog.theme.mutedText
                        }
                        AppTextField {
                            objectName: "pcLookupName"
                            Layout.fillWidth: true
                            controller: pane.ed.lookupNameInput
                            decoration.labelText: Tr.t("Hostname (nslookup)", "Hostname (nslookup)", "Nombre de host (nslookup)")
                            decoration.hintText: Tr.t("z.\u202FB. webserver", "e.g. webserver", "p. ej. webserver")
                            decoration.border: InputDecoration.Outline
                            decoration.dense: true
                            onSubmitted: pane.ed.runLookup()
                        }
                        AppButton {
                            objectName: "pcLookupButton"
                            look: AppButton.Outlined
                            text: "nslookup"
                            onClicked: pane.ed.runLookup()
                        }
                        Text {
                            objectName: "pcLookupResult"
                            Layout.fillWidth: true
                            visible: pane.ed.lookupMessage.length > 0
                            text: pane.ed.lookupMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.bold: true
                            color: pane.ed.lookupOk ? DeviceEditorStyle.lookupOk : DeviceEditorStyle.lookupFailed
                        }
                    }
                }

                // ---- installation ----
                Flickable {
                    id: installFlick
                    clip: true
                    contentHeight: installColumn.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    ColumnLayout {
                        id: installColumn
                        width: installFlick.width - 10
                        spacing: 6

                        DeviceEditorSwitchRow {
                            objectName: "pcDhcpServer"
                            enabled: !pane.ed.dhcpMode
                            title: Tr.t("DHCP-Server", "DHCP server", "Servidor DHCP")
                            subtitle: Tr.t("Adressen im LAN vergeben (feste IP nötig)", "Assign addresses on the LAN (static IP required)",
                                           "Asigna direcciones en la LAN (hace falta IP fija)")
                            on: pane.ed.dhcpServerOn
                            onToggledTo: (on) => pane.ed.dhcpServerOn = on
                        }
                        ColumnLayout {
                            visible: pane.ed.dhcpServerOn
                            Layout.fillWidth: true
                            spacing: 0
                            OctetIpField {
                                objectName: "pcRangeStart"
                                label: Tr.t("Range von", "Range from", "Rango desde")
                                controller: pane.ed.rangeStartInput
                            }
                            OctetIpField {
                                objectName: "pcRangeEnd"
                                label: Tr.t("Range bis", "Range to", "Rango hasta")
                                controller: pane.ed.rangeEndInput
                            }
                            OctetIpField {
                                objectName: "pcDhcpGateway"
                                label: Tr.t("Gateway (an Clients)", "Gateway (to clients)", "Puerta de enlace (a clientes)")
                                controller: pane.ed.dhcpGatewayInput
                                note: Tr.t("Wird mit der IP-Adresse an DHCP-Clients verteilt, z.\u202FB. die Router-IP",
                                           "Handed out to DHCP clients with the lease, e.g. the router IP",
                                           "Se entrega a los clientes DHCP junto con la IP, p. ej. la IP del router")
                            }
                            OctetIpField {
                                objectName: "pcDhcpDns"
                                label: Tr.t("DNS (an Clients)", "DNS (to clients)", "DNS (a clientes)")
                                controller: pane.ed.dhcpDnsInput
                                note: Tr.t("Wird an DHCP-Clients verteilt, z.\u202FB. die IP dieses PCs wenn DNS installiert ist",
                                           "Handed out to DHCP clients, e.g. this PC’s IP if DNS is installed",
                                           "Se entrega a los clientes DHCP, p. ej. la IP de este PC si tiene DNS")
                            }
                        }

                        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: dialog.theme.divider }
                        DeviceEditorSwitchRow {
                            objectName: "pcDnsInstalled"
                            title: Tr.t("DNS-Server installieren", "Install DNS server", "Instalar servidor DNS")
                            subtitle: Tr.t("Einfache Namensauflösung (A-Records)", "Simple name resolution (A records)",
                                           "Resolución de nombres sencilla (registros A)")
                            on: pane.ed.dnsInstalled
                            onToggledTo: (on) => pane.ed.dnsInstalled = on
                        }
                        ColumnLayout {
                            visible: pane.ed.dnsInstalled
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                text: Tr.t("Einträge (Name → IP)", "Records (name → IP)", "Entradas (nombre → IP)")
                                font.bold: true
                                color: dialog.theme.onSurface
                            }
                            Text {
                                visible: pane.ed.records.length === 0
                                text: Tr.t("Noch keine Einträge.", "No records yet.", "Aún no hay entradas.")
                                color: dialog.theme.mutedText
                            }
                            Repeater {
                                model: RowList { roles: ["name", "ip"]; rows: pane.ed.records }
                                delegate: RowLayout {
                                    id: recordRow
                                    required property var model
                                    required property int index
                                    Layout.fillWidth: true
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 0
                                        Text {
                                            Layout.fillWidth: true
                                            text: recordRow.model.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            color: dialog.theme.onSurface
                                        }
                                        Text {
                                            text: recordRow.model.ip
                                            textFormat: Text.PlainText
                                            font.pixelSize: 12
                                            color: dialog.theme.mutedText
                                        }
                                    }
                                    ToolButton {
                                        objectName: "pcRecordRemove" + index
                                        contentItem: AppIcon { name: "delete"; size: 20; color: DeviceEditorStyle.danger }
                                        Accessible.name: Tr.t("Eintrag löschen", "Delete record", "Borrar entrada") + " " + recordRow.model.name
                                        onClicked: pane.ed.removeRecord(recordRow.index)
                                    }
                                }
                            }
                            AppTextField {
                                objectName: "pcRecordName"
                                Layout.fillWidth: true
                                controller: pane.ed.recordNameInput
                                decoration.labelText: Tr.t("Hostname", "Hostname", "Nombre de host")
                                decoration.hintText: "webserver"
                                decoration.border: InputDecoration.Outline
                                decoration.dense: true
                            }
                            OctetIpField {
                                objectName: "pcRecordAddress"
                                label: Tr.t("IP-Adresse", "IP address", "Dirección IP")
                                controller: pane.ed.recordAddressInput
                            }
                            AppButton {
                                objectName: "pcAddRecord"
                                look: AppButton.Outlined
                                iconName: "add"
                                text: Tr.t("Eintrag hinzufügen", "Add record", "Añadir entrada")
                                onClicked: pane.ed.addRecord()
                            }
                        }
                    }
                }
            }
        }
    }
}
