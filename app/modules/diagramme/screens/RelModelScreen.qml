import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The relational editor: table cards and foreign-key lines on the shared board, free editing
// with save and reopen, practice with generated exercises, one exam task, or a fixed model shown
// read-only (fixedJson) with highlighted tables and keys.
DiagramExercisePage {
    id: page
    objectName: "RelModelScreen"
    editorModel: editor
    practiceTitle: Tr.t("Datenbankmodell-Aufgabe", "Database model exercise", "Ejercicio de modelo de base de datos")
    // Only where nothing is asked: free editing and the read-only view.
    hint: editor.freeEditing || editor.viewOnly
          ? Tr.t("Über Tabelle fahren → Punkte am Rand → FK zu anderer Tabelle ziehen. Linie antippen = Richtung und Spalten. Doppelklick zum Bearbeiten.",
                 "Hover a table → edge dots → drag FK to another table. Tap a line to edit direction and columns. Double-click to edit.",
                 "Pasa el ratón por una tabla → puntos → arrastra FK. Toca una línea para editar. Doble toque para editar.")
          : ""
    hintWhenViewOnly: true
    onDropped: (data, point) => { if (data === "table") editor.addTable(point) }

    property var highlightNodeIds: []
    property var highlightLinkIds: []
    property var highlightColumnIds: []
    modelName: "relModelModel"

    RelModelScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        highlightNodeIds: page.highlightNodeIds
        highlightLinkIds: page.highlightLinkIds
        highlightColumnIds: page.highlightColumnIds
        hoveredId: hover.hoveredId
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    Component.onDestruction: hover.dispose()

    toolbarItems: [
        DiagramPaletteButton {
            objectName: "paletteTable"
            text: Tr.t("Tabelle", "Table", "Tabla")
            iconName: "table_chart"
            dragData: "table"
            onClicked: editor.addTable(undefined)
        },
        AppButton {
            objectName: "addForeignKey"
            look: AppButton.Tonal
            iconName: "vpn_key"
            text: "FK"
            onClicked: fkDialog.openFor("", "", "")
        },
        DiagramArrangeButton {
            editor: editor
            enabled: editor.tableModel.count > 0
        },
        DiagramReverseToolButton {
            visible: editor.selectedFkId.length > 0
            onClicked: editor.reverseSelectedFk()
        },
        AppButton {
            objectName: "editButton"
            visible: editor.selectedFkId.length > 0 || editor.selectedTableId.length > 0
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Bearbeiten", "Edit", "Editar")
            onClicked: {
                if (editor.selectedFkId.length > 0)
                    fkDialog.openFor(editor.selectedFkId, "", "")
                else
                    tableDialog.openFor(editor.selectedTableId)
            }
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.selectedTableId.length > 0 || editor.selectedFkId.length > 0
            linkSelected: editor.selectedFkId.length > 0
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            id: solution
            source: Qt.resolvedUrl("RelModelScreen.qml")
            json: editor.solutionJson
            modelName: "solutionRelModel"
            nodeIds: editor.missingTableIds
            linkIds: editor.missingFkIds
            Binding {
                target: solution.screen
                when: solution.screen !== null
                property: "highlightColumnIds"
                value: editor.missingColumnIds
            }
        }
    }

    // Runs in the page's scope: the drop may destroy the handle it started from. A moved end
    // that draws a new key opens its dialog as a connect drag's drop does.
    function endRewire() {
        const link = editor.endRewire(page.dragAt)
        if (link.fromId !== undefined)
            page.portDropped(link)
    }

    // A connect drag released: the dialog for the key it links, whose close takes the ports.
    onPortDropped: (link) => { if (!fkDialog.openFor("", link.fromId, link.toId)) editor.finishLink() }

    // The elements come as list models whose rows change in place: a drag step or a hover
    // updates its own delegates and never rebuilds the one under the pointer. Cards far off
    // screen are hidden, so the renderer does not walk them on every frame.
    boardLayers: [
        Repeater {
            model: editor.tableModel
            delegate: DiagramTapEdit {
                id: card
                readonly property var table: model
                objectName: "table_" + table.id
                visible: table.shown
                x: table.x
                y: table.y
                width: table.w
                height: table.h
                enabled: !editor.viewOnly
                selected: editor.selectedTableId === table.id
                draggable: !editor.linking
                onSelect: editor.selectTable(table.id)
                onEdit: { editor.selectTable(table.id, true); tableDialog.openFor(table.id) }
                onDragStarted: editor.beginDrag()
                onDragUpdated: (delta) => editor.moveTable(table.id, delta)
                onDragEnded: editor.endDrag()

                HoverHandler {
                    id: cardHover
                    enabled: !editor.viewOnly
                    onHoveredChanged: hovered ? hover.enter(card.table.id, cardHover) : hover.exit(cardHover)
                }

                RelTableCard {
                    anchors.fill: parent
                    table: card.table
                    isDark: page.isDark
                    highlightColor: page.highlightColor
                }
            }
        },
        // The lines and their labels lie over the cards and let every press through.
        RelFkLayer {
            objectName: "fkLines"
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
        },
        // Presses near a line reach it, except on a card.
        DiagramLineHitLayer {
            objectName: "fkHits"
            visible: !editor.viewOnly
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.hitFk(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectFk(id)
            onDoubleTapped: (id) => { editor.selectFk(id, true); fkDialog.openFor(id, "", "") }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.tableId + "_" + port.side
                editorPage: page
                hoverModel: hover
                elementId: port.tableId
                side: port.side
                along: 0.5
                atX: port.x
                atY: port.y
                active: editor.dragSourceId === port.tableId && editor.dragSourceSide === port.side
            }
        },
        // Where a rewired end can land; they take no pointer events.
        Repeater {
            model: editor.markerModel
            delegate: DiagramPortHandle {
                readonly property var marker: model
                x: marker.x - 19
                y: marker.y - 19
                enabled: false
            }
        },
        Repeater {
            model: editor.endModel
            delegate: DiagramPortHandle {
                readonly property var end: model
                objectName: "fkEnd_" + end.id
                x: end.x - width / 2
                y: end.y - height / 2
                active: editor.rewiringEnd === end.id
                onDragStarted: { page.dragAt = Qt.point(end.x, end.y); editor.startRewire(end.fromEnd) }
                onDragUpdated: (delta) => page.dragBy(delta)
                onDragEnded: page.endRewire()
            }
        }
    ]

    // The editor keys (and Escape) work again once a dialog is closed.
    RelTableDialog { id: tableDialog; editor: editor; onClosed: page.restoreFocus() }
    RelForeignKeyDialog {
        id: fkDialog
        editor: editor
        // A link drawn between two ports takes their sides once the dialog is done with it.
        onClosed: { editor.finishLink(); page.restoreFocus() }
    }
}
