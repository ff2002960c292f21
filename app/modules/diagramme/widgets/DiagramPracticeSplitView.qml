import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The working board alone, or, once the solution is shown, the working board and the solution
// board side by side. The working board is the content; the solution board is loaded only
// while it is shown.
Item {
    id: split
    objectName: "diagramPracticeSplitView"

    property bool showSolution: false
    property Component solutionBoard: null
    default property alias board: left.data
    readonly property var theme: ThemeProvider.theme
    readonly property Item solutionItem: solutionLoader.item

    Item {
        id: left
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: split.showSolution ? Math.floor((split.width - 1) / 2) : split.width
        clip: true
    }
    Rectangle {
        visible: split.showSolution
        x: left.width
        width: 1
        height: split.height
        color: split.theme.divider
    }
    ColumnLayout {
        visible: split.showSolution
        x: left.width + 1
        width: split.width - x
        height: split.height
        spacing: 0

        // One line over the pane, so the drawing keeps its height.
        Row {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 10
            clip: true
            Text {
                anchors.baseline: key.baseline
                text: Tr.t("Komplettes Lösungsdiagramm", "Full solution diagram", "Full solution diagram")
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: 14
                color: split.theme.onSurface
            }
            Text {
                id: key
                text: "Rot: fehlt oder weicht ab"
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: split.theme.mutedText
            }
        }
        Loader {
            id: solutionLoader
            objectName: "solutionBoardLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            active: split.showSolution && split.solutionBoard !== null
            sourceComponent: split.solutionBoard
        }
    }
}
