import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The frame of every diagram editor: the app bar with next, save and PDF, the editor keys, the
// task text, the toolbar, the board beside the solution board, and the practice bar. An editor
// sets its model (a DiagramEditorScreenModel) and fills the toolbar, the board's layers, the
// hint line, the solution board and its own app-bar actions and dialogs.
AppPage {
    id: page

    property DiagramEditorScreenModel editorModel: null
    // The app-bar title while practising or in an exam.
    property string practiceTitle: ""
    // The line under the board.
    property string hint: ""
    // The hint shows on a read-only board too.
    property bool hintWhenViewOnly: false
    // The page around pans and zooms, so the board does not.
    property bool hostOwnsZoom: false
    // Off: the board layers hold their own drop targets.
    property bool boardDropEnabled: true
    // The board's rectangle: the model's, around the drawing.
    property rect boardExtent: page.editorModel !== null ? page.editorModel.boardExtent : Qt.rect(0, 0, 900, 700)
    // How far the board pans past its content's edges.
    property real boardBoundaryMargin: 0
    // A second editor of the same kind on the solution, shown beside the board once revealed.
    property Component solutionBoard: null
    property alias toolbarItems: toolbar.row
    property alias boardLayers: boardItem.layers
    property alias extraActions: extraRow.data
    readonly property Item board: boardItem
    // The editor keys' scope, where the focus returns after a dialog.
    readonly property Item keysItem: keys
    readonly property bool isDark: ThemeProvider.isDarkMode
    readonly property bool ready: page.editorModel !== null && page.editorModel.ready
    readonly property bool viewOnly: page.editorModel !== null && page.editorModel.viewOnly
    readonly property bool freeEditing: page.editorModel !== null && page.editorModel.freeEditing
    readonly property bool practising: page.editorModel !== null && page.editorModel.practice
    // The solution shows beside the board: the task text and the feedback give it their room.
    readonly property bool solutionShown: page.practising && page.editorModel.session.solutionRevealed

    // The task text's column beside the board (see DiagramEditorScreenModel.taskColumnWidth), as
    // the start drawing of the task needs: 0 where the text goes above the board.
    readonly property bool taskShown: page.ready && !page.viewOnly && page.editorModel.hasTask
    readonly property real taskColumnWidth: page.taskShown
        ? page.editorModel.taskColumnWidth(Qt.size(page.width, page.height), page._taskDrawingWidth, page.solutionShown) : 0
    readonly property bool taskBeside: page.taskColumnWidth > 0
    property real _taskDrawingWidth: 0

    component TaskCard: DiagramExercisePromptCard {
        objectName: "exercisePrompt"
        Layout.fillWidth: true
        visible: page.taskShown
        text: page.editorModel ? page.editorModel.prompt : ""
        compact: page.editorModel !== null && page.editorModel.exam
    }
    // Loaded only in practice, so a nested solution board has no bar of its own.
    component PracticeBar: Loader {
        id: barLoader
        property real feedbackShare: 0.16
        Layout.fillWidth: true
        visible: active
        sourceComponent: DiagramPracticeBar {
            session: page.editorModel.session
            feedbackShare: barLoader.feedbackShare
            onCheckRequested: page.editorModel.practiceCheck()
            onNextRequested: page.editorModel.nextExercise()
        }
    }

    // A palette button's data dropped on the board.
    signal dropped(var data, point point)

    // The editor keys work again once a dialog is closed.
    function restoreFocus() { boardFocus.restore() }

    // The pointer of a drag on the board (a new link from a port, or a link end moved), and the
    // side of the port a link is drawn from.
    property point dragAt
    property string dragSide: ""
    // A link dropped that the editor finishes in a dialog: `link` holds what the dialog needs.
    signal portDropped(var link)

    // The port drag every editor shares; DiagramLinkPort drives it.
    function startPortDrag(elementId, side, along, at) {
        page.dragAt = at
        page.dragSide = side
        page.editorModel.startPortDrag(elementId, side, along)
    }
    // The pointer moved by `delta`: the rubber line (or the moved link end) follows.
    function dragBy(delta) {
        page.dragAt = Qt.point(page.dragAt.x + delta.x, page.dragAt.y + delta.y)
        page.editorModel.updateDrag(page.dragAt)
    }
    // Runs in the page's scope: the drop may destroy the port it started from.
    function endPortDrag() {
        page.dragSide = ""
        const link = page.editorModel.endPortDrag(page.dragAt)
        if (link.fromId !== undefined)
            page.portDropped(link)
    }

    // Back and Escape ask before unsaved changes go.
    leaveGuard: () => page.editorModel !== null && page.editorModel.hasUnsavedChanges()
    leaveCanSave: page.freeEditing
    onSaveAndLeaveRequested: page.editorModel.saveAndClose()

    // Toasts stand over the boards, clear of the task column, the toolbar and the practice bar.
    toastArea: boards

    // The drawing alone, whatever the editor's read-only pages show (a revealed solution).
    property bool boardOnly: false
    // Read-only pages keep their frame only when the editor says so.
    readonly property bool framed: page.editorModel !== null && !page.boardOnly
                                   && (!page.viewOnly || page.editorModel.viewOnlyFrame)
    readonly property bool examining: page.editorModel !== null && page.editorModel.exam && !page.viewOnly

    title: !page.ready || !page.framed ? ""
           : page.practising || page.examining ? page.practiceTitle : page.editorModel.title
    showAppBar: page.framed && (!page.examining || page.editorModel.examAppBar)

    // A read-only diagram (a revealed solution) shows its drawing at first, as whole as names
    // stay readable, not the whole board nor a corner of it, with its marks in view, and again
    // when its board changes size: the page around it may settle after the first fit.
    function fitViewOnly() {
        if (page.ready && page.editorModel.viewOnly)
            boardItem.fitDrawing(page.editorModel.drawingBounds(), page.editorModel.markedBounds())
    }
    onReadyChanged: if (page.ready) Qt.callLater(() => { if (page) page.fitViewOnly() })

    // Once a document was opened or laid out anew (and the board took its new size): a task's
    // start board shows all of it where that still reads; another drawing as
    // DiagramEditorScreenModel.viewToShow says.
    function showDrawing(opened) {
        if (!page || !page.ready || page.editorModel.viewOnly)
            return
        const shown = page.editorModel.viewToShow(boardItem.viewArea, opened,
                                                  boardItem.transformation ? boardItem.transformation.scale : 1)
        page._startView = null
        if (shown.fit !== undefined) {
            boardItem.fitDrawing(shown.fit)
            if (opened && boardItem.transformation)
                page._startView = page._viewNow()
        } else if (shown.from !== undefined) {
            boardItem.showFrom(shown.from, shown.scale)
        }
        page._shownView = boardItem.transformation ? page._viewNow() : null
    }
    // A task's start view, while no one moved it: the board may take another height after it
    // (the task's text takes more or fewer lines than the one before), and it is fitted again.
    property var _startView: null
    // The view the page set last (a start view, or after "Anordnen"), while no one moved it.
    property var _shownView: null
    function _viewNow() {
        const t = boardItem.transformation
        return t.scale + "," + t.translation.x + "," + t.translation.y
    }
    function _viewKept(view) {
        return view !== null && boardItem.transformation !== null && page._viewNow() === view
    }
    function boardResized() {
        page.fitViewOnly()
        if (page._viewKept(page._startView))
            page.showDrawing(true)
    }
    // The solution pane takes half the board's width, or gives it back: the learner's drawing,
    // as it stands now, is fitted again as a start view is, unless the learner moved the view.
    onSolutionShownChanged: {
        if (page._viewKept(page._shownView))
            page._startView = page._shownView
        Qt.callLater(() => { if (page && page._viewKept(page._startView)) page.showDrawing(true) })
    }

    // A page destroyed before the next turn (a pane rebuilt at once) boots nothing.
    Component.onCompleted: Qt.callLater(() => { if (page && page.editorModel) page.editorModel.boot() })
    Component.onDestruction: if (page.editorModel) page.editorModel.closeDialogs()
    StackView.onDeactivating: if (page.editorModel) page.editorModel.closeDialogs()
    StackView.onRemoved: if (page.editorModel) page.editorModel.closeDialogs()

    actions: [
        AppButton {
            objectName: "nextExerciseButton"
            visible: page.practising && !page.viewOnly
            look: AppButton.TextOnly
            iconName: "refresh"
            text: ""
            Accessible.name: ToolTip.text
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Nächste Aufgabe", "Next exercise", "Siguiente ejercicio")
            onClicked: page.editorModel.nextExercise()
        },
        AppButton {
            objectName: "saveButton"
            // Not while the open dialog is up: there is no document yet.
            visible: page.ready && page.editorModel.fileActions
            look: AppButton.TextOnly
            iconName: "save"
            text: ""
            Accessible.name: ToolTip.text
            ToolTip.visible: hovered
            ToolTip.text: "Speichern"
            onClicked: page.editorModel.save()
        },
        AppButton {
            objectName: "pdfButton"
            // Not while the open dialog is up: there is no document yet.
            visible: page.ready && page.editorModel.fileActions
            enabled: page.editorModel !== null && page.editorModel.canExportPdf
            look: AppButton.TextOnly
            iconName: "picture_as_pdf"
            text: ""
            Accessible.name: ToolTip.text
            ToolTip.visible: hovered
            ToolTip.text: "Als PDF exportieren"
            onClicked: page.editorModel.exportPdf()
        },
        Row {
            id: extraRow
            visible: children.length > 0
        }
    ]

    // The editor learns the part of the board on screen: elements far from it leave the scene.
    Binding {
        target: page.editorModel
        property: "view"
        value: boardItem.viewArea
        when: page.editorModel !== null
    }

    // A layout can move the whole drawing away from the part of a large board on screen.
    Connections {
        target: page.editorModel
        function onDocumentOpened() {
            if (page.editorModel.hasTask)
                page._taskDrawingWidth = page.editorModel.drawingBounds().width
            Qt.callLater(() => { if (page) page.showDrawing(true) })
        }
        function onArranged() { Qt.callLater(() => { if (page) page.showDrawing(false) }) }
        // Once the board took the new element in.
        function onAddedOutOfView(topLeft) { Qt.callLater(() => { if (page) boardItem.showFrom(topLeft) }) }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !page.ready
        running: visible
    }

    // The board holds the keys whenever no dialog is open.
    DiagramBoardFocus {
        id: boardFocus
        page: page
        keys: keys
        active: page.ready && page.framed && page.visible
                && (page.StackView.view === null || page.StackView.status === StackView.Active)
    }

    DiagramDeleteShortcut {
        id: keys
        objectName: "diagramEditorKeys"
        anchors.fill: parent
        visible: page.ready
        // A read-only board inside another page leaves the keys to that page.
        takesFocus: page.framed
        deleteEnabled: page.ready && !page.viewOnly && page.editorModel.hasSelection
        onDeleteRequested: page.editorModel.deleteSelected()
        onUndoRequested: page.editorModel.undo()
        onRedoRequested: page.editorModel.redo()

        RowLayout {
            anchors.fill: parent
            spacing: 0

            // In a page wide but low, the task and the practice bar stand left of the board, which
            // then keeps the page's height.
            ColumnLayout {
                id: taskColumn
                objectName: "diagramTaskColumn"
                visible: page.taskBeside
                Layout.fillHeight: true
                // Fixed: a board side that would like more room (a wide toolbar) narrows the board,
                // not the text laid out for this width.
                Layout.minimumWidth: page.taskColumnWidth
                Layout.preferredWidth: page.taskColumnWidth
                Layout.maximumWidth: page.taskColumnWidth
                spacing: 0

                TaskCard {
                    id: sideCard
                    room: page.taskColumnWidth
                    // The text takes what the bar leaves of the column (it scrolls beyond): the bar's
                    // implicit height, as the layout sizes the bar only after the card.
                    bodyHeight: Math.max(3 * 18, taskColumn.height - sideBar.implicitHeight - chrome)
                }
                Item { Layout.fillHeight: true }
                PracticeBar {
                    id: sideBar
                    active: page.practising && !page.viewOnly && page.taskBeside
                    // Beside the solution the column is narrow, and the verdict takes the room
                    // the task's text, read already, leaves.
                    feedbackShare: page.solutionShown ? 0.5 : 0.3
                }
            }
            Rectangle {
                visible: page.taskBeside
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: page.theme.divider
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                TaskCard {
                    visible: page.taskShown && !page.taskBeside
                    room: page.width
                    // With a verdict shown the board keeps most of the page; with the solution
                    // beside it, two lines of the task stay (the rest scrolls).
                    bodyShare: page.solutionShown ? 0.06
                             : compact || (page.practising && page.editorModel.session.hasResult) ? 0.14 : 0.26
                }

                DiagramEditorToolbar {
                    id: toolbar
                    objectName: "diagramEditorToolbar"
                    Layout.fillWidth: true
                    visible: page.framed
                }

                DiagramPracticeSplitView {
                    id: boards
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    showSolution: page.solutionShown
                    solutionBoard: page.solutionBoard

                    DiagramBoard {
                        id: boardItem
                        objectName: "board"
                        anchors.fill: parent
                        isDark: page.isDark
                        extent: page.boardExtent
                        boundaryMargin: page.boardBoundaryMargin
                        panEnabled: !page.hostOwnsZoom
                        scaleEnabled: !page.hostOwnsZoom
                        dropEnabled: !page.viewOnly && page.boardDropEnabled
                        onDropped: (data, point) => page.dropped(data, point)
                        onWidthChanged: page.boardResized()
                        onHeightChanged: page.boardResized()
                    }
                }

                Label {
                    objectName: "diagramHint"
                    Layout.fillWidth: true
                    Layout.margins: 6
                    // How to draw is no help while reading the correction, nor on the solution itself.
                    visible: (page.framed || page.hintWhenViewOnly) && page.hint.length > 0 && !page.solutionShown
                             && !page.boardOnly
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: page.theme.mutedText
                    text: page.hint
                }

                PracticeBar {
                    active: page.practising && !page.viewOnly && !page.taskBeside
                    feedbackShare: page.solutionShown ? 0.1 : 0.16
                }
            }
        }

        // While "Anordnen" works on a large board, the board and its tools take no input; after
        // a moment a sign says so. The window keeps drawing meanwhile.
        MouseArea {
            id: arrangingShield
            objectName: "arrangingShield"
            anchors.fill: parent
            visible: page.editorModel !== null && page.editorModel.arranging
            hoverEnabled: true
            preventStealing: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => { wheel.accepted = true }

            Timer {
                id: arrangingDelay
                interval: 150
                running: arrangingShield.visible
            }
            Pane {
                objectName: "arrangingSign"
                anchors.centerIn: parent
                visible: arrangingShield.visible && !arrangingDelay.running
                Material.elevation: 4
                padding: 14
                Row {
                    spacing: 12
                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        running: parent.visible
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.t("Wird angeordnet …", "Arranging …", "Organizando …")
                    }
                }
            }
        }
    }
}
