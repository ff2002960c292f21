import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The drill's texts are German in every language, and questions show as the catalogue has them.
Page {
    id: page
    objectName: "QuizDrillExerciseScreen"
    readonly property var theme: ThemeProvider.theme

    QuizDrillExerciseScreenModel { id: vm }

    background: Rectangle { color: page.theme.background }

    header: ToolBar {
        background: Rectangle { color: page.theme.appBarBackground }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                contentItem: AppIcon { name: "arrow_back"; color: page.theme.appBarIcon }
                onClicked: AppNavigator.pop()
            }
            Text {
                Layout.fillWidth: true
                text: vm.ready ? "Wissensfragen (Quiz)" : "Wissensfragen"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: page.theme.appBarForeground
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.ready
        running: visible
    }

    Flickable {
        id: flick
        objectName: "drillList"
        visible: vm.ready
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 32, 760)
            x: (flick.width - width) / 2
            y: 16
            spacing: 12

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
                model: vm.cards
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "drillCard" + index
                    Layout.fillWidth: true
                    implicitHeight: cardColumn.implicitHeight + 24
                    radius: 12
                    color: page.theme.card
                    border.width: modelData.state === "open" ? 1 : 2
                    border.color: modelData.state === "right" ? "#2E7D32" : modelData.state === "wrong" ? "#C62828" : "#9E9E9E"
                    ColumnLayout {
                        id: cardColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 4
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.header
                            textFormat: Text.PlainText
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.theme.onSurface
                        }
                        Repeater {
                            model: card.modelData.answers
                            delegate: CheckBox {
                                id: answerBox
                                required property var modelData
                                required property int index
                                objectName: "answer" + index
                                Layout.fillWidth: true
                                Layout.maximumWidth: cardColumn.width
                                text: modelData.text
                                checked: modelData.ticked
                                // Long answers wrap instead of being cut off.
                                contentItem: Text {
                                    text: answerBox.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: answerBox.font
                                    color: page.theme.onSurface
                                    verticalAlignment: Text.AlignVCenter
                                    leftPadding: answerBox.indicator.width + answerBox.spacing
                                }
                                // Ticking or unticking both choose this answer.
                                onClicked: vm.choose(card.index, modelData.text)
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.maximumWidth: cardColumn.width
                            visible: card.modelData.solution.length > 0
                            text: card.modelData.solution
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            wrapMode: Text.Wrap
                            color: page.theme.onSurface
                        }
                    }
                }
            }
            Button {
                id: checkButton
                objectName: "drillCheck"
                text: "Prüfen"
                enabled: vm.questionCount > 0
                onClicked: vm.check()
                background: Rectangle {
                    implicitHeight: 40
                    radius: page.theme.buttonRadius
                    color: checkButton.enabled ? page.theme.buttonBackground : page.theme.buttonBackgroundDisabled
                }
                contentItem: Row {
                    spacing: 8
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        size: 18
                        color: checkButton.enabled ? page.theme.buttonForeground : page.theme.buttonForegroundDisabled
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: checkButton.text
                        font: checkButton.font
                        color: checkButton.enabled ? page.theme.buttonForeground : page.theme.buttonForegroundDisabled
                    }
                }
            }
            Text {
                objectName: "drillResult"
                visible: vm.checked
                text: vm.score + " / " + vm.questionCount + " richtig"
                font.weight: Font.Black
                font.pixelSize: 16
                color: vm.score === vm.questionCount ? "#2E7D32" : "#C62828"
            }
            Button {
                id: nextButton
                objectName: "drillNext"
                visible: vm.checked
                flat: true
                text: "Nächste Runde"
                onClicked: vm.nextRound()
                // Outlined: a thin border around the flat button.
                background: Rectangle {
                    implicitHeight: 40
                    radius: 4
                    color: nextButton.down ? Qt.rgba(0, 0.57, 0.99, 0.12) : "transparent"
                    border.width: 1
                    border.color: page.theme.outline
                }
            }
        }
    }
}
