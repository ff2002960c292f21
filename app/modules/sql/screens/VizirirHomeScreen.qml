import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// The adventure's entrance: the story, the hero's purse with rest, and the four chapter gates.
AppPage {
    id: page
    objectName: "VizirirHomeScreen"

    readonly property alias model: vm

    title: Tr.t("Dodiz aze Viderev", "Runes of Vizirir", "Runas de Vizirir")

    VizirirHomeScreenModel { id: vm; objectName: "vizirirHomeModel" }

    // First shown, and back from a chapter map.
    StackView.onActivated: vm.load()

    actions: [
        ToolButton {
            objectName: "vizirirSchemaButton"
            contentItem: AppIcon { name: "schema"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schema", "Schema", "Esquema")
            Accessible.name: ToolTip.text
            onClicked: schemaDialog.open()
        },
        ToolButton {
            objectName: "vizirirWorldResetButton"
            contentItem: AppIcon { name: "restart_alt"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Gesamte Welt zurücksetzen", "Reset entire world", "Reiniciar mundo entero")
            Accessible.name: ToolTip.text
            onClicked: resetDialog.open()
        }
    ]

    BusyIndicator {
        objectName: "vizirirHomeLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    Text {
        objectName: "vizirirHomeError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !vm.loading && vm.errorText.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: vm.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: page.theme.error
    }

    Flickable {
        id: flick
        objectName: "vizirirHomeList"
        anchors.fill: parent
        visible: !vm.loading && vm.errorText.length === 0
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
            spacing: 14

            Text {
                objectName: "vizirirIntro"
                Layout.fillWidth: true
                text: Tr.t("Du erwachst am Nebelstrand. Salz liegt auf den Lippen,\nRunen glühen schwach im Treibholz.\n\nJede Abfrage kostet Gold aus deinem Beutel.\nFalsche Quest-Prüfungen rauben Leben.\nDie Welt steckt in Tabellen – dein Schicksal nicht.",
                           "You wake on Mistshore. Salt on your lips,\nrunes glow faintly in the driftwood.\n\nEvery query costs gold from your pouch.\nFailed quest checks drain lives.\nThe world lives in tables – your fate does not.",
                           "Despiertas en la Costa de la Niebla. Sal en los labios,\nrunas brillan débilmente en la madera a la deriva.\n\nCada consulta cuesta oro de tu bolsa.\nLas comprobaciones fallidas restan vidas.\nEl mundo vive en tablas – tu destino no.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: true
                font.pixelSize: 15
                lineHeight: 1.2
                color: page.theme.onSurface
            }

            Rectangle {
                objectName: "vizirirStatusCard"
                visible: vm.hasStatus
                Layout.fillWidth: true
                implicitHeight: statusRow.implicitHeight + 28
                radius: 14
                color: page.theme.surfaceVariant
                border.color: page.theme.outlineVariant

                RowLayout {
                    id: statusRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 14
                    AppIcon { name: "person"; size: 36; color: VizirirPalette.blue }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "vizirirHeroLine"
                            Layout.fillWidth: true
                            text: vm.heroLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Text {
                            objectName: "vizirirHeroPlace"
                            Layout.fillWidth: true
                            text: vm.place
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: page.theme.mutedText
                        }
                        VizirirPurseRow {
                            goldText: vm.goldText
                            livesText: vm.livesText
                            livesLow: vm.livesLow
                        }
                    }
                }
            }

            AppButton {
                objectName: "vizirirRestButton"
                visible: vm.hasStatus && vm.canRest
                Layout.fillWidth: true
                iconName: "local_fire_department"
                look: AppButton.Tonal
                text: Tr.t("Rasten (−3 Gold, +2 Leben)", "Rest (−3 gold, +2 lives)", "Descansar (−3 oro, +2 vidas)")
                onClicked: vm.rest()
            }

            Text {
                Layout.fillWidth: true
                text: Tr.t("Jedes Kapitel hat eine eigene Karte. Fortschritt wird gespeichert.",
                           "Each chapter has its own map. Progress is saved.",
                           "Cada capítulo tiene su propio mapa. El progreso se guarda.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: page.theme.mutedText
            }

            Repeater {
                model: vm.gates
                delegate: ItemDelegate {
                    id: gate
                    required property var modelData
                    required property int index
                    objectName: "vizirirGate" + index
                    Layout.fillWidth: true
                    opacity: modelData.unlocked ? 1 : 0.55
                    padding: 16
                    implicitHeight: gateRow.implicitHeight + topPadding + bottomPadding
                    readonly property color tint: modelData.complete ? VizirirPalette.green : VizirirPalette.blue
                    onClicked: vm.enterChapter(index)

                    background: Rectangle {
                        radius: 14
                        color: page.theme.surfaceVariant
                        border.width: gate.modelData.complete ? 2 : 1
                        border.color: gate.modelData.complete
                                      ? Qt.rgba(VizirirPalette.green.r, VizirirPalette.green.g, VizirirPalette.green.b, 0.55)
                                      : page.theme.outlineVariant
                    }

                    contentItem: RowLayout {
                        id: gateRow
                        spacing: 14
                        AppIcon {
                            name: !gate.modelData.unlocked ? "lock" : gate.modelData.complete ? "check_circle" : "map"
                            size: 30
                            color: gate.modelData.unlocked ? gate.tint : page.theme.mutedText
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                objectName: "gateTitle"
                                Layout.fillWidth: true
                                text: gate.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 16
                                font.bold: true
                                color: page.theme.onSurface
                            }
                            Text {
                                objectName: "gateText"
                                Layout.fillWidth: true
                                text: gate.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 13
                                color: page.theme.onSurface
                            }
                            Text {
                                objectName: "gateProgress"
                                Layout.fillWidth: true
                                text: gate.modelData.progress
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: gate.modelData.unlocked ? VizirirPalette.blue : page.theme.mutedText
                            }
                        }
                        AppIcon {
                            visible: gate.modelData.unlocked
                            name: "chevron_right"
                            color: page.theme.mutedText
                        }
                    }
                }
            }
        }
    }

    VizirirSchemaDialog { id: schemaDialog; text: vm.schemaText }

    VizirirResetDialog {
        id: resetDialog
        objectName: "vizirirWorldResetDialog"
        title: Tr.t("Gesamte Welt zurücksetzen?", "Reset entire world?", "¿Reiniciar mundo entero?")
        message: Tr.t("Alle Kapitel, die Datenbank und der Beutel werden gelöscht. Du startest neu mit vollem Beutel.",
                      "All chapters, the database, and the pouch will be deleted. You start over with a full pouch.",
                      "Se borrarán todos los capítulos, la base de datos y la bolsa. Empiezas de nuevo con la bolsa llena.")
        confirmLabel: Tr.t("Alles löschen", "Delete everything", "Borrar todo")
        onConfirmed: vm.resetWorld()
    }
}
