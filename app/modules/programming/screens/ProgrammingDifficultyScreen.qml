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
            ProgrammingDifficultyCards {
                Layout.fillWidth: true
                onChosen: (difficulty) => AppNavigator.push("ProgrammingTaskListScreen",
                                                            { track: page.track, difficulty: difficulty })
            }
        }
    }
}
