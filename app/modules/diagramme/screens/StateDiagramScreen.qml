import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The state-diagram editor: states, pseudo-states and transitions on the shared board, free
// editing with save and reopen, practice with generated tasks, one exam task, or a fixed
// diagram shown read-only (fixedJson), which keeps its app bar and can be saved as a new file.
DiagramExercisePage {
    id: page
    objectName: "StateDiagramScreen"
    editorModel: editor
    practiceTitle: Tr.t("Zustandsdiagramm-Aufgabe", "State diagram exercise", "Ejercicio de diagrama de estados")
    hint: editor.exercisePage ? "" : editor.texts.hint
    onDropped: (data, point) => { if (typeof data === "string") editor.addNode(data, point) }

    property var highlightNodeIds: []
    property var highlightLinkIds: []
    modelName: "stateDiagramModel"

    StateDiagramScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        highlightNodeIds: page.highlightNodeIds
        highlightLinkIds: page.highlightLinkIds
        hoveredId: hover.hoveredId
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    Component.onDestruction: hover.dispose()

    function editSelected() {
        if (editor.selectedTransitionId.length > 0)
            transitionDialog.openFor(editor.selectedTransitionId)
        else if (editor.selectedNodeId.length > 0)
            stateDialog.openFor(editor.selectedNodeId)
    }

    toolbarItems: [
        DiagramPalette {
            model: [
                { name: "paletteInitial", kind: "initial", icon: "circle", label: Tr.t("Start", "Start", "Inicio") },
                { name: "paletteState", kind: "simple", icon: "crop_square", label: Tr.t("Zustand", "State", "Estado") },
                { name: "paletteFinal", kind: "final_", icon: "radio_button_checked", label: Tr.t("Endzustand", "Final state", "Estado final") },
                { name: "paletteChoice", kind: "choice", icon: "change_history", label: Tr.t("Entscheidung", "Decision", "Decisión") }
            ]
            onPicked: (kind) => editor.addNode(kind)
        },
        DiagramArrangeButton {
            editor: editor
            text: editor.texts.arrange
            enabled: editor.nodeModel.count > 0
        },
        DiagramReverseToolButton {
            visible: editor.selectedTransitionId.length > 0 && !editor.exercisePage
            ToolTip.text: editor.texts.reverse
            onClicked: editor.reverseSelected()
        },
        AppButton {
            objectName: "editButton"
            visible: editor.hasSelection
            look: AppButton.Outlined
            iconName: "edit"
            text: editor.texts.edit
            onClicked: page.editSelected()
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.hasSelection
            linkSelected: editor.selectedTransitionId.length > 0
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            source: Qt.resolvedUrl("StateDiagramScreen.qml")
            json: editor.solutionJson
            properties: ({ showBack: false })
            nodeIds: editor.missingNodeIds
            linkIds: editor.missingTransitionIds
        }
    }

    boardLayers: [
        StateTransitionLayer {
            objectName: "transitionLines"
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
                objectName: "state_" + node.id
                // A read-only page treats every tap as a first one: it selects, never opens.
                selected: !editor.viewOnly && editor.selectedNodeId === node.id
                onEdit: { editor.openNode(node.id); stateDialog.openFor(node.id) }
                onDragEnded: editor.endDrag()

                StateNodeView {
                    anchors.fill: parent
                    node: box.node
                    selected: box.node.selected
                    highlightColor: page.highlightColor
                    isDark: page.isDark
                }
            }
        },
        StateTransitionLayer {
            objectName: "transitionArrows"
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
            arrowsOnly: true
        },
        // Presses near a line reach it, except next to a state.
        DiagramLineHitLayer {
            objectName: "transitionHits"
            visible: !editor.viewOnly
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.hitTransition(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectTransition(id)
            onDoubleTapped: (id) => { editor.selectTransition(id, true); transitionDialog.openFor(id) }
        },
        Repeater {
            model: editor.labelModel
            delegate: DiagramLineLabelChip {
                readonly property var row: model
                objectName: "transitionLabel_" + row.id
                visible: row.shown
                line: row
                tMin: 0.18
                tMax: 0.82
                text: row.label
                isDark: page.isDark
                selected: row.selected
                draggable: !editor.dragging
                onTapped: editor.selectTransition(row.id)
                onDoubleTapped: { editor.selectTransition(row.id, true); transitionDialog.openFor(row.id) }
                onDragStarted: editor.beginDrag()
                onMoved: (t, side) => editor.moveLabel(row.id, t, side)
            }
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
        // The handle stays (unseen) under the pointer while its end is dragged.
        Repeater {
            model: editor.endModel
            delegate: DiagramPortHandle {
                readonly property var end: model
                objectName: "transitionEnd_" + end.id
                x: end.x - 19
                y: end.y - 19
                opacity: editor.dragging ? 0 : 1
                active: end.active
                onDragStarted: { page.dragAt = Qt.point(end.x, end.y); editor.startRewire(end.fromEnd, page.dragAt) }
                onDragUpdated: (delta) => { page.dragAt = Qt.point(page.dragAt.x + delta.x, page.dragAt.y + delta.y); editor.updateRewire(page.dragAt) }
                onDragEnded: editor.endRewire(page.dragAt)
            }
        }
    ]

    // The editor keys work again once a dialog is closed.
    StateDiagramStateDialog { id: stateDialog; editor: editor; onClosed: page.restoreFocus() }
    StateDiagramTransitionDialog { id: transitionDialog; editor: editor; onClosed: page.restoreFocus() }
}
