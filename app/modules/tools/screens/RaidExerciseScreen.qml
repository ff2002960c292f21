import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

ExerciseFrame {
    id: page
    objectName: "RaidExerciseScreen"
    title: Tr.t("RAID-Aufgaben", "RAID tasks", "Tareas RAID")
    chipText: vm.picking ? "" : vm.difficultyLabel
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "raid"
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.hint
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as easy.
    property string difficulty: ""

    RaidExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    extraActions: [
        ToolButton {
            objectName: "raidChangeDifficulty"
            visible: !vm.picking
            contentItem: AppIcon { name: "tune"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            onClicked: vm.changeDifficulty()
        }
    ]
    chipExtras: [
        XpChip { visible: !vm.picking; activity: "raid"; grade: vm.grade }
    ]

    Repeater {
        model: vm.extraLines
        delegate: ExerciseGivenRow {
            required property var modelData
            label: Tr.t("Angabe", "Given", "Dato")
            value: modelData
        }
    }
    Repeater {
        model: vm.fields
        delegate: ColumnLayout {
            id: row
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0
            ExerciseGivenRow {
                visible: !row.modelData.asked
                objectName: "raidGiven_" + row.modelData.name
                label: row.modelData.label
                value: row.modelData.value
            }
            ExerciseAnswerField {
                // Editing keeps the verdicts on display until the next check.
                visible: row.modelData.asked
                objectName: "raid_" + row.modelData.name
                controller: row.modelData.controller || null
                label: row.modelData.label
                hint: row.modelData.hint
                keyboardType: row.modelData.numeric ? AppTextInput.KeyboardNumber : AppTextInput.KeyboardUnset
                problem: row.modelData.numeric ? vm.numberProblem(text, row.modelData.unit) : ""
                mark: vm.marks[row.index] || ""
                expected: vm.expected[row.index] || ""
                readOnly: !vm.inputsEnabled
                onSubmitted: if (page.practice && vm.inputsEnabled) vm.check()
            }
        }
    }
}
