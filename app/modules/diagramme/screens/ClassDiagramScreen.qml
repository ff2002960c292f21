import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The class-diagram editor: boxes and relations on the shared board, free editing with save
// and reopen, practice with generated exercises, one exam task, or a fixed diagram shown
// read-only (fixedJson) with highlighted elements.
AppPage {
    id: page
    objectName: "ClassDiagramScreen"
    title: !editor.ready || editor.viewOnly ? ""
         : page.practice ? Tr.t("Klassendiagramm-Aufgabe", "Class diagram exercise", "Ejercicio de diagrama de clases")
         : editor.title
    showAppBar: !editor.viewOnly && !page.exam

    property var fixedJson: null
    property bool exam: false
    property bool practice: false
    property var seed: undefined
    property string difficulty: ""
    property string scenarioTitle: ""
    property bool designPatterns: false
    property var highlightClassIds: []
    property var highlightRelationIds: []
    property color highlightColor: "#C62828"
    // The page around pans and zooms, so the board does not.
    property bool hostOwnsZoom: false
    property string modelName: "classDiagramModel"
    readonly property bool isDark: ThemeProvider.isDarkMode
    readonly property bool freeEditing: !editor.viewOnly && !page.exam && !page.practice

    ClassDiagramScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        fixedJson: page.fixedJson
        exam: page.exam
        practice: page.practice
        seed: page.seed
        difficulty: page.difficulty
        scenarioTitle: page.scenarioTitle
        designPatterns: page.designPatterns
        highlightClassIds: page.highlightClassIds
        highlightRelationIds: page.highlightRelationIds
        highlightColor: page.highlightColor
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    Component.onCompleted: Qt.callLater(editor.boot)
    Component.onDestruction: { editor.closeDialogs(); hover.dispose() }
    StackView.onDeactivating: editor.closeDialogs()
    StackView.onRemoved: editor.closeDialogs()

    actions: [
        AppButton {
            objectName: "nextExerciseButton"
            visible: page.practice && !editor.viewOnly
            look: AppButton.TextOnly
            iconName: "refresh"
            text: ""
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Nächste Aufgabe", "Next exercise", "Siguiente ejercicio")
            onClicked: editor.nextExercise()
        },
        AppButton {
            objectName: "saveButton"
            visible: page.freeEditing
            look: AppButton.TextOnly
            iconName: "save"
            text: ""
            ToolTip.visible: hovered
            ToolTip.text: "Speichern"
            onClicked: editor.save()
        },
        AppButton {
            objectName: "pdfButton"
            visible: page.freeEditing
            enabled: editor.classes.length > 0
            look: AppButton.TextOnly
            iconName: "picture_as_pdf"
            text: ""
            ToolTip.visible: hovered
            ToolTip.text: "Als PDF exportieren"
            onClicked: editor.exportPdf()
        },
        AppButton {
            objectName: "codeButton"
            visible: page.freeEditing
            enabled: editor.classes.length > 0
            look: AppButton.TextOnly
            iconName: "code"
            text: ""
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Code erzeugen", "Generate code", "Generar código")
            onClicked: if (editor.canGenerateCode()) codeDialog.openCode()
        }
    ]

    BusyIndicator {
        anchors.centerIn: parent
        visible: !editor.ready
        running: visible
    }

    DiagramDeleteShortcut {
        id: keys
        anchors.fill: parent
        visible: editor.ready
        deleteEnabled: !editor.viewOnly && (editor.selectedClassId.length > 0 || editor.selectedRelationId.length > 0)
        onDeleteRequested: editor.deleteSelected()
        onUndoRequested: editor.undo()
        onRedoRequested: editor.redo()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            DiagramExercisePromptCard {
                objectName: "exercisePrompt"
                Layout.fillWidth: true
                visible: !editor.viewOnly && editor.hasSolution && editor.prompt.length > 0
                text: editor.prompt
                compact: page.exam
            }

            DiagramEditorToolbar {
                Layout.fillWidth: true
                visible: !editor.viewOnly
                DiagramPaletteButton {
                    objectName: "paletteClass"
                    text: Tr.t("Klasse", "Class", "Clase")
                    iconName: "crop_square"
                    dragData: false
                    onClicked: page.addClass(false, undefined)
                }
                DiagramPaletteButton {
                    objectName: "paletteInterface"
                    text: Tr.t("Interface", "Interface", "Interfaz")
                    iconName: "data_object"
                    dragData: true
                    onClicked: page.addClass(true, undefined)
                }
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
                }
                AppButton {
                    objectName: "arrangeButton"
                    look: AppButton.Outlined
                    iconName: "auto_fix_high"
                    text: Tr.t("Anordnen", "Arrange", "Organizar")
                    enabled: editor.classes.length > 0
                    onClicked: editor.arrange()
                }
                AppButton {
                    objectName: "reverseButton"
                    visible: editor.selectedRelationId.length > 0
                    look: AppButton.TextOnly
                    iconName: "swap_horiz"
                    text: ""
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.t("Richtung umkehren", "Reverse direction", "Invertir dirección")
                    onClicked: editor.reverseSelected()
                }
                AppButton {
                    objectName: "editButton"
                    visible: editor.selectedClassId.length > 0 && editor.selectedRelationId.length === 0
                    look: AppButton.Outlined
                    iconName: "edit"
                    text: Tr.t("Bearbeiten", "Edit", "Editar")
                    onClicked: classDialog.openFor(editor.selectedClassId)
                }
                AppButton {
                    objectName: "deleteButton"
                    visible: editor.selectedClassId.length > 0 || editor.selectedRelationId.length > 0
                    look: AppButton.Outlined
                    iconName: "delete"
                    text: editor.selectedRelationId.length > 0
                          ? Tr.t("Verbindung löschen", "Delete connection", "Eliminar conexión")
                          : Tr.t("Löschen", "Delete", "Eliminar")
                    onClicked: editor.deleteSelected()
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.margins: 6
                visible: !editor.viewOnly
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: page.theme.mutedText
                text: Tr.t("Über Klasse fahren → Punkte am Rand → Linie ziehen. Doppelklick auf Linie = Multiplizitäten. Klasse ziehen = verschieben, Ecken = Größe.",
                           "Hover a class → edge dots → drag a line. Double-click a line for multiplicities. Drag a class to move, corners to resize.",
                           "Pasa el ratón por una clase → puntos → arrastra. Doble toque en la línea para multiplicidades.")
            }

            DiagramPracticeSplitView {
                id: split
                Layout.fillWidth: true
                Layout.fillHeight: true
                showSolution: page.practice && editor.session.solutionRevealed
                solutionBoard: Component {
                    Item {
                        Loader {
                            id: solutionScreen
                            objectName: "solutionScreen"
                            anchors.fill: parent
                            Component.onCompleted: setSource(Qt.resolvedUrl("ClassDiagramScreen.qml"),
                                                             { fixedJson: editor.solutionJson,
                                                               highlightColor: "#B71C1C",
                                                               hostOwnsZoom: false,
                                                               modelName: "solutionDiagramModel" })
                        }
                        Binding {
                            target: solutionScreen.item
                            when: solutionScreen.item !== null
                            property: "highlightClassIds"
                            value: editor.missingClassIds
                        }
                        Binding {
                            target: solutionScreen.item
                            when: solutionScreen.item !== null
                            property: "highlightRelationIds"
                            value: editor.missingRelationIds
                        }
                    }
                }

            DiagramBoard {
                id: board
                objectName: "board"
                anchors.fill: parent
                isDark: page.isDark
                minimumWidth: editor.extent.width
                minimumHeight: editor.extent.height
                panEnabled: !page.hostOwnsZoom
                scaleEnabled: !page.hostOwnsZoom
                dropEnabled: !editor.viewOnly
                onDropped: (data, point) => { if (typeof data === "boolean") page.addClass(data, point) }

                ClassDiagramRelationLayer {
                    width: board.boardWidth
                    height: board.boardHeight
                    model: editor
                    isDark: page.isDark
                }

                Repeater {
                    model: editor.classes
                    delegate: DiagramTapEdit {
                        id: box
                        required property var modelData
                        objectName: "class_" + modelData.id
                        x: modelData.x
                        y: modelData.y
                        width: modelData.w
                        height: modelData.h
                        enabled: !editor.viewOnly
                        selected: editor.selectedClassId === modelData.id
                        draggable: editor.dragSourceId.length === 0
                        onSelect: { editor.selectClass(modelData.id); hover.enter(modelData.id) }
                        onEdit: { editor.selectClass(modelData.id); classDialog.openFor(modelData.id) }
                        onDragStarted: editor.beginDrag()
                        onDragUpdated: (delta) => editor.moveClass(modelData.id, delta)

                        HoverHandler {
                            onHoveredChanged: hovered ? hover.enter(box.modelData.id)
                                                      : (editor.dragSourceId.length === 0 ? hover.exit() : undefined)
                        }

                        ClassDiagramCard {
                            anchors.fill: parent
                            box: box.modelData
                            isDark: page.isDark
                            highlightColor: page.highlightColor
                        }
                    }
                }

                ClassDiagramRelationLayer {
                    width: board.boardWidth
                    height: board.boardHeight
                    model: editor
                    isDark: page.isDark
                    decorationsOnly: true
                }

                // Presses near a line reach the line even above a box.
                DiagramLineHitLayer {
                    objectName: "relationHits"
                    visible: !editor.viewOnly
                    width: board.boardWidth
                    height: board.boardHeight
                    hitTest: (p) => editor.hitRelation(p)
                    doubleTapOnly: false
                    onTapped: (id) => editor.selectRelation(id)
                    onDoubleTapped: (id) => { editor.selectRelation(id); relationDialog.openFor(id) }
                }

                Repeater {
                    model: editor.viewOnly || editor.selectedClassId.length === 0 || editor.dragSourceId.length > 0
                           ? [] : ["n", "e", "s", "w", "ne", "nw", "se", "sw"]
                    delegate: DiagramResizeHandle {
                        required property string modelData
                        readonly property var cls: page.classById(editor.selectedClassId)
                        objectName: "resize_" + modelData
                        edge: modelData
                        visible: cls !== null
                        readonly property point at: cls ? controls.edgePosition(modelData, Qt.rect(cls.x, cls.y, cls.w, cls.h)) : Qt.point(0, 0)
                        x: at.x - 8
                        y: at.y - 8
                        width: 16
                        height: 16
                        onDragStarted: editor.beginDrag()
                        onDragUpdated: (delta) => editor.resizeClass(editor.selectedClassId, modelData, delta)
                    }
                }

                Repeater {
                    model: editor.viewOnly ? [] : page.portsShown()
                    delegate: DiagramPortHandle {
                        required property var modelData
                        objectName: "port_" + modelData.id + "_" + modelData.side
                        x: modelData.point.x - 19
                        y: modelData.point.y - 19
                        width: 38
                        height: 38
                        active: editor.dragSourceId === modelData.id && page.dragSide === modelData.side
                        onHoverEntered: hover.enter(modelData.id)
                        onHoverExited: hover.exit()
                        onDragStarted: { page.dragSide = modelData.side; page.dragAt = modelData.point; editor.startPortDrag(modelData.id, modelData.side) }
                        onDragUpdated: (delta) => { page.dragAt = Qt.point(page.dragAt.x + delta.x, page.dragAt.y + delta.y); editor.updatePortDrag(page.dragAt) }
                        onDragEnded: { editor.endPortDrag(page.dragAt); page.dragSide = "" }
                    }
                }

                Repeater {
                    model: editor.relations
                    delegate: Item {
                        id: rel
                        required property var modelData
                        DiagramLineLabelChip {
                            visible: rel.modelData.fromMult.length > 0
                            start: rel.modelData.start
                            end: rel.modelData.end
                            t: rel.modelData.fromT
                            side: rel.modelData.fromSide
                            tMin: 0.1
                            tMax: 0.34
                            text: rel.modelData.fromMult
                            isDark: page.isDark
                            selected: rel.modelData.selected
                            draggable: !editor.viewOnly && editor.dragSourceId.length === 0
                            onTapped: if (!editor.viewOnly) editor.selectRelation(rel.modelData.id)
                            onDoubleTapped: if (!editor.viewOnly) { editor.selectRelation(rel.modelData.id); relationDialog.openFor(rel.modelData.id) }
                            onDragStarted: editor.beginDrag()
                            onMoved: (t, side) => editor.moveMultLabel(rel.modelData.id, true, t, side)
                        }
                        DiagramLineLabelChip {
                            visible: rel.modelData.toMult.length > 0
                            start: rel.modelData.start
                            end: rel.modelData.end
                            t: rel.modelData.toT
                            side: rel.modelData.toSide
                            tMin: 0.66
                            tMax: 0.9
                            text: rel.modelData.toMult
                            isDark: page.isDark
                            selected: rel.modelData.selected
                            draggable: !editor.viewOnly && editor.dragSourceId.length === 0
                            onTapped: if (!editor.viewOnly) editor.selectRelation(rel.modelData.id)
                            onDoubleTapped: if (!editor.viewOnly) { editor.selectRelation(rel.modelData.id); relationDialog.openFor(rel.modelData.id) }
                            onDragStarted: editor.beginDrag()
                            onMoved: (t, side) => editor.moveMultLabel(rel.modelData.id, false, t, side)
                        }
                    }
                }
            }
            }

            // Loaded only in practice, so a nested solution board has no bar of its own.
            Loader {
                Layout.fillWidth: true
                active: page.practice && !editor.viewOnly
                visible: active
                sourceComponent: DiagramPracticeBar {
                    session: editor.session
                    onCheckRequested: editor.practiceCheck()
                    onNextRequested: editor.nextExercise()
                }
            }
        }
    }

    DiagramControlsModel { id: controls }

    property string dragSide: ""
    property point dragAt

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
        focusTarget: keys
        onAnswered: (text) => { if (text.length > 0) editor.addNamedClass(text, page.pendingInterface, page.pendingAt) }
    }

    function classById(id) {
        for (const c of editor.classes)
            if (c.id === id)
                return c
        return null
    }
    function portsShown() {
        const ids = [hover.hoveredId, editor.selectedClassId, editor.dragSourceId]
        const out = []
        for (const c of editor.classes) {
            if (ids.indexOf(c.id) < 0)
                continue
            for (const p of editor.ports(c.id))
                out.push({ id: c.id, side: p.side, point: p.point })
        }
        return out
    }

    // The editor keys (and Escape) work again once a dialog is closed.
    ClassDiagramClassDialog { id: classDialog; editor: editor; onClosed: keys.restoreFocus() }
    ClassDiagramRelationDialog { id: relationDialog; editor: editor; onClosed: keys.restoreFocus() }

    AppDialog {
        id: codeDialog
        objectName: "codeDialog"
        property int language: 1
        parent: Overlay.overlay
        title: Tr.t("Code aus Klassendiagramm", "Code from class diagram", "Código del diagrama de clases")
        function openCode() { language = 1; open() }
        onClosed: keys.restoreFocus()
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
