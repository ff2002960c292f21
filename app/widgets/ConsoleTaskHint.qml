import QtQuick
import Veltaro

// The always visible hint box inside a task box: "label: hint" in a light amber box.
Rectangle {
    id: box
    objectName: "consoleTaskHint"

    property string label: ""
    property string hint: ""
    readonly property var theme: ThemeProvider.theme

    implicitHeight: hintText.implicitHeight + 16
    radius: 8
    color: Qt.rgba(theme.warning.r, theme.warning.g, theme.warning.b, theme.dark ? 0.22 : 0.16)

    Text {
        id: hintText
        objectName: "consoleTaskHintText"
        x: 10
        y: 8
        width: box.width - 20
        text: box.label + ": " + box.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        // 13.5 logical pixels in points
        font.pointSize: 13.5 * 0.75
        font.weight: Font.DemiBold
        lineHeight: 1.35
        color: box.theme.dark ? Qt.lighter(box.theme.warning, 1.35) : Qt.darker(box.theme.warning, 2.4)
    }
}
