import QtQuick
import QtQuick.Controls
import Veltaro

// The on-screen keypad for hexadecimal, MAC and IPv6 input. Its keys type into a
// TextController and never take the keyboard focus, so the field keeps focus and caret.
Rectangle {
    id: root

    property TextController controller: null
    // After every key press while enabled.
    signal changed()

    // Presses here leave a focused text field focused.
    readonly property bool keepsTextFocus: true

    readonly property color accent: ThemeProvider.theme.brand
    readonly property real gap: 6
    readonly property real keyHeight: 44

    color: ThemeProvider.theme.keypadBackground
    implicitWidth: 360
    implicitHeight: keys.implicitHeight + 16

    HexKeypadModel {
        id: keypad
        controller: root.controller
        enabled: root.enabled
        onChanged: root.changed()
    }

    // Presses between the keys end here.
    MouseArea { anchors.fill: parent }

    Column {
        id: keys
        x: 6
        y: 8
        width: Math.max(0, root.width - 12)
        spacing: root.gap

        Repeater {
            model: keypad.rows
            Row {
                id: row
                required property var modelData
                width: keys.width
                spacing: root.gap

                Repeater {
                    model: row.modelData
                    AbstractButton {
                        id: key
                        required property var modelData
                        readonly property int kind: modelData.kind
                        objectName: "hexKey_" + modelData.label
                        width: Math.max(0, (row.width - root.gap * (row.modelData.length - 1)) / row.modelData.length)
                        height: root.keyHeight
                        focusPolicy: Qt.NoFocus
                        text: modelData.label
                        onClicked: keypad.press(key.text)

                        background: Rectangle {
                            radius: 8
                            color: !key.enabled ? Qt.rgba(1, 1, 1, 0.35)
                                : key.kind === HexKeypadModel.BackspaceKey ? root.accent
                                : key.kind === HexKeypadModel.ColonKey ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.85)
                                : ThemeProvider.theme.keypadKey
                            Rectangle {
                                anchors.fill: parent
                                radius: 8
                                color: "black"
                                opacity: key.pressed ? 0.12 : 0
                            }
                        }
                        contentItem: Text {
                            text: key.text
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: keypad.keyFontFamily
                            font.weight: Font.ExtraBold
                            font.pixelSize: key.kind === HexKeypadModel.BackspaceKey ? 20 : 18
                            color: key.kind === HexKeypadModel.PlainKey ? ThemeProvider.theme.keypadKeyText : ThemeProvider.theme.keypadKey
                            opacity: key.enabled ? 1 : 0.5
                        }
                    }
                }
            }
        }
    }
}
