import QtQuick
import Veltaro.Diagramme

// A port dot from which a new link is drawn, alike in every editor: the drag runs through the
// page's port drag, and the pointer over the dot keeps its element's handles up.
DiagramPortHandle {
    id: root

    // The DiagramEditorPage the drag runs on, and the hover model of its port handles.
    property Item editorPage: null
    property var hoverModel: null
    property string elementId: ""
    // "n", "e", ...; empty where the element has a single port.
    property string side: ""
    // Where on the side (a fraction), or a lifeline's height.
    property real along: 0.5
    // The port point on the board, where the dot is centred: two numbers bound to the port row
    // (a point read there would be a new script value on every drag step).
    property real atX: 0
    property real atY: 0

    x: atX - width / 2
    y: atY - height / 2

    onHoverEntered: if (root.hoverModel) root.hoverModel.enter(root.elementId, root)
    onHoverExited: if (root.hoverModel) root.hoverModel.exit(root)
    onDragStarted: root.editorPage.startPortDrag(root.elementId, root.side, root.along, Qt.point(root.atX, root.atY))
    onDragUpdated: (delta) => root.editorPage.dragBy(delta)
    // The drop ends the drag, and with it maybe this dot: the page goes on from there.
    onDragEnded: root.editorPage.endPortDrag()
}
