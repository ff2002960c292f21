import QtQuick
import Veltaro
import Veltaro.Diagramme

// The drawing surface of the diagram editors: a canvas of at least the offered size with the
// grid beneath the editor's layers, in a pan-and-zoom viewer when panning or zooming is on,
// and optionally a drop target for palette buttons. Layers are the board's children, in board
// coordinates, and bind to `boardWidth` and `boardHeight`.
Item {
    id: board

    // The board's rectangle in board units; editors pass their model's boardExtent. Its left
    // and top edges lie below 0 where content stands at negative places: the board then reaches
    // out there too, so everything it holds can be brought into view.
    property rect extent: Qt.rect(0, 0, 900, 700)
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
    // The item in board coordinates (its origin is the board's point 0, 0).
    readonly property Item canvas: canvas
    // The board's left and top edges (at most 0), and its size right of and below 0.
    readonly property real boardLeft: Math.min(0, extent.x)
    readonly property real boardTop: Math.min(0, extent.y)
    readonly property real boardWidth: sheetSize.width + boardLeft
    readonly property real boardHeight: sheetSize.height + boardTop
    readonly property bool hasViewer: rules.hasViewer(panEnabled, scaleEnabled)
    // The viewer's pan and zoom; null without a viewer.
    readonly property TransformationController transformation: hasViewer ? controller : null
    readonly property bool dropHovered: dropArea.containsDrag
    // The part of the canvas on screen, in board units; unknown (a negative size) without a
    // viewer, where the page around may pan and zoom.
    readonly property rect viewArea: controller && hasViewer
                                     ? Qt.rect(-controller.translation.x / controller.scale + boardLeft,
                                               -controller.translation.y / controller.scale + boardTop,
                                               width / controller.scale, height / controller.scale)
                                     : Qt.rect(0, 0, -1, -1)

    // A palette button's data dropped at a board point (snapped to the grid, then clamped).
    signal dropped(var data, point point)

    // The whole board, from its left and top edges: at least the offered size, and zoomed out
    // at least the view, so zooming out shows more board rather than stopping or a blank.
    readonly property real shownScale: hasViewer ? Math.min(1, controller.scale) : 1
    readonly property size sheetSize: rules.boardSize(Qt.size(width / shownScale, height / shownScale),
                                                      Qt.size(extent.width, extent.height))

    // The drawing (a rectangle in board units) in view and readable: see DiagramBoardModel.fit.
    // Nothing without a viewer or before the board has a size.
    function fitDrawing(drawing, focus) {
        if (!board.hasViewer || board.width <= 0 || board.height <= 0)
            return
        // The board as at scale 1: the fit grows it for its own scale, not for the one before.
        const sheet = rules.boardSize(Qt.size(board.width, board.height), Qt.size(extent.width, extent.height))
        const fit = rules.fit(Qt.size(board.width, board.height), Qt.rect(board.boardLeft, board.boardTop, sheet.width, sheet.height),
                              drawing, board.minScale, focus !== undefined ? focus : Qt.rect(0, 0, 0, 0))
        controller.setTransform(fit.scale, fit.translation)
    }

    // The view moved, at its scale or at `scale` where given, to show the board from `topLeft`
    // (board units) on.
    function showFrom(topLeft, scale) {
        if (!board.hasViewer || board.width <= 0 || board.height <= 0)
            return
        const to = scale !== undefined ? scale : controller.scale
        // The board as it will be at that scale, as for a fit.
        const sheet = rules.boardSize(Qt.size(board.width / Math.min(1, to), board.height / Math.min(1, to)),
                                      Qt.size(extent.width, extent.height))
        controller.setTransform(to, rules.translationFrom(Qt.size(board.width, board.height),
            Qt.rect(board.boardLeft, board.boardTop, sheet.width, sheet.height), to, topLeft))
    }

    // Content dragged further left or up moves the board's edge, not what is on screen: the
    // view follows while a button is held. Otherwise (a document loaded, an undo) the view keeps
    // its place on the board's edges, so the new content shows from its left and top.
    property real _shownLeft: 0
    property real _shownTop: 0
    onBoardLeftChanged: _keepInPlace()
    onBoardTopChanged: _keepInPlace()
    function _keepInPlace() {
        const dx = board._shownLeft - board.boardLeft
        const dy = board._shownTop - board.boardTop
        board._shownLeft = board.boardLeft
        board._shownTop = board.boardTop
        if (board.hasViewer && rules.pointerHeld())
            controller.setTransform(controller.scale, Qt.point(controller.translation.x - dx * controller.scale,
                                                               controller.translation.y - dy * controller.scale))
    }

    DiagramBoardModel { id: rules }
    TransformationController { id: controller }

    Item {
        id: plain
        anchors.fill: parent
        clip: true

        Item {
            id: sheet
            width: board.sheetSize.width
            height: board.sheetSize.height

            DiagramGridPainter {
                anchors.fill: parent
                isDark: board.isDark
                gridSize: 24
            }
            Item {
                id: canvas
                objectName: "diagramBoardCanvas"
                // What stands on the board draws its borders at least a device pixel wide.
                DiagramPixel.scale: board.hasViewer ? controller.scale : 1
                x: -board.boardLeft
                y: -board.boardTop
                width: board.boardWidth
                height: board.boardHeight
            }
        }
    }

    AppInteractiveViewer {
        id: viewer
        objectName: "diagramBoardViewer"
        anchors.fill: parent
        visible: board.hasViewer
        enabled: board.hasViewer
        child: board.hasViewer ? sheet : null
        controller: controller
        alignment: Qt.AlignLeft | Qt.AlignTop
        constrained: false
        boundaryMargin: board.boundaryMargin
        wheelHeld: true
        minimumScale: board.minScale
        maximumScale: board.maxScale
        panEnabled: board.panEnabled
        zoomEnabled: rules.scaleOn(board.panEnabled, board.scaleEnabled)
        cachesPan: true
        childFillsView: true
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        enabled: board.dropEnabled
        keys: ["veltaro/diagram-palette"]
        onDropped: (drop) => {
            // The viewer's transform lies between, or nothing without one.
            const laidOut = board.hasViewer ? viewer : sheet
            const p = rules.dropPoint(dropArea.mapToItem(canvas, drop.x, drop.y), Qt.size(laidOut.width, laidOut.height), null)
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
