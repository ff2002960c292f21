import QtQuick
import Veltaro.Diagramme

// A row of an editor's node list on the board: placed and sized by the row, selected, moved
// and hovered through the editor (selectNode, beginDrag, moveNode) and the page's port hover
// model. The node's view goes inside. A node far from the view leaves the scene (its row's
// "shown"), so the renderer does not walk it on every frame.
DiagramTapEdit {
    id: box

    property var node
    property var screenModel: null
    property var hoverModel: null
    property alias hoverEnabled: hoverHandler.enabled

    x: node.x
    y: node.y
    width: node.w
    height: node.h
    visible: node.shown
    selected: box.screenModel.selectedNodeId === node.id
    draggable: !box.screenModel.dragging
    onSelect: box.screenModel.selectNode(box.node.id)
    onDragStarted: box.screenModel.beginDrag()
    onDragUpdated: (delta) => box.screenModel.moveNode(box.node.id, delta)

    // A port drag keeps the dots of the node it starts from (a port owner), so its exit counts
    // like any other.
    HoverHandler {
        id: hoverHandler
        onHoveredChanged: hovered ? box.hoverModel.enter(box.node.id, hoverHandler) : box.hoverModel.exit(hoverHandler)
    }
}
