import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "DnsExerciseScreen"
    title: Tr.t("DNS-Auflösung", "DNS resolution", "Resolución DNS")
    chipText: title
    model: vm
    property var seed

    DnsExerciseScreenModel { id: vm; seed: page.seed }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Kette: Client fragt den Resolver rekursiv, der Resolver fragt iterativ Root → TLD → autoritativen NS. Zonefile: CNAME folgen, A/AAAA/MX/NS/PTR ablesen. Reverse: Oktette umdrehen und .in-addr.arpa anhängen.",
                   "Chain: the client asks the resolver recursively; the resolver queries iteratively Root → TLD → authoritative NS. Zone file: follow CNAME, read A/AAAA/MX/NS/PTR. Reverse: reverse the octets and append .in-addr.arpa.",
                   "Cadena: el cliente pregunta al resolver de forma recursiva; el resolver consulta de forma iterativa Root → TLD → NS autoritativo. Zona: sigue CNAME, lee A/AAAA/MX/NS/PTR. Inverso: invierte los octetos y añade .in-addr.arpa.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: dnsTask.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: dnsTask
            objectName: "dnsTask"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.task
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: true
            color: page.theme.onSurface
        }
    }
    Repeater {
        model: vm.chain ? vm.givenRows : []
        delegate: ExerciseGivenRow {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }
    ExerciseStepList {
        objectName: "dnsSteps"
        visible: vm.chain
        steps: vm.chain ? vm.steps : []
        dragEnabled: vm.dragEnabled
        onMoveRequested: (from, to) => vm.moveStep(from, to)
    }
    ExerciseRecordTable {
        objectName: "dnsZone"
        visible: !vm.chain
        headers: ["Owner", "Typ", "RData"]
        strongColumn: 1
        rows: vm.records.map(r => [r.owner, r.type, r.rdata])
    }
    ExerciseAnswerField {
        objectName: "dnsAnswer"
        visible: !vm.chain
        controller: vm.answer
        label: Tr.t("Antwort", "Answer", "Respuesta")
        hint: Tr.t("Name oder IP", "Name or IP", "Nombre o IP")
        mark: vm.mark
        readOnly: vm.locked
        onEdited: vm.edited()
        onSubmitted: if (page.practice) vm.check()
    }
    Text {
        objectName: "dnsExpected"
        visible: vm.expectedLine.length > 0
        Layout.fillWidth: true
        text: vm.expectedLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.wrongColor
    }
}
