import QtQuick
import Veltaro.Diagramme

// A label beside a link, centred on the place its editor worked out. Dragging moves it along
// and across the link; the editor stores the reported t and side and places it again.
// The chip is itself the mouse area: a board holds hundreds of them in every frame.
MouseArea {
    id: root

    property point start
    property point end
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

    // The chip's centre, with the line's ends `start` and `end`.
    property point placeAt
    // Or the editor's label row, where it carries the line's ends (`start`, `end`) and the
    // chip's centre as two numbers (`placeX`, `placeY`); start, end and placeAt then stay
    // unset. A drag step of the line moves the chip by two number bindings and makes no script
    // value (a point read in a binding makes one), and the ends are read only while the chip is
    // dragged.
    property var line: null

    x: (line !== null ? line.placeX : placeAt.x) - width / 2
    y: (line !== null ? line.placeY : placeAt.y) - height / 2
    width: label.implicitWidth + 12
    height: label.implicitHeight + 6

    // With a light shadow in place of elevation.
    DiagramChipFace {
        x: 0
        y: 0
        width: parent.width
        height: parent.height + shadowOffset
        radius: 4
        color: DiagramStyle.color(root.selected ? "selectedChipBackground" : "chipBackground", root.isDark)
        borderWidth: root.selected ? 1.5 : 0
        borderColor: DiagramStyle.accent
        shadowColor: "#22000000"
        shadowOffset: root.selected ? 2 : 1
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
    property real pressX
    property real pressY
    property real startX
    property real startY
    property bool dragging: false

    function boardPoint(m) { return root.mapToItem(root.parent, m.x, m.y) }

    onPressed: (m) => {
        const p = boardPoint(m)
        pressX = p.x
        pressY = p.y
        startX = root.x + root.width / 2
        startY = root.y + root.height / 2
        dragging = false
    }
    // The pointer carries the chip's centre from where the drag began: adding each step to
    // the re-placed chip would pull it back to its side of the line on every step, so it
    // could never cross.
    onPositionChanged: (m) => {
        if (!root.draggable)
            return
        const p = boardPoint(m)
        if (!dragging) {
            if (Math.hypot(p.x - pressX, p.y - pressY) < Qt.styleHints.startDragDistance)
                return
            dragging = true
            root.dragStarted()
        }
        const pointer = Qt.point(startX + p.x - pressX, startY + p.y - pressY)
        const ends = root.line !== null ? root.line : root
        const next = controls.labelFromPointer(ends.start, ends.end, pointer, root.tMin, root.tMax)
        root.moved(next.t, next.side)
    }
    onClicked: if (!dragging) root.tapped()
    onDoubleClicked: root.doubleTapped()
}
