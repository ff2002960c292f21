import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor
import Veltaro.Diagramme

// The sheet of one task of the creation page: prompt, another variant, difficulty, weight, removal.
AppBottomSheet {
    id: sheet
    objectName: "createTaskSheet"
    property var vm: null
    property int index: -1
    signal previewRequested(int index)
    readonly property var info: { sheet.vm ? sheet.vm.tiles : null; return sheet.vm ? sheet.vm.sheet(sheet.index) : ({}) }
    readonly property bool single: sheet.vm ? sheet.vm.mode === "singleTask" : false
    maxFraction: 1.0

    ColumnLayout {
        width: parent ? parent.width : 400
        spacing: 10
        visible: sheet.info.index !== undefined
        Text {
            objectName: "sheetHeading"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: sheet.info.heading || ""
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 17
            wrapMode: Text.Wrap
            color: sheet.theme.onSurface
        }
        Text {
            objectName: "sheetLine"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: sheet.info.line || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.theme.mutedText
        }
        ColumnLayout {
            visible: (sheet.info.prompt || "").length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            DiagramExercisePromptCard {
                objectName: "sheetDiagramPrompt"
                visible: sheet.info.diagram === true
                Layout.fillWidth: true
                text: sheet.info.prompt || ""
            }
            Text {
                visible: sheet.info.diagram !== true
                text: Tr.t("Aufgabenstellung", "Task prompt", "Enunciado")
                font.bold: true
                color: sheet.theme.mutedText
            }
            Rectangle {
                visible: sheet.info.diagram !== true
                Layout.fillWidth: true
                implicitHeight: Math.min(promptText.implicitHeight + 20, 220)
                radius: 8
                color: sheet.theme.surfaceVariant
                clip: true
                Text {
                    id: promptText
                    objectName: "sheetPrompt"
                    anchors.fill: parent
                    anchors.margins: 10
                    text: sheet.info.prompt || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "monospace"
                    color: sheet.theme.onSurface
                }
            }
        }
        RowLayout {
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
            AppButton {
                objectName: "sheetPreview"
                look: AppButton.Tonal
                text: Tr.t("Mit Lösung ansehen", "View with solution", "Ver con solución")
                onClicked: { const i = sheet.info.index; sheet.close(); sheet.previewRequested(i) }
            }
            AppButton {
                objectName: "sheetRegenerate"
                visible: sheet.info.generated === true
                look: AppButton.TextOnly
                text: Tr.t("Andere Variante", "Another variant", "Otra variante")
                onClicked: { const i = sheet.info.index; Qt.callLater(() => sheet.vm.regenerate(i)) }
            }
        }
        CreateSegmented {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            namePrefix: "sheetDifficulty"
            labels: [Tr.t("Leicht", "Easy", "Fácil"), Tr.t("Mittel", "Medium", "Medio"), Tr.t("Schwer", "Hard", "Difícil")]
            current: sheet.info.difficulty !== undefined ? sheet.info.difficulty : 1
            onChosen: (i) => sheet.vm.setDifficulty(sheet.info.index, i)
        }
        Text {
            visible: !sheet.single
            Layout.leftMargin: 16
            text: Tr.t("Gewichtung (Punkte)", "Weight (points)", "Peso (puntos)")
            font.bold: true
            color: sheet.theme.onSurface
        }
        CreateSegmented {
            visible: !sheet.single
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            namePrefix: "sheetWeight"
            labels: [Tr.t("Wenig", "Low", "Poco"), "Normal", Tr.t("Viel", "High", "Mucho")]
            current: sheet.info.weight !== undefined ? sheet.info.weight : 1
            onChosen: (i) => sheet.vm.setPointWeight(sheet.info.index, i)
        }
        AppButton {
            objectName: "sheetRemove"
            visible: !sheet.single
            Layout.leftMargin: 16
            Layout.bottomMargin: 16
            look: AppButton.Outlined
            iconName: "delete"
            text: Tr.t("Entfernen", "Remove", "Quitar")
            onClicked: { const i = sheet.info.index; sheet.close(); Qt.callLater(() => sheet.vm.removeTask(i)) }
        }
    }
}
