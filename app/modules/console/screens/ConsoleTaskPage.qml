import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Console

// A console task: the lesson with the task box on top, the simulated terminal below. Every
// non-empty line is checked; the first success records the task and shows the success card.
AppPage {
    id: page

    property alias course: vm.course
    property alias taskId: vm.taskId

    title: vm.title

    ConsoleTaskScreenModel { id: vm; objectName: "consoleTaskModel" }

    actions: [
        ToolButton {
            objectName: "consoleResetButton"
            contentItem: AppIcon { name: "refresh"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Konsole zurücksetzen", "Reset console", "Reiniciar consola")
            onClicked: vm.reset()
        }
    ]

    // The terminal keeps the keyboard: once the page is shown (the navigator focuses the page
    // at the end of its transition) and after a click anywhere in the terminal.
    function focusInput() {
        if (terminalList.footerItem)
            terminalList.footerItem.takeFocus()
    }
    StackView.onActivated: page.focusInput()

    Connections {
        target: vm
        function onStateChanged() {
            if (vm.overlayVisible && !successOverlay.opened && !successOverlay.visible)
                successOverlay.open()
            // Bring the success line into view.
            if (vm.passed)
                Qt.callLater(() => lesson.contentY = Math.max(0, lesson.contentHeight - lesson.height))
        }
        function onTerminalChanged() { Qt.callLater(terminalList.positionViewAtEnd) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: lesson
            objectName: "consoleLesson"
            Layout.fillWidth: true
            Layout.preferredHeight: page.height * 2 / 5
            contentWidth: width
            contentHeight: lessonColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: AppScrollBar {}

            ColumnLayout {
                id: lessonColumn
                x: 16
                y: 16
                width: lesson.width - 32
                spacing: 10

                Text {
                    text: Tr.t("Lektion", "Lesson", "Lección")
                    font.pixelSize: 18
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    objectName: "consoleExplanation"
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
                    radius: 12
                    color: page.theme.surfaceVariant
                    border.width: 1
                    border.color: page.theme.outline
                    ColumnLayout {
                        id: taskColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Text {
                            text: Tr.t("Aufgabe", "Task", "Tarea")
                            font.pixelSize: 15
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Text {
                            objectName: "consoleTaskPrompt"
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
                Text {
                    objectName: "consoleStatus"
                    visible: vm.statusText.length > 0
                    Layout.fillWidth: true
                    text: vm.statusText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.bold: true
                    color: page.theme.success
                }
            }
        }

        AppButton {
            objectName: "consoleBackToList"
            visible: vm.passed
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            text: Tr.t("Zur Liste", "Back to list", "A la lista")
            accent: page.theme.success
            labelOnFill: page.theme.onPrimary
            onClicked: AppNavigator.pop()
        }

        Rectangle {
            id: terminal
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 8
            radius: 10
            color: vm.terminalBackground
            clip: true

            Rectangle {
                id: terminalBar
                width: parent.width
                height: 30
                radius: 10
                color: vm.terminalBar
                Text {
                    objectName: "consoleTerminalHeader"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    text: vm.terminalHeader
                    textFormat: Text.PlainText
                    font.family: vm.fontFamily
                    font.pixelSize: 13
                    color: vm.terminalText
                }
            }

            ListView {
                id: terminalList
                objectName: "consoleTerminal"
                anchors.top: terminalBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: vm.lines
                ScrollBar.vertical: AppScrollBar {}
                // Below the lines and on them: the keys go to the input.
                TapHandler { onTapped: page.focusInput() }
                delegate: TextEdit {
                    required property string modelData
                    width: terminalList.width
                    text: modelData
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    // A click selects, the keys stay in the input.
                    activeFocusOnPress: false
                    TapHandler { onTapped: page.focusInput() }
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: vm.fontFamily
                    font.pixelSize: 14
                    color: vm.terminalText
                }
                footer: RowLayout {
                    width: terminalList.width
                    spacing: 0
                    function takeFocus() { input.takeFocus() }
                    Text {
                        objectName: "consolePrompt"
                        text: vm.promptText
                        textFormat: Text.PlainText
                        font.family: vm.fontFamily
                        font.pixelSize: 14
                        color: vm.terminalText
                    }
                    AppTextField {
                        id: input
                        objectName: "consoleInput"
                        Layout.fillWidth: true
                        enabled: !vm.passed
                        autofocus: true
                        font: Qt.font({ family: vm.fontFamily, pixelSize: 14 })
                        textColor: vm.terminalText
                        cursorColor: vm.terminalText
                        decoration.border: InputDecoration.NoBorder
                        decoration.dense: true
                        // The terminal keeps the keyboard: on opening and after every line.
                        function takeFocus() {
                            if (input.editor && input.enabled)
                                input.editor.forceActiveFocus()
                        }
                        Component.onCompleted: Qt.callLater(takeFocus)
                        onEnabledChanged: Qt.callLater(takeFocus)
                        onSubmitted: (text) => {
                            vm.runLine(text)
                            input.controller.clear()
                            Qt.callLater(takeFocus)
                        }
                    }
                }
            }
        }
    }

    SqlSuccessOverlay {
        id: successOverlay
        message: Tr.t("Richtig – Aufgabe geschafft!", "Correct – task complete!", "Correcto – ¡tarea hecha!")
        continueLabel: Tr.t("Zur Liste", "Back to list", "A la lista")
        stayLabel: Tr.t("Zurück zur Aufgabe", "Back to task", "Volver a la tarea")
        onContinueChosen: {
            vm.closeOverlay()
            AppNavigator.pop()
        }
        onStayChosen: vm.closeOverlay()
    }
}
