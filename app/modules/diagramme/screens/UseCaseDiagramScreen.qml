import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The use-case editor: actors, use cases and systems around a movable, resizable system
// boundary, linked by association, include, extend and generalisation; free editing with save
// and reopen, practice with generated tasks, one exam task, or a fixed diagram shown read-only
// (fixedJson) with highlighted nodes and links.
DiagramExercisePage {
    id: page
    objectName: "UseCaseDiagramScreen"
    editorModel: editor
    practiceTitle: Tr.t("Use-Case-Diagramm-Aufgabe", "Use-case diagram exercise", "Ejercicio de diagrama de casos de uso")
    hint: Tr.t("Über Element fahren → Punkte am Rand → verbinden. Beziehungstyp oben wählen. Linie antippen = Typ und Richtung. Grauer Kasten = verschieben.",
               "Hover an element → edge dots → connect. Choose relationship type above. Tap a line for type and direction. Drag the grey box to move.",
               "Pasa el ratón por un elemento → puntos → conectar. Elige el tipo arriba. Toca la línea para tipo y dirección.")
    hintWhenViewOnly: true
    onDropped: (data, point) => { if (typeof data === "string") editor.addNode(data, point) }

    property var highlightNodeIds: []
    property var highlightLinkIds: []
    modelName: "useCaseDiagramModel"

    UseCaseDiagramScreenModel {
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

    readonly property var kindIcons: ["link", "input", "call_split", "north"]
    readonly property bool linkSelected: editor.selectedLinkId.length > 0

    function renameSelected() {
        const info = editor.renamePrompt(editor.selectedNodeId)
        if (info.title === undefined)
            return
        page.renamingId = editor.selectedNodeId
        namePrompt.ask(info.title, info.suggestions, "", info.name)
    }
    property string renamingId: ""

    toolbarItems: [
        DiagramPalette {
            model: [
                { name: "paletteActor", kind: "actor", icon: "person", label: Tr.t("Akteur", "Actor", "Actor") },
                { name: "paletteUseCase", kind: "useCase", icon: "circle", label: Tr.t("Use Case", "Use case", "Caso de uso") },
                { name: "paletteSystem", kind: "system", icon: "dns", label: Tr.t("System", "System", "Sistema") }
            ]
            onPicked: (kind) => editor.addNode(kind)
        },
        DiagramIconComboBox {
            objectName: "linkKind"
            names: editor.linkKindNames
            icons: page.kindIcons
            currentIndex: editor.linkKind
            onActivated: (index) => editor.chooseLinkKind(index)
        },
        DiagramArrangeButton {
            editor: editor
            enabled: editor.nodeModel.count > 0
        },
        DiagramReverseToolButton {
            visible: page.linkSelected
            onClicked: editor.reverseSelected()
        },
        AppButton {
            objectName: "editButton"
            visible: !page.linkSelected && (editor.selectedNodeId.length > 0 || editor.boundarySelected)
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Bearbeiten", "Edit", "Editar")
            onClicked: editor.boundarySelected ? systemDialog.openFor(editor.systemName) : page.renameSelected()
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.hasSelection
            linkSelected: page.linkSelected
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            source: Qt.resolvedUrl("UseCaseDiagramScreen.qml")
            json: editor.solutionJson
            properties: ({ showBack: false })
            nodeIds: editor.missingNodeIds
            linkIds: editor.missingLinkIds
        }
    }

    boardLayers: [
        // The boundary: tap selects, a second tap renames, a drag moves it with its use cases.
        DiagramTapEdit {
            id: boundary
            objectName: "systemBoundary"
            x: editor.systemBounds.x
            y: editor.systemBounds.y
            width: editor.systemBounds.width
            height: editor.systemBounds.height
            selected: editor.boundarySelected
            draggable: !editor.dragging
            onSelect: editor.selectBoundary()
            onEdit: { editor.selectBoundary(); systemDialog.openFor(editor.systemName) }
            onDragStarted: editor.beginDrag()
            onDragUpdated: (delta) => editor.moveSystem(delta)

            // Under the software renderer the fill and border are one painted node.
            UseCaseFrameFace {
                id: frameFace
                objectName: "systemFrameFace"
                anchors.fill: parent
                color: frameFill.color
                borderColor: frameFill.border.color
                borderWidth: frameFill.border.width
            }
            Rectangle {
                id: frameFill
                visible: !frameFace.active
                anchors.fill: parent
                color: page.isDark ? "#3A3A3A" : "#D0D0D0"
                border.width: Math.max(editor.boundarySelected ? 2.5 : 2, DiagramPixel.size)
                border.color: editor.boundarySelected ? DiagramStyle.accent : page.isDark ? "#9E9E9E" : "#757575"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                spacing: 6
                width: Math.min(implicitWidth, parent.width - 16)
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "open_with"
                    size: 16
                    color: page.isDark ? "#BDBDBD" : "#616161"
                }
                Text {
                    objectName: "systemName"
                    width: Math.min(implicitWidth, boundary.width - 40)
                    text: editor.systemName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.bold: true
                    color: ThemeProvider.theme.onSurface
                }
            }
        },
        UseCaseLinkLayer {
            objectName: "linkLines"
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
                onEdit: { editor.openNode(node.id); page.renameSelected() }
                onDragEnded: editor.endDrag()

                UseCaseNodeView {
                    anchors.fill: parent
                    kind: nodeItem.node.kind
                    name: nodeItem.node.name
                    selected: nodeItem.node.selected
                    highlighted: nodeItem.node.highlighted
                    highlightColor: page.highlightColor
                    isDark: page.isDark
                }
            }
        },
        // Presses near a link reach it, except on a node.
        DiagramLineHitLayer {
            objectName: "linkHits"
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.hitLink(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectLink(id)
            onDoubleTapped: (id) => { editor.selectLink(id, true); linkDialog.openFor(id) }
        },
        Repeater {
            // Hidden on a read-only board (a solution, an answer shown): nothing there resizes. The
            // model stays put: a board built between frames turns read-only while its handles are
            // still being made, and a model emptied under them then warns.
            model: ["n", "e", "s", "w", "ne", "nw", "se", "sw"]
            delegate: DiagramResizeHandle {
                required property string modelData
                objectName: "boundaryHandle_" + modelData
                visible: !editor.dragging && !editor.viewOnly
                edge: modelData
                readonly property point at: controls.edgePosition(modelData, editor.systemBounds)
                x: at.x - 8
                y: at.y - 8
                onDragStarted: editor.beginDrag()
                onDragUpdated: (delta) => editor.resizeSystem(modelData, delta)
            }
        },
        Repeater {
            model: editor.labelModel
            delegate: DiagramLineLabelChip {
                readonly property var row: model
                objectName: "linkLabel_" + row.id
                visible: row.shown
                line: row
                tMin: 0.18
                tMax: 0.82
                italic: true
                text: row.label
                isDark: page.isDark
                selected: row.selected
                draggable: !editor.dragging
                onTapped: editor.selectLink(row.id)
                onDoubleTapped: { editor.selectLink(row.id, true); linkDialog.openFor(row.id) }
                onDragStarted: editor.beginDrag()
                onMoved: (t, side) => editor.moveLabel(row.id, t, side)
            }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.id
                editorPage: page
                hoverModel: hover
                elementId: port.nodeId
                side: port.side
                along: 0.5
                atX: port.x
                atY: port.y
                active: port.active
            }
        }
    ]

    DiagramControlsModel { id: controls }

    DiagramLabelPrompt {
        id: namePrompt
        objectName: "nodeNamePrompt"
        parent: Overlay.overlay
        focusTarget: page.keysItem
        onAnswered: (text) => { if (text.length > 0) editor.renameNode(page.renamingId, text) }
    }
    UseCaseSystemDialog { id: systemDialog; editor: editor; onClosed: page.restoreFocus() }
    UseCaseLinkDialog { id: linkDialog; editor: editor; icons: page.kindIcons; onClosed: page.restoreFocus() }
}
