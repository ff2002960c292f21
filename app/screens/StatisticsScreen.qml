import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

AppPage {
    id: page
    objectName: "StatisticsScreen"
    title: Tr.t("Statistiken", "Statistics", "Estadísticas")

    StatisticsScreenModel { id: vm }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.ready && vm.errorText.length === 0
        running: visible
    }
    Text {
        objectName: "statisticsError"
        anchors.centerIn: parent
        visible: vm.errorText.length > 0
        text: Tr.t("Fehler: ", "Error: ", "Error: ") + vm.errorText
        textFormat: Text.PlainText
        color: page.theme.error
    }

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 24
        radius: page.theme.cardRadius
        color: page.theme.card
        border.width: 1
        border.color: page.theme.divider
        ColumnLayout {
            id: inner
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4
        }
    }

    Flickable {
        id: flick
        objectName: "statisticsList"
        visible: vm.ready
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 32, 760)
            x: (flick.width - width) / 2
            y: 16
            spacing: 10

            Text {
                text: Tr.t("Längste Reihen", "Longest streaks", "Rachas más largas")
                font.bold: true; font.pixelSize: 17; color: page.theme.onSurface
            }
            Card {
                Repeater {
                    model: vm.streakLines
                    delegate: RowLayout {
                        required property string modelData
                        spacing: 8
                        AppIcon { name: "local_fire_department"; size: 18; color: page.theme.warning }
                        Text { text: modelData; font.pixelSize: 13; color: page.theme.onSurface }
                    }
                }
            }
            Card {
                RowLayout {
                    spacing: 12
                    AppIcon { name: "sports_esports"; color: page.theme.brand }
                    ColumnLayout {
                        spacing: 2
                        Text { text: Tr.t("PvP-Statistik", "PvP statistics", "Estadísticas PvP"); font.pixelSize: 15; color: page.theme.onSurface }
                        Text { objectName: "pvpLine"; text: vm.pvpLine; font.bold: true; font.pixelSize: 14; color: page.theme.onSurface }
                    }
                }
            }
            Text {
                text: Tr.t("Meine PvP-Ergebnisse", "My PvP results", "Mis resultados PvP")
                font.bold: true; font.pixelSize: 17; color: page.theme.onSurface
            }
            Text {
                text: Tr.t("Nur für dich sichtbar", "Only visible to you", "Solo visible para ti")
                font.pixelSize: 12; color: page.theme.mutedText
            }
            Card {
                visible: vm.matches.length === 0
                Text {
                    objectName: "noMatches"
                    text: Tr.t("Noch keine abgeschlossenen PvP-Matches.", "No completed PvP matches yet.", "Aún no hay partidas PvP completadas.")
                    font.pixelSize: 14; color: page.theme.onSurface
                }
            }
            Repeater {
                model: vm.matches
                delegate: Card {
                    required property var modelData
                    RowLayout {
                        spacing: 12
                        Rectangle {
                            width: 36; height: 36; radius: 18
                            color: modelData.kind === "win" ? page.theme.success : modelData.kind === "lose" ? page.theme.error : page.theme.mutedText
                            AppIcon {
                                anchors.centerIn: parent
                                size: 20
                                color: "white"
                                name: modelData.kind === "win" ? "emoji_events" : modelData.kind === "lose" ? "close" : "handshake"
                            }
                        }
                        ColumnLayout {
                            spacing: 2
                            Text { objectName: "matchTitle"; text: modelData.title; textFormat: Text.PlainText; font.pixelSize: 15; color: page.theme.onSurface }
                            Text { objectName: "matchSubtitle"; text: modelData.subtitle; textFormat: Text.PlainText; font.pixelSize: 13; color: page.theme.mutedText }
                        }
                    }
                }
            }
            Card {
                RowLayout {
                    spacing: 12
                    AppIcon { name: "shield"; color: page.theme.brand }
                    ColumnLayout {
                        spacing: 2
                        Text { text: Tr.t("Survival Mode", "Survival mode", "Modo supervivencia"); font.pixelSize: 15; color: page.theme.onSurface }
                        Text { objectName: "survivalLine"; text: vm.survivalLine; font.bold: true; font.pixelSize: 14; color: page.theme.onSurface }
                    }
                }
            }
            Text {
                text: Tr.t("Gesamtfortschritt", "Overall progress", "Progreso general")
                font.pixelSize: 17; color: page.theme.onSurface
            }
            Text { objectName: "totalLine"; text: vm.totalLine; font.pixelSize: 14; color: page.theme.onSurface }
            Text {
                text: Tr.t("Pro Kategorie:", "By category:", "Por categoría:")
                font.bold: true; font.pixelSize: 14; color: page.theme.onSurface
            }
            Repeater {
                model: vm.categoryLines
                delegate: Text {
                    required property string modelData
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: page.theme.onSurface
                }
            }
        }
    }
}
