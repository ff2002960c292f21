import QtQuick
import Veltaro.Diagramme

// Tap to select, tap again to edit, and drag when draggable: the wrapper of a board element.
// It takes every pointer event inside its area, also over transparent parts: its content has
// no input of its own. Drag deltas are in the coordinates of the wrapper's parent (board units
// inside the viewer). The wrapper is itself the mouse area, so a large board carries one item
// fewer per element through every frame.
MouseArea {
    id: root

    property bool selected: false
    property bool draggable: false

    signal select()
    signal edit()
    signal dragStarted()
    signal dragUpdated(point delta)
    signal dragEnded()

    DiagramTapEditModel { id: memory }

    // While dragged, above the other elements (and below the handles, at 2).
    z: root.dragging ? 1 : 0

    preventStealing: root.draggable
    // Numbers, not points: a point property read in a handler is a new script value each time,
    // garbage on every drag step.
    property real pressX
    property real pressY
    property real lastX
    property real lastY
    property bool moved: false
    property bool dragging: false

    function boardPoint(m) { return root.mapToItem(root.parent, m.x, m.y) }

    onPressed: (m) => {
        const p = boardPoint(m)
        pressX = lastX = p.x
        pressY = lastY = p.y
        moved = false
        dragging = false
    }
    onPositionChanged: (m) => {
        const p = boardPoint(m)
        const x = p.x
        const y = p.y
        if (!dragging) {
            if (Math.hypot(x - pressX, y - pressY) < Qt.styleHints.startDragDistance)
                return
            moved = true
            if (!root.draggable)
                return
            dragging = true
            root.dragStarted()
        }
        root.dragUpdated(Qt.point(x - lastX, y - lastY))
        lastX = x
        lastY = y
    }
    onReleased: (m) => {
        if (dragging) {
            dragging = false
            root.dragEnded()
            return
        }
        if (moved)
            return
        const d = memory.tap(root.selected, boardPoint(m))
        if (d.select)
            root.select()
        if (d.edit)
            root.edit()
    }
    onCanceled: {
        if (dragging) {
            dragging = false
            root.dragEnded()
        }
    }
}
