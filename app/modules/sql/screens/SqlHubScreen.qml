import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// The SQL menu: the adventure or the course.
AppPage {
    id: page
    objectName: "SqlHubScreen"
    title: "SQL"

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
                text: Tr.t("Pfad wählen", "Choose a path", "Elige un camino")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Kurs zum systematischen Lernen – Abenteuer als Spiel mit gespeicherter Welt.",
                           "Course for systematic learning – Adventure as a game with a saved world.",
                           "Curso para aprender de forma sistemática – Aventura como juego con un mundo guardado.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: page.theme.mutedText
            }
            SqlPathTile {
                objectName: "sqlHubAdventure"
                Layout.fillWidth: true
                // Only while the adventure's screens are part of this build.
                enabled: AppNavigator.isRegistered("VizirirHomeScreen")
                iconName: "explore"
                heading: Tr.t("Abenteuer: Dodiz aze Viderev", "Adventure: Runes of Vizirir", "Aventura: Runas de Vizirir")
                body: Tr.t("Spiel · Welt bleibt gespeichert", "Game · world stays saved", "Juego · el mundo se guarda")
                onClicked: AppNavigator.push("VizirirHomeScreen")
            }
            SqlPathTile {
                objectName: "sqlHubCourse"
                Layout.fillWidth: true
                iconName: "school"
                heading: Tr.t("Kurs", "Course", "Curso")
                body: Tr.t("Schul-Datenbank · frische DB pro Abfrage", "School database · fresh DB per query",
                           "Base de datos escolar · BD nueva por consulta")
                onClicked: AppNavigator.push("SqlCourseScreen")
            }
        }
    }
}
