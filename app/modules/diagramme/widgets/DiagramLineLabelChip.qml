import QtQuick
import Veltaro.Diagramme

// A label beside a link, centred on its place (t along the link, side of it). Dragging moves
// it along and across the link; the editor stores the reported t and side and rebinds them.
// The chip is itself the mouse area: a board holds hundreds of them in every frame.
MouseArea {
    id: root

    property point start
    property point end
    property real t: 0.5
    property int side: 1
    property real tMin: 0.18
    property real tMax: 0.82
    property string text: ""
    property bool isDark: false
    property bool selected: false
    property bool draggable: false
    property bool italic: false

    signal moved(real t, int side)
    signal dragStarted()
    signal tapped()
    signal doubleTapped()

    DiagramControlsModel { id: controls }

    // The chip's centre where the editor already knows it (then a drag step of the line moves
    // the chip by one binding and computes nothing), else undefined.
    property var placeAt: undefined
    readonly property point place: placeAt !== undefined ? placeAt
                                                         : controls.labelPosition(start, end, t, side, tMin, tMax)

    x: place.x - width / 2
    y: place.y - height / 2
    width: label.implicitWidth + 12
    height: label.implicitHeight + 6

    Rectangle {
        id: chip
        anchors.fill: parent
        radius: 4
        color: DiagramStyle.color(root.selected ? "selectedChipBackground" : "chipBackground", root.isDark)
        border.width: root.selected ? 1.5 : 0
        border.color: DiagramStyle.accent
    }

    // A light shadow in place of elevation.
    Rectangle {
        anchors.fill: chip
        anchors.topMargin: root.selected ? 2 : 1
        anchors.bottomMargin: root.selected ? -2 : -1
        z: -1
        radius: 4
        color: "#22000000"
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.italic: root.italic
        font.weight: root.selected ? 700 : 600
        color: root.selected ? DiagramStyle.accent : DiagramStyle.color("chipText", root.isDark)
    }

    preventStealing: root.draggable
    cursorShape: root.draggable ? Qt.OpenHandCursor : Qt.ArrowCursor
    property point pressAt
    property point startPlace
    property bool dragging: false

    function boardPoint(m) { return root.mapToItem(root.parent, m.x, m.y) }

    onPressed: (m) => { pressAt = boardPoint(m); startPlace = root.place; dragging = false }
    // The pointer carries the chip's centre from where the drag began: adding each step to
    // the re-placed chip would pull it back to its side of the line on every step, so it
    // could never cross.
    onPositionChanged: (m) => {
        if (!root.draggable)
            return
        const p = boardPoint(m)
        if (!dragging) {
            if (Math.hypot(p.x - pressAt.x, p.y - pressAt.y) < Qt.styleHints.startDragDistance)
                return
            dragging = true
            root.dragStarted()
        }
        const pointer = Qt.point(startPlace.x + p.x - pressAt.x, startPlace.y + p.y - pressAt.y)
        const next = controls.labelFromPointer(root.start, root.end, pointer, root.tMin, root.tMax)
        root.moved(next.t, next.side)
    }
    onClicked: if (!dragging) root.tapped()
    onDoubleClicked: root.doubleTapped()
}
