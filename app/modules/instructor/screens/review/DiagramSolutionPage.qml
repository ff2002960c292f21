import QtQuick
import Veltaro
import Veltaro.Instructor

// A diagram document as a page of its own, read-only, titled by the caller.
AppPage {
    id: page
    objectName: "DiagramSolutionPage"

    property var document: null
    property string kindKey: ""
    // The app bar shows the page's title, which the caller sets.

    DiagramSolutionView {
        objectName: "diagramSolutionView"
        anchors.fill: parent
        document: page.document
        kindKey: page.kindKey
    }
}
