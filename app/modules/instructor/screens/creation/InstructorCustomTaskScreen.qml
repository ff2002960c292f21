import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One question of one's own: multiple choice or free text, with a difficulty.
AppPage {
    id: page
    objectName: "InstructorCustomTaskScreen"
    leaveGuard: () => vm.holdsTypedText()
    readonly property alias model: vm
    // The new task (a task map), handed to the picker.
    signal created(var task)

    title: Tr.t("Eigene Frage erstellen", "Create your own question", "Crear una pregunta")

    InstructorCustomTaskModel {
        id: vm
        onCreated: (task) => { page.created(task); AppNavigator.pop() }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            CreateSegmented {
                Layout.fillWidth: true
                namePrefix: "customMode"
                labels: [Tr.t("Multiple Choice", "Multiple choice", "Opción múltiple"), Tr.t("Freitext", "Free text", "Texto libre")]
                current: vm.mode === "text" ? 1 : 0
                onChosen: (i) => vm.mode = i === 1 ? "text" : "mcq"
            }
            TextArea {
                objectName: "customQuestion"
                Layout.fillWidth: true
                Layout.minimumHeight: 64
                placeholderText: Tr.t("Frage", "Question", "Pregunta")
                wrapMode: TextEdit.Wrap
                onTextChanged: vm.question = text
            }
            Text { text: Tr.t("Schwierigkeit", "Difficulty", "Dificultad"); font.bold: true; color: page.theme.onSurface }
            CreateSegmented {
                Layout.fillWidth: true
                namePrefix: "customDifficulty"
                labels: [Tr.t("Leicht", "Easy", "Fácil"), Tr.t("Mittel", "Medium", "Medio"), Tr.t("Schwer", "Hard", "Difícil")]
                current: vm.difficulty
                onChosen: (i) => vm.difficulty = i
            }
            TextArea {
                objectName: "customExpected"
                visible: vm.mode === "text"
                Layout.fillWidth: true
                Layout.minimumHeight: 64
                placeholderText: Tr.t("Erwartete Antwort", "Expected answer", "Respuesta esperada")
                wrapMode: TextEdit.Wrap
                onTextChanged: vm.expected = text
            }
            ColumnLayout {
                visible: vm.mode === "mcq"
                Layout.fillWidth: true
                Text { text: Tr.t("Antworten", "Answers", "Respuestas"); font.bold: true; color: page.theme.onSurface }
                Repeater {
                    model: vm.answers.length
                    delegate: RowLayout {
                        required property int index
                        Layout.fillWidth: true
                        RadioButton {
                            objectName: "customCorrect_" + index
                            checked: vm.correctIndex === index
                            onClicked: vm.correctIndex = index
                        }
                        TextField {
                            objectName: "customAnswer_" + index
                            Layout.fillWidth: true
                            placeholderText: Tr.t("Antworten", "Answers", "Respuestas") + " " + (index + 1)
                            text: vm.answers[index]
                            onTextEdited: vm.setAnswer(index, text)
                        }
                        ToolButton {
                            objectName: "customRemove_" + index
                            visible: vm.canRemove
                            contentItem: AppIcon { name: "close"; size: 18 }
                            ToolTip.visible: hovered
                            ToolTip.text: Tr.t("Entfernen", "Remove", "Quitar")
                            onClicked: { const i = index; Qt.callLater(() => vm.removeAnswer(i)) }
                        }
                    }
                }
                AppButton {
                    objectName: "customAddAnswer"
                    visible: vm.canAdd
                    look: AppButton.TextOnly
                    iconName: "add"
                    text: Tr.t("Antwort hinzufügen", "Add answer", "Añadir respuesta")
                    onClicked: vm.addAnswer()
                }
            }
            AppButton {
                objectName: "customSave"
                Layout.fillWidth: true
                text: Tr.t("Frage übernehmen", "Add question", "Añadir pregunta")
                onClicked: vm.save()
            }
        }
    }
}
