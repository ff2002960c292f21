import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Logic

// The truth-table exercise: a difficulty, then a drawn circuit whose Y column the learner
// fills in row by row with 0 or 1.
ExerciseFrame {
    id: page
    objectName: "LogicCircuitScreen"
    title: Tr.t("Logische Schaltungen", "Logic circuits", "Circuitos lógicos")
    chipText: vm.picking ? "" : vm.levelLabel
    choosing: vm.picking
    difficultyTiles: vm.pickerTiles
    xpActivity: "logic"
    onDifficultyChosen: (index) => vm.startDifficulty(index)
    hintText: vm.picking ? "" : Tr.t("Lies die Schaltung ab und trage für jede Zeile das Ergebnis Y ein.",
                                     "Read the circuit and enter result Y for each row.",
                                     "Lee el circuito e introduce el resultado Y en cada fila.")
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as medium.
    property string difficulty: ""

    popOnBack: false
    backToolTip: vm.picking ? "" : Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
    onBack: vm.picking ? AppNavigator.pop() : vm.changeDifficulty()

    LogicCircuitScreenModel { id: vm; objectName: "logicCircuitModel"; seed: page.seed; difficulty: page.difficulty }

    readonly property color accent: "#0091FC"
    readonly property int yUnits: vm.compact ? 3 : 2

    // The circuit card: the formula, then the drawing.
    Rectangle {
        objectName: "circuitCard"
        visible: vm.hasTask
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.color: page.theme.outline
        ColumnLayout {
            id: card
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: formula.implicitHeight + 16
                radius: 8
                color: "transparent"
                border.color: page.theme.outline
                Text {
                    id: formula
                    objectName: "circuitFormula"
                    anchors.centerIn: parent
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.expression
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: 22
                    font.bold: true
                    font.letterSpacing: 0.5
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    color: page.theme.onSurface
                }
            }
            LogicCircuitPainter {
                objectName: "circuitDrawing"
                Layout.fillWidth: true
                Layout.preferredHeight: width / vm.aspect
                circuit: vm.circuit
                wireColor: page.theme.onSurfaceVariant
                accentColor: page.accent
                fillColor: ThemeProvider.isDarkMode ? "#1E2A36" : "#E8F4FF"
                textColor: page.theme.onSurface
            }
        }
    }

    Text {
        visible: vm.hasTask
        Layout.fillWidth: true
        text: vm.description
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    Text {
        visible: vm.hasTask
        text: Tr.t("Wahrheitstabelle", "Truth table", "Tabla de verdad")
        font.pixelSize: 16
        font.bold: true
        color: page.theme.onSurface
    }

    // The truth table: the inputs of each row, then its Y as two toggles.
    Rectangle {
        objectName: "truthTable"
        visible: vm.hasTask
        Layout.fillWidth: true
        implicitHeight: table.implicitHeight + 2
        radius: 10
        color: "transparent"
        border.color: page.theme.outline

        Column {
            id: table
            x: 1
            y: 1
            width: parent.width - 2
            readonly property real unit: width / (vm.inputNames.length + page.yUnits)

            Row {
                height: 32
                Repeater {
                    model: vm.inputNames
                    delegate: Text {
                        required property string modelData
                        width: table.unit
                        height: 32
                        text: modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        color: page.theme.onSurface
                    }
                }
                Text {
                    width: table.unit * page.yUnits
                    height: 32
                    text: "Y"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.bold: true
                    color: page.theme.onSurface
                }
            }
            Repeater {
                model: vm.rows
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "truthRow_" + index
                    width: table.width
                    height: vm.compact ? 36 : 44
                    color: modelData.mark === "ok" ? Qt.rgba(0.18, 0.49, 0.2, 0.10)
                         : modelData.mark === "wrong" ? Qt.rgba(0.78, 0.16, 0.16, 0.10) : "transparent"
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: page.theme.divider
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        Repeater {
                            model: row.modelData.inputs
                            delegate: Text {
                                required property string modelData
                                width: table.unit
                                height: vm.compact ? 30 : 36
                                text: modelData
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.family: "monospace"
                                color: page.theme.onSurface
                            }
                        }
                        Item {
                            width: table.unit * page.yUnits
                            height: toggles.height
                            Row {
                                id: toggles
                                anchors.centerIn: parent
                                spacing: vm.compact ? 6 : 8
                                Repeater {
                                    model: 2
                                    delegate: Rectangle {
                                        required property int index
                                        readonly property bool chosen: row.modelData.answer === index
                                        objectName: "answer_" + row.index + "_" + index
                                        width: vm.compact ? 32 : 40
                                        height: vm.compact ? 30 : 36
                                        radius: 6
                                        color: chosen ? Qt.rgba(0, 0.57, 0.99, 0.18) : "transparent"
                                        border.width: chosen ? 2 : 1
                                        border.color: chosen ? page.accent : page.theme.outline
                                        Text {
                                            anchors.centerIn: parent
                                            text: String(parent.index)
                                            font.bold: parent.chosen
                                            color: parent.chosen ? page.accent : page.theme.onSurface
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            onClicked: vm.setAnswer(row.index, parent.index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        visible: vm.hasTask
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Tr.t("Symbole: ∧ UND · ∨ ODER · ⊕ XOR", "Symbols: ∧ AND · ∨ OR · ⊕ XOR", "Símbolos: ∧ AND · ∨ OR · ⊕ XOR")
        font.pixelSize: 12
        color: page.theme.mutedText
    }
}
