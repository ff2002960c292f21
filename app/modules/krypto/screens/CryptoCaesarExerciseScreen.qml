import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Krypto

ExerciseFrame {
    id: page
    objectName: "CryptoCaesarExerciseScreen"
    title: Tr.t("Caesar-Chiffre", "Caesar cipher", "Cifrado César")
    model: vm
    property var seed
    chipExtras: [
        XpChip { activity: "cryptoCaesar" }
    ]

    CaesarExerciseScreenModel { id: vm; seed: page.seed }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Nur Buchstaben A–Z werden verschoben (Groß-/Kleinschreibung egal). Umlaute vorher als Ae/Oe/Ue/Ss schreiben (z. B. ÖFFENTLICH → OEFFENTLICH). Leerzeichen bleiben. Verschiebung gilt zyklisch im Alphabet.",
                   "Only letters A–Z are shifted (case ignored). Write umlauts as Ae/Oe/Ue/Ss first (e.g. ÖFFENTLICH → OEFFENTLICH). Spaces stay. The shift wraps around the alphabet.",
                   "Solo se desplazan las letras A–Z (sin distinguir mayúsculas). Escribe las umlauts antes como Ae/Oe/Ue/Ss (p. ej. ÖFFENTLICH → OEFFENTLICH). Los espacios se mantienen. El desplazamiento es cíclico.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: taskColumn.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        ColumnLayout {
            id: taskColumn
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            Text {
                objectName: "caesarTask"
                Layout.fillWidth: true
                text: vm.task
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                text: vm.caption
                font.pixelSize: 12
                color: page.theme.mutedText
            }
            CaesarLetterStrip {
                objectName: "caesarStrip"
                Layout.fillWidth: true
                cells: vm.strip
            }
        }
    }
    ExerciseAnswerField {
        objectName: "caesarAnswer"
        controller: vm.answer
        label: Tr.t("Antwort", "Answer", "Respuesta")
        hint: Tr.t("nur A–Z und Leerzeichen (Umlaute als Ae/Oe/Ue/Ss)", "A–Z and spaces only (umlauts as Ae/Oe/Ue/Ss)",
                   "solo A–Z y espacios (umlauts como Ae/Oe/Ue/Ss)")
        mark: vm.mark
        expected: vm.expected
        readOnly: vm.locked
        autofocus: !vm.locked
        // Umlauts and ß pass: the checker writes them as two letters.
        inputFilters: [AppTextInput.allow("[A-Za-zÄÖÜäöüßẞ\\s]")]
        field.capitalization: AppTextInput.CapitalizationCharacters
        onEdited: vm.edited()
        onSubmitted: vm.check()
    }
    Text {
        text: Tr.t("Alphabet mit Position (A = 1 … Z = 26)", "Alphabet with position (A = 1 … Z = 26)",
                   "Alfabeto con posición (A = 1 … Z = 26)")
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        objectName: "caesarAlphabet"
        Layout.fillWidth: true
        implicitHeight: alphabet.implicitHeight + 12
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        CaesarLetterStrip {
            id: alphabet
            anchors.fill: parent
            anchors.margins: 6
            lettersFirst: true
            cells: {
                const out = []
                for (let i = 0; i < 26; ++i)
                    out.push({ position: String(i + 1), letter: String.fromCharCode(65 + i), blank: false })
                return out
            }
        }
    }
}
