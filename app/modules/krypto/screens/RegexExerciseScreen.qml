import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Krypto

ExerciseFrame {
    id: page
    objectName: "RegexExerciseScreen"
    title: "RegEx"
    chipText: vm.picking ? "" : vm.themeTitle
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "regex"
    pickerSubtitle: Tr.t("Muster ergänzen, Fehler korrigieren oder selbst schreiben",
                         "Complete a pattern, fix errors, or write it from scratch",
                         "Completar, corregir o escribir el patrón")
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.hasTask ? vm.instruction : ""
    questionText: vm.prompt
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as medium.
    property string difficulty: ""

    RegexExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    extraActions: [
        ToolButton {
            objectName: "regexChangeDifficulty"
            visible: !vm.picking
            contentItem: AppIcon { name: "tune"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            onClicked: vm.changeDifficulty()
        }
    ]

    component SampleList: ColumnLayout {
        id: list
        property string heading: ""
        property var samples: []
        property bool positive: true
        Layout.fillWidth: true
        spacing: 4
        Text {
            text: list.heading
            font.bold: true
            color: page.theme.onSurface
        }
        Repeater {
            model: list.samples
            delegate: Rectangle {
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: sampleRow.implicitHeight + 12
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: page.theme.outline
                RowLayout {
                    id: sampleRow
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 8
                    AppIcon {
                        name: list.positive ? "check" : "close"
                        size: 18
                        color: list.positive ? page.rightColor : page.wrongColor
                    }
                    Text {
                        Layout.fillWidth: true
                        text: modelData
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        color: page.theme.onSurface
                    }
                }
            }
        }
    }

    SampleList {
        objectName: "regexPositives"
        visible: vm.hasTask
        heading: Tr.t("Muss matchen", "Must match", "Debe coincidir")
        samples: vm.positives
        positive: true
    }
    SampleList {
        objectName: "regexNegatives"
        visible: vm.hasTask
        heading: Tr.t("Darf nicht matchen", "Must not match", "No debe coincidir")
        samples: vm.negatives
        positive: false
    }
    Text {
        visible: vm.hasTask
        text: Tr.t("Dein RegEx:", "Your regex:", "Tu regex:")
        font.bold: true
        color: page.theme.onSurface
    }
    ExerciseEditor {
        objectName: "regexEditor"
        visible: vm.hasTask
        controller: vm.answer
        readOnly: !vm.inputsEnabled
        minimumLines: 2
        maximumLines: 4
        pixelSize: 16
        mark: vm.mark
        hint: "^…$"
        onEdited: vm.edited()
    }

    resultExtras: [
        TextEdit {
            objectName: "regexExpected"
            visible: vm.expectedLine.length > 0
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            text: vm.expectedLine
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
