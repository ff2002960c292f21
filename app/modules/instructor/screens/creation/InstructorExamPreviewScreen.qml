import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor
import Veltaro.Diagramme

// The tasks of an exam one at a time as students see them, with the model solution visible.
AppPage {
    id: page
    objectName: "InstructorExamPreviewScreen"

    property alias tasks: vm.tasks
    property alias examTitle: vm.title
    property alias initialIndex: vm.initialIndex
    readonly property alias model: vm

    title: vm.titleText

    actions: [
        Text {
            visible: vm.count >= 2
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: vm.taskTitle
            textFormat: Text.PlainText
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            width: Math.min(implicitWidth, page.width / 3)
            color: page.theme.appBarForeground
        }
    ]

    InstructorExamPreviewModel { id: vm }

    // The embedded screen of the shown task, built anew on every move.
    property var embedded: null
    function showTask() {
        page.embedded = vm.embeddedPage()
        if (page.embedded) {
            page.embedded.parent = host
            page.embedded.anchors.fill = host
        }
    }
    Component.onCompleted: Qt.callLater(page.showTask)

    Text {
        objectName: "previewEmpty"
        visible: vm.count === 0
        anchors.centerIn: parent
        text: Tr.t("Zuerst Aufgaben hinzufügen.", "Add tasks first.", "Añade primero tareas.")
        color: page.theme.onSurface
    }

    ColumnLayout {
        visible: vm.count > 0
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 40
            color: "#1B5E20"
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                AppIcon { name: "visibility"; color: "white"; size: 20 }
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("So sehen die Schüler die Aufgabe – Musterlösung ist sichtbar.",
                               "Student view of the task – model solution is visible.",
                               "Así ven los alumnos la tarea – solución modelo visible.")
                    color: "white"
                    elide: Text.ElideRight
                }
            }
        }

        Item {
            id: host
            objectName: "previewHost"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A diagram task: its prompt card above the read-only model-solution drawing.
            ColumnLayout {
                objectName: "previewDiagram"
                visible: page.embedded === null && vm.diagramView.url !== undefined
                anchors.fill: parent
                spacing: 0
                DiagramExercisePromptCard {
                    objectName: "previewDiagramPromptCard"
                    visible: vm.prompt.length > 0
                    Layout.fillWidth: true
                    Layout.margins: 12
                    text: vm.prompt
                }
                DiagramSolutionView {
                    objectName: "previewDiagramSolution"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    view: vm.diagramView
                }
            }

            Flickable {
                id: staticBody
                objectName: "previewStatic"
                visible: page.embedded === null && vm.diagramView.url === undefined
                anchors.fill: parent
                contentHeight: body.implicitHeight + 40
                clip: true
                ScrollBar.vertical: AppScrollBar {}
                ColumnLayout {
                    id: body
                    x: 20
                    y: 20
                    width: staticBody.width - 40
                    spacing: 4
                    Text { Layout.fillWidth: true; text: vm.taskTitle; textFormat: Text.PlainText; font.pixelSize: 18; font.bold: true; wrapMode: Text.Wrap; color: page.theme.onSurface }
                    Text { Layout.fillWidth: true; text: vm.taskGroup; textFormat: Text.PlainText; color: page.theme.mutedText }
                    Item { implicitHeight: 12 }
                    Text {
                        objectName: "previewNotShown"
                        visible: vm.notShown
                        Layout.fillWidth: true
                        Layout.bottomMargin: 12
                        text: Tr.t("Die gespeicherte Aufgabe lässt sich hier nicht als Übung anzeigen; hier steht, was gespeichert ist.",
                                   "The stored task cannot be shown as an exercise here; this is what was stored.",
                                   "La tarea guardada no se puede mostrar aquí como ejercicio; esto es lo guardado.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.weight: Font.DemiBold
                        color: page.theme.error
                    }
                    DiagramExercisePromptCard {
                        objectName: "previewDiagramPrompt"
                        visible: vm.diagram && vm.prompt.length > 0
                        Layout.fillWidth: true
                        Layout.bottomMargin: 12
                        text: vm.prompt
                    }
                    Text { visible: !vm.diagram && vm.prompt.length > 0; text: Tr.t("Aufgabenstellung", "Task prompt", "Enunciado"); font.bold: true; font.pixelSize: 12; color: page.theme.mutedText }
                    Text {
                        objectName: "previewPrompt"
                        visible: !vm.diagram && vm.prompt.length > 0
                        Layout.fillWidth: true
                        Layout.bottomMargin: 20
                        text: vm.prompt
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        lineHeight: 1.35
                        color: page.theme.onSurface
                    }
                    Repeater {
                        model: vm.options
                        delegate: RowLayout {
                            required property var modelData
                            required property int index
                            objectName: "previewOption_" + index
                            Layout.fillWidth: true
                            AppIcon { name: modelData.correct ? "check_circle" : "radio_button_unchecked"; color: modelData.correct ? "#2E7D32" : page.theme.mutedText }
                            Text { Layout.fillWidth: true; text: modelData.text; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: page.theme.onSurface }
                        }
                    }
                    Item { visible: vm.options.length > 0; implicitHeight: 12 }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: solutionColumn.implicitHeight + 24
                        radius: 10
                        color: "#E8F5E9"
                        border.color: "#81C784"
                        ColumnLayout {
                            id: solutionColumn
                            anchors.fill: parent
                            anchors.margins: 12
                            Text { text: Tr.t("Musterlösung", "Model solution", "Solución modelo"); font.bold: true; color: "#1B5E20" }
                            TextEdit {
                                objectName: "previewExpected"
                                Layout.fillWidth: true
                                readOnly: true
                                selectByMouse: true
                                text: vm.expected.length > 0 ? vm.expected : "—"
                                textFormat: TextEdit.PlainText
                                wrapMode: TextEdit.Wrap
                                font.family: "monospace"
                                font.pixelSize: 13
                                color: "#1A1A1A"
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            AppButton {
                objectName: "previewBack"
                look: AppButton.Outlined
                enabled: vm.index > 0
                text: Tr.t("Zurück", "Back", "Atrás")
                onClicked: { vm.previous(); page.showTask() }
            }
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "previewNext"
                text: vm.nextLabel
                onClicked: {
                    if (vm.next())
                        page.showTask()
                    else
                        AppNavigator.pop()
                }
            }
        }
    }
}
