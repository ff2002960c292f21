import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "Eui64ExerciseScreen"
    title: "EUI-64 / SLAAC"
    chipText: "EUI-64 / SLAAC"
    model: vm
    property var seed

    Eui64ExerciseScreenModel { id: vm; seed: page.seed }

    Text {
        Layout.fillWidth: true
        text: Tr.t("MAC in der Mitte FF:FE einfügen und das U/L-Bit des ersten Bytes kippen (XOR 02). Zurück: FF:FE entfernen und dasselbe Bit wieder kippen. Doppelpunkt, Bindestrich oder Cisco-Punkte sind ok.",
                   "Insert FF:FE in the middle of the MAC and flip the U/L bit of the first byte (XOR 02). Reverse: remove FF:FE and flip the same bit. Colons, hyphens or Cisco dots are fine.",
                   "Inserta FF:FE en medio de la MAC y cambia el bit U/L del primer byte (XOR 02). Al revés: quita FF:FE y cambia el mismo bit. Dos puntos, guiones o puntos Cisco valen.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: taskText.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: taskText
            objectName: "euiTask"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.task
            wrapMode: Text.Wrap
            font.bold: true
            color: page.theme.onSurface
        }
    }
    ExerciseGivenRow { objectName: "euiGiven"; label: vm.givenLabel; value: vm.givenValue }
    ExerciseAnswerField {
        id: answerField
        objectName: "euiAnswer"
        controller: vm.answer
        label: vm.answerLabel
        hint: vm.answerHint
        mark: vm.mark
        readOnly: vm.locked
        autofocus: !vm.locked
        inputFilters: AppTextInput.hexInputFormatters
        onEdited: vm.edited()
    }
    AnswerCharDiffText {
        objectName: "euiDiff"
        visible: vm.diffAnswer.length > 0
        Layout.fillWidth: true
        answer: vm.diffAnswer
        solution: vm.expected
    }
    Text {
        objectName: "euiExpected"
        visible: vm.showExpected
        text: Tr.t("Erwartet: ", "Expected: ", "Esperado: ") + vm.expected
        font.family: "monospace"
        color: page.wrongColor
    }
    Repeater {
        model: vm.derived
        delegate: ExerciseGivenRow {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }
    HexKeypad {
        objectName: "euiKeypad"
        visible: !vm.locked
        Layout.fillWidth: true
        controller: vm.answer
        enabled: !vm.answered
        onChanged: vm.edited()
    }
}
