import QtQuick
import Veltaro.Diagramme

// One state of the board, drawn by its kind at exactly its box: a rounded box with its name
// and activity lines, a filled dot (initial), a ring with a dot (final), a diamond (choice)
// or a bar (fork).
Item {
    id: root

    // A row of the screen's node model.
    property var node: ({})
    property bool selected: false
    property bool isDark: false
    // Marked as missing or different on a solution board.
    readonly property bool highlighted: node.highlighted === true
    property color highlightColor: "#C62828"

    readonly property color selection: "#0091FC"
    readonly property color outline: highlighted ? highlightColor : selected ? selection : isDark ? "#BDBDBD" : "#616161"
    readonly property color fill: isDark ? "#1E1E1E" : "white"
    readonly property string kind: node.kind || "simple"
    readonly property var lines: node.lines || []

    // Simple state: a soft shadow beneath the box.
    Rectangle {
        visible: root.kind === "simple"
        x: 0
        y: 2
        width: root.width
        height: root.height
        radius: 28
        color: root.isDark ? "#4D000000" : "#0F000000"
    }
    Rectangle {
        objectName: "stateBox"
        visible: root.kind === "simple"
        anchors.fill: parent
        radius: 28
        color: root.fill
        border.color: root.outline
        border.width: Math.max(root.selected || root.highlighted ? 2.4 : 1.5, DiagramPixel.size)

        Column {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 6
            anchors.bottomMargin: 6
            topPadding: Math.max(0, (height - implicitHeight) / 2)

            DiagramNodeName {
                width: parent.width
                text: root.node.name || ""
                largestPixelSize: 12
                weight: Font.Bold
                color: root.isDark ? "white" : "#DE000000"
            }
            Item {
                visible: root.lines.length > 0
                width: parent.width
                height: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: root.isDark ? "#616161" : "#E0E0E0"
                }
            }
            Repeater {
                model: root.lines
                delegate: Text {
                    required property string modelData
                    width: parent.width
                    height: 16
                    text: modelData
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 9
                    color: root.isDark ? "#BDBDBD" : "#616161"
                }
            }
        }
    }
    Rectangle {
        visible: root.kind === "initial"
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: root.highlighted ? root.highlightColor : root.selected ? root.selection : root.isDark ? "#EEEEEE" : "black"
    }
    Rectangle {
        id: ring
        visible: root.kind === "final_"
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: "transparent"
        border.color: root.outline
        border.width: Math.max(root.selected ? 2.5 : 2.0, DiagramPixel.size)
        Rectangle {
            anchors.fill: parent
            anchors.margins: ring.border.width + 4
            radius: Math.min(width, height) / 2
            color: root.highlighted ? root.highlightColor : root.selected ? root.selection : root.isDark ? "#EEEEEE" : "black"
        }
    }
    DiagramDiamond {
        visible: root.kind === "choice"
        anchors.centerIn: parent
        // The box turned by 45°.
        width: parent.width * Math.SQRT2
        height: parent.height * Math.SQRT2
        fillColor: root.fill
        strokeColor: root.outline
        strokeWidth: root.selected ? 2.2 : 1.5
    }
    Rectangle {
        visible: root.kind === "fork"
        anchors.fill: parent
        color: root.highlighted ? root.highlightColor : root.selected ? root.selection : root.isDark ? "#E0E0E0" : "#DE000000"
    }
}
