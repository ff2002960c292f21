import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The drill's texts are German in every language, and questions show as the catalogue has them.
ExerciseFrame {
    id: page
    objectName: "QuizDrillExerciseScreen"
    title: vm.ready ? "Wissensfragen (Quiz)" : "Wissensfragen"
    germanOnly: true
    continueText: "Nächste Runde"
    model: vm

    QuizDrillExerciseScreenModel { id: vm }

    Text {
        text: "Fragen aus dem Quiz-Katalog · " + vm.questionCount + " Stück"
        font.bold: true
        color: page.theme.textFieldHint
    }
    Text {
        visible: vm.questionCount === 0
        text: "Keine passenden Fragen im Pool. Bitte App neu starten."
        color: page.theme.onSurface
    }
    Repeater {
        // Row updates: ticking an answer keeps its card and its check box.
        model: RowList { roles: ["header", "text", "answers", "state", "solution"]; rows: vm.cards }
        delegate: Rectangle {
            id: card
            required property var model
            required property int index
            objectName: "drillCard" + index
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 12
            color: page.theme.card
            border.width: model.state === "open" ? 1 : 2
            border.color: model.state === "right" ? page.rightColor
                        : model.state === "wrong" ? page.wrongColor : page.theme.outline
            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: card.model.header
                    textFormat: Text.PlainText
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    text: card.model.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                }
                Repeater {
                    model: RowList { roles: ["text", "ticked"]; rows: card.model.answers }
                    delegate: CheckBox {
                        id: answerBox
                        required property var model
                        required property int index
                        objectName: "answer" + index
                        Layout.fillWidth: true
                        Layout.maximumWidth: cardColumn.width
                        text: model.text
                        // The view model decides what is ticked; a click only asks it.
                        checkable: false
                        checked: model.ticked
                        // Long answers wrap instead of being cut off.
                        contentItem: Text {
                            text: answerBox.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: answerBox.font
                            color: page.theme.onSurface
                            opacity: answerBox.enabled ? 1 : 0.7
                            verticalAlignment: Text.AlignVCenter
                            leftPadding: answerBox.indicator.width + answerBox.spacing
                        }
                        onClicked: vm.choose(card.index, answerBox.model.text)
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: cardColumn.width
                    visible: card.model.solution.length > 0
                    text: card.model.solution
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                }
            }
        }
    }
}
