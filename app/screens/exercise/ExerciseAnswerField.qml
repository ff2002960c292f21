import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// One answer input of a network exercise: the standard field, outlined green or red by its
// mark ("ok", "wrong" or ""), with the mark's icon and, below, the expected value. A field
// that takes a number shows below it why its text reads as none (`problem`).
ColumnLayout {
    id: answer
    property TextController controller: null
    property string label: ""
    property string hint: ""
    property string mark: ""
    property string expected: ""
    property string problem: ""
    property bool readOnly: false
    property var inputFilters: []
    property int keyboardType: AppTextInput.KeyboardUnset
    property bool autofocus: false
    // Fixed text before and after the input ("chmod  ", "GB"), and the length cap (-1: none).
    property string prefix: ""
    property string suffix: ""
    property int maximumLength: -1
    readonly property alias field: input
    readonly property string text: input.text
    readonly property bool fieldFocused: input.editorFocused
    signal edited(string text)
    signal submitted()

    readonly property var theme: ThemeProvider.theme
    readonly property color markColor: mark === "ok" ? theme.success : mark === "wrong" ? theme.error : "transparent"
    Layout.fillWidth: true
    spacing: 2

    AppTextField {
        id: input
        objectName: answer.objectName.length > 0 ? answer.objectName + "Input" : "answerInput"
        Layout.fillWidth: true
        controller: answer.controller
        readOnly: answer.readOnly
        autofocus: answer.autofocus && !answer.readOnly
        showCursor: !answer.readOnly
        keyboardType: answer.keyboardType
        inputFilters: answer.inputFilters
        maximumLength: answer.maximumLength
        font: Qt.font({ family: "monospace", pixelSize: 16, weight: Font.DemiBold })
        inputAction: Qt.EnterKeyDone
        decoration.labelText: answer.label
        decoration.hintText: answer.hint
        decoration.prefixText: answer.prefix
        decoration.suffixText: answer.suffix
        decoration.errorText: answer.problem
        decoration.border: InputDecoration.Outline
        decoration.dense: true
        decoration.borderColor: answer.markColor
        decoration.focusedBorderColor: answer.markColor
        decoration.suffixIcon: answer.mark === "" ? null : markIcon
        onChanged: (text) => answer.edited(text)
        onSubmitted: answer.submitted()
    }
    Component {
        id: markIcon
        AppIcon {
            objectName: "answerMark"
            name: answer.mark === "ok" ? "check_circle" : "cancel"
            size: 20
            color: answer.markColor
        }
    }
    Text {
        objectName: "answerExpected"
        visible: answer.expected.length > 0
        Layout.fillWidth: true
        text: Tr.t("Erwartet: ", "Expected: ", "Esperado: ") + answer.expected
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: answer.theme.error
    }
}
