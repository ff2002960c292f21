import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Krypto

ExerciseFrame {
    id: page
    objectName: "CryptoXorExerciseScreen"
    title: Tr.t("XOR-Verschlüsselung", "XOR cipher", "Cifrado XOR")
    model: vm
    property var seed
    chipExtras: [
        XpChip { activity: "cryptoXor" }
    ]

    XorExerciseScreenModel { id: vm; seed: page.seed }

    Text {
        Layout.fillWidth: true
        text: Tr.t("XOR verknüpft Bits: 0⊕0=0, 0⊕1=1, 1⊕0=1, 1⊕1=0. Antworte als Hex-Bytes (z.\u202FB. A3F1 oder A3:F1).",
                   "XOR links bits: 0⊕0=0, 0⊕1=1, 1⊕0=1, 1⊕1=0. Answer as hex bytes (e.g. A3F1 or A3:F1).",
                   "XOR une bits: 0⊕0=0, 0⊕1=1, 1⊕0=1, 1⊕1=0. Responde en hex (p. ej. A3F1 o A3:F1).")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: xorTask.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: xorTask
            objectName: "xorTask"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.task
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "monospace"
            font.bold: true
            color: page.theme.onSurface
        }
    }
    ExerciseAnswerField {
        objectName: "xorAnswer"
        controller: vm.answer
        label: Tr.t("Ergebnis (Hex)", "Result (hex)", "Resultado (hex)")
        hint: Tr.t("z.\u202FB. A3F1", "e.g. A3F1", "p. ej. A3F1")
        mark: vm.mark
        expected: vm.expected
        readOnly: vm.locked
        autofocus: !vm.locked
        inputFilters: [AppTextInput.allow("[0-9A-Fa-f\\s:]")]
        field.capitalization: AppTextInput.CapitalizationCharacters
        onEdited: vm.edited()
        onSubmitted: vm.check()
    }
}
