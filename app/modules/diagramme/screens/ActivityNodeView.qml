import QtQuick
import Veltaro
import Veltaro.Diagramme

// One node of an activity board, drawn in its box: the start dot, the end ring, the rounded
// action with its name, the diamond of a decision or merge (a square turned by 45°, so it
// reaches beyond the box) or the fork and join bar. Every notation draws these shapes.
Item {
    id: root

    property string kind: "action"
    property string name: ""
    property bool selected: false
    property bool highlighted: false
    property bool isDark: false
    property color highlightColor: "#C62828"

    readonly property color selectionColor: "#0091FC"
    readonly property color outline: highlighted ? highlightColor
                                   : selected ? selectionColor
                                   : (isDark ? "#BDBDBD" : "#616161")
    readonly property color fill: isDark ? "#1E1E1E" : "#FFFFFF"
    readonly property color dot: isDark ? "#EEEEEE" : "#000000"

    // Start: a filled dot, no outline, so a highlight does not show.
    Rectangle {
        visible: root.kind === "initial"
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: root.selected ? root.selectionColor : root.dot
    }

    // End: a ring around a dot.
    Rectangle {
        visible: root.kind === "final_"
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: "transparent"
        border.width: Math.max(root.selected ? 2.5 : 2.0, DiagramPixel.size)
        border.color: root.outline
        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            radius: Math.min(width, height) / 2
            color: root.dot
        }
    }

    // Action: a rounded box with a light shadow and the name.
    Rectangle {
        visible: root.kind === "action"
        x: 0
        y: 2
        width: parent.width
        height: parent.height
        radius: 22
        color: "black"
        opacity: root.isDark ? 0.3 : 0.06
    }
    Rectangle {
        visible: root.kind === "action"
        anchors.fill: parent
        radius: 22
        color: root.fill
        border.width: Math.max(root.highlighted ? 3.4 : root.selected ? 2.4 : 1.5, DiagramPixel.size)
        border.color: root.outline
        DiagramNodeName {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            verticalAlignment: Text.AlignVCenter
            text: root.name
            largestPixelSize: 12
            weight: 600
            color: root.isDark ? "#EEEEEE" : "#212121"
        }
    }

    // Decision and merge: the diamond; the name is not shown.
    DiagramDiamond {
        visible: root.kind === "decision" || root.kind === "merge"
        anchors.centerIn: parent
        // The box turned by 45°.
        width: parent.width * Math.SQRT2
        height: parent.height * Math.SQRT2
        fillColor: root.fill
        strokeWidth: root.highlighted ? 3.2 : root.selected ? 2.2 : 1.5
        strokeColor: root.outline
    }

    // Fork and join: a bar, no outline.
    Rectangle {
        visible: root.kind === "fork" || root.kind === "join"
        anchors.fill: parent
        radius: 2
        color: root.selected ? root.selectionColor : (root.isDark ? "#E0E0E0" : "#DD000000")
    }
}
