import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "ArpExerciseScreen"
    title: Tr.t("ARP-Tabelle", "ARP table", "Tabla ARP")
    chipText: title
    model: vm
    property var seed

    ArpExerciseScreenModel { id: vm; seed: page.seed }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Gleiches Netz: ARP direkt nach dem Ziel, Switch flutet den Request. Anderes Netz: ARP nach dem Gateway, Frame an die Router-MAC, IP-Ziel bleibt der Empfänger. In der ARP-Tabelle von PC1 steht der nächste Hop (Gateway-MAC, nicht die Ziel-MAC hinter dem Router).",
                   "Same network: ARP for the destination, the switch floods the request. Other network: ARP for the gateway, frame to the router MAC, IP destination stays the receiver. PC1’s ARP table stores the next hop (gateway MAC, not the destination MAC behind the router).",
                   "Misma red: ARP hacia el destino, el switch inunda el request. Otra red: ARP hacia la puerta de enlace, trama a la MAC del router, el destino IP sigue siendo el receptor. En la tabla ARP de PC1 está el siguiente salto (MAC de la puerta, no la MAC del destino detrás del router).")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: arpTask.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: arpTask
            objectName: "arpTask"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.task
            wrapMode: Text.Wrap
            font.bold: true
            color: page.theme.onSurface
        }
    }
    ExerciseRecordTable {
        objectName: "arpDevices"
        headers: [Tr.t("Gerät", "Device", "Equipo"), "IP", "MAC", Tr.t("Hinweis", "Note", "Nota")]
        rows: vm.devices.map(d => [d.name, d.ip, d.mac, d.note])
    }
    ExerciseStepList {
        objectName: "arpSteps"
        steps: vm.steps
        dragEnabled: vm.dragEnabled
        onMoveRequested: (from, to) => vm.moveStep(from, to)
    }
    Text {
        text: Tr.t("ARP-Eintrag von PC1 für den Versand", "ARP entry of PC1 for sending", "Entrada ARP de PC1 para enviar")
        font.bold: true
        color: page.theme.onSurface
    }
    ExerciseAnswerField {
        id: ipField
        objectName: "arpIp"
        controller: vm.ip
        label: Tr.t("IP in der ARP-Tabelle", "IP in the ARP table", "IP en la tabla ARP")
        hint: "192.168.x.x"
        mark: vm.ipMark
        readOnly: vm.locked
        keyboardType: AppTextInput.KeyboardDecimal
        onEdited: vm.edited()
    }
    ExerciseAnswerField {
        objectName: "arpMac"
        controller: vm.mac
        label: Tr.t("MAC in der ARP-Tabelle", "MAC in the ARP table", "MAC en la tabla ARP")
        hint: "00:1A:2B:…"
        mark: vm.macMark
        readOnly: vm.locked
        inputFilters: AppTextInput.hexInputFormatters
        onEdited: vm.edited()
    }
    Text {
        objectName: "arpExpected"
        visible: vm.expectedLine.length > 0
        Layout.fillWidth: true
        text: vm.expectedLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.wrongColor
    }
    HexKeypad {
        objectName: "arpKeypad"
        // The keypad types the MAC; it steps aside while the IP field has the focus.
        visible: !vm.locked && !ipField.fieldFocused
        Layout.fillWidth: true
        controller: vm.mac
        enabled: !vm.answered
        onChanged: vm.edited()
    }
}
