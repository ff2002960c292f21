import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "ChmodExerciseScreen"
    title: Tr.t("chmod / Dateirechte", "chmod / file permissions", "chmod / permisos")
    chipText: title
    model: vm
    hintText: vm.hint
    questionText: vm.questionText
    // The octal field stays editable after a right answer; the grid locks itself.
    lockInputs: false
    property var seed

    ChmodExerciseScreenModel { id: vm; seed: page.seed }

    function toneOf(verdict, fallback) {
        return verdict === "ok" ? page.rightColor : verdict === "wrong" ? page.wrongColor : fallback
    }

    Repeater {
        model: vm.givenRows
        delegate: ExerciseGivenRow {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }

    // ---- the r/w/x grid ------------------------------------------------------------------------
    ColumnLayout {
        objectName: "chmodGrid"
        visible: vm.ask === "rwx"
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        RowLayout {
            spacing: 10
            Item { implicitWidth: 110; implicitHeight: 1 }
            Repeater {
                model: ["r", "w", "x"]
                delegate: Text {
                    required property string modelData
                    Layout.preferredWidth: 44
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.family: "monospace"
                    font.bold: true
                    color: page.theme.mutedText
                }
            }
        }
        Repeater {
            model: vm.gridRows
            delegate: RowLayout {
                id: gridRow
                required property var modelData
                spacing: 10
                Text {
                    Layout.preferredWidth: 110
                    text: gridRow.modelData.label
                    font.bold: true
                    color: page.toneOf(gridRow.modelData.verdict, page.theme.onSurface)
                }
                Repeater {
                    model: [4, 2, 1]
                    delegate: Rectangle {
                        id: cell
                        required property int modelData
                        required property int index
                        readonly property bool set: (gridRow.modelData.digit & cell.modelData) !== 0
                        readonly property string verdict: gridRow.modelData.verdict
                        objectName: "chmodCell_" + gridRow.modelData.key + cell.modelData
                        implicitWidth: 44
                        implicitHeight: 44
                        radius: 8
                        color: cell.set ? page.theme.primary : "transparent"
                        border.width: cell.verdict !== "" ? 2 : 1
                        border.color: page.toneOf(cell.verdict, cell.set ? page.theme.primary : page.theme.outline)
                        Text {
                            anchors.centerIn: parent
                            text: ["r", "w", "x"][cell.index]
                            font.family: "monospace"
                            font.bold: true
                            font.pixelSize: 18
                            color: cell.set ? "white" : page.toneOf(cell.verdict, page.theme.primary)
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: vm.gridInteractive
                            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: vm.toggle(gridRow.modelData.key, cell.modelData)
                        }
                    }
                }
            }
        }
    }
    Text {
        objectName: "chmodListing"
        visible: vm.ask === "rwx"
        Layout.alignment: Qt.AlignHCenter
        text: vm.gridListing
        font.family: "monospace"
        font.pixelSize: 18
        color: page.theme.onSurface
    }

    // ---- the octal value -----------------------------------------------------------------------
    ExerciseAnswerField {
        objectName: "chmodOctal"
        visible: vm.ask !== "rwx"
        controller: vm.octal
        label: Tr.t("chmod (oktal)", "chmod (octal)", "chmod (octal)")
        hint: Tr.t("z.\u202FB. 755", "e.g. 755", "p. ej. 755")
        prefix: "chmod  "
        maximumLength: 3
        keyboardType: AppTextInput.KeyboardNumber
        inputFilters: [AppTextInput.allow("[0-7]")]
        mark: vm.octalMark
        readOnly: vm.locked
        onSubmitted: if (page.practice) vm.check()
    }

    resultExtras: [
        Text {
            objectName: "chmodExpected"
            visible: vm.expectedLine.length > 0
            text: vm.expectedLine
            font.family: "monospace"
            color: page.wrongColor
        }
    ]
}
