import QtQuick
import Veltaro.Diagramme

// The frame of an editor that also practises, sets an exam task or shows a fixed diagram
// read-only: what the page is opened with goes on to its model. What a page marks on a fixed
// diagram (its nodes and links by the editor's own names) it declares itself.
DiagramEditorPage {
    id: page

    property var fixedJson: null
    property bool exam: false
    property bool practice: false
    property var seed: undefined
    property string difficulty: ""
    property string scenarioTitle: ""
    property color highlightColor: "#C62828"
    // The model's object name; a solution board gives its own.
    property string modelName: ""

    Binding { target: page.editorModel; property: "fixedJson"; value: page.fixedJson }
    Binding { target: page.editorModel; property: "exam"; value: page.exam }
    Binding { target: page.editorModel; property: "practice"; value: page.practice }
    // Without a seed the model keeps none.
    Binding { target: page.editorModel; property: "seed"; value: page.seed; when: page.seed !== undefined }
    Binding { target: page.editorModel; property: "difficulty"; value: page.difficulty }
    Binding { target: page.editorModel; property: "scenarioTitle"; value: page.scenarioTitle }
    Binding { target: page.editorModel; property: "highlightColor"; value: page.highlightColor }
}
