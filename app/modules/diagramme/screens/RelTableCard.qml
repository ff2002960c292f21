import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The card of one table on the board: a 40-high header with the name, then one 22-high row per
// column with its key mark, name and type. Rows past the card's 420 height reach below it.
Item {
    id: card

    // One entry of RelModelScreenModel.tables.
    property var table: ({})
    property bool isDark: false
    property color highlightColor: "#C62828"

    readonly property bool highlighted: table.highlighted === true
    readonly property bool selected: table.selected === true
    readonly property color textColor: isDark ? "#E0E0E0" : Qt.rgba(0, 0, 0, 0.87)

    Rectangle {
        id: frame
        objectName: "tableFrame"
        anchors.fill: parent
        radius: 6
        color: card.isDark ? "#1E1E1E" : "white"
        border.width: Math.max(card.highlighted || card.selected ? 2.5 : 1.2, DiagramPixel.size)
        border.color: card.highlighted ? card.highlightColor
                    : card.selected ? DiagramStyle.accent : (card.isDark ? "#757575" : "#BDBDBD")
    }
    // The shadow below the frame.
    Rectangle {
        z: -1
        x: 0
        y: 2
        width: parent.width
        height: parent.height
        radius: 6
        color: Qt.rgba(0, 0, 0, card.isDark ? 0.35 : 0.08)
    }

    // The band keeps the frame's rounded top corners: its own rounded bottom is clipped off.
    Item {
        width: parent.width
        height: 40
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: 5
            color: DiagramStyle.accentAlpha(card.selected ? 0.22 : 0.12)
        }
        Label {
            objectName: "tableName"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.bold: true
            color: card.textColor
            text: card.table.name || ""
        }
    }

    Column {
        y: 40
        x: 8
        width: parent.width - 16
        Repeater {
            model: card.table.rows || []
            delegate: Row {
                id: row
                required property var modelData
                required property int index
                readonly property real rest: width - 40
                objectName: "tableRow_" + index
                readonly property bool highlighted: modelData.highlighted === true
                width: parent.width
                height: 22
                Label {
                    objectName: "columnKey"
                    width: 40
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.bold: true
                    color: row.modelData.key.length > 0 ? DiagramStyle.accent : "transparent"
                    text: row.modelData.key
                }
                Label {
                    width: row.rest * 22 / 38
                    height: parent.height
                    // A name that fills its width would run into the type.
                    rightPadding: 6
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.bold: row.modelData.highlighted === true
                    color: row.modelData.highlighted === true ? card.highlightColor : card.textColor
                    text: row.modelData.name
                }
                Label {
                    width: row.rest * 16 / 38
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    color: card.textColor
                    text: row.modelData.type
                }
            }
        }
    }
}
