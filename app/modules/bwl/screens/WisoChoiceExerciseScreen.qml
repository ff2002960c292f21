import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Bwl

// The page of a single-choice exercise: the difficulty picker in practice, then the case and
// its four options, on the shared exercise frame.
ExerciseFrame {
    id: page
    property WisoChoiceExerciseScreenModel choice: null
    model: choice
    title: choice ? choice.title : ""
    choosing: choice !== null && choice.picking
    difficultyTiles: choice ? choice.pickerTiles : []
    xpActivity: choice ? choice.activity : ""
    onDifficultyChosen: (index) => page.choice.startDifficulty(index)
    showRevealButton: true
    chipText: ""
    questionText: choice ? choice.prompt : ""
    pickerSubtitle: choice ? choice.intro : ""

    extraActions: ToolButton {
        objectName: "wisoChangeDifficulty"
        visible: page.choice !== null && page.practice && !page.choice.picking
        text: Tr.t("Stufe", "Level", "Nivel")
        onClicked: page.choice.changeDifficulty()
    }

    RowLayout {
        visible: !page.choosing && page.practice
        Layout.fillWidth: true
        XpChip { activity: page.choice ? page.choice.activity : ""; grade: page.choice ? page.choice.grade : "medium" }
    }

    resultExtras: Text {
        objectName: "wisoSolution"
        visible: page.choice !== null && page.choice.solutionLine.length > 0 && !page.choosing
        Layout.fillWidth: true
        text: page.choice ? page.choice.solutionLine : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.bold: true
        color: page.rightColor
    }

    ColumnLayout {
        objectName: "wisoOptions"
        visible: !page.choosing
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            // Row updates keep the delegates, also the one under the pointer.
            model: RowList {
                roles: ["key", "text", "selected", "mark"]
                keyRole: "key"
                rows: page.choice ? page.choice.options : []
            }
            delegate: Rectangle {
                id: option
                required property var model
                objectName: "wisoOption" + model.key
                readonly property color tone: model.mark === "ok" || model.mark === "solution" ? page.rightColor
                                              : model.mark === "wrong" ? page.wrongColor
                                              : page.theme.success
                readonly property bool framed: model.selected || model.mark === "solution"
                Layout.fillWidth: true
                implicitHeight: Math.max(44, optionText.implicitHeight + 20)
                // The wrapped text learns its height only after the layout gave the card its
                // width, while the layout ignores changes as it arranges: tell it once more.
                function remeasure() {
                    Layout.preferredHeight = implicitHeight
                    Layout.preferredHeight = -1
                }
                onImplicitHeightChanged: Qt.callLater(remeasure)
                radius: 10
                color: model.selected ? Qt.rgba(page.theme.success.r, page.theme.success.g, page.theme.success.b, 0.10)
                                      : page.theme.card
                border.width: framed ? 2 : 1
                border.color: framed ? tone : page.theme.outlineVariant
                activeFocusOnTab: page.choice !== null && page.choice.choosable
                Accessible.role: Accessible.RadioButton
                Accessible.name: model.text
                Accessible.checked: model.selected
                Keys.onReturnPressed: page.choice.select(model.key)
                Keys.onEnterPressed: page.choice.select(model.key)
                Keys.onSpacePressed: page.choice.select(model.key)
                FocusRing {}
                Text {
                    id: optionText
                    anchors.fill: parent
                    anchors.margins: 10
                    verticalAlignment: Text.AlignVCenter
                    text: option.model.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: page.theme.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: page.choice !== null && page.choice.choosable
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: page.choice.select(option.model.key)
                }
            }
        }
    }
}
