import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The program flowchart editor: six symbols joined by flows from port to port on the shared
// board, with labels, reversing and rewiring, saved as files and exported as a PDF listing.
DiagramEditorPage {
    id: page
    objectName: "PapDiagramScreen"
    editorModel: editor
    hint: Tr.t("Über Element fahren → Punkte am Rand → Fluss ziehen. Linie antippen = Label und Richtung. Doppelklick zum Bearbeiten.",
               "Hover an element → edge dots → drag a flow. Tap a line to edit label and direction. Double-click to edit.",
               "Pasa el ratón por un elemento → puntos → arrastra un flujo. Toca la línea para editar. Doble toque para editar.")
    onDropped: (data, point) => { if (typeof data === "string") editor.addNode(data, point) }

    PapDiagramScreenModel {
        id: editor
        objectName: "papDiagramModel"
        page: page
        hoveredId: hover.hoveredId
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    Component.onDestruction: hover.dispose()

    readonly property var palette: [
        { kind: "start", icon: "play_circle_outline", label: Tr.t("Start", "Start", "Inicio") },
        { kind: "process", icon: "crop_square", label: Tr.t("Anweisung", "Process", "Proceso") },
        { kind: "io", icon: "input", label: Tr.t("Ein-/Ausgabe", "Input/Output", "Entrada/Salida") },
        { kind: "decision", icon: "change_history", label: Tr.t("Entscheidung", "Decision", "Decisión") },
        { kind: "connector", icon: "radio_button_unchecked", label: Tr.t("Konnektor", "Connector", "Conector") },
        { kind: "end", icon: "stop_circle", label: Tr.t("Ende", "End", "Fin") }
    ]

    toolbarItems: [
        DiagramPalette {
            model: page.palette
            onPicked: (kind) => editor.addNode(kind)
        },
        DiagramArrangeButton {
            editor: editor
            enabled: editor.nodeModel.count > 0
        },
        DiagramReverseToolButton {
            visible: editor.selectedFlowId.length > 0
            onClicked: editor.reverseSelected()
        },
        AppButton {
            objectName: "flowLabelButton"
            visible: editor.selectedFlowId.length > 0
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Label", "Label", "Etiqueta")
            onClicked: flowDialog.openFor(editor.selectedFlowId)
        },
        AppButton {
            objectName: "nodeTextButton"
            visible: editor.selectedNodeId.length > 0 && editor.selectedFlowId.length === 0
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Text", "Text", "Texto")
            onClicked: { editor.openNode(editor.selectedNodeId); nodeDialog.openFor(editor.selectedNodeId) }
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.hasSelection
            text: editor.deleteLabel
        }
    ]

    boardLayers: [
        PapFlowLayer {
            objectName: "flowLines"
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
        },
        Repeater {
            model: editor.nodeModel
            delegate: DiagramNodeBox {
                id: box
                node: model
                screenModel: editor
                hoverModel: hover
                objectName: "symbol_" + node.id
                onEdit: { editor.openNode(node.id); nodeDialog.openFor(node.id) }
                onDragEnded: editor.endDrag()

                PapNodeView {
                    anchors.fill: parent
                    node: box.node
                    highlighted: box.node.highlighted
                    isDark: page.isDark
                }
            }
        },
        PapFlowLayer {
            objectName: "flowArrows"
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
            arrowsOnly: true
        },
        Repeater {
            model: editor.labelModel
            delegate: DiagramLineLabelChip {
                readonly property var row: model
                objectName: "flowLabel_" + row.id
                visible: row.shown
                line: row
                tMin: 0.18
                tMax: 0.82
                text: row.text
                italic: false
                isDark: page.isDark
                selected: row.selected
                draggable: !editor.dragging
                onTapped: editor.selectFlow(row.id)
                onDoubleTapped: { editor.selectFlow(row.id, true); flowDialog.openFor(row.id) }
                onDragStarted: editor.beginDrag()
                onMoved: (t, side) => editor.moveLabel(row.id, t, side)
            }
        },
        // Presses near a line reach it, except next to a symbol.
        DiagramLineHitLayer {
            objectName: "flowHits"
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.lineHitAt(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectFlow(id)
            onDoubleTapped: (id) => { editor.selectFlow(id, true); flowDialog.openFor(id) }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.nodeId + "_" + port.side
                editorPage: page
                hoverModel: hover
                elementId: port.nodeId
                side: port.side
                along: 0.5
                atX: port.x
                atY: port.y
                active: port.active
            }
        },
        Repeater {
            model: editor.markerModel
            delegate: DiagramPortHandle {
                readonly property var port: model
                objectName: "marker_" + port.id
                x: port.x - 19
                y: port.y - 19
                active: false
                enabled: false
            }
        },
        // The handle stays (unseen) under the pointer while its end is moved.
        Repeater {
            model: editor.endModel
            delegate: DiagramPortHandle {
                readonly property var end: model
                objectName: "flowEnd_" + end.id
                x: end.x - width / 2
                y: end.y - height / 2
                opacity: editor.dragging ? 0 : 1
                active: false
                onDragStarted: { page.dragAt = Qt.point(end.x, end.y); editor.startRewire(end.id === "start", page.dragAt) }
                onDragUpdated: (delta) => page.dragBy(delta)
                onDragEnded: editor.endRewire(page.dragAt)
            }
        }
    ]

    // The editor keys work again once a dialog is closed.
    PapNodeDialog { id: nodeDialog; editor: editor; onClosed: page.restoreFocus() }
    PapFlowDialog { id: flowDialog; editor: editor; onClosed: page.restoreFocus() }
}
