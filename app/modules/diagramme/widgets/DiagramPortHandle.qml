import QtQuick
import Veltaro.Diagramme

// A port dot from which a link is dragged: a 38 × 38 touch area around a 24-unit dot.
// Editors place it at the port point minus (19, 19). Only the round glow takes the pointer:
// the square's corners reach into the element, where a press moves or selects it.
Item {
    id: root

    property bool active: false

    signal dragStarted()
    signal dragUpdated(point delta)
    signal dragEnded()
    signal hoverEntered()
    signal hoverExited()

    width: 38
    height: 38
    // Above a dragged element (DiagramTapEdit).
    z: 2

    // The glow.
    Rectangle {
        anchors.centerIn: parent
        width: 34
        height: 34
        radius: width / 2
        color: DiagramStyle.accentAlpha(root.active ? 0.45 * 0.5 : 0.28 * 0.5)
    }

    Rectangle {
        anchors.centerIn: parent
        width: 24
        height: 24
        radius: 12
        color: root.active ? DiagramStyle.accent : "white"
        border.width: 2.5
        border.color: DiagramStyle.accent
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        containmentMask: QtObject {
            readonly property real radius: Math.max(13, Math.min(root.width, root.height) / 2 - 2)
            function contains(p: point): bool { return Math.hypot(p.x - root.width / 2, p.y - root.height / 2) <= radius }
        }
        preventStealing: true
        property point last
        property bool dragging: false

        function boardPoint(m) { return area.mapToItem(root.parent, m.x, m.y) }

        onEntered: root.hoverEntered()
        onExited: root.hoverExited()
        onPressed: (m) => { last = boardPoint(m); dragging = false }
        onPositionChanged: (m) => {
            if (!pressed)
                return
            const p = boardPoint(m)
            if (!dragging) {
                dragging = true
                root.dragStarted()
            }
            root.dragUpdated(Qt.point(p.x - last.x, p.y - last.y))
            last = p
        }
        onReleased: if (dragging) { dragging = false; root.dragEnded() }
        onCanceled: if (dragging) { dragging = false; root.dragEnded() }
    }
}
