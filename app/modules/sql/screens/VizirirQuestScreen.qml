import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// One quest: the story, the paid hint, the SQL console with paid run and check, and the result.
AppPage {
    id: page
    objectName: "VizirirQuestScreen"

    property alias questId: vm.questId
    readonly property alias model: vm

    title: vm.title

    VizirirQuestScreenModel { id: vm; objectName: "vizirirQuestModel" }

    Connections {
        target: vm
        function onStateChanged() {
            if (vm.overlayVisible && !successOverlay.opened && !successOverlay.visible)
                successOverlay.open()
            if (vm.downDialogOpen && !downDialog.opened && !downDialog.visible)
                downDialog.open()
        }
        function onHit(text) { VizirirHitFeedback.show(page, text) }
    }

    actions: [
        ToolButton {
            objectName: "vizirirSchemaButton"
            contentItem: AppIcon { name: "schema"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schema", "Schema", "Esquema")
            Accessible.name: ToolTip.text
            onClicked: schemaDialog.open()
        }
    ]

    Flickable {
        id: flick
        objectName: "vizirirQuestPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            RowLayout {
                objectName: "vizirirHeroStrip"
                visible: vm.hasHero
                Layout.fillWidth: true
                Text {
                    objectName: "vizirirQuestGold"
                    Layout.fillWidth: true
                    text: vm.goldText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    objectName: "vizirirQuestLives"
                    text: vm.livesText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: vm.livesLow ? VizirirPalette.darkRed : page.theme.onSurface
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: storyText.implicitHeight + 24
                radius: 12
                color: page.theme.surfaceVariant
                border.color: page.theme.outlineVariant
                Text {
                    id: storyText
                    objectName: "vizirirStory"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: vm.story
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    lineHeight: 1.2
                    color: page.theme.onSurface
                }
            }

            AppButton {
                objectName: "vizirirHintButton"
                visible: vm.hasHint
                enabled: !vm.busy
                look: AppButton.Tonal
                iconName: vm.hintShown ? "auto_awesome" : "auto_awesome_outlined"
                text: vm.hintLabel
                onClicked: vm.toggleHint()
            }
            Rectangle {
                visible: vm.hasHint && vm.hintShown
                Layout.fillWidth: true
                implicitHeight: hintText.implicitHeight + 16
                radius: 8
                color: Qt.rgba(page.theme.warning.r, page.theme.warning.g, page.theme.warning.b, page.theme.dark ? 0.22 : 0.16)
                Text {
                    id: hintText
                    objectName: "vizirirHintText"
                    x: 10
                    y: 8
                    width: parent.width - 20
                    text: vm.hint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: page.theme.onSurface
                }
            }

            Text {
                Layout.topMargin: 6
                text: Tr.t("SQL-Konsole", "SQL console", "Consola SQL")
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Jede Aktion kostet Gold aus dem Beutel. Der Beutel lässt sich über SQL nicht verfälschen. Welt bleibt gespeichert.",
                           "Every action costs gold from your pouch. The pouch cannot be faked via SQL. The world stays saved.",
                           "Cada acción cuesta oro de tu bolsa. La bolsa no se puede falsificar con SQL. El mundo permanece guardado.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.theme.mutedText
            }

            AppTextField {
                id: editor
                objectName: "vizirirEditor"
                Layout.fillWidth: true
                minimumLines: 3
                maximumLines: 5
                font: Qt.font({ family: "monospace", pixelSize: 14 })
                decoration.labelText: "SQL"
                decoration.filled: true
                Component.onCompleted: controller.text = "SELECT "
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AppButton {
                    objectName: "vizirirRunButton"
                    Layout.fillWidth: true
                    enabled: !vm.busy
                    look: AppButton.Outlined
                    iconName: "play_arrow"
                    text: Tr.t("Ausführen (−1 Gold)", "Run (−1 gold)", "Ejecutar (−1 oro)")
                    onClicked: vm.run(editor.controller.text)
                }
                AppButton {
                    objectName: "vizirirCheckButton"
                    Layout.fillWidth: true
                    enabled: !vm.busy
                    accent: VizirirPalette.blue
                    iconName: "check_circle"
                    text: Tr.t("Prüfen (−1 Gold)", "Check (−1 gold)", "Comprobar (−1 oro)")
                    onClicked: vm.check(editor.controller.text)
                }
            }

            Text {
                objectName: "vizirirError"
                visible: vm.errorText.length > 0
                Layout.fillWidth: true
                text: vm.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: page.theme.error
            }

            Rectangle {
                objectName: "vizirirVerdict"
                visible: vm.checkMessage.length > 0
                Layout.fillWidth: true
                implicitHeight: verdictText.implicitHeight + 20
                radius: 10
                color: Qt.rgba(page.theme.error.r, page.theme.error.g, page.theme.error.b, 0.10)
                border.color: page.theme.error
                Text {
                    id: verdictText
                    x: 12
                    y: 10
                    width: parent.width - 24
                    text: vm.checkMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: page.theme.error
                }
            }

            Text {
                visible: vm.hasResult
                text: "Ergebnis"
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: page.theme.onSurface
            }
            SqlResultTable {
                objectName: "vizirirResultTable"
                visible: vm.hasResult
                Layout.fillWidth: true
                table: vm.result
                noColumnsText: "(keine Spalten)"
            }
        }
    }

    VizirirSchemaDialog { id: schemaDialog; text: vm.schemaText }

    AppDialog {
        id: downDialog
        objectName: "vizirirDownDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Du liegst am Boden", "You’re down", "Estás caído")
        onClosed: vm.closeDownDialog()
        Text {
            width: downDialog.availableWidth
            text: Tr.t("Keine Leben mehr. Raste auf der Karte (−3 Gold) oder setze die Welt zurück.",
                       "No lives left. Rest on the map (−3 gold) or reset the world.",
                       "No quedan vidas. Descansa en el mapa (−3 oro) o reinicia el mundo.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: downDialog.theme.onSurface
        }
        footer: DialogButtonBox {
            Button { objectName: "vizirirDownOk"; text: "OK"; flat: true; onClicked: downDialog.close() }
        }
    }

    SqlSuccessOverlay {
        id: successOverlay
        title: vm.overlayTitle
        message: vm.overlayMessage
        continueLabel: Tr.t("Weiter auf der Karte", "Continue on the map", "Continuar en el mapa")
        stayLabel: Tr.t("Zurück zur Quest", "Back to quest", "Volver a la misión")
        secondaryLabel: Tr.t("Zum SQL-Menü", "To SQL menu", "Al menú SQL")
        hasSecondaryAction: true
        onContinueChosen: vm.continueOnMap()
        onStayChosen: vm.stay()
        onSecondaryChosen: vm.toSqlMenu()
    }
}
