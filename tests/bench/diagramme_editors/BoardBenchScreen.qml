import QtQuick
import Veltaro
import Veltaro.Diagramme
import Veltaro.BoardBench

AppPage {
    id: page
    objectName: "BoardBenchScreen"
    title: "Board"
    // The board's size (see BoardBenchModel).
    property int boxCount: 500
    property int linkCount: 500
    property int columns: 25
    property size boxSpacing: Qt.size(192, 144)
    property int linkSeed: 503
    property int straightBox: -1

    BoardBenchModel {
        id: bench
        boxCount: page.boxCount
        linkCount: page.linkCount
        columns: page.columns
        spacing: page.boxSpacing
        linkSeed: page.linkSeed
        straightBox: page.straightBox
        onBoxMoved: (index, x, y) => {
            const box = boxes.itemAt(index)
            box.x = x
            box.y = y
        }
    }

    DiagramBoard {
        id: board
        objectName: "benchBoard"
        anchors.fill: parent
        extent: bench.extent

        BoardBenchLinks {
            width: board.boardWidth
            height: board.boardHeight
            model: bench
        }

        Repeater {
            id: boxes
            model: bench.boxes
            delegate: DiagramTapEdit {
                required property rect modelData
                required property int index
                objectName: "benchBox_" + index
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                draggable: true
                onDragUpdated: (delta) => bench.moveBox(index, delta)
                Rectangle {
                    anchors.fill: parent
                    color: "white"
                    border.color: "#424242"
                    radius: 4
                    Text {
                        anchors.centerIn: parent
                        text: "Klasse " + index
                        font.pixelSize: 13
                    }
                }
            }
        }

        DiagramLineHitLayer {
            width: board.boardWidth
            height: board.boardHeight
            hitTest: (p) => bench.lineAt(p)
        }
    }
}
