import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

AppPage {
    id: page
    objectName: "AchievementsScreen"
    title: Tr.t("Achievements", "Achievements", "Logros")

    AchievementsScreenModel { id: vm }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.loaded
        running: visible
    }

    Flickable {
        id: flick
        objectName: "achievementList"
        visible: vm.loaded
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 32, 760)
            x: (flick.width - width) / 2
            y: 16
            spacing: 8

            Text {
                objectName: "countLine"
                text: vm.countLine
                font.bold: true
                font.pixelSize: 16
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.theme.mutedText
                text: Tr.t("Sammle Abzeichen für Fortschritt, Kurse, Quiz und geheime Entdeckungen. Bilder folgen als #Nr Name.",
                           "Collect badges for progress, courses, quizzes, and secret discoveries. Artwork will use #Nr Name.",
                           "Colecciona insignias por progreso, cursos, quizzes y descubrimientos secretos. Las imágenes usarán #Nr Nombre.")
            }

            Repeater {
                model: vm.sections
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    RowLayout {
                        Layout.topMargin: 12
                        spacing: 8
                        AppIcon { name: modelData.icon; size: 20; color: page.theme.brand }
                        Text { text: modelData.label; font.bold: true; font.pixelSize: 15; color: page.theme.onSurface }
                    }
                    Repeater {
                        model: modelData.tiles
                        delegate: AchievementTile {
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }
}
