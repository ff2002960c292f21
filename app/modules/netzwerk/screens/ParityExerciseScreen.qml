import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "ParityExerciseScreen"
    title: Tr.t("Parität", "Parity", "Paridad")
    chipText: title
    model: vm
    hintText: vm.hint
    questionText: vm.questionText
    property var seed

    ParityExerciseScreenModel { id: vm; seed: page.seed }

    function toneOf(verdict, fallback) {
        return verdict === "ok" ? page.rightColor : verdict === "wrong" ? page.wrongColor : fallback
    }

    // One bit: the digit in a square, tinted by its mark, blue while it can be tapped.
    component BitCell: Rectangle {
        id: cell
        property int bit: 0
        property bool editable: false
        property string mark: ""
        signal tapped()
        readonly property color tint: cell.mark === "ok" ? page.rightColor : cell.mark === "wrong" ? page.wrongColor
                                                                                                 : page.theme.primary
        implicitWidth: 40
        implicitHeight: 40
        radius: 6
        color: cell.mark !== "" || cell.editable ? Qt.rgba(tint.r, tint.g, tint.b, 0.14) : "transparent"
        border.width: 1
        border.color: page.theme.outlineVariant
        Text {
            anchors.centerIn: parent
            text: cell.bit
            font.family: "monospace"
            font.bold: true
            font.pixelSize: 18
            color: page.theme.onSurface
        }
        MouseArea {
            anchors.fill: parent
            enabled: cell.editable
            cursorShape: cell.editable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: cell.tapped()
        }
    }

    // A labelled strip of bits; its frame carries the verdict, or blue while it is the asked row.
    component BitRow: RowLayout {
        id: bitRow
        property string label: ""
        property var bits: []
        property bool editable: false
        property bool highlighted: false
        property string verdict: ""
        property var marks: []
        signal flipped(int index)
        Layout.fillWidth: true
        spacing: 12
        Text {
            Layout.preferredWidth: 64
            text: bitRow.label
            font.bold: true
            color: bitRow.highlighted ? page.theme.primary : page.theme.onSurface
        }
        Rectangle {
            implicitWidth: cells.implicitWidth + 12
            implicitHeight: cells.implicitHeight + 12
            radius: 8
            color: "transparent"
            border.width: bitRow.highlighted ? 2 : 1
            border.color: page.toneOf(bitRow.verdict, bitRow.highlighted ? page.theme.primary : page.theme.outline)
            Row {
                id: cells
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: bitRow.bits
                    delegate: BitCell {
                        required property int index
                        required property var modelData
                        objectName: "parityCell_" + bitRow.label + "_" + index
                        bit: modelData
                        editable: bitRow.editable
                        mark: bitRow.marks.length > index ? bitRow.marks[index] : ""
                        onTapped: bitRow.flipped(index)
                    }
                }
            }
        }
        Item { Layout.fillWidth: true }
    }

    // One of the two parity choices.
    component ParityChoice: Rectangle {
        id: choice
        property int value: 0
        property bool selected: false
        property string verdict: ""
        signal chosen()
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 8
        color: choice.selected ? Qt.rgba(border.color.r, border.color.g, border.color.b, 0.12) : "transparent"
        border.width: choice.selected ? 2 : 1
        border.color: choice.selected ? page.toneOf(choice.verdict, page.theme.primary) : page.theme.outline
        Text {
            anchors.centerIn: parent
            text: choice.value
            font.family: "monospace"
            font.bold: true
            font.pixelSize: 20
            color: page.theme.onSurface
        }
        MouseArea {
            anchors.fill: parent
            enabled: choice.enabled
            cursorShape: Qt.PointingHandCursor
            onClicked: choice.chosen()
        }
    }

    Repeater {
        model: vm.rows
        delegate: BitRow {
            required property var modelData
            objectName: "parityRow_" + modelData.label
            label: modelData.label
            bits: modelData.bits
            editable: modelData.editable
            highlighted: modelData.highlighted
            verdict: modelData.verdict
            marks: modelData.marks
            onFlipped: (index) => vm.flip(index)
        }
    }

    BitRow {
        objectName: "parityData"
        visible: !vm.xorAsk
        label: Tr.t("Daten", "Data", "Datos")
        bits: vm.dataBits
    }
    Text {
        visible: !vm.xorAsk
        text: Tr.t("Paritätsbit", "Parity bit", "Bit de paridad")
        font.bold: true
        color: page.theme.onSurface
    }
    RowLayout {
        visible: !vm.xorAsk
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: [0, 1]
            delegate: ParityChoice {
                required property int modelData
                objectName: "parityChoice" + modelData
                value: modelData
                selected: vm.parityBit === modelData
                verdict: selected ? vm.choiceVerdict : ""
                onChosen: vm.choose(modelData)
            }
        }
    }

    resultExtras: [
        Text {
            objectName: "parityCount"
            visible: vm.countLine.length > 0
            text: vm.countLine
            color: page.theme.mutedText
        },
        Text {
            objectName: "parityExpected"
            visible: vm.expectedLine.length > 0
            text: vm.expectedLine
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
