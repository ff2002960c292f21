import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// German in every language, as the written exam it imitates.
ExerciseFrame {
    id: page
    objectName: "HandlungsschrittExerciseScreen"
    title: "Handlungsschritt (Praxis)"
    germanOnly: true
    showCheckButton: false
    showNewTask: false
    showCounters: false
    bannerInExam: false
    model: vm
    property var seed
    property int targetPoints: 25
    // A template by name; empty draws one.
    property string hsTemplate: ""
    // A stored task shown in place of a generated one.
    property var frozenQuestion

    HandlungsschrittExerciseScreenModel {
        id: vm
        seed: page.seed
        targetPoints: page.targetPoints
        hsTemplate: page.hsTemplate
        frozenQuestion: page.frozenQuestion
    }

    Text {
        objectName: "hsHeading"
        visible: vm.hasTask
        text: page.practice ? "Ausgangssituation" : vm.templateTitle
        font.bold: true
        font.pixelSize: page.practice ? 16 : 12
        color: page.theme.onSurface
    }
    Text {
        objectName: "hsSituation"
        visible: vm.hasTask
        Layout.fillWidth: true
        text: vm.situation
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: page.theme.onSurface
    }
    Rectangle {
        visible: vm.contextBlock.length > 0
        Layout.fillWidth: true
        implicitHeight: contextText.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: contextText
            objectName: "hsContext"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.contextBlock
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "monospace"
            color: page.theme.onSurface
        }
    }

    Repeater {
        model: vm.parts
        delegate: Rectangle {
            id: card
            required property var modelData
            required property int index
            readonly property string mark: vm.marks[index] || ""
            readonly property string solution: vm.solutions[index] || ""
            objectName: "hsPart_" + modelData.code
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 12
            color: page.theme.card
            border.width: mark === "" ? 1 : 2
            border.color: mark === "ok" ? page.rightColor : mark === "wrong" ? page.wrongColor : page.theme.outline
            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                Text {
                    text: card.modelData.header
                    textFormat: Text.PlainText
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    text: card.modelData.prompt
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                }
                Text {
                    visible: card.modelData.hint.length > 0
                    Layout.fillWidth: true
                    text: card.modelData.hint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    font.italic: true
                    color: page.theme.mutedText
                }
                Repeater {
                    model: card.modelData.fields
                    delegate: ExerciseAnswerField {
                        required property var modelData
                        objectName: "hs_" + card.modelData.code + "_" + modelData.key
                        controller: modelData.controller || null
                        label: modelData.label
                        keyboardType: modelData.numeric ? AppTextInput.KeyboardDecimal : AppTextInput.KeyboardUnset
                        problem: modelData.numeric ? vm.numberProblem(text, modelData.unit || "") : ""
                        readOnly: vm.locked
                        onEdited: (text) => vm.setField(card.index, modelData.key, text)
                    }
                }
                Repeater {
                    model: card.modelData.options
                    delegate: CheckBox {
                        id: option
                        required property var modelData
                        objectName: "hs_" + card.modelData.code + "_option_" + modelData.id
                        Layout.fillWidth: true
                        Layout.maximumWidth: cardColumn.width
                        text: modelData.text
                        // The view model decides what is ticked; a click only asks it.
                        checkable: false
                        checked: (vm.chosen[card.index] || "") === modelData.id
                        enabled: !vm.locked
                        contentItem: Text {
                            text: option.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: option.font
                            color: page.theme.onSurface
                            opacity: option.enabled ? 1 : 0.7
                            verticalAlignment: Text.AlignVCenter
                            leftPadding: option.indicator.width + option.spacing
                        }
                        onClicked: vm.choose(card.index, modelData.id)
                    }
                }
                Text {
                    objectName: "hsSolution_" + card.modelData.code
                    visible: card.solution.length > 0
                    Layout.fillWidth: true
                    text: card.solution
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: page.theme.onSurface
                }
            }
        }
    }

    AppButton {
        objectName: "hsCheck"
        visible: page.practice && vm.hasTask
        Layout.fillWidth: true
        iconName: "check"
        text: "Prüfen"
        onClicked: vm.checkParts()
    }
    Text {
        objectName: "hsPoints"
        visible: page.practice && vm.pointsLine.length > 0
        Layout.fillWidth: true
        text: vm.pointsLine
        font.bold: true
        wrapMode: Text.Wrap
        color: vm.pointsOk ? page.rightColor : page.wrongColor
    }
    AppButton {
        objectName: "hsNext"
        visible: page.practice && vm.pointsLine.length > 0
        Layout.fillWidth: true
        look: AppButton.Outlined
        text: "Nächste Aufgabe"
        onClicked: vm.next()
    }
}
