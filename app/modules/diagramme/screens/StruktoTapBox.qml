import QtQuick
import Veltaro.Diagramme

// The part of a structogram block that takes taps: a tap selects the block, a double tap
// opens its text; a line closes it at the bottom.
Rectangle {
    id: box

    property string blockId: ""
    property var editor: null
    property bool selected: false
    property color lineColor: "#333333"
    default property alias content: inner.data

    color: selected ? DiagramStyle.accentAlpha(0.08) : "transparent"

    Item {
        id: inner
        anchors.fill: parent
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1.1
        color: box.lineColor
    }
    MouseArea {
        objectName: box.visible ? "tap_" + box.blockId : ""
        anchors.fill: parent
        onClicked: box.editor.select(box.blockId)
        onDoubleClicked: box.editor.openBlock(box.blockId)
    }
}
