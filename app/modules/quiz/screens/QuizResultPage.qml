import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

// The result page of a quiz run, shown by the quiz screen once the run is over.
Item {
    id: root

    property QuizScreenModel model: null
    signal showWrongAnswers()

    readonly property var theme: ThemeProvider.theme
    readonly property bool ready: model !== null
    readonly property bool survival: ready && model.isSurvival
    readonly property color rightColor: theme.success

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(parent.width - 32, 560)
            x: (parent.width - width) / 2
            y: 24
            spacing: 14

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                visible: root.survival
                name: root.ready && root.model.isNewHighScore ? "emoji_events" : "sentiment_dissatisfied"
                size: 96
                color: root.ready && root.model.isNewHighScore ? root.theme.gold : root.theme.mutedText
            }
            Label {
                objectName: "resultHeadline"
                Layout.alignment: Qt.AlignHCenter
                text: !root.survival ? Tr.t("Quiz beendet!", "Quiz finished!", "¡Quiz terminado!")
                    : root.model.isNewHighScore ? Tr.t("NEUER HIGHSCORE!", "NEW HIGHSCORE!", "¡NUEVO RÉCORD!")
                    : Tr.t("Game Over!", "Game Over!", "¡Game Over!")
                font.pixelSize: 28
                font.bold: true
                color: root.theme.onSurface
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                visible: root.survival
                text: root.ready ? Tr.t("Survival Mode überlebt: ", "Survival mode survived: ", "Modo supervivencia: ")
                                   + root.model.correctCount + Tr.t(" Fragen", " questions", " preguntas") : ""
                font.pixelSize: 18
                color: root.theme.onSurface
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                visible: root.survival && root.model.isNewHighScore
                text: root.ready ? Tr.t("Vorheriger Highscore: ", "Previous high score: ", "Récord anterior: ") + root.model.previousHighScore : ""
                color: root.theme.mutedText
            }
            AppButton {
                objectName: "resultSurvivalMainMenu"
                visible: root.survival
                Layout.fillWidth: true
                enabled: root.ready && !root.model.leaving
                text: Tr.t("Zurück zum Hauptmenü", "Back to main menu", "Volver al menú principal")
                onClicked: root.model.leaveFromResult()
            }
            Label {
                objectName: "resultTotal"
                Layout.alignment: Qt.AlignHCenter
                text: root.ready ? Tr.t("Fragen insgesamt: ", "Total questions: ", "Preguntas totales: ") + root.model.questionCount : ""
                font.pixelSize: 18
                color: root.theme.onSurface
            }
            Label {
                objectName: "resultCorrect"
                Layout.alignment: Qt.AlignHCenter
                text: root.ready ? Tr.t("Richtig beantwortet: ", "Answered correctly: ", "Respondidas correctamente: ") + root.model.correctCount : ""
                font.pixelSize: 18
                color: root.rightColor
            }
            Label {
                objectName: "resultWrong"
                Layout.alignment: Qt.AlignHCenter
                visible: !root.survival
                text: root.ready ? Tr.t("Falsch beantwortet: ", "Answered incorrectly: ", "Respondidas incorrectamente: ") + root.model.wrongCount : ""
                font.pixelSize: 18
                color: root.theme.error
            }
            AppButton {
                objectName: "resultShowWrong"
                look: AppButton.Outlined
                Layout.fillWidth: true
                visible: !root.survival && root.ready && root.model.wrongCount > 0
                text: root.ready ? Tr.t("Falsche Antworten anzeigen (", "Show wrong answers (", "Mostrar respuestas incorrectas (")
                                   + root.model.wrongCount + ")" : ""
                onClicked: root.showWrongAnswers()
            }
            AppButton {
                objectName: "resultMainMenu"
                visible: !root.survival
                Layout.fillWidth: true
                enabled: root.ready && !root.model.leaving
                text: Tr.t("Zurück zum Hauptmenü", "Back to main menu", "Volver al menú principal")
                onClicked: root.model.leaveFromResult()
            }
            Label {
                objectName: "resultDuelSelf"
                Layout.alignment: Qt.AlignHCenter
                visible: !root.survival && root.ready && root.model.isDuelRun
                text: root.ready ? Tr.t("DU: ", "YOU: ", "TÚ: ") + root.model.correctCount + Tr.t(" Punkte", " points", " puntos") : ""
                font.pixelSize: 18
                font.bold: true
                color: root.theme.onSurface
            }
            Label {
                objectName: "resultDuelOpponent"
                Layout.alignment: Qt.AlignHCenter
                visible: !root.survival && root.ready && root.model.isDuelRun
                readonly property bool known: root.ready && root.model.challengerScore !== undefined
                text: known ? Tr.t("Gegner: ", "Opponent: ", "Oponente: ") + root.model.challengerScore + Tr.t(" Punkte", " points", " puntos")
                            : Tr.t("Gegner: Noch nicht fertig", "Opponent: Not finished yet", "Oponente: Aún no ha terminado")
                font.pixelSize: 18
                color: known ? root.theme.onSurface : root.theme.mutedText
            }
            Label {
                objectName: "resultSentence"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: !root.survival && root.ready && !root.model.isDuelRun
                text: !root.ready ? ""
                    : Tr.t("Du hast " + root.model.correctCount + " von " + root.model.questionCount + " Fragen richtig beantwortet!",
                           "You answered " + root.model.correctCount + " of " + root.model.questionCount + " questions correctly!",
                           "¡Has respondido correctamente " + root.model.correctCount + " de " + root.model.questionCount + " preguntas!")
                color: root.theme.onSurface
            }
        }
    }
}
