import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// The three desk-check difficulties, each opening its list.
AppPage {
    id: page
    objectName: "DeskCheckDifficultyScreen"

    title: Tr.t("Schreibtischtest", "Desk check", "Prueba de escritorio")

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
                text: Tr.t("Du verfolgst Variablen Zeile für Zeile. Manche Aufgaben haben unten eine Durchlauf-Tabelle – wie in der IHK-Prüfung.",
                           "Follow the variables line by line. Some tasks have a loop table at the bottom – like in the exam.",
                           "Sigues las variables línea a línea. Algunas tareas tienen abajo una tabla de pasadas, como en el examen.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.mutedText
            }
            ProgrammingDifficultyCards {
                Layout.fillWidth: true
                namePrefix: "deskCheckDifficulty_"
                borderOpacity: 0.55
                onChosen: (difficulty) => AppNavigator.push("DeskCheckListScreen", { difficulty: difficulty })
            }
        }
    }
}
