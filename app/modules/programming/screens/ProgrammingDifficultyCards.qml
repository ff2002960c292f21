import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The three difficulty cards, easy to hard, each with its experience preview; a tap reports
// the difficulty's name.
ColumnLayout {
    id: cards

    // The prefix of the cards' object names.
    property string namePrefix: "programmingDifficulty_"
    property real borderOpacity: 1
    signal chosen(string difficulty)

    readonly property var theme: ThemeProvider.theme
    spacing: 12

    Repeater {
        model: [
            { name: "easy", label: Tr.t("Leicht", "Easy", "Fácil"), tone: "#2E7D32" },
            { name: "medium", label: Tr.t("Mittel", "Medium", "Medio"), tone: "#F9A825" },
            { name: "hard", label: Tr.t("Schwer", "Hard", "Difícil"), tone: "#C62828" }
        ]
        delegate: ItemDelegate {
            id: card
            required property var modelData
            readonly property color tone: modelData.tone
            objectName: cards.namePrefix + modelData.name
            Layout.fillWidth: true
            padding: 16
            background: Rectangle {
                radius: 12
                color: card.hovered || card.visualFocus ? cards.theme.surfaceVariant : cards.theme.surface
                border.width: card.visualFocus ? 2 : 1.5
                border.color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, cards.borderOpacity)
            }
            // Anchored rather than laid out: every card puts its dot, label and chevron at the
            // same places, centred on the card's height.
            contentItem: Item {
                implicitWidth: dot.width + labels.implicitWidth + chevron.width + 24
                implicitHeight: labels.implicitHeight
                Rectangle {
                    id: dot
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: 6
                    color: card.tone
                }
                ColumnLayout {
                    id: labels
                    anchors.left: dot.right
                    anchors.leftMargin: 12
                    anchors.right: chevron.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        objectName: card.objectName + "Label"
                        Layout.fillWidth: true
                        text: card.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.bold: true
                        color: card.tone
                    }
                    XpChip { activity: "programming"; grade: card.modelData.name }
                }
                AppIcon {
                    id: chevron
                    objectName: card.objectName + "Chevron"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    color: cards.theme.mutedText
                }
            }
            onClicked: cards.chosen(modelData.name)
        }
    }
}
