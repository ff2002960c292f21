import QtQuick

// The members of one kind in a class box: a row each with the visibility symbol (14 wide), the
// signature and the type (2.2 to 1.5 of the rest), one line of monospace text per cell. A
// board holds hundreds of these rows, so each is three plain texts placed by hand: no nested
// repeater whose cells come again when the width changes, and no control styling per cell. A
// cell is only as wide as its text while that fits: resizing the box then moves cells but
// lays out no text again.
Column {
    id: table

    // [{symbol, signature, type, italic}]
    property var rows: []
    property color textColor

    readonly property real restWidth: Math.max(0, width - 14)
    readonly property real signatureWidth: restWidth * 2.2 / 3.7
    readonly property font cellFont: Qt.font({ family: "monospace", pixelSize: 11 })
    readonly property font italicFont: Qt.font({ family: "monospace", pixelSize: 11, italic: true })

    Repeater {
        model: table.rows
        // The signature cell carries the symbol and type cells: one item fewer per row.
        delegate: Text {
            id: row
            required property var modelData
            required property int index
            objectName: "memberRow_" + index
            x: 14
            width: Math.min(implicitWidth, table.signatureWidth)
            height: 18
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: row.modelData.italic ? table.italicFont : table.cellFont
            color: table.textColor
            text: row.modelData.signature

            Text {
                x: -14
                width: 14
                height: row.height
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: row.font
                color: table.textColor
                text: row.modelData.symbol
            }
            Text {
                x: table.signatureWidth
                width: Math.min(implicitWidth, table.restWidth - table.signatureWidth)
                height: row.height
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: row.font
                color: table.textColor
                text: row.modelData.type
            }
        }
    }
}
