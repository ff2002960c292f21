import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The activity editor, also in EPK and BPMN notation (epkNotation, bpmnNotation): nodes and
// flows on the shared board, free editing with save and reopen, practice with generated
// exercises, one exam task, or a fixed diagram shown read-only (fixedJson) with highlighted
// elements.
DiagramExercisePage {
    id: page
    objectName: "ActivityDiagramScreen"
    editorModel: editor
    practiceTitle: page.bpmnNotation
                   ? Tr.t("BPMN-Prozessdiagramm", "BPMN process diagram", "Diagrama de proceso BPMN")
                   : page.epkNotation
                     ? Tr.t("EPK (Prozesskette)", "EPC (event-driven process chain)", "EPC (cadena de procesos)")
                     : Tr.t("Aktivitätsdiagramm-Aufgabe", "Activity diagram exercise", "Ejercicio de diagrama de actividad")
    hint: Tr.t("Über Element fahren → Punkte am Rand → Fluss ziehen. Linie antippen = Label und Richtung. Doppelklick zum Bearbeiten.",
               "Hover an element → edge dots → drag a flow. Tap a line to edit label and direction. Double-click to edit.",
               "Pasa el ratón por un elemento → puntos → arrastra un flujo. Toca la línea para editar. Doble toque para editar.")
    onDropped: (data, point) => { if (typeof data === "string") editor.addNode(data, point) }

    property bool bpmnNotation: false
    property bool epkNotation: false
    property var highlightNodeIds: []
    property var highlightLinkIds: []
    modelName: "activityDiagramModel"

    ActivityDiagramScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        bpmnNotation: page.bpmnNotation
        epkNotation: page.epkNotation
        highlightNodeIds: page.highlightNodeIds
        highlightLinkIds: page.highlightLinkIds
        hoveredId: hover.hoveredId
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    Component.onDestruction: hover.dispose()

    toolbarItems: [
        DiagramPalette {
            model: editor.palette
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
            iconName: "label"
            text: Tr.t("Label", "Label", "Etiqueta")
            onClicked: flowDialog.openFor(editor.selectedFlowId)
        },
        AppButton {
            objectName: "nodeNameButton"
            visible: editor.selectedNodeNamed
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Name", "Name", "Nombre")
            onClicked: page.openNodeDialog(editor.selectedNodeId)
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.selectedNodeId.length > 0 || editor.selectedFlowId.length > 0
            text: editor.deleteLabel
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            source: Qt.resolvedUrl("ActivityDiagramScreen.qml")
            json: editor.solutionJson
            properties: ({ bpmnNotation: page.bpmnNotation, epkNotation: page.epkNotation })
            nodeIds: editor.missingNodeIds
            linkIds: editor.missingFlowIds
        }
    }

    boardLayers: [
        ActivityFlowLayer {
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
        },
        Repeater {
            model: editor.nodeModel
            delegate: DiagramNodeBox {
                id: nodeItem
                node: model
                screenModel: editor
                hoverModel: hover
                objectName: "node_" + node.id
                enabled: !editor.viewOnly
                hoverEnabled: !editor.viewOnly
                onEdit: { if (editor.editNode(node.id)) page.openNodeDialog(node.id) }
                onDragEnded: editor.endDrag()

                ActivityNodeView {
                    anchors.fill: parent
                    kind: nodeItem.node.kind
                    name: nodeItem.node.name
                    selected: nodeItem.node.selected
                    highlighted: nodeItem.node.highlighted
                    isDark: page.isDark
                    highlightColor: page.highlightColor
                }
            }
        },
        ActivityFlowLayer {
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
            arrowheadsOnly: true
        },
        // Presses near a line reach it, but not within a few pixels of a node.
        DiagramLineHitLayer {
            objectName: "flowHits"
            visible: !editor.viewOnly
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.lineHitAt(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectFlow(id)
            onDoubleTapped: (id) => { editor.selectFlow(id, true); flowDialog.openFor(id) }
        },
        Repeater {
            model: editor.flowModel
            delegate: DiagramLineLabelChip {
                readonly property var flow: model
                objectName: "flowLabel_" + flow.id
                visible: flow.shown && flow.label.length > 0
                line: flow
                tMin: 0.18
                tMax: 0.82
                text: flow.label
                isDark: page.isDark
                selected: flow.selected
                draggable: !editor.dragging
                onTapped: editor.selectFlow(flow.id)
                onDoubleTapped: { editor.selectFlow(flow.id, true); flowDialog.openFor(flow.id) }
                onDragStarted: editor.beginDrag()
                onMoved: (t, side) => editor.moveFlowLabel(flow.id, t, side)
            }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.nodeId + "_" + port.side + "_" + Math.round(port.t * 10)
                editorPage: page
                hoverModel: hover
                elementId: port.nodeId
                side: port.side
                along: port.t
                atX: port.x
                atY: port.y
                active: port.active
            }
        },
        // The selected flow's ends; hidden while one is dragged, yet the dragged one keeps
        // its pointer (it stays in place at zero opacity).
        Repeater {
            model: editor.flowEndModel
            delegate: DiagramPortHandle {
                readonly property var flowEnd: model
                objectName: "flowEnd_" + flowEnd.id
                x: flowEnd.x - 19
                y: flowEnd.y - 19
                opacity: editor.dragging ? 0 : 1
                active: flowEnd.active
                onDragStarted: { page.dragAt = Qt.point(flowEnd.x, flowEnd.y); editor.startRewire(flowEnd.source) }
                onDragUpdated: (delta) => page.dragBy(delta)
                onDragEnded: editor.endRewire()
            }
        }
    ]

    function openNodeDialog(id) {
        const info = editor.nodeDialog(id)
        if (info.title === undefined)
            return
        page.namingId = id
        namePrompt.ask(info.title, info.suggestions, info.hint, info.name)
    }
    property string namingId: ""
    DiagramLabelPrompt {
        id: namePrompt
        objectName: "nodeNamePrompt"
        parent: Overlay.overlay
        focusTarget: page.keysItem
        onAnswered: (text) => { if (text.length > 0) editor.renameNode(page.namingId, text) }
    }

    ActivityFlowDialog { id: flowDialog; editor: editor; onClosed: page.restoreFocus() }
}
