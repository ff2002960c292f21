import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The difficulty before a diagram practice: one card per difficulty (and design patterns for
// class diagrams); a card opens the kind's editor in practice mode, on top of this page.
AppPage {
    id: page
    objectName: "DiagramDifficultyScreen"
    title: difficultyModel.title

    property string kind: "class"

    DiagramDifficultyScreenModel {
        id: difficultyModel
        objectName: "difficultyModel"
        kind: page.kind
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: content
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: Tr.t("Vervollständige fehlende Teile in UML- und ER-Diagrammen. Namen über Vorschläge antippen statt alles tippen.",
                           "Complete missing parts of UML and ER diagrams. Tap name suggestions instead of typing everything.",
                           "Completa partes faltantes de diagramas UML y ER. Toca sugerencias de nombres en lugar de escribir todo.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: page.theme.mutedText
            }

            Repeater {
                model: difficultyModel.cards
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    objectName: "difficultyCard_" + modelData.key
                    Layout.fillWidth: true
                    implicitHeight: row.implicitHeight + 28
                    radius: 12
                    color: tap.pressed ? page.theme.surfaceVariant : page.theme.card
                    border.width: 1.5
                    border.color: Qt.rgba(dot.color.r, dot.color.g, dot.color.b, 0.55)

                    RowLayout {
                        id: row
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 14
                        spacing: 14

                        Rectangle {
                            id: dot
                            implicitWidth: 14
                            implicitHeight: 14
                            radius: 7
                            color: card.modelData.dot
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                spacing: 8
                                Text {
                                    text: card.modelData.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: 16
                                    font.weight: Font.DemiBold
                                    color: page.theme.onSurface
                                }
                                XpChip {
                                    activity: "diagram"
                                    grade: card.modelData.xpGrade
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.hint
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 13
                                color: page.theme.mutedText
                            }
                        }
                        AppIcon {
                            name: "chevron_right"
                            color: page.theme.mutedText
                        }
                    }
                    TapHandler {
                        id: tap
                        onTapped: difficultyModel.open(card.modelData.key)
                    }
                }
            }
        }
    }
}
