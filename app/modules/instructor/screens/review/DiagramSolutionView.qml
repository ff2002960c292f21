import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Instructor

// A diagram document in the read-only editor of its kind, optionally with the differences to
// another diagram highlighted; a kind without an editor says that it cannot be shown.
Item {
    id: root

    // The document as JSON text or map, and its kind key ("umlClass", "class", "er", ...).
    property var document: null
    property string kindKey: ""
    // {missingNodeIds, missingLinkIds, extraNodeIds, extraLinkIds}, or null for none.
    property var diff: null
    property bool forSolution: true
    // The surrounding pane pans and zooms, so the editor's board does not.
    property bool hostOwnsZoom: false
    // {url, properties}; set directly where the caller already has it.
    property var view: DiagramSolutionViewer.viewFor(root.document, root.kindKey, root.diff, root.forSolution, root.hostOwnsZoom)

    // Set when the view is about to go: a build under way then finishes at once, since a
    // creation dropped half-way stays counted by the engine for good.
    property bool leaving: false

    readonly property bool available: root._shows(root.view)
    readonly property Item editor: loader.item

    function _shows(view) { return view !== null && view !== undefined && view.url !== undefined }
    // The editor is built again only when what it shows changes, not on every new map.
    // Reads the view itself: in onViewChanged the binding of `available` may not have caught up yet.
    property string _loaded: ""
    function _load() {
        const shows = root._shows(root.view)
        const key = shows ? JSON.stringify(root.view) : ""
        if (key === root._loaded)
            return
        root._loaded = key
        if (shows)
            loader.setSource(root.view.url, root.view.properties)
        else
            loader.source = ""
    }
    onViewChanged: if (root._complete) root._load()
    property bool _complete: false
    Component.onCompleted: { root._complete = true; root._load() }

    // A whole editor: built between frames, so that opening a comparison never holds the window.
    Loader {
        id: loader
        objectName: "diagramSolutionEditor"
        anchors.fill: parent
        asynchronous: !root.leaving
    }
    CreationSpread {
        active: root.available && loader.status !== Loader.Ready && loader.status !== Loader.Error
    }

    Text {
        objectName: "diagramSolutionUnavailable"
        visible: !root.available
        anchors.fill: parent
        anchors.margins: 24
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        color: ThemeProvider.theme.onSurface
        text: Tr.t("Diagramm konnte nicht angezeigt werden.", "Could not display the diagram.", "Could not display the diagram.")
    }
}
