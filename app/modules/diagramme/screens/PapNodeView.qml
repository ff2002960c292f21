import QtQuick
import QtQuick.Shapes
import Veltaro
import Veltaro.Diagramme

// One flowchart symbol drawn by its kind at exactly its box: a stadium for start and end, a
// rectangle for a process, a parallelogram for input/output, a diamond for a decision and a
// circle for a connector, with its name inside.
Item {
    id: root

    // A row of the screen's node model.
    property var node: ({})
    property bool highlighted: false
    property bool isDark: false

    readonly property string kind: node.kind || "process"
    readonly property color stroke: highlighted ? DiagramStyle.accent : isDark ? "#BDBDBD" : "#424242"
    readonly property real strokeWidth: Math.max(highlighted ? 2.4 : 1.6, DiagramPixel.size)
    readonly property color fill: isDark ? "#1E1E1E" : "white"
    readonly property real textMargin: kind === "io" ? 18 : kind === "decision" ? 16 : kind === "connector" ? 0 : 10

    Rectangle {
        visible: root.kind === "start" || root.kind === "end" || root.kind === "process" || root.kind === "connector"
        anchors.fill: parent
        radius: root.kind === "process" ? 0 : Math.min(width, height) / 2
        color: root.fill
        border.color: root.stroke
        border.width: root.strokeWidth
    }

    Shape {
        visible: root.kind === "io"
        anchors.fill: parent
        ShapePath {
            fillColor: root.fill
            strokeColor: root.stroke
            strokeWidth: root.strokeWidth
            joinStyle: ShapePath.MiterJoin
            startX: 16
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width - 16; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 16; y: 0 }
        }
    }
    DiagramDiamond {
        visible: root.kind === "decision"
        anchors.fill: parent
        fillColor: root.fill
        strokeColor: root.stroke
        strokeWidth: root.strokeWidth
    }

    DiagramNodeName {
        objectName: "papSymbolText"
        anchors.centerIn: parent
        width: root.kind === "connector" ? implicitWidth : Math.max(0, root.width - 2 * root.textMargin)
        text: root.node.name || ""
        wrapMode: root.kind === "connector" || root.kind === "start" || root.kind === "end" ? Text.NoWrap : Text.WordWrap
        maximumLineCount: root.kind === "connector" ? 1000 : root.kind === "start" || root.kind === "end" ? 1 : 2
        elide: root.kind === "connector" ? Text.ElideNone : Text.ElideRight
        largestPixelSize: 12
        weight: Font.DemiBold
        // A connector's circle grows with its text, which keeps its size.
        font.pixelSize: root.kind === "connector" ? largestPixelSize : DiagramStyle.namePixelSize(text, width, largestPixelSize, weight)
        color: root.highlighted ? DiagramStyle.accent : ThemeProvider.theme.onSurface
    }
}
