import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// A chapter's map: the purse, the introduction and the quests as markers on a painted path.
AppPage {
    id: page
    objectName: "VizirirOverworldScreen"

    property alias chapterIndex: vm.chapterIndex
    readonly property alias model: vm

    title: vm.title

    VizirirOverworldScreenModel { id: vm; objectName: "vizirirMapModel" }

    // First shown, and back from a quest.
    StackView.onActivated: vm.reload()

    actions: [
        ToolButton {
            objectName: "vizirirChapterResetButton"
            contentItem: AppIcon { name: "restart_alt"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Kapitel neu starten?", "Restart chapter?", "¿Reiniciar capítulo?")
            Accessible.name: ToolTip.text
            onClicked: chapterDialog.open()
        }
    ]

    BusyIndicator {
        objectName: "vizirirMapLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    ColumnLayout {
        objectName: "vizirirMapError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !vm.loading && vm.errorText.length > 0
        spacing: 16
        Text {
            objectName: "vizirirMapErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: vm.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: page.theme.error
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            AppButton {
                objectName: "vizirirMapRetry"
                iconName: "refresh"
                text: Tr.t("Erneut versuchen", "Try again", "Reintentar")
                onClicked: vm.reload()
            }
            AppButton {
                objectName: "vizirirMapWorldReset"
                look: AppButton.Outlined
                iconName: "restart_alt"
                text: Tr.t("Gesamte Welt zurücksetzen", "Reset entire world", "Reiniciar mundo entero")
                onClicked: worldDialog.open()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 24
        visible: !vm.loading && vm.errorText.length === 0
        spacing: 10

        VizirirPurseRow {
            objectName: "vizirirMapPurse"
            visible: vm.hasHero
            goldText: vm.goldText
            livesText: vm.livesText
            livesLow: vm.livesLow
        }
        Text {
            objectName: "vizirirMapBlurb"
            Layout.fillWidth: true
            text: vm.blurb
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: page.theme.onSurface
        }

        Flickable {
            id: mapFlick
            objectName: "vizirirMap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: map.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: AppScrollBar {}

            Item {
                id: map
                width: mapFlick.width
                height: vm.mapHeight(mapFlick.height)
                readonly property var nodes: vm.nodes(width, height)

                VizirirMapPainter {
                    objectName: "vizirirMapPainter"
                    anchors.fill: parent
                    theme: vm.theme(ThemeProvider.isDarkMode)
                    nodes: map.nodes
                }

                Repeater {
                    model: vm.markers
                    delegate: Item {
                        id: marker
                        required property var modelData
                        required property int index
                        objectName: "vizirirMarker" + index
                        readonly property point node: map.nodes[index] || Qt.point(0, 0)
                        readonly property bool locked: modelData.state === "locked"
                        readonly property color tint: modelData.state === "completed" ? VizirirPalette.green
                                                    : modelData.state === "open" ? VizirirPalette.blue
                                                    : (ThemeProvider.isDarkMode ? Qt.darker(page.theme.mutedText, 1.4) : page.theme.mutedText)
                        x: node.x - 34
                        y: node.y - 34
                        width: 68
                        height: label.y + label.implicitHeight

                        Rectangle {
                            x: 9
                            y: 2
                            width: 52
                            height: 52
                            radius: 26
                            color: Qt.rgba(0, 0, 0, 0.18)
                        }
                        Rectangle {
                            id: circle
                            x: 8
                            y: 0
                            width: 52
                            height: 52
                            radius: 26
                            color: page.theme.surface
                            border.width: 2.6
                            border.color: marker.tint
                            AppIcon {
                                anchors.centerIn: parent
                                name: marker.locked ? "lock" : marker.modelData.state === "completed" ? "check" : "menu_book"
                                color: marker.tint
                            }
                            TapHandler { onTapped: vm.openQuest(marker.index) }
                        }
                        // Keeps the label readable where the path runs under it.
                        Rectangle {
                            x: (68 - width) / 2
                            y: label.y - 1
                            width: Math.min(68, label.contentWidth + 8)
                            height: label.contentHeight + 2
                            radius: 4
                            color: Qt.rgba(page.theme.surface.r, page.theme.surface.g, page.theme.surface.b, 0.8)
                        }
                        Text {
                            id: label
                            objectName: "markerLabel"
                            y: circle.y + circle.height + 4
                            width: 68
                            horizontalAlignment: Text.AlignHCenter
                            text: marker.modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            font.bold: true
                            color: marker.locked ? page.theme.mutedText : page.theme.onSurface
                        }
                    }
                }
            }
        }
    }

    VizirirResetDialog {
        id: chapterDialog
        objectName: "vizirirChapterResetDialog"
        confirmName: "vizirirChapterResetConfirm"
        title: Tr.t("Kapitel neu starten?", "Restart chapter?", "¿Reiniciar capítulo?")
        message: Tr.t("Nur „" + vm.title + "“ wird zurückgesetzt. Frühere Kapitel bleiben. Gold und Leben starten wieder voll (30 Gold, 8 Leben).",
                      "Only “" + vm.title + "” will be reset. Earlier chapters stay. Gold and lives refill (30 gold, 8 lives).",
                      "Solo se reiniciará «" + vm.title + "». Los capítulos anteriores se mantienen. Oro y vidas se rellenan (30 oro, 8 vidas).")
        confirmLabel: title
        onConfirmed: vm.resetChapter()
    }

    VizirirResetDialog {
        id: worldDialog
        objectName: "vizirirMapWorldResetDialog"
        confirmName: "vizirirMapWorldResetConfirm"
        title: Tr.t("Gesamte Welt zurücksetzen?", "Reset entire world?", "¿Reiniciar mundo entero?")
        message: Tr.t("Alle Kapitel, die Datenbank und der Beutel werden gelöscht. Du startest neu mit vollem Beutel.",
                      "All chapters, the database, and the pouch will be deleted. You start over with a full pouch.",
                      "Se borrarán todos los capítulos, la base de datos y la bolsa. Empiezas de nuevo con la bolsa llena.")
        confirmLabel: Tr.t("Alles löschen", "Delete everything", "Borrar todo")
        onConfirmed: vm.resetWorld()
    }
}
