import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The DHCP server of a routing device: the interface it serves, its range and what it hands out.
ColumnLayout {
    id: fields
    property var editor: null
    property string prefix: ""
    property string rangeFromLabel: ""
    property string rangeToLabel: ""

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    spacing: 4

    Text {
        text: "DHCP auf Interface"
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: fields.theme.mutedText
    }
    ComboBox {
        objectName: fields.prefix + "DhcpIface"
        Layout.fillWidth: true
        model: {
            const items = []
            for (let i = 0; i < fields.editor.ifaceCount; ++i)
                items.push("eth" + i)
            return items
        }
        currentIndex: fields.editor.dhcpIface
        onActivated: (index) => fields.editor.chooseDhcpIface(index)
    }
    OctetIpField {
        objectName: fields.prefix + "RangeStart"
        label: fields.rangeFromLabel
        controller: fields.editor.rangeStartInput
    }
    OctetIpField {
        objectName: fields.prefix + "RangeEnd"
        label: fields.rangeToLabel
        controller: fields.editor.rangeEndInput
    }
    OctetIpField {
        objectName: fields.prefix + "DhcpGateway"
        label: Tr.t("Gateway (an Clients)", "Gateway (to clients)", "Puerta de enlace (a clientes)")
        controller: fields.editor.dhcpGatewayInput
        note: Tr.t("Wird mit der IP-Adresse an DHCP-Clients verteilt, z.\u202FB. die Router-IP",
                   "Handed out to DHCP clients with the lease, e.g. the router IP",
                   "Se entrega a los clientes DHCP junto con la IP, p. ej. la IP del router")
    }
    OctetIpField {
        objectName: fields.prefix + "DhcpDns"
        label: Tr.t("DNS (an Clients)", "DNS (to clients)", "DNS (a clientes)")
        controller: fields.editor.dhcpDnsInput
        note: Tr.t("Wird an DHCP-Clients verteilt, z.\u202FB. die IP dieses PCs wenn DNS installiert ist",
                   "Handed out to DHCP clients, e.g. this PC’s IP if DNS is installed",
                   "Se entrega a los clientes DHCP, p. ej. la IP de este PC si tiene DNS")
    }
}
