import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// Under the board of a practice editor: the verdict of the last check with one line per part,
// and "Prüfen", "Lösung erhalten" or "Nächste Aufgabe".
Rectangle {
    id: bar
    objectName: "diagramPracticeBar"

    // The editor's DiagramPracticeSession.
    property var session: null
    readonly property var theme: ThemeProvider.theme
    readonly property bool hasResult: session !== null && session.hasResult
    readonly property var result: session !== null && session.hasResult ? session.result : ({ parts: [] })
    // Solved and its points given (or being given), or the solution shown: only "Nächste Aufgabe"
    // is left. A failed award keeps "Prüfen", so a later check can still earn them.
    readonly property bool finished: session !== null && (session.finished || session.solutionRevealed)

    // The most the feedback lines take before they scroll: this share of the window.
    property real feedbackShare: 0.16
    property real maxFeedbackHeight: Math.max(60, (Window.height > 0 ? Window.height : 720) * feedbackShare)

    signal checkRequested()
    signal nextRequested()

    implicitHeight: column.implicitHeight + 12
    color: theme.card
    border.color: theme.outlineVariant
    border.width: 1

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 6
        spacing: 4

        // The verdict and its lines scroll within a share of the window, so the board above keeps
        // most of the page however long the feedback is.
        Flickable {
            id: feedbackView
            objectName: "practiceFeedback"
            Layout.fillWidth: true
            visible: bar.hasResult
            Layout.preferredHeight: Math.min(feedback.implicitHeight, bar.maxFeedbackHeight)
            contentHeight: feedback.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // As in the task card: shown only where the lines run on, with room of their own.
            ScrollBar.vertical: AppScrollBar {
                id: feedbackBar
                policy: feedbackView.contentHeight > feedbackView.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: feedback
                width: parent.width - feedbackBar.implicitWidth - 6
                spacing: 4

                Text {
                    objectName: "practiceVerdict"
                    Layout.fillWidth: true
                    visible: bar.hasResult
                    text: bar.result.verdict !== undefined ? bar.result.verdict : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: 14
                    color: bar.result.tone === undefined ? bar.theme.onSurface
                         : bar.result.tone === "ok" ? bar.theme.success
                         : bar.result.tone === "none" ? bar.theme.error : bar.theme.warning
                }
                Repeater {
                    model: bar.result.parts !== undefined ? bar.result.parts : []
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            objectName: "practicePart"
                            Layout.fillWidth: true
                            text: modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: bar.theme.onSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: modelData.expected.length > 0
                            text: modelData.expected
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: bar.theme.mutedText
                        }
                    }
                }
            }
        }
        // The buttons wrap in a narrow bar (beside the board).
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: bar.hasResult ? 6 : 0
            spacing: 8
            AppButton {
                objectName: "practiceNext"
                visible: bar.finished
                text: Tr.t("Nächste Aufgabe", "Next exercise", "Siguiente ejercicio")
                onClicked: bar.nextRequested()
            }
            AppButton {
                objectName: "practiceCheck"
                visible: !bar.finished
                text: Tr.t("Prüfen", "Check", "Comprobar")
                onClicked: bar.checkRequested()
            }
            AppButton {
                objectName: "practiceReveal"
                visible: !bar.finished && bar.hasResult
                look: AppButton.Outlined
                text: Tr.t("Lösung erhalten", "Reveal solution", "Obtener solución")
                onClicked: bar.session.revealSolution()
            }
        }
    }
}
