import QtQuick

// A revealed solution: the editor's own page (`source`) read-only on the solution's document,
// with what the answer misses marked. `properties` holds what that page takes besides.
Item {
    id: root

    property url source
    property var json
    property string modelName: "solutionDiagramModel"
    property var properties: ({})
    property string nodeProperty: "highlightNodeIds"
    property string linkProperty: "highlightLinkIds"
    property var nodeIds: []
    property var linkIds: []
    // The loaded page, for a page that marks more than nodes and links.
    readonly property alias screen: solutionScreen.item

    Loader {
        id: solutionScreen
        objectName: "solutionScreen"
        anchors.fill: parent
        Component.onCompleted: setSource(root.source,
                                         Object.assign({ fixedJson: root.json,
                                                         boardOnly: true,
                                                         highlightColor: "#B71C1C",
                                                         hostOwnsZoom: false,
                                                         modelName: root.modelName },
                                                       root.properties))
    }
    Binding {
        target: solutionScreen.item
        when: solutionScreen.item !== null
        property: root.nodeProperty
        value: root.nodeIds
    }
    Binding {
        target: solutionScreen.item
        when: solutionScreen.item !== null
        property: root.linkProperty
        value: root.linkIds
    }
}
