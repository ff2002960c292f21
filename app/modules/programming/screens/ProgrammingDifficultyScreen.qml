import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// The three difficulties of one track, each opening its task list.
AppPage {
    id: page
    objectName: "ProgrammingDifficultyScreen"

    // "ae" or "fisi".
    property string track: "ae"

    title: (track === "fisi" ? "Systemintegration" : "AE") + Tr.t(" · Schwierigkeit", " · Difficulty", " · Dificultad")

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Grün = leicht, Gelb = mittel, Rot = schwer", "Green = easy, yellow = medium, red = hard",
                           "Verde = fácil, amarillo = medio, rojo = difícil")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.mutedText
            }
            Repeater {
                model: [
                    { name: "easy", label: Tr.t("Leicht", "Easy", "Fácil"), tone: "#2E7D32" },
                    { name: "medium", label: Tr.t("Mittel", "Medium", "Medio"), tone: "#F9A825" },
                    { name: "hard", label: Tr.t("Schwer", "Hard", "Difícil"), tone: "#C62828" }
                ]
                delegate: ItemDelegate {
                    id: card
                    required property var modelData
                    objectName: "programmingDifficulty_" + modelData.name
                    Layout.fillWidth: true
                    padding: 16
                    background: Rectangle {
                        radius: 12
                        color: card.hovered || card.visualFocus ? page.theme.surfaceVariant : page.theme.surface
                        border.width: card.visualFocus ? 2 : 1.5
                        border.color: card.modelData.tone
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle { width: 12; height: 12; radius: 6; color: card.modelData.tone }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                text: card.modelData.label
                                textFormat: Text.PlainText
                                font.pixelSize: 16
                                font.bold: true
                                color: card.modelData.tone
                            }
                            XpChip { activity: "programming"; grade: card.modelData.name }
                        }
                        AppIcon { name: "chevron_right"; color: page.theme.mutedText }
                    }
                    onClicked: AppNavigator.push("ProgrammingTaskListScreen",
                                                 { track: page.track, difficulty: card.modelData.name })
                }
            }
        }
    }
}
