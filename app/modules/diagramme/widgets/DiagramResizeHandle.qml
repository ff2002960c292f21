import QtQuick
import Veltaro.Diagramme

// A resize handle at one edge of a box: a 16-unit square showing the edge's cursor. Editors
// place it at DiagramControlsModel.edgePosition minus (8, 8).
Item {
    id: root

    // "n", "e", "s", "w", "ne", "nw", "se" or "sw".
    property string edge: "se"
    // The item whose coordinates the drag deltas are in; it must not move with the handle.
    property Item dragSpace: root.parent

    signal dragStarted()
    signal dragUpdated(point delta)
    // The press that moved the edge is over (released or taken away).
    signal dragEnded()

    width: 16
    height: 16
    // Above a dragged element (DiagramTapEdit).
    z: 2

    DiagramControlsModel { id: controls }

    Rectangle {
        anchors.centerIn: parent
        width: 22
        height: 22
        radius: 5
        color: DiagramStyle.accentAlpha(0.28 * 0.5)
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
        radius: 2
        border.width: 2
        border.color: DiagramStyle.accent
    }

    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: true
        cursorShape: controls.edgeCursor(root.edge)
        property point last
        property bool dragging: false

        function boardPoint(m) { return area.mapToItem(root.dragSpace, m.x, m.y) }

        onPressed: (m) => { last = boardPoint(m); dragging = false }
        onPositionChanged: (m) => {
            const p = boardPoint(m)
            if (!dragging) {
                dragging = true
                root.dragStarted()
            }
            root.dragUpdated(Qt.point(p.x - last.x, p.y - last.y))
            last = p
        }
        onReleased: if (dragging) root.dragEnded()
        onCanceled: if (dragging) root.dragEnded()
    }
}
