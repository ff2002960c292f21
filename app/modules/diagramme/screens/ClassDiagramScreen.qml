import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The class-diagram editor: boxes and relations on the shared board, free editing with save
// and reopen, practice with generated exercises, one exam task, or a fixed diagram shown
// read-only (fixedJson) with highlighted elements.
DiagramExercisePage {
    id: page
    objectName: "ClassDiagramScreen"
    editorModel: editor
    practiceTitle: Tr.t("Klassendiagramm-Aufgabe", "Class diagram exercise", "Ejercicio de diagrama de clases")
    hint: Tr.t("Über Klasse fahren → Punkte am Rand → Linie ziehen. Doppelklick auf Linie = Multiplizitäten. Klasse ziehen = verschieben, Ecken = Größe.",
               "Hover a class → edge dots → drag a line. Double-click a line for multiplicities. Drag a class to move, corners to resize.",
               "Pasa el ratón por una clase → puntos → arrastra. Doble toque en la línea para multiplicidades.")
    onDropped: (data, point) => { if (typeof data === "boolean") page.addClass(data, point) }

    property bool designPatterns: false
    property var highlightClassIds: []
    property var highlightRelationIds: []
    modelName: "classDiagramModel"

    ClassDiagramScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        designPatterns: page.designPatterns
        highlightClassIds: page.highlightClassIds
        highlightRelationIds: page.highlightRelationIds
        hoveredId: hover.hoveredId
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    DiagramControlsModel { id: controls }
    Component.onDestruction: hover.dispose()

    extraActions: [
        AppButton {
            objectName: "codeButton"
            visible: page.freeEditing
            enabled: editor.classModel.count > 0
            look: AppButton.TextOnly
            iconName: "code"
            text: ""
            Accessible.name: ToolTip.text
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Code erzeugen", "Generate code", "Generar código")
            onClicked: if (editor.canGenerateCode()) codeDialog.openCode()
        }
    ]

    toolbarItems: [
        // A box's kind is whether it is an interface.
        DiagramPalette {
            compact: false
            model: [
                { name: "paletteClass", kind: false, icon: "crop_square", label: Tr.t("Klasse", "Class", "Clase") },
                { name: "paletteInterface", kind: true, icon: "data_object", label: Tr.t("Interface", "Interface", "Interfaz") }
            ]
            onPicked: (kind) => page.addClass(kind, undefined)
        },
        ComboBox {
            id: kindBox
            objectName: "relationKind"
            width: 190
            model: editor.kindNames
            currentIndex: editor.currentKindIndex
            onActivated: (index) => editor.chooseKind(index)
            contentItem: Row {
                leftPadding: 12
                spacing: 8
                ClassRelationKindIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    kindIndex: kindBox.currentIndex
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: kindBox.displayText
                }
            }
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: kindBox.popup.width
                highlighted: kindBox.highlightedIndex === index
                contentItem: Row {
                    spacing: 8
                    ClassRelationKindIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        kindIndex: index
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                    }
                }
            }
        },
        DiagramArrangeButton {
            editor: editor
            enabled: editor.classModel.count > 0
        },
        DiagramReverseToolButton {
            visible: editor.selectedRelationId.length > 0
            onClicked: editor.reverseSelected()
        },
        AppButton {
            objectName: "editButton"
            visible: editor.selectedClassId.length > 0 && editor.selectedRelationId.length === 0
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Bearbeiten", "Edit", "Editar")
            onClicked: classDialog.openFor(editor.selectedClassId)
        },
        DiagramDeleteButton {
            editor: editor
            visible: editor.selectedClassId.length > 0 || editor.selectedRelationId.length > 0
            linkSelected: editor.selectedRelationId.length > 0
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            source: Qt.resolvedUrl("ClassDiagramScreen.qml")
            json: editor.solutionJson
            nodeProperty: "highlightClassIds"
            linkProperty: "highlightRelationIds"
            nodeIds: editor.missingClassIds
            linkIds: editor.missingRelationIds
        }
    }

    // The elements come as list models whose rows change in place: a drag step or a hover
    // updates its own delegates and never rebuilds the one under the pointer.
    boardLayers: [
        ClassDiagramRelationLayer {
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
        },
        Repeater {
            model: editor.classModel
            delegate: DiagramTapEdit {
                id: box
                readonly property var cls: model
                objectName: "class_" + cls.id
                x: cls.x
                y: cls.y
                width: cls.w
                height: cls.h
                // Far from the view the box leaves the scene.
                visible: cls.shown
                enabled: !editor.viewOnly
                selected: editor.selectedClassId === cls.id
                draggable: editor.dragSourceId.length === 0
                onSelect: editor.selectClass(cls.id)
                onEdit: { editor.selectClass(cls.id); classDialog.openFor(cls.id) }
                onDragStarted: editor.beginDrag()
                onDragUpdated: (delta) => editor.moveClass(cls.id, delta)
                onDragEnded: editor.endDrag()

                // The linking box keeps its dots through its drag (it is a port owner), so its
                // exit counts like any other.
                HoverHandler {
                    id: boxHover
                    onHoveredChanged: hovered ? hover.enter(box.cls.id, boxHover) : hover.exit(boxHover)
                }

                ClassDiagramCard {
                    anchors.fill: parent
                    box: box.cls
                    isDark: page.isDark
                    highlightColor: page.highlightColor
                }
            }
        },
        ClassDiagramRelationLayer {
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
            decorationsOnly: true
        },
        // Presses near a line reach it, except on a box.
        DiagramLineHitLayer {
            objectName: "relationHits"
            visible: !editor.viewOnly
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.hitRelation(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectRelation(id)
            onDoubleTapped: (id) => { editor.selectRelation(id); relationDialog.openFor(id) }
        },
        // The handles ride on a frame that follows the selected box, each at a fixed fraction of
        // it: a resize step moves them by plain numbers and computes no point per handle.
        Item {
            id: resizeFrame
            readonly property rect box: editor.selectedRect
            z: 2
            x: box.x
            y: box.y
            width: box.width
            height: box.height
            Repeater {
                model: page.resizeShown ? page.resizeEdges : 0
                delegate: DiagramResizeHandle {
                    required property string modelData
                    objectName: "resize_" + modelData
                    edge: modelData
                    dragSpace: resizeFrame.parent
                    readonly property point fraction: controls.edgePosition(modelData, Qt.rect(0, 0, 1, 1))
                    readonly property real fx: fraction.x
                    readonly property real fy: fraction.y
                    x: fx * resizeFrame.width - 8
                    y: fy * resizeFrame.height - 8
                    width: 16
                    height: 16
                    // While one is dragged the others hide: each would move on every step.
                    visible: page.resizingEdge.length === 0 || page.resizingEdge === modelData
                    onDragStarted: { page.resizingEdge = modelData; editor.beginDrag() }
                    onDragUpdated: (delta) => editor.resizeClass(editor.selectedClassId, modelData, delta)
                    onDragEnded: { page.resizingEdge = ""; editor.endDrag() }
                }
            }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.classId + "_" + port.side
                editorPage: page
                hoverModel: hover
                elementId: port.classId
                side: port.side
                along: 0.5
                atX: port.x
                atY: port.y
                active: editor.dragSourceId === port.classId && page.dragSide === port.side
            }
        },
        Repeater {
            model: editor.relationModel
            delegate: Item {
                id: rel
                readonly property var relation: model
                visible: rel.relation.shown
                DiagramLineLabelChip {
                    objectName: "multFrom_" + rel.relation.id
                    visible: rel.relation.fromMult.length > 0
                    start: rel.relation.start
                    end: rel.relation.fromEnd
                    placeAt: rel.relation.fromPlace
                    tMin: 0.1
                    tMax: 0.34
                    text: rel.relation.fromMult
                    isDark: page.isDark
                    selected: rel.relation.selected
                    draggable: !editor.viewOnly && editor.dragSourceId.length === 0
                    onTapped: if (!editor.viewOnly) editor.selectRelation(rel.relation.id)
                    onDoubleTapped: if (!editor.viewOnly) { editor.selectRelation(rel.relation.id); relationDialog.openFor(rel.relation.id) }
                    onDragStarted: editor.beginDrag()
                    onMoved: (t, side) => editor.moveMultLabel(rel.relation.id, true, t, side)
                }
                DiagramLineLabelChip {
                    objectName: "multTo_" + rel.relation.id
                    visible: rel.relation.toMult.length > 0
                    start: rel.relation.toStart
                    end: rel.relation.end
                    placeAt: rel.relation.toPlace
                    tMin: 0.66
                    tMax: 0.9
                    text: rel.relation.toMult
                    isDark: page.isDark
                    selected: rel.relation.selected
                    draggable: !editor.viewOnly && editor.dragSourceId.length === 0
                    onTapped: if (!editor.viewOnly) editor.selectRelation(rel.relation.id)
                    onDoubleTapped: if (!editor.viewOnly) { editor.selectRelation(rel.relation.id); relationDialog.openFor(rel.relation.id) }
                    onDragStarted: editor.beginDrag()
                    onMoved: (t, side) => editor.moveMultLabel(rel.relation.id, false, t, side)
                }
            }
        }
    ]

    // Handles appear and go with the selection only, not on every drag step.
    readonly property bool resizeShown: !editor.viewOnly && editor.selectedClassId.length > 0 && editor.dragSourceId.length === 0
    readonly property var resizeEdges: ["n", "e", "s", "w", "ne", "nw", "se", "sw"]
    // The edge of the handle a resize drags, or "".
    property string resizingEdge: ""
    // Handles that go while one is dragged (the selection cleared under it) end no drag of theirs.
    onResizeShownChanged: if (!resizeShown) resizingEdge = ""

    // In an exercise a new box is named first, from the solution's names.
    property bool pendingInterface: false
    property var pendingAt: undefined
    function addClass(isInterface, at) {
        if (!editor.hasSolution) {
            editor.addClass(isInterface, at)
            return
        }
        page.pendingInterface = isInterface
        page.pendingAt = at
        namePrompt.ask(isInterface ? Tr.t("Interface bearbeiten", "Edit interface", "Editar interfaz")
                                   : Tr.t("Klasse bearbeiten", "Edit class", "Editar clase"),
                       editor.addClassSuggestions(isInterface),
                       "Fehlende " + (isInterface ? "Interfaces" : "Klassen") + " antippen.", "")
    }
    DiagramLabelPrompt {
        id: namePrompt
        objectName: "classNamePrompt"
        parent: Overlay.overlay
        focusTarget: page.keysItem
        onAnswered: (text) => { if (text.length > 0) editor.addNamedClass(text, page.pendingInterface, page.pendingAt) }
    }

    // The editor keys (and Escape) work again once a dialog is closed.
    ClassDiagramClassDialog { id: classDialog; editor: editor; onClosed: page.restoreFocus() }
    ClassDiagramRelationDialog { id: relationDialog; editor: editor; onClosed: page.restoreFocus() }

    AppDialog {
        id: codeDialog
        objectName: "codeDialog"
        property int language: 1
        parent: Overlay.overlay
        title: Tr.t("Code aus Klassendiagramm", "Code from class diagram", "Código del diagrama de clases")
        function openCode() { language = 1; open() }
        onClosed: page.restoreFocus()
        readonly property string shown: visible ? editor.code(language) : ""

        ColumnLayout {
            width: 560
            height: 440
            Row {
                spacing: 6
                Repeater {
                    model: ["C#", "Java", "Python", "Ruby", "PHP"]
                    delegate: AppButton {
                        required property string modelData
                        required property int index
                        objectName: "codeLanguage_" + index
                        look: codeDialog.language === index ? AppButton.Filled : AppButton.Outlined
                        text: modelData
                        onClicked: codeDialog.language = index
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: page.theme.mutedText
                text: Tr.t("Skelett aus dem Diagramm. Methodenrümpfe sind leer – zum Ausfüllen gedacht.",
                           "Skeleton from the diagram. Method bodies are empty – meant to be filled in.",
                           "Esqueleto del diagrama. Los cuerpos de los métodos están vacíos.")
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                TextEdit {
                    objectName: "codeText"
                    readOnly: true
                    selectByMouse: true
                    font.family: "monospace"
                    font.pointSize: 12
                    color: page.theme.onSurface
                    text: codeDialog.shown
                }
            }
        }
        footer: DialogButtonBox {
            AppButton {
                objectName: "codeCopy"
                look: AppButton.TextOnly
                text: Tr.t("Alles kopieren", "Copy all", "Copiar todo")
                onClicked: editor.copyCode(codeDialog.shown)
            }
            AppButton {
                look: AppButton.TextOnly
                text: Tr.t("Schließen", "Close", "Cerrar")
                onClicked: codeDialog.close()
            }
        }
    }
}
