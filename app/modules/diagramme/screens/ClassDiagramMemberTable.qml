import QtQuick
import QtQuick.Controls

// The members of one kind in a class box: a row each with the visibility symbol (14 wide), the
// signature and the type (2.2 to 1.5 of the rest), one line of monospace text per cell.
Column {
    id: table

    // [{symbol, signature, type, italic}]
    property var rows: []
    property color textColor

    readonly property real restWidth: Math.max(0, width - 14)

    Repeater {
        model: table.rows
        delegate: Row {
            id: row
            required property var modelData
            required property int index
            objectName: "memberRow_" + index
            height: 18
            Repeater {
                model: [{ w: 14, text: row.modelData.symbol },
                        { w: table.restWidth * 2.2 / 3.7, text: row.modelData.signature },
                        { w: table.restWidth * 1.5 / 3.7, text: row.modelData.type }]
                delegate: Label {
                    required property var modelData
                    width: modelData.w
                    height: row.height
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "monospace"
                    font.pixelSize: 11
                    font.italic: row.modelData.italic
                    color: table.textColor
                    text: modelData.text
                }
            }
        }
    }
}
