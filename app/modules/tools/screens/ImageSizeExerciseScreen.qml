import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

ExerciseFrame {
    id: page
    objectName: "ImageSizeExerciseScreen"
    title: Tr.t("Bildgröße-Aufgaben", "Image size tasks", "Tareas de tamaño de imagen")
    chipText: vm.picking ? "" : vm.difficultyLabel
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "imageSize"
    tileChipAtEnd: true
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.hasTask ? Tr.t("Berechne die unkomprimierte Dateigröße. Immer auf die nächste ganze Einheit aufrunden (ceil).",
                                "Calculate the uncompressed file size. Always round up to the next whole unit (ceil).",
                                "Calcula el tamaño de archivo sin comprimir. Redondea siempre hacia arriba a la unidad entera (ceil).")
                         : ""
    questionText: vm.questionText
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as easy.
    property string difficulty: ""

    // The back arrow returns to the picker while a question shows.
    popOnBack: false
    backToolTip: vm.picking ? "" : Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
    onBack: vm.picking ? AppNavigator.pop() : vm.changeDifficulty()

    ImageSizeExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    chipExtras: [
        XpChip { visible: !vm.picking; activity: "imageSize"; grade: vm.grade }
    ]

    Repeater {
        model: vm.givenRows
        delegate: ExerciseGivenRow {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }
    ExerciseAnswerField {
        objectName: "imageSizeAnswer"
        visible: vm.hasTask
        controller: vm.answer
        label: vm.answerLabel
        hint: vm.answerHint
        suffix: vm.unit
        keyboardType: AppTextInput.KeyboardNumber
        problem: vm.numberProblem(text, vm.unit)
        mark: vm.mark
        readOnly: !vm.inputsEnabled
        onSubmitted: if (page.practice) vm.check()
    }

    resultExtras: [
        Text {
            objectName: "imageSizeExpected"
            visible: vm.expectedLine.length > 0
            text: vm.expectedLine
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
