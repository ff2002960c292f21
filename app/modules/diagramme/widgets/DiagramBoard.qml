import QtQuick
import Veltaro
import Veltaro.Diagramme

// The drawing surface of the diagram editors: a canvas of at least the offered size with the
// grid beneath the editor's layers, in a pan-and-zoom viewer when panning or zooming is on,
// and optionally a drop target for palette buttons. Layers are the board's children and bind
// to `boardWidth` and `boardHeight`.
Item {
    id: board

    // The content's minimum size; editors pass DiagramBoardModel.extent of their elements.
    property real minimumWidth: 900
    property real minimumHeight: 700
    property bool isDark: ThemeProvider.isDarkMode
    property bool panEnabled: true
    // Undefined follows panEnabled.
    property var scaleEnabled: undefined
    property real minScale: 0.15
    // How far the viewer pans past the content's edges: by default not at all, so no blank
    // strip shows beside the drawing (the board grows with the diagram and fills the view).
    property real boundaryMargin: 0
    property real maxScale: 6
    // Whether palette buttons may be dropped here (reported through dropped()).
    property bool dropEnabled: false

    default property alias layers: canvas.data
    readonly property Item canvas: canvas
    readonly property real boardWidth: boardSize.width
    readonly property real boardHeight: boardSize.height
    readonly property bool hasViewer: rules.hasViewer(panEnabled, scaleEnabled)
    // The viewer's pan and zoom; null without a viewer.
    readonly property TransformationController transformation: hasViewer ? controller : null
    readonly property bool dropHovered: dropArea.containsDrag
    // The part of the canvas on screen, in board units; unknown (a negative size) without a
    // viewer, where the page around may pan and zoom.
    readonly property rect viewArea: controller && hasViewer
                                     ? Qt.rect(-controller.translation.x / controller.scale,
                                               -controller.translation.y / controller.scale,
                                               width / controller.scale, height / controller.scale)
                                     : Qt.rect(0, 0, -1, -1)

    // A palette button's data dropped at a board point (snapped to the grid, then clamped).
    signal dropped(var data, point point)

    readonly property size boardSize: rules.boardSize(Qt.size(width, height), Qt.size(minimumWidth, minimumHeight))

    // The whole content in view: scaled down (never up) so that the offered size fits, from
    // the top-left corner. Nothing without a viewer or before the board has a size.
    function fitContent() {
        if (!board.hasViewer || board.width <= 0 || board.height <= 0)
            return
        const s = Math.min(1, board.width / Math.max(1, board.minimumWidth), board.height / Math.max(1, board.minimumHeight))
        controller.setTransform(Math.max(board.minScale, s), Qt.point(0, 0))
    }

    DiagramBoardModel { id: rules }
    TransformationController { id: controller }

    Item {
        id: plain
        anchors.fill: parent
        clip: true

        Item {
            id: canvas
            objectName: "diagramBoardCanvas"
            width: board.boardWidth
            height: board.boardHeight

            DiagramGridPainter {
                anchors.fill: parent
                z: -1
                isDark: board.isDark
                gridSize: 24
            }
        }
    }

    AppInteractiveViewer {
        id: viewer
        objectName: "diagramBoardViewer"
        anchors.fill: parent
        visible: board.hasViewer
        enabled: board.hasViewer
        child: board.hasViewer ? canvas : null
        controller: controller
        alignment: Qt.AlignLeft | Qt.AlignTop
        constrained: false
        boundaryMargin: board.boundaryMargin
        wheelHeld: true
        minimumScale: board.minScale
        maximumScale: board.maxScale
        panEnabled: board.panEnabled
        zoomEnabled: rules.scaleOn(board.panEnabled, board.scaleEnabled)
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        enabled: board.dropEnabled
        keys: ["veltaro/diagram-palette"]
        onDropped: (drop) => {
            const target = board.hasViewer ? viewer : canvas
            const local = dropArea.mapToItem(target, drop.x, drop.y)
            const p = rules.dropPoint(local, Qt.size(target.width, target.height), board.transformation)
            drop.accept(Qt.CopyAction)
            if (p === undefined)
                return
            board.dropped(drop.source ? drop.source.dragData : undefined, p)
        }
    }

    // The same border when idle, transparent, so the board does not shift under the highlight.
    Rectangle {
        anchors.fill: parent
        visible: board.dropEnabled
        color: "transparent"
        border.width: 2.5
        border.color: dropArea.containsDrag ? DiagramStyle.accent : "transparent"
    }
}
