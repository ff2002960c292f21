import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

// The wrongly answered questions of a run, one card each, in run order.
AppBottomSheet {
    id: sheet

    // Maps with number, category, question, hasChosen, chosen, correct and solution.
    property var entries: []
    readonly property color rightColor: ThemeProvider.theme.success

    initialFraction: 0.9
    minFraction: 0.5
    maxFraction: 0.95

    ColumnLayout {
        width: sheet.width
        height: sheet.height - 30
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            AppIcon { name: "warning"; color: sheet.theme.error }
            Label {
                Layout.fillWidth: true
                text: Tr.t("Falsch beantwortete Fragen (", "Incorrectly answered questions (", "Preguntas respondidas incorrectamente (")
                      + sheet.entries.length + ")"
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
                color: sheet.theme.onSurface
            }
            ToolButton {
                objectName: "reviewClose"
                contentItem: AppIcon { name: "close" }
                onClicked: sheet.close()
            }
        }

        ListView {
            objectName: "reviewList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            model: sheet.entries
            ScrollBar.vertical: AppScrollBar {}
            header: Item { height: 8 }
            delegate: Rectangle {
                id: card
                required property var modelData
                width: ListView.view.width - 32
                x: 16
                implicitHeight: cardColumn.implicitHeight + 24
                radius: sheet.theme.cardRadius
                color: sheet.theme.card
                border.color: sheet.theme.divider
                ColumnLayout {
                    id: cardColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 6
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: [Tr.t("Frage ", "Question ", "Pregunta ") + card.modelData.number, card.modelData.category]
                            delegate: Rectangle {
                                required property string modelData
                                radius: 8
                                color: Qt.rgba(sheet.theme.primary.r, sheet.theme.primary.g, sheet.theme.primary.b, 0.12)
                                implicitWidth: tag.implicitWidth + 16
                                implicitHeight: tag.implicitHeight + 6
                                Label {
                                    id: tag
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: sheet.theme.primaryText
                                }
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.question
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.bold: true
                        color: sheet.theme.onSurface
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: card.modelData.hasChosen
                        AppIcon { name: "cancel"; size: 18; color: sheet.theme.error; Layout.alignment: Qt.AlignTop }
                        Label {
                            Layout.fillWidth: true
                            text: Tr.t("Deine Antwort: ", "Your answer: ", "Tu respuesta: ") + card.modelData.chosen
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: sheet.theme.error
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: card.modelData.correct.length > 0
                        AppIcon { name: "check_circle"; size: 18; color: sheet.rightColor; Layout.alignment: Qt.AlignTop }
                        Label {
                            Layout.fillWidth: true
                            text: Tr.t("Richtige Antwort: ", "Correct answer: ", "Respuesta correcta: ") + card.modelData.correct
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: sheet.rightColor
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: card.modelData.solution.length > 0
                        AppIcon { name: "lightbulb"; size: 18; color: ThemeProvider.theme.gold; Layout.alignment: Qt.AlignTop }
                        Label {
                            Layout.fillWidth: true
                            text: card.modelData.solution
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: sheet.theme.onSurface
                        }
                    }
                }
            }
            footer: Item { height: 16 }
        }
    }
}
