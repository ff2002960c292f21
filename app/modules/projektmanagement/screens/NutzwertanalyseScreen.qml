import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Projektmanagement

// The weighted-scoring matrix: a difficulty first in practice, then the scenario, the matrix
// and the choice of the best alternative.
ExerciseFrame {
    id: page
    objectName: "NutzwertanalyseScreen"
    title: Tr.t("Nutzwertanalyse", "Utility analysis", "Análisis de utilidad")
    model: vm
    property var seed
    // The exam task's difficulty by name.
    property string difficulty: "medium"
    germanOnly: false
    chipText: vm.picking ? "" : vm.difficultyLabel
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "nutzwertanalyse"
    tileChipAtEnd: true
    showRevealButton: true
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    popOnBack: false
    backToolTip: vm.picking ? "" : Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige la dificultad")
    onBack: vm.picking || vm.locked ? AppNavigator.pop() : vm.changeDifficulty()

    NutzwertanalyseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    chipExtras: [
        XpChip { visible: !vm.picking; activity: "nutzwertanalyse"; grade: vm.grade }
    ]

    Text {
        objectName: "nutzwertTopic"
        text: vm.topicTitle
        textFormat: Text.PlainText
        font.pixelSize: 20
        font.bold: true
        color: page.theme.onSurface
    }
    Text {
        Layout.fillWidth: true
        text: vm.scaleHint + "\n" + vm.formulaHint
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        visible: vm.scenario.length > 0
        Layout.fillWidth: true
        implicitHeight: scenarioText.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: scenarioText
            objectName: "nutzwertScenario"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.scenario
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: page.theme.onSurface
        }
    }
    // One cell of the matrix; every cell of a column is as wide as the column.
    component MatrixCell: Rectangle {
        id: cell
        required property var model
        required property int index
        readonly property int column: index % vm.columns
        readonly property bool input: model.kind === "input"
        // The leading columns stay put while the alternatives scroll beside them.
        property bool frozen: false
        // Each cell is drawn in one half only; the other half's copy stays hidden and unnamed.
        readonly property bool shown: (column < page.frozenColumns) === frozen
        visible: shown
        objectName: shown ? "nutzwertCell_" + model.key : ""
        width: column === 0 ? 136 : column === 1 ? 64 : 88
        // As high as a field at least: a field squeezed below its own height draws past its
        // cell, and the matrix's clip cut the last (sum) row. Headers keep room for a name on
        // two lines above "Bewertung", in both halves alike so their rows line up.
        height: model.kind === "head" ? 56 : Math.max(38, field.implicitHeight)
        radius: 4
        color: model.mark === "ok" ? Qt.rgba(0.18, 0.49, 0.2, 0.18)
             : model.mark === "wrong" ? Qt.rgba(0.78, 0.16, 0.16, 0.18)
             : model.kind === "given" ? (ThemeProvider.isDarkMode ? "#3A3A3A" : "#EEEEEE") : "transparent"
        Text {
            visible: !cell.input
            anchors.fill: parent
            anchors.margins: 4
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: cell.model.kind === "given" ? Text.AlignHCenter : Text.AlignLeft
            text: cell.model.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: cell.model.kind === "head" ? 3 : 2
            elide: Text.ElideRight
            font.bold: cell.model.kind === "head" || cell.model.bold
            font.pixelSize: cell.model.kind === "head" ? 12 : 14
            color: page.theme.onSurface
        }
        AppTextField {
            id: field
            objectName: cell.shown ? "nutzwertField_" + cell.model.key : ""
            visible: cell.input
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            decoration.dense: true
            decoration.border: InputDecoration.Outline
            keyboardType: AppTextInput.KeyboardNumber
            // A text that reads as no number is outlined, and the line below the matrix says why.
            decoration.borderColor: vm.numberProblem(text).length > 0 ? page.theme.error : "transparent"
            readOnly: vm.locked || vm.answered
            font.bold: cell.model.bold
            controller: TextController {}
            Component.onCompleted: controller.text = cell.model.text
            onChanged: (text) => vm.setText(cell.model.key, text)
            Connections {
                target: cell.model
                function onTextChanged() {
                    if (field.controller.text !== cell.model.text)
                        field.controller.text = cell.model.text
                }
            }
        }
    }
    readonly property int frozenColumns: 2
    RowLayout {
        objectName: "nutzwertMatrix"
        Layout.fillWidth: true
        spacing: 4
        RowList { id: cellRows; roles: ["key", "kind", "text", "bold", "mark"]; keyRole: "key"; rows: vm.cells }
        Grid {
            id: frozenPart
            Layout.alignment: Qt.AlignTop
            columns: page.frozenColumns
            spacing: 4
            Repeater {
                model: cellRows
                delegate: MatrixCell { frozen: true }
            }
        }
        // The alternatives scroll sideways under a scroll bar of their own when the page is too
        // narrow for them; criterion and weight stay in view beside them.
        Flickable {
            id: alternatives
            objectName: "nutzwertAlternatives"
            readonly property bool scrolls: contentWidth > width + 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredHeight: scrolling.implicitHeight + (scrolls ? 12 : 0)
            contentWidth: scrolling.implicitWidth
            contentHeight: scrolling.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: scrolls
            clip: true
            ScrollBar.horizontal: AppScrollBar { objectName: "nutzwertAlternativesBar"; visible: alternatives.scrolls }
            Grid {
                id: scrolling
                columns: Math.max(1, vm.columns - page.frozenColumns)
                spacing: 4
                Repeater {
                    model: cellRows
                    delegate: MatrixCell { frozen: false }
                }
            }
        }
    }
    Text {
        objectName: "nutzwertNumberProblem"
        visible: text.length > 0
        Layout.fillWidth: true
        text: vm.numberProblemLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.error
    }
    Text {
        text: Tr.t("Welche Alternative ist die beste?", "Which alternative is best?", "¿Cuál es la mejor alternativa?")
        font.bold: true
        color: page.theme.onSurface
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: vm.alternatives
            delegate: AppButton {
                id: chip
                required property string modelData
                required property int index
                objectName: "nutzwertBest_" + index
                readonly property bool chosen: vm.best === index
                look: chosen ? AppButton.Tonal : AppButton.Outlined
                iconName: chosen ? "check" : ""
                text: chip.modelData
                enabled: !vm.locked && !vm.answered
                onClicked: vm.chooseBest(chip.index)
            }
        }
    }
    Text {
        objectName: "nutzwertBestVerdict"
        visible: vm.bestVerdict.length > 0
        text: vm.bestVerdict
        font.bold: true
        color: vm.bestOk ? page.rightColor : page.wrongColor
    }
}
