import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The whole exam of one submitted attempt, task by task, with a points control per task in an
// exam with points.
AppBottomSheet {
    id: sheet
    objectName: "resultsDetailSheet"
    property InstructorResultDetailModel detail: null
    property Item page: null
    signal sendCorrection(string uid)
    signal editPoints(string uid)

    initialFraction: 0.85
    minFraction: 0.45
    maxFraction: 0.95
    // Closed for a page on top (a comparison, a diagram): the attempt stays the sheet's.
    property bool away: false
    onClosed: if (detail && !away) detail.close()
    function stepAside() {
        away = true
        close()
    }
    function comeBack() {
        away = false
        if (detail && detail.shown)
            open()
    }

    component AnswerLine: ColumnLayout {
        property var line: ({})
        spacing: 2
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: sheet.theme.onSurface
            text: (line.diagram || line.summary) ? line.label + ":" : line.label + ": " + line.text
        }
        Text {
            visible: (line.summary || "").length > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: sheet.theme.mutedText
            text: line.summary || ""
        }
        AppButton {
            visible: (line.diagram || "").length > 0
            look: AppButton.TextOnly
            iconName: "account_tree"
            text: line.diagramLabel || ""
            onClicked: sheet.detail.openDiagram(line.diagram, line.kind, line.diagramLabel)
        }
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        height: sheet.height - 24
        spacing: 6

        Text {
            objectName: "detailHeadline"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: sheet.detail ? sheet.detail.headline : ""
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: sheet.theme.onSurface
            elide: Text.ElideRight
        }
        Text {
            objectName: "detailOkLine"
            Layout.leftMargin: 16
            text: sheet.detail ? sheet.detail.okLine : ""
            color: sheet.theme.mutedText
            font.pixelSize: 13
        }
        Text {
            objectName: "detailSaveError"
            Layout.leftMargin: 16
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            visible: sheet.detail && sheet.detail.saveError.length > 0
            text: sheet.detail ? "Speichern fehlgeschlagen: " + sheet.detail.saveError : ""
            textFormat: Text.PlainText
            color: sheet.theme.error
            font.pixelSize: 12
        }

        // All cards at once in a plain column: an exam has few tasks, and cards whose height
        // follows their texts and points must not be made and dropped again while the list
        // lays itself out (a list view did that without end after a points change).
        Flickable {
            id: cards
            objectName: "detailCards"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: cardColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            function positionViewAtBeginning() { contentY = 0 }
            function positionViewAtEnd() { contentY = Math.max(0, contentHeight - height) }

            // A wheel moves the cards by its own steps and stops there: the flick it started
            // went on for a second and moved the button away from the pointer aimed at it.
            WheelHandler {
                objectName: "detailCardsWheel"
                target: null
                onWheel: (event) => {
                    const step = event.pixelDelta.y !== 0
                        ? event.pixelDelta.y
                        : event.angleDelta.y / 120 * Qt.styleHints.wheelScrollLines * 24
                    cards.cancelFlick()
                    cards.contentY = Math.max(0, Math.min(Math.max(0, cards.contentHeight - cards.height),
                                                          cards.contentY - step))
                    event.accepted = true
                }
            }

            ColumnLayout {
                id: cardColumn
                x: 16
                width: cards.width - 32
                spacing: 12

                Repeater {
                    model: RowList {
                        roles: ["taskId", "number", "title", "heading", "ok", "points", "max", "prompt", "answer", "solution", "canCompare"]
                        keyRole: "taskId"
                        rows: sheet.detail ? sheet.detail.rows : []
                    }
                    delegate: Rectangle {
                        id: card
                        required property var model
                        required property int index
                        objectName: "detailCard_" + index
                        Layout.fillWidth: true
                        implicitHeight: cardContent.implicitHeight + 24
                        radius: 12
                        color: sheet.theme.card
                        border.width: 2
                        border.color: card.model.ok ? sheet.theme.success : sheet.theme.error
                        ColumnLayout {
                            id: cardContent
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 12
                            spacing: 6
                            RowLayout {
                                Layout.fillWidth: true
                                Text {
                                    Layout.fillWidth: true
                                    text: card.model.heading
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.bold: true
                                    font.pixelSize: 15
                                    color: sheet.theme.onSurface
                                }
                                Text {
                                    text: card.model.ok ? Tr.t("Richtig", "Correct", "Correcto") : Tr.t("Fehler", "Incorrect", "Incorrecto")
                                    font.bold: true
                                    color: card.model.ok ? sheet.theme.success : sheet.theme.error
                                }
                            }
                            InstructorPointsStepperRow {
                                objectName: "detailStepper_" + card.index
                                visible: sheet.detail && sheet.detail.hasPoints
                                Layout.fillWidth: true
                                points: card.model.points
                                maximum: card.model.max
                                onChangeRequested: (value) => sheet.detail.setAward(card.model.taskId, value)
                            }
                            AppButton {
                                objectName: "detailCompare_" + card.index
                                visible: card.model.canCompare
                                Layout.fillWidth: true
                                look: AppButton.Tonal
                                iconName: "table_chart"
                                text: Tr.t("Vergleich öffnen (Schüler | Lösung)", "Open comparison (student | solution)",
                                           "Abrir comparación (alumno | solución)")
                                onClicked: sheet.detail.openComparison(card.model.taskId)
                            }
                            Text {
                                visible: card.model.prompt.length > 0
                                text: Tr.t("Aufgabenstellung", "Task prompt", "Enunciado")
                                color: sheet.theme.mutedText
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            TextEdit {
                                visible: card.model.prompt.length > 0
                                Layout.fillWidth: true
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                text: card.model.prompt
                                font.pixelSize: 14
                                color: sheet.theme.onSurface
                            }
                            AnswerLine { line: card.model.answer }
                            AnswerLine { line: card.model.solution }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Item { height: 4 }
                    AppButton {
                        objectName: "detailSendCorrection"
                        Layout.fillWidth: true
                        look: AppButton.Tonal
                        iconName: "send"
                        text: Tr.t("Korrektur senden", "Send correction", "Enviar corrección")
                        onClicked: {
                            const uid = sheet.detail.uid
                            sheet.close()
                            sheet.sendCorrection(uid)
                        }
                    }
                    AppButton {
                        objectName: "detailEditPoints"
                        Layout.fillWidth: true
                        visible: sheet.detail && sheet.detail.hasPoints
                        look: AppButton.Outlined
                        iconName: "tune"
                        text: "Alle Punkte anpassen"
                        onClicked: {
                            const uid = sheet.detail.uid
                            sheet.close()
                            sheet.editPoints(uid)
                        }
                    }
                    Item { height: 16 }
                }
            }
        }
    }
}
