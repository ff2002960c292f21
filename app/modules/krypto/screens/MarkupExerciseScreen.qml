import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Krypto

ExerciseFrame {
    id: page
    objectName: "MarkupExerciseScreen"
    title: vm.formatName
    chipText: vm.picking ? "" : vm.formatName
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "markupXmlJson"
    pickerSubtitle: Tr.t("Werte einsetzen, Fehler korrigieren oder alles selbst schreiben",
                         "Fill values, fix typos, or write the full document",
                         "Rellenar valores, corregir errores o escribir todo")
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.hasTask ? vm.instruction : ""
    questionText: vm.description
    model: vm
    property var seed
    // "json" or "xml".
    property string format: "json"
    // The exam task's difficulty by name; empty counts as medium.
    property string difficulty: ""

    MarkupExerciseScreenModel { id: vm; format: page.format; seed: page.seed; difficulty: page.difficulty }

    extraActions: [
        ToolButton {
            objectName: "markupChangeDifficulty"
            visible: !vm.picking
            contentItem: AppIcon { name: "tune"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            onClicked: vm.changeDifficulty()
        }
    ]
    chipExtras: [
        Rectangle {
            objectName: "markupTheme"
            visible: !vm.picking && vm.themeTitle.length > 0
            radius: 12
            implicitWidth: themeLabel.implicitWidth + 20
            implicitHeight: themeLabel.implicitHeight + 8
            color: Qt.rgba(page.theme.secondary.r, page.theme.secondary.g, page.theme.secondary.b, 0.14)
            Text {
                id: themeLabel
                anchors.centerIn: parent
                text: vm.themeTitle
                font.bold: true
                color: page.theme.onSurface
            }
        }
    ]

    Text {
        visible: vm.hasTask
        text: Tr.t("Beispieldaten", "Sample data", "Datos de ejemplo")
        font.bold: true
        color: page.theme.onSurface
    }
    Flickable {
        visible: vm.hasTask
        Layout.fillWidth: true
        // Room for the scroll bar under the last row.
        implicitHeight: table.implicitHeight + 12
        contentWidth: table.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        ScrollBar.horizontal: AppScrollBar {}
        GridLayout {
            id: table
            objectName: "markupTable"
            columns: Math.max(1, vm.columnLabels.length)
            columnSpacing: 16
            rowSpacing: 4
            Repeater {
                model: vm.columnLabels
                delegate: Text {
                    required property var modelData
                    text: modelData
                    font.family: "monospace"
                    font.bold: true
                    color: page.theme.onSurface
                }
            }
            Repeater {
                model: vm.rows.length * vm.columnLabels.length
                delegate: Text {
                    required property int index
                    readonly property var row: vm.rows[Math.floor(index / Math.max(1, vm.columnLabels.length))] || []
                    text: row[index % Math.max(1, vm.columnLabels.length)] || ""
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    color: page.theme.onSurface
                }
            }
        }
    }
    Text {
        visible: vm.hasTask
        text: Tr.t("Schreibe das Dokument als ", "Write the document as ", "Escribe el documento como ") + vm.formatName + ":"
        font.bold: true
        color: page.theme.onSurface
    }
    ExerciseEditor {
        objectName: "markupEditor"
        visible: vm.hasTask
        controller: vm.answer
        readOnly: !vm.inputsEnabled
        minimumLines: 8
        maximumLines: 16
        mark: vm.mark
        hint: vm.format === "xml" ? Tr.t("XML hier bearbeiten", "Edit XML here", "Edita el XML aquí")
                                  : Tr.t("JSON hier bearbeiten", "Edit JSON here", "Edita el JSON aquí")
        onEdited: vm.edited()
    }
    AnswerCharDiffText {
        objectName: "markupDiff"
        visible: vm.showDiff
        Layout.fillWidth: true
        answer: vm.showDiff ? vm.answer.text.trim() : ""
        solution: vm.showDiff ? vm.expectedDocument : ""
        font.family: "monospace"
    }

    resultExtras: [
        TextEdit {
            objectName: "markupExpected"
            visible: vm.showExpected
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            text: vm.showExpected ? Tr.t("Erwartet: ", "Expected: ", "Esperado: ") + vm.expectedDocument : ""
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
