import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The state-diagram editor: states, pseudo-states and transitions on the shared board, free
// editing with save and reopen, practice with generated tasks, one exam task, or a fixed
// diagram shown read-only (fixedJson), which keeps its app bar and can be saved as a new file.
DiagramEditorPage {
    id: page
    objectName: "StateDiagramScreen"
    editorModel: editor
    practiceTitle: Tr.t("Zustandsdiagramm-Aufgabe", "State diagram exercise", "Ejercicio de diagrama de estados")
    hint: editor.exercisePage ? "" : editor.texts.hint
    boardMinimumWidth: editor.extent.width
    boardMinimumHeight: editor.extent.height
    onDropped: (data, point) => { if (typeof data === "string") editor.addNode(data, point) }

    property var fixedJson: null
    property bool exam: false
    property bool practice: false
    property var seed: undefined
    property string difficulty: ""
    property string scenarioTitle: ""
    property var highlightNodeIds: []
    property var highlightLinkIds: []
    property color highlightColor: "#C62828"
    property string modelName: "stateDiagramModel"

    StateDiagramScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        fixedJson: page.fixedJson
        exam: page.exam
        practice: page.practice
        seed: page.seed
        difficulty: page.difficulty
        scenarioTitle: page.scenarioTitle
        highlightColor: page.highlightColor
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
        DiagramPaletteButton {
            objectName: "paletteInitial"
            compact: true
            text: Tr.t("Start", "Start", "Inicio")
            iconName: "circle"
            dragData: "initial"
            onClicked: editor.addNode("initial")
        },
        DiagramPaletteButton {
            objectName: "paletteState"
            compact: true
            text: Tr.t("Zustand", "State", "Estado")
            iconName: "crop_square"
            dragData: "simple"
            onClicked: editor.addNode("simple")
        },
        DiagramPaletteButton {
            objectName: "paletteFinal"
            compact: true
            text: Tr.t("Endzustand", "Final state", "Estado final")
            iconName: "radio_button_checked"
            dragData: "final_"
            onClicked: editor.addNode("final_")
        },
        DiagramPaletteButton {
            objectName: "paletteChoice"
            compact: true
            text: Tr.t("Entscheidung", "Decision", "Decisión")
            iconName: "change_history"
            dragData: "choice"
            onClicked: editor.addNode("choice")
        },
        AppButton {
            objectName: "arrangeButton"
            look: AppButton.Outlined
            iconName: "auto_fix_high"
            text: editor.texts.arrange
            enabled: editor.nodeModel.count > 0
            onClicked: editor.arrange()
        },
        AppButton {
            objectName: "reverseButton"
            visible: editor.selectedTransitionId.length > 0 && !editor.exercisePage
            look: AppButton.TextOnly
            iconName: "swap_horiz"
            text: ""
            Accessible.name: ToolTip.text
            ToolTip.visible: hovered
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
        AppButton {
            objectName: "deleteButton"
            visible: editor.hasSelection
            look: AppButton.Outlined
            iconName: "delete"
            text: editor.selectedTransitionId.length > 0
                  ? Tr.t("Verbindung löschen", "Delete connection", "Eliminar conexión")
                  : Tr.t("Löschen", "Delete", "Eliminar")
            onClicked: editor.deleteSelected()
        }
    ]

    solutionBoard: Component {
        Item {
            Loader {
                id: solutionScreen
                objectName: "solutionScreen"
                anchors.fill: parent
                Component.onCompleted: setSource(Qt.resolvedUrl("StateDiagramScreen.qml"),
                                                 { fixedJson: editor.solutionJson,
                                                   highlightColor: "#B71C1C",
                                                   modelName: "solutionDiagramModel",
                                                   showBack: false })
            }
            Binding {
                target: solutionScreen.item
                when: solutionScreen.item !== null
                property: "highlightNodeIds"
                value: editor.missingNodeIds
            }
            Binding {
                target: solutionScreen.item
                when: solutionScreen.item !== null
                property: "highlightLinkIds"
                value: editor.missingTransitionIds
            }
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
            delegate: DiagramTapEdit {
                id: box
                readonly property var node: model
                objectName: "state_" + node.id
                x: node.x
                y: node.y
                width: node.w
                height: node.h
                // A read-only page treats every tap as a first one: it selects, never opens.
                selected: !editor.viewOnly && editor.selectedNodeId === node.id
                draggable: !editor.dragging
                onSelect: editor.selectNode(node.id)
                onEdit: { editor.openNode(node.id); stateDialog.openFor(node.id) }
                onDragStarted: editor.beginDrag()
                onDragUpdated: (delta) => editor.moveNode(node.id, delta)

                HoverHandler {
                    onHoveredChanged: hovered ? hover.enter(box.node.id) : hover.exit()
                }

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
            doubleTapOnly: false
            onTapped: (id) => editor.selectTransition(id)
            onDoubleTapped: (id) => { editor.selectTransition(id, true); transitionDialog.openFor(id) }
        },
        Repeater {
            model: editor.labelModel
            delegate: DiagramLineLabelChip {
                readonly property var row: model
                objectName: "transitionLabel_" + row.id
                start: row.start
                end: row.end
                t: row.t
                side: row.side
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
                at: Qt.point(port.x, port.y)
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
