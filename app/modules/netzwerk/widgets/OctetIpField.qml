import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// One IPv4 address as four boxes. Typing is filtered to digits, each box is capped at 255, and
// three digits or Enter move on to the next box. A disabled field shows its values read-only.
ColumnLayout {
    id: field

    property string label: ""
    property OctetIpController controller: null
    property string note: ""

    readonly property var theme: ThemeProvider.theme

    function focusBox(i) {
        if (i >= 0 && i < 4 && boxes.itemAt(i))
            boxes.itemAt(i).box.forceActiveFocus()
    }
    // The keyboard focus entered one of the boxes.
    signal focusEntered()

    Layout.fillWidth: true
    Layout.bottomMargin: 10
    spacing: 0

    Text {
        Layout.fillWidth: true
        text: field.label
        textFormat: Text.PlainText
        // One line: a wrapped label's height follows its width, and the layout kept a stale
        // two-line height that pushed the boxes onto the next field's label.
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: field.theme.mutedText
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        spacing: 4
        Repeater {
            id: boxes
            model: 4
            delegate: RowLayout {
                id: cell
                required property int index
                readonly property alias box: input
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 4
                AppTextField {
                    id: input
                    objectName: field.objectName + "_box" + cell.index
                    Layout.fillWidth: true
                    controller: field.controller ? field.controller.box(cell.index) : null
                    enabled: field.enabled
                    readOnly: !field.enabled
                    // No grey "0" in an empty box: it read as a typed octet.
                    decoration.dense: true
                    decoration.filled: true
                    decoration.fillColor: DeviceEditorStyle.boxFill(ThemeProvider.isDarkMode)
                    decoration.border: InputDecoration.Outline
                    decoration.borderColor: DeviceEditorStyle.boxBorder(ThemeProvider.isDarkMode)
                    decoration.focusedBorderColor: DeviceEditorStyle.accent
                    font: Qt.font({ family: "monospace", pixelSize: 16, bold: true })
                    horizontalAlignment: Text.AlignHCenter
                    keyboardType: AppTextInput.KeyboardNumber
                    inputAction: Qt.EnterKeyReturn
                    inputFilters: [AppTextInput.allow("[0-9,]")]
                    maximumLength: 3
                    onChanged: (text) => {
                        if (field.enabled && field.controller && field.controller.boxEdited(cell.index, text))
                            field.focusBox(cell.index + 1)
                    }
                    onSubmitted: if (field.enabled) field.focusBox(cell.index + 1)
                    onEditorFocusedChanged: if (editorFocused) field.focusEntered()
                }
                Text {
                    visible: cell.index < 3
                    text: "."
                    font.pixelSize: 20
                    font.weight: Font.ExtraBold
                    color: field.theme.mutedText
                }
            }
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: field.note.length > 0
        text: field.note
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: field.theme.mutedText
    }
}
