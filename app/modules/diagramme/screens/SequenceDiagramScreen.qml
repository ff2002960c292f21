import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The sequence editor: lifelines with their bars, messages drawn from port to port, combined
// fragments, free editing with save and reopen, practice with generated tasks, one exam task,
// or a fixed diagram shown read-only (fixedJson) with highlighted lifelines and messages.
DiagramExercisePage {
    id: page
    objectName: "SequenceDiagramScreen"
    editorModel: editor
    practiceTitle: Tr.t("Sequenzdiagramm-Aufgabe", "Sequence diagram exercise", "Ejercicio de diagrama de secuencia")
    hint: Tr.t("Über Lifeline fahren → Punkte → Nachricht ziehen. Pfeil antippen = Label und Richtung. Doppelklick zum Bearbeiten.",
               "Hover a lifeline → dots → drag a message. Tap an arrow to edit label and direction. Double-click to edit.",
               "Pasa el ratón por una línea de vida → puntos → arrastra un mensaje. Toca la flecha para editar. Doble toque para editar.")
    hintWhenViewOnly: true
    onDropped: (data, point) => {
        if (typeof data === "boolean")
            page.addLifeline(data, point)
        else if (typeof data === "string")
            editor.addFragment(data)
    }

    property var highlightNodeIds: []
    property var highlightLinkIds: []
    modelName: "sequenceDiagramModel"

    SequenceDiagramScreenModel {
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

    // A drawn message keeps its source's dots (a port owner) while the pointer leaves the
    // lifeline, so every exit counts.
    function hoverLifeline(id, hovered, area) {
        if (hovered)
            hover.enter(id, area)
        else
            hover.exit(area)
    }

    readonly property bool messageSelected: editor.selectedMessageId.length > 0
    readonly property bool fragmentSelected: editor.selectedFragmentId.length > 0

    // In an exercise a new lifeline is named first; a cancelled name adds nothing.
    property var pendingAdd: null
    function addLifeline(isActor, at) {
        const info = editor.lifelinePrompt(isActor, "")
        if (!info.ask) {
            editor.addLifeline(isActor, at)
            return
        }
        page.pendingAdd = { isActor: isActor, at: at, renameId: "" }
        namePrompt.ask(info.title, info.suggestions, info.hint, "")
    }
    function renameLifeline(id) {
        const row = editor.lifelines.find(l => l.id === id)
        if (!row)
            return
        const info = editor.lifelinePrompt(row.isActor, id)
        page.pendingAdd = { renameId: id }
        namePrompt.ask(info.title, info.suggestions, "", info.name)
    }

    toolbarItems: [
        // A lifeline's kind is whether it is an actor; a fragment's is its operator.
        DiagramPalette {
            model: [
                { name: "paletteActor", kind: true, icon: "accessibility_new", label: Tr.t("Akteur", "Actor", "Actor") },
                { name: "paletteObject", kind: false, icon: "crop_square", label: Tr.t("Objekt", "Object", "Objeto") },
                { kind: "loop", icon: "loop", label: "loop" },
                { kind: "alt", icon: "call_split", label: "alt" },
                { kind: "opt", icon: "help_outline", label: "opt" }
            ]
            onPicked: (kind) => {
                if (typeof kind === "boolean")
                    page.addLifeline(kind, undefined)
                else
                    editor.addFragment(kind)
            }
        },
        DiagramArrangeButton {
            editor: editor
            enabled: editor.lifelineModel.count > 0
        },
        DiagramReverseToolButton {
            visible: page.messageSelected
            onClicked: editor.reverseSelected()
        },
        AppButton {
            objectName: "editMessageButton"
            visible: page.messageSelected
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Bearbeiten", "Edit", "Editar")
            onClicked: messageDialog.openFor(editor.selectedMessageId)
        },
        AppButton {
            objectName: "renameButton"
            visible: editor.selectedLifelineId.length > 0 && !page.messageSelected && !page.fragmentSelected
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Name", "Name", "Nombre")
            onClicked: page.renameLifeline(editor.selectedLifelineId)
        },
        AppButton {
            objectName: "editFragmentButton"
            visible: page.fragmentSelected
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Bearbeiten", "Edit", "Editar")
            onClicked: fragmentDialog.openFor(editor.selectedFragmentId)
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.hasSelection
            linkSelected: !page.fragmentSelected && page.messageSelected
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            source: Qt.resolvedUrl("SequenceDiagramScreen.qml")
            json: editor.solutionJson
            properties: ({ showBack: false })
            nodeIds: editor.missingLifelineIds
            linkIds: editor.missingMessageIds
        }
    }

    boardLayers: [
        SequenceBoardLayer {
            objectName: "sequenceLines"
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
        },
        // Fragment overlays: tap to select, tap again to edit, drag to move; the bottom grip
        // resizes, and an alt fragment's line moves its else part.
        Repeater {
            model: editor.fragmentModel
            delegate: Item {
                id: frag
                readonly property var row: model
                objectName: "fragment_" + row.id
                visible: !editor.connecting
                x: editor.fragmentLeft
                y: row.yStart
                width: editor.fragmentWidth
                height: row.height

                DiagramTapEdit {
                    anchors.fill: parent
                    selected: frag.row.selected
                    draggable: true
                    onSelect: editor.selectFragment(frag.row.id)
                    onEdit: { editor.selectFragment(frag.row.id); fragmentDialog.openFor(frag.row.id) }
                    onDragStarted: editor.beginDrag("fragment", frag.row.id)
                    onDragUpdated: (delta) => editor.dragStep("fragment", frag.row.id, delta)
                }
                DiagramTapEdit {
                    objectName: "fragmentGrip_" + frag.row.id
                    x: 0
                    y: frag.height - 8
                    width: frag.width
                    height: 14
                    draggable: true
                    onSelect: editor.selectFragment(frag.row.id)
                    onDragStarted: editor.beginDrag("fragmentBottom", frag.row.id)
                    onDragUpdated: (delta) => editor.dragStep("fragmentBottom", frag.row.id, delta)
                    Rectangle {
                        anchors.centerIn: parent
                        width: 36
                        height: 5
                        radius: 2.5
                        color: frag.row.selected ? DiagramStyle.accent : DiagramStyle.accentAlpha(0.5)
                    }
                }
                DiagramTapEdit {
                    objectName: "elseLine_" + frag.row.id
                    visible: frag.row.elseOffset >= 0
                    x: 8
                    y: frag.row.elseOffset - 6
                    width: frag.width - 16
                    height: 12
                    draggable: true
                    onSelect: editor.selectFragment(frag.row.id)
                    onDragStarted: editor.beginDrag("else", frag.row.id)
                    onDragUpdated: (delta) => editor.dragStep("else", frag.row.id, delta)
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 2
                        color: DiagramStyle.accentAlpha(0.7)
                    }
                }
            }
        },
        // The lifelines' bodies: the tap zone along the dashed line, the life bar and its grips.
        Repeater {
            model: editor.lifelineModel
            delegate: Item {
                id: body
                readonly property var row: model
                objectName: "lifelineBody_" + row.id
                visible: row.shown
                x: 0
                y: 0
                width: page.board.boardWidth
                height: page.board.boardHeight

                Item {
                    visible: !editor.connecting
                    x: body.row.x - 28
                    y: 108
                    width: 56
                    height: Math.max(page.board.boardHeight - 132, 80)
                    TapHandler { onTapped: editor.selectLifeline(body.row.id) }
                    // The dots sit on the bar: hovering the line below the head shows them too.
                    HoverHandler {
                        id: bodyHover
                        onHoveredChanged: page.hoverLifeline(body.row.id, hovered, bodyHover)
                    }
                }
                DiagramTapEdit {
                    objectName: "lifeBar_" + body.row.id
                    enabled: !editor.connecting
                    x: body.row.x - 7
                    y: body.row.lifeStart
                    width: 14
                    height: Math.max(body.row.lifeEnd - body.row.lifeStart, 48)
                    draggable: true
                    onSelect: editor.selectLifeline(body.row.id)
                    onEdit: editor.selectLifeline(body.row.id)
                    onDragStarted: editor.beginDrag("bar", body.row.id)
                    onDragUpdated: (delta) => editor.dragStep("bar", body.row.id, delta)
                    onDragEnded: editor.endDrag()
                    Rectangle {
                        anchors.fill: parent
                        color: body.row.selected ? DiagramStyle.accentAlpha(0.35)
                                                 : page.isDark ? "#2A3A4A" : "#BBDEFB"
                        border.width: Math.max(body.row.selected ? 2 : 1.2, DiagramPixel.size)
                        border.color: body.row.selected ? DiagramStyle.accent
                                                        : page.isDark ? "#BDBDBD" : DiagramStyle.accentAlpha(0.7)
                    }
                }
                Repeater {
                    model: editor.connecting ? [] : ["barTop", "barBottom"]
                    delegate: DiagramTapEdit {
                        required property string modelData
                        objectName: modelData + "_" + body.row.id
                        x: body.row.x - 16
                        y: (modelData === "barTop" ? body.row.lifeStart : body.row.lifeStart
                            + Math.max(body.row.lifeEnd - body.row.lifeStart, 48)) - 10
                        width: 32
                        height: 20
                        draggable: true
                        onSelect: editor.selectLifeline(body.row.id)
                        onDragStarted: editor.beginDrag(modelData, body.row.id)
                        onDragUpdated: (delta) => editor.dragStep(modelData, body.row.id, delta)
                        Rectangle {
                            anchors.centerIn: parent
                            width: 22
                            height: 6
                            radius: 3
                            color: modelData === "barTop" ? DiagramStyle.accentAlpha(0.85) : DiagramStyle.accent
                        }
                    }
                }
            }
        },
        // The selected message's zone: a tap opens its dialog, a drag moves it up or down.
        DiagramTapEdit {
            objectName: "messageZone"
            visible: editor.messageZone.width > 0
            x: editor.messageZone.x
            y: editor.messageZone.y
            width: editor.messageZone.width
            height: editor.messageZone.height
            selected: true
            draggable: true
            onEdit: { const id = editor.selectedMessageId; editor.selectMessage(id, true); messageDialog.openFor(id) }
            onDragStarted: editor.beginDrag("message", editor.selectedMessageId)
            onDragUpdated: (delta) => editor.dragStep("message", editor.selectedMessageId, delta)
        },
        Repeater {
            model: editor.lifelineModel
            delegate: DiagramTapEdit {
                id: head
                readonly property var row: model
                objectName: "lifelineHead_" + row.id
                visible: row.shown
                x: row.x - 48
                y: 28
                width: 96
                height: headView.implicitHeight
                selected: editor.selectedLifelineId === row.id
                draggable: !editor.connecting
                onSelect: editor.selectLifeline(row.id)
                onEdit: { editor.openLifeline(row.id); page.renameLifeline(row.id) }
                onDragStarted: editor.beginDrag("head", row.id)
                onDragUpdated: (delta) => editor.dragStep("head", row.id, delta)
                onDragEnded: editor.dropHead()

                HoverHandler {
                    id: headHover
                    onHoveredChanged: page.hoverLifeline(head.row.id, hovered, headHover)
                }
                SequenceLifelineHead {
                    id: headView
                    width: parent.width
                    name: head.row.name
                    isActor: head.row.isActor
                    selected: head.row.selected
                    highlighted: head.row.highlighted
                    highlightColor: page.highlightColor
                    isDark: page.isDark
                }
            }
        },
        // Presses near a message line select it; two open its dialog. The selected message's
        // zone keeps its own presses, for its drag.
        DiagramLineHitLayer {
            objectName: "messageHits"
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.hitMessage(p)
            isBlocked: (p) => editor.inMessageZone(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectMessage(id)
            onDoubleTapped: (id) => { editor.selectMessage(id, true); messageDialog.openFor(id) }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.id
                editorPage: page
                hoverModel: hover
                elementId: port.lifelineId
                side: ""
                along: port.y
                atX: port.x
                atY: port.y
                active: port.active
            }
        },
        // The message labels, above the life bars and the port dots that would cover them (they
        // take no presses: a dot under a label's edge still starts a message); the selected
        // message's end handles stay above.
        SequenceBoardLayer {
            objectName: "sequenceLabels"
            z: 2
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
            labels: true
        },
        Repeater {
            model: editor.markerModel
            delegate: DiagramPortHandle {
                readonly property var marker: model
                enabled: false
                x: marker.x - 19
                y: marker.y - 19
            }
        },
        // The handle stays (unseen) under the pointer while its end is moved.
        Repeater {
            model: editor.endModel
            delegate: DiagramPortHandle {
                readonly property var end: model
                objectName: "messageEnd_" + end.id
                x: end.x - 19
                y: end.y - 19
                opacity: editor.rewiring ? 0 : 1
                active: end.active
                onDragStarted: { page.dragAt = Qt.point(end.x, end.y); editor.startRewire(end.fromEnd, page.dragAt) }
                onDragUpdated: (delta) => page.dragBy(delta)
                onDragEnded: editor.endRewire(page.dragAt)
            }
        }
    ]

    DiagramLabelPrompt {
        id: namePrompt
        objectName: "lifelineNamePrompt"
        parent: Overlay.overlay
        focusTarget: page.keysItem
        onAnswered: (text) => {
            const pending = page.pendingAdd
            page.pendingAdd = null
            if (!pending || text.length === 0)
                return
            if (pending.renameId.length > 0)
                editor.renameLifeline(pending.renameId, text)
            else
                editor.addLifeline(pending.isActor, pending.at, text)
        }
    }
    SequenceMessageDialog { id: messageDialog; editor: editor; onClosed: page.restoreFocus() }
    SequenceFragmentDialog { id: fragmentDialog; editor: editor; onClosed: page.restoreFocus() }
}
