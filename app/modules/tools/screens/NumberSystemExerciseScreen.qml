import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

ExerciseFrame {
    id: page
    objectName: "NumberSystemExerciseScreen"
    title: Tr.t("Zahlensysteme", "Number systems", "Sistemas numéricos")
    chipText: vm.picking ? "" : vm.difficultyLabel
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "numberSystems"
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.hasTask ? Tr.t("Die Zahl steht im angegebenen System. Trage denselben Wert im Zielsystem ein. Leerzeichen, 0b/0x/0o und Groß-/Kleinschreibung sind egal.",
                                "The number is shown in its system. Type the same value in the target system. Spaces, 0b/0x/0o and letter case do not matter.",
                                "El número se muestra en su sistema. Escribe el mismo valor en el sistema destino. Espacios, 0b/0x/0o y mayúsculas no importan.")
                         : ""
    questionText: vm.questionText
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as easy.
    property string difficulty: ""

    NumberSystemExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    extraActions: [
        ToolButton {
            objectName: "numSysChangeDifficulty"
            visible: !vm.picking
            contentItem: AppIcon { name: "tune"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            onClicked: vm.changeDifficulty()
        }
    ]
    chipExtras: [
        XpChip { visible: !vm.picking; activity: "numberSystems"; grade: vm.grade }
    ]

    Rectangle {
        visible: vm.hasTask
        Layout.fillWidth: true
        implicitHeight: givenColumn.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        ColumnLayout {
            id: givenColumn
            anchors.fill: parent
            anchors.margins: 10
            spacing: 4
            Text {
                text: vm.givenBaseName
                font.pixelSize: 12
                font.bold: true
                color: page.theme.mutedText
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: givenNumber.implicitHeight
                Accessible.name: vm.givenWithBase
                // The base's room at full size, so shrinking the number never widens it again.
                TextMetrics { id: baseRoom; font.pixelSize: 30; text: vm.givenSubscript }
                Text {
                    id: givenNumber
                    objectName: "numSysGiven"
                    width: Math.min(implicitWidth, parent.width - baseRoom.advanceWidth - 1)
                    x: (parent.width - width - 1 - givenBase.width) / 2
                    horizontalAlignment: Text.AlignRight
                    text: vm.givenDisplay
                    font.family: "monospace"
                    font.pixelSize: 30
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    color: page.theme.onSurface
                }
                Text {
                    id: givenBase
                    objectName: "numSysGivenBase"
                    x: givenNumber.x + givenNumber.width + 1
                    anchors.baseline: givenNumber.baseline
                    text: vm.givenSubscript
                    font.pixelSize: givenNumber.fontInfo.pixelSize
                    color: page.theme.onSurface
                }
            }
        }
    }
    ExerciseAnswerField {
        objectName: "numSysAnswer"
        visible: vm.hasTask
        controller: vm.answer
        label: vm.answerLabel
        hint: vm.answerHint
        keyboardType: vm.hexAnswer ? AppTextInput.KeyboardText : AppTextInput.KeyboardNumber
        // A decimal answer is a number field: it keeps what was typed and says why it reads as none.
        inputFilters: vm.answerPattern.length > 0 ? [AppTextInput.allow(vm.answerPattern)] : []
        problem: vm.answerPattern.length > 0 ? "" : vm.numberProblem(text)
        mark: vm.mark
        readOnly: !vm.inputsEnabled
        autofocus: vm.inputsEnabled
        onEdited: vm.edited()
        onSubmitted: if (page.practice) vm.check()
    }

    resultExtras: [
        Text {
            objectName: "numSysExpected"
            visible: vm.expectedLine.length > 0
            text: vm.expectedLine
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
