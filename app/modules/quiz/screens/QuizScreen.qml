import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

// One quiz run: question page, empty page or result page.
AppPage {
    id: page
    objectName: "QuizScreen"

    // Arguments, all optional (undefined: not given).
    property var category
    property var exam
    property var questions
    property bool isSurvival: false
    property var challengerScore
    property var challengeId
    property bool isOpponent: false
    property var secondsPerQuestion
    property bool isDuel: false
    property var resultToken

    title: quiz.phase === QuizScreenModel.Finished ? Tr.t("Auswertung", "Results", "Resultados") : quiz.title
    backButtonName: "quizBackButton"
    // The model decides: it leaves at once, or a running duel asks first.
    popOnBack: false
    onBack: goBack()
    readonly property color rightColor: theme.success
    readonly property alias model: quiz


    QuizScreenModel { id: quiz }

    function focusAfterAnswer() {
        if (finishButton.visible)
            finishButton.forceActiveFocus(Qt.TabFocusReason)
        else if (nextButton.visible && nextButton.enabled)
            nextButton.forceActiveFocus(Qt.TabFocusReason)
        else
            page.forceActiveFocus()
    }

    Component.onCompleted: quiz.start({
        category: page.category, exam: page.exam, questions: page.questions, isSurvival: page.isSurvival,
        challengerScore: page.challengerScore, challengeId: page.challengeId, isOpponent: page.isOpponent,
        secondsPerQuestion: page.secondsPerQuestion, isDuel: page.isDuel, resultToken: page.resultToken
    })

    function goBack() {
        if (quiz.back() === QuizScreenModel.AskAbort)
            abortDialog.open()
    }

    Label {
        objectName: "quizEmpty"
        anchors.centerIn: parent
        visible: quiz.phase !== QuizScreenModel.Finished && !quiz.hasQuestion
        text: Tr.t("Keine Fragen verfügbar", "No questions available", "No hay preguntas disponibles")
        color: page.theme.mutedText
        font.pixelSize: 16
    }

    Flickable {
        id: questionPage
        objectName: "quizQuestionPage"
        anchors.fill: parent
        visible: quiz.phase === QuizScreenModel.Running && quiz.hasQuestion
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(questionPage.width - 32, 900)
            x: (questionPage.width - width) / 2
            y: 16
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + 24
                radius: page.theme.cardRadius
                color: page.theme.card
                border.color: page.theme.divider
                ColumnLayout {
                    id: headerColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: Tr.t("Kategorie: ", "Category: ", "Categoría: ") + quiz.category
                            textFormat: Text.PlainText
                            color: page.theme.mutedText
                            elide: Text.ElideRight
                        }
                        ToolButton {
                            objectName: "quizFavoriteButton"
                            contentItem: AppIcon { name: quiz.isFavorite ? "star" : "star_border"; color: page.theme.gold }
                            ToolTip.visible: hovered
                            ToolTip.text: quiz.isFavorite ? Tr.t("Von Favoriten entfernen", "Remove from favorites", "Quitar de favoritos")
                                                          : Tr.t("Zu Favoriten hinzufügen", "Add to favorites", "Añadir a favoritos")
                            onClicked: quiz.toggleFavorite()
                        }
                        ToolButton {
                            objectName: "quizBanButton"
                            contentItem: AppIcon { name: "close"; color: quiz.isBannedRun ? page.rightColor : page.theme.error }
                            ToolTip.visible: hovered
                            ToolTip.text: quiz.isBannedRun ? Tr.t("Frage wieder freigeben", "Unban question", "Desbloquear pregunta")
                                                           : Tr.t("Frage verbannen", "Ban question", "Bloquear pregunta")
                            onClicked: banDialog.open()
                        }
                    }
                    Label {
                        objectName: "quizQuestionText"
                        Layout.fillWidth: true
                        text: quiz.questionText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 18
                        font.bold: true
                        color: page.theme.onSurface
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                visible: quiz.imageSource.toString().length > 0
                implicitHeight: width * 2 / 3
                color: "transparent"
                Image {
                    id: image
                    anchors.fill: parent
                    source: quiz.imageSource
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: image.status === Image.Error
                    name: "broken_image"
                    size: 48
                    color: "grey"
                }
            }

            Repeater {
                // Row updates: the tapped tile takes its colour in place.
                model: RowList { roles: ["text", "state"]; rows: quiz.answers }
                delegate: Rectangle {
                    id: tile
                    required property var model
                    required property int index
                    objectName: "quizAnswer" + index
                    Layout.fillWidth: true
                    implicitHeight: Math.max(52, answerRow.implicitHeight + 24)
                    radius: 10
                    readonly property bool isRight: model.state === "right"
                    readonly property bool isWrong: model.state === "wrong"
                    color: isRight ? Qt.rgba(page.rightColor.r, page.rightColor.g, page.rightColor.b, 0.15)
                         : isWrong ? Qt.rgba(page.theme.error.r, page.theme.error.g, page.theme.error.b, 0.15)
                         : page.theme.card
                    border.color: isRight ? page.rightColor : isWrong ? page.theme.error : page.theme.divider
                    border.width: isRight || isWrong ? 2 : 1
                    function tap() { if (!quiz.answered) quiz.answer(index) }
                    // From the keyboard the focus moves on to what comes next.
                    function press() { const screen = page; tap(); screen.focusAfterAnswer() }
                    // The tile keeps its place now, so it may still hold the focus when answered.
                    activeFocusOnTab: !quiz.answered || activeFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: model.text
                    Keys.onReturnPressed: tile.press()
                    Keys.onEnterPressed: tile.press()
                    Keys.onSpacePressed: tile.press()
                    FocusRing { cornerRadius: tile.radius }
                    RowLayout {
                        id: answerRow
                        x: 14
                        width: parent.width - 28
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Label {
                            Layout.fillWidth: true
                            text: tile.model.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            color: tile.isWrong ? page.theme.error : page.theme.onSurface
                        }
                        AppIcon {
                            visible: tile.isRight || tile.isWrong
                            name: tile.isRight ? "check_circle" : "cancel"
                            color: tile.isRight ? page.rightColor : page.theme.error
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !quiz.answered
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: tile.tap()
                    }
                }
            }

            AppButton {
                id: finishButton
                objectName: "quizFinishButton"
                Layout.fillWidth: true
                visible: quiz.answered && quiz.isLastQuestion
                text: Tr.t("Quiz beenden und auswerten", "Finish quiz and see results", "Terminar quiz y ver resultados")
                onClicked: quiz.finish()
            }

            Label {
                objectName: "quizLastAnswered"
                visible: quiz.answered && quiz.showsAnswerDetails && quiz.lastAnsweredText.length > 0
                text: Tr.t("Zuletzt beantwortet: ", "Last answered: ", "Última respuesta: ") + quiz.lastAnsweredText
                textFormat: Text.PlainText
                color: page.theme.mutedText
            }
            RowLayout {
                objectName: "quizSolution"
                Layout.fillWidth: true
                visible: quiz.answered && quiz.showsAnswerDetails && quiz.solution.length > 0
                spacing: 8
                AppIcon { name: "lightbulb"; color: page.theme.gold; Layout.alignment: Qt.AlignTop }
                Label {
                    Layout.fillWidth: true
                    text: quiz.solution
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: quiz.showsNavigation
                AppButton {
                    objectName: "quizPreviousButton"
                    look: AppButton.Outlined
                    text: Tr.t("Zurück", "Back", "Atrás")
                    enabled: quiz.canGoBack
                    onClicked: quiz.previous()
                }
                Item { Layout.fillWidth: true }
                AppButton {
                    id: nextButton
                    objectName: "quizNextButton"
                    text: Tr.t("Weiter", "Next", "Siguiente")
                    enabled: quiz.canGoNext
                    onClicked: quiz.next()
                }
            }

            ProgressBar {
                Layout.fillWidth: true
                value: quiz.progress
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "quizPosition"
                    Layout.fillWidth: true
                    text: Tr.t("Frage ", "Question ", "Pregunta ") + quiz.position + Tr.t(" von ", " of ", " de ") + quiz.questionCount
                    color: page.theme.mutedText
                }
                AppIcon { visible: quiz.countdownText.length > 0; name: "timer"; size: 20; color: page.theme.onSurface }
                Label {
                    objectName: "quizCountdown"
                    visible: quiz.countdownText.length > 0
                    text: quiz.countdownText
                    font.bold: true
                    color: page.theme.onSurface
                }
            }

            AppButton {
                objectName: "quizMainMenuLink"
                Layout.alignment: Qt.AlignHCenter
                visible: quiz.showsNavigation
                look: AppButton.TextOnly
                text: Tr.t("Zurück zum Hauptmenü", "Back to main menu", "Volver al menú principal")
                onClicked: quiz.leaveNow()
            }
        }
    }

    QuizResultPage {
        id: resultPage
        objectName: "quizResultPage"
        anchors.fill: parent
        visible: quiz.phase === QuizScreenModel.Finished
        model: quiz
        onShowWrongAnswers: reviewSheet.open()
    }

    QuizReviewSheet {
        id: reviewSheet
        objectName: "quizReviewSheet"
        entries: quiz.reviewEntries
    }

    AppDialog {
        id: banDialog
        objectName: "quizBanDialog"
        parent: Overlay.overlay
        width: Math.min(420, page.width - 48)
        title: quiz.isBannedRun ? Tr.t("Frage wieder freigeben?", "Unban question?", "¿Desbloquear pregunta?")
                                : Tr.t("Frage verbannen?", "Ban question?", "¿Bloquear pregunta?")
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: quiz.isBannedRun ? Tr.t("Möchtest du diese Frage wieder freigeben?", "Do you want to unban this question?", "¿Quieres desbloquear esta pregunta?")
                                   : Tr.t("Möchtest du diese Frage verbannen?", "Do you want to ban this question?", "¿Quieres bloquear esta pregunta?")
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            Button {
                objectName: "quizBanNo"
                flat: true
                text: Tr.t("Nein", "No", "No")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "quizBanYes"
                flat: true
                text: Tr.t("Ja", "Yes", "Sí")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: quiz.confirmBan()
    }

    AppDialog {
        id: abortDialog
        objectName: "quizAbortDialog"
        parent: Overlay.overlay
        width: Math.min(440, page.width - 48)
        title: Tr.t("Herausforderung abbrechen?", "Abort challenge?", "¿Abortar reto?")
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.t("Wenn du jetzt ins Hauptmenü zurückkehrst, gilt die Herausforderung als verloren. Bist du sicher?",
                       "If you return to the main menu now, the challenge counts as lost. Are you sure?",
                       "Si vuelves ahora al menú principal, el reto cuenta como perdido. ¿Seguro?")
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            Button {
                objectName: "quizAbortStay"
                flat: true
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "quizAbortLeave"
                flat: true
                text: Tr.t("Verlassen und verlieren", "Leave and lose", "Salir y perder")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: quiz.abortDuel()
    }
}
