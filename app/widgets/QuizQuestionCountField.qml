import QtQuick
import QtQuick.Layouts
import Veltaro

// The number of questions for a quiz put together from a pool, beside the maximum that the
// selection allows. The parent owns the count: it receives every new one through change().
ColumnLayout {
    id: root

    property int value: 0
    property int max: 0
    signal change(int count)

    readonly property var theme: ThemeProvider.theme
    readonly property alias fieldModel: countModel

    spacing: 6

    QuizQuestionCountFieldModel {
        id: countModel
        value: root.value
        max: root.max
        focused: input.editorFocused
        onChange: (count) => root.change(count)
    }

    Text {
        text: Tr.t("Anzahl Fragen", "Number of questions", "Número de preguntas")
        font.bold: true
        color: root.theme.onSurface
    }
    RowLayout {
        spacing: 10
        AppTextField {
            id: input
            objectName: "questionCountInput"
            Layout.preferredWidth: 96
            controller: countModel.controller
            enabled: root.max > 0
            horizontalAlignment: Text.AlignHCenter
            font: Qt.font({ pixelSize: 22, weight: Font.Black })
            keyboardType: AppTextInput.KeyboardNumber
            maximumLength: 4
            inputFilters: [AppTextInput.allow("[0-9]")]
            decoration.border: InputDecoration.Outline
            decoration.dense: true
            onChanged: (text) => countModel.edited(text)
            onSubmitted: countModel.commit()
            onEditorFocusedChanged: if (!editorFocused) countModel.commit()
        }
        Text {
            text: "/"
            font.pixelSize: 22
            font.bold: true
            color: root.theme.onSurface
        }
        Text {
            objectName: "questionCountMax"
            text: countModel.shownMax + Tr.t(" Fragen", " questions", " preguntas")
            font.pixelSize: 22
            font.bold: true
            color: root.theme.onSurface
        }
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: Tr.t("Links die gewünschte Anzahl – rechts das Maximum für die Auswahl.",
                   "Left: how many you want – right: the maximum for this selection.",
                   "Izquierda: cuántas quieres – derecha: el máximo de esta selección.")
        font.pixelSize: 12
        color: root.theme.mutedText
    }
}
