import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// One course task: lesson, expected output and database in tabs, then the editor with run and
// check, then the learner's result. A passed check shows the success card.
AppPage {
    id: page
    objectName: "SqlTaskScreen"

    property alias taskId: vm.taskId
    readonly property alias model: vm

    title: vm.title
    // A typed query asks before it goes, unless it just passed its check.
    leaveGuard: () => editor.holdsTypedText && !vm.passedWith(editor.text)

    SqlTaskScreenModel { id: vm; objectName: "sqlTaskModel" }

    Connections {
        target: vm
        function onStateChanged() {
            if (vm.overlayVisible && !successOverlay.opened && !successOverlay.visible)
                successOverlay.open()
        }
    }

    Flickable {
        id: flick
        objectName: "sqlTaskPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: panel.implicitHeight
                radius: 12
                color: page.theme.surfaceVariant
                border.color: page.theme.outlineVariant
                clip: true

                ColumnLayout {
                    id: panel
                    width: parent.width
                    spacing: 0

                    TabBar {
                        id: tabs
                        objectName: "sqlTaskTabs"
                        Layout.fillWidth: true
                        TabButton { objectName: "sqlTabTask"; text: Tr.t("Aufgabe", "Task", "Tarea") }
                        TabButton { objectName: "sqlTabOutput"; text: Tr.t("Ausgabe", "Output", "Salida") }
                        TabButton { objectName: "sqlTabDatabase"; text: Tr.t("Datenbank", "Database", "Datos") }
                    }

                    // Task tab
                    ColumnLayout {
                        visible: tabs.currentIndex === 0
                        Layout.fillWidth: true
                        Layout.margins: 14
                        spacing: 10
                        Text {
                            text: Tr.t("Lektion", "Lesson", "Lección")
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Text {
                            objectName: "sqlExplanation"
                            Layout.fillWidth: true
                            text: vm.explanation
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: taskColumn.implicitHeight + 24
                            radius: 10
                            color: Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.10)
                            border.color: Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.45)
                            ColumnLayout {
                                id: taskColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 8
                                Text {
                                    text: Tr.t("Aufgabe", "Task", "Tarea")
                                    textFormat: Text.PlainText
                                    font.pixelSize: 15
                                    font.bold: true
                                    color: page.theme.onSurface
                                }
                                Text {
                                    objectName: "sqlPrompt"
                                    Layout.fillWidth: true
                                    text: vm.prompt
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 14
                                    color: page.theme.onSurface
                                }
                                ConsoleTaskHint {
                                    Layout.fillWidth: true
                                    visible: vm.hasHint
                                    label: Tr.t("Tipp", "Hint", "Pista")
                                    hint: vm.hint
                                }
                            }
                        }
                    }

                    // Output tab
                    ColumnLayout {
                        visible: tabs.currentIndex === 1
                        Layout.fillWidth: true
                        Layout.margins: 14
                        spacing: 10
                        Text {
                            objectName: "sqlExpectedMissing"
                            visible: !vm.expectedLoaded
                            Layout.fillWidth: true
                            text: Tr.t("Erwartete Ausgabe konnte nicht geladen werden.", "Expected output could not be loaded.",
                                       "No se pudo cargar la salida esperada.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                        }
                        Text {
                            objectName: "sqlExpectedCaption"
                            visible: vm.expectedLoaded
                            Layout.fillWidth: true
                            text: vm.expectedCaption
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                        SqlResultTable {
                            objectName: "sqlExpectedTable"
                            visible: vm.expectedLoaded
                            Layout.fillWidth: true
                            table: vm.expected
                        }
                        Text {
                            visible: vm.expectedLoaded && vm.orderMatters
                            Layout.fillWidth: true
                            text: Tr.t("Hinweis: Die Reihenfolge der Zeilen wird geprüft.", "Note: row order is checked.",
                                       "Nota: se comprueba el orden de las filas.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: page.theme.mutedText
                        }
                    }

                    // Database tab
                    ColumnLayout {
                        visible: tabs.currentIndex === 2
                        Layout.fillWidth: true
                        Layout.margins: 14
                        spacing: 8
                        BusyIndicator {
                            visible: !vm.previewLoaded
                            running: visible
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Text {
                            visible: vm.previewLoaded && vm.preview.length === 0
                            Layout.fillWidth: true
                            text: Tr.t("Erwartete Ausgabe konnte nicht geladen werden.", "Expected output could not be loaded.",
                                       "No se pudo cargar la salida esperada.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                        }
                        Repeater {
                            model: vm.preview
                            delegate: ColumnLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.bottomMargin: 6
                                spacing: 4
                                Text {
                                    text: parent.modelData.name
                                    textFormat: Text.PlainText
                                    font.family: "monospace"
                                    font.bold: true
                                    font.pixelSize: 14
                                    color: page.theme.onSurface
                                }
                                SqlResultTable {
                                    Layout.fillWidth: true
                                    table: parent.modelData.table
                                }
                            }
                        }
                    }
                }
            }

            AppTextField {
                id: editor
                objectName: "sqlEditor"
                Layout.fillWidth: true
                minimumLines: 5
                maximumLines: 10
                font: Qt.font({ family: "monospace", pixelSize: 14 })
                decoration.labelText: "SQL"
                decoration.filled: true
                Component.onCompleted: controller.text = vm.startText
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AppButton {
                    objectName: "sqlRunButton"
                    Layout.fillWidth: true
                    iconName: "play_arrow"
                    text: Tr.t("Ausführen", "Run", "Ejecutar")
                    onClicked: vm.run(editor.controller.text)
                }
                AppButton {
                    objectName: "sqlCheckButton"
                    Layout.fillWidth: true
                    iconName: "check_circle"
                    text: Tr.t("Prüfen", "Check", "Comprobar")
                    busy: vm.busy
                    onClicked: vm.check(editor.controller.text)
                }
            }

            Text {
                objectName: "sqlError"
                visible: vm.errorText.length > 0
                Layout.fillWidth: true
                text: vm.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: page.theme.error
            }

            Rectangle {
                objectName: "sqlCheckBox"
                visible: vm.checkMessage.length > 0
                Layout.fillWidth: true
                implicitHeight: checkText.implicitHeight + 20
                radius: 10
                color: Qt.rgba(page.theme.error.r, page.theme.error.g, page.theme.error.b, 0.10)
                border.color: page.theme.error
                Text {
                    id: checkText
                    objectName: "sqlCheckMessage"
                    x: 12
                    y: 10
                    width: parent.width - 24
                    text: vm.checkMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: page.theme.error
                }
            }

            Text {
                visible: vm.hasResult
                text: Tr.t("Dein Ergebnis", "Your result", "Tu resultado")
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: page.theme.onSurface
            }
            SqlResultTable {
                objectName: "sqlResultTable"
                visible: vm.hasResult
                Layout.fillWidth: true
                table: vm.result
            }
        }
    }

    SqlSuccessOverlay {
        id: successOverlay
        message: Tr.t("Ergebnis stimmt – weiter so.", "Result matches – keep going.", "El resultado coincide – sigue así.")
        continueLabel: Tr.t("Zur Aufgabenliste", "Back to task list", "Volver a la lista de tareas")
        secondaryLabel: Tr.t("Zum SQL-Menü", "To SQL menu", "Al menú SQL")
        hasSecondaryAction: true
        onContinueChosen: vm.backToTaskList()
        onStayChosen: vm.stay()
        onSecondaryChosen: vm.toSqlMenu()
    }
}
