import QtQuick
import Veltaro

// One of the six time fields of a node box: the text as typed while editable, a caption over
// the value while read-only. A wrong field, or one whose text reads as no number, carries a
// light red mark.
Rectangle {
    id: root

    property string field: ""
    property string value: ""
    property bool wrong: false
    property bool readOnly: false
    // Inside the box the text is always black; on the strips it follows the canvas.
    property bool inBox: false
    property color stripText: "black"
    readonly property alias input: input
    readonly property color tone: wrong ? "#C62828" : (inBox ? "black" : stripText)

    signal edited(string text)
    signal submitted()

    color: wrong ? "#FFCDD2" : "transparent"
    radius: inBox ? 0 : 4
    border.width: wrong && !inBox ? 1.5 : 0
    border.color: "#C62828"

    // A new value from the screen replaces the text when it differs (leading zeros go).
    onValueChanged: if (input.text !== value) input.text = value
    Component.onCompleted: input.text = value

    TextInput {
        id: input
        objectName: "npField_" + root.field
        visible: !root.readOnly
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: 12
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        font.pixelSize: 12
        font.bold: true
        color: root.tone
        selectByMouse: true
        clip: true
        onTextEdited: root.edited(text)
        onAccepted: root.submitted()
        Text {
            anchors.centerIn: parent
            visible: input.text.length === 0 && !input.activeFocus
            text: root.field.toUpperCase()
            font.pixelSize: 8
            color: root.wrong ? "#C62828" : "#9E9E9E"
        }
    }
    Column {
        visible: root.readOnly
        anchors.centerIn: parent
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.field.toUpperCase()
            font.pixelSize: root.inBox ? 9 : 8
            lineHeightMode: Text.FixedHeight
            lineHeight: root.inBox ? 11 : 8
            color: root.wrong ? "#C62828" : "#9E9E9E"
        }
        Text {
            objectName: "npValue_" + root.field
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.value.length > 0 ? root.value : "–"
            font.pixelSize: 12
            lineHeightMode: Text.FixedHeight
            lineHeight: 14
            font.bold: true
            color: root.tone
        }
    }
}
