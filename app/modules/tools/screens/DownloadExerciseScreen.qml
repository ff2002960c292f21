import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

ExerciseFrame {
    id: page
    objectName: "DownloadExerciseScreen"
    title: Tr.t("Downloadzeit-Aufgaben", "Download time tasks", "Tareas de tiempo de descarga")
    chipText: vm.picking ? "" : vm.difficultyLabel
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "downloadTime"
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.instruction
    questionText: vm.questionText
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as easy.
    property string difficulty: ""

    // The back arrow returns to the picker while a question shows.
    popOnBack: false
    backToolTip: vm.picking ? "" : Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
    onBack: vm.picking ? AppNavigator.pop() : vm.changeDifficulty()

    DownloadExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    chipExtras: [
        XpChip { visible: !vm.picking; activity: "downloadTime"; grade: vm.grade }
    ]

    // A labelled dropdown of 0 to its largest value, outlined by its mark.
    component TimeDropdown: ColumnLayout {
        id: dropdown
        property var entry: ({})
        readonly property color tone: entry.mark === "ok" ? page.rightColor : entry.mark === "wrong" ? page.wrongColor
                                                                                                     : page.theme.outline
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 2
        // The label stands in the box as its hint until a value is chosen, then above it,
        // so it is shown once either way.
        Text {
            objectName: "downloadLabel_" + dropdown.entry.key
            text: dropdown.entry.label
            opacity: dropdown.entry.value >= 0 ? 1 : 0
            font.pixelSize: 11
            color: page.theme.mutedText
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: combo.implicitHeight + 4
            radius: 6
            color: "transparent"
            border.width: dropdown.entry.mark ? 2 : 1
            border.color: dropdown.tone
            RowLayout {
                anchors.fill: parent
                anchors.margins: 2
                spacing: 4
                ComboBox {
                    id: combo
                    objectName: "downloadChoice_" + dropdown.entry.key
                    Layout.fillWidth: true
                    model: (dropdown.entry.max || 0) + 1
                    enabled: vm.inputsEnabled
                    displayText: dropdown.entry.value >= 0 ? String(dropdown.entry.value) : dropdown.entry.label
                    onActivated: (index) => vm.select(dropdown.entry.key, index)
                    Binding on currentIndex { value: dropdown.entry.value }
                }
                AppIcon {
                    visible: !!dropdown.entry.mark
                    name: dropdown.entry.mark === "ok" ? "check_circle" : "cancel"
                    size: 20
                    color: dropdown.tone
                }
            }
        }
        Text {
            visible: !!dropdown.entry.expected
            text: Tr.t("Erwartet: ", "Expected: ", "Esperado: ") + dropdown.entry.expected
            font.pixelSize: 12
            color: page.wrongColor
        }
    }

    Repeater {
        model: vm.givenRows
        delegate: ExerciseGivenRow {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }
    RowLayout {
        visible: vm.hasTask
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: vm.dropdowns.length
            delegate: TimeDropdown {
                required property int index
                entry: vm.dropdowns[index] || ({})
            }
        }
    }

    resultExtras: [
        Text {
            objectName: "downloadExpected"
            visible: vm.expectedLine.length > 0
            text: vm.expectedLine
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
