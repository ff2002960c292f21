import QtQuick

// The members of one kind in a class box: a row each with the visibility symbol (14 wide), the
// signature and the type (2.2 to 1.5 of the rest), one line of monospace text per cell.
// While every cell fits its column and the rows share one font, each column is one text of
// all its rows, 18 apart: a board then carries three text nodes per table instead of three per
// row through every frame. Otherwise each row is three plain texts placed by hand, each cell
// eliding on its own. A cell is only as wide as its text while that fits: resizing the box then
// moves cells but lays out no text again.
Item {
    id: table

    // [{symbol, signature, type, italic}]
    property var rows: []
    property color textColor
    // Whether the box's face paints the joined columns (they are then not shown here).
    property bool painted: false

    readonly property real rowHeight: 18
    readonly property real restWidth: Math.max(0, width - 14)
    readonly property real signatureWidth: restWidth * 2.2 / 3.7
    // The box's face paints the joined columns in the same font (ClassCardFace.memberFont).
    readonly property font cellFont: Qt.font({ family: "monospace", pixelSize: 11 })
    readonly property font italicFont: Qt.font({ family: cellFont.family, pixelSize: cellFont.pixelSize, italic: true })

    readonly property bool sameFont: rows.every(r => r.italic === rows[0].italic)
    readonly property font joinedFont: rows.length > 0 && rows[0].italic ? italicFont : cellFont
    // Whether the columns are joined texts; the board's test turns it off to compare the two
    // paintings.
    property bool joined: rows.length > 0 && sameFont
                                   && symbols.implicitWidth <= 14
                                   && signatures.implicitWidth <= signatureWidth
                                   && types.implicitWidth <= restWidth - signatureWidth

    implicitHeight: rows.length * rowHeight

    // One line of the joined font: a joined line sits where a row's text centred in its 18
    // units would.
    Text {
        id: lineProbe
        visible: false
        textFormat: Text.PlainText
        font: table.joinedFont
        text: "x"
    }
    component JoinedColumn: Text {
        y: (table.rowHeight - lineProbe.implicitHeight) / 2
        visible: table.joined && !table.painted
        lineHeight: table.rowHeight
        lineHeightMode: Text.FixedHeight
        textFormat: Text.PlainText
        font: table.joinedFont
        color: table.textColor
    }
    JoinedColumn {
        id: symbols
        text: table.rows.map(r => r.symbol).join("\n")
    }
    JoinedColumn {
        id: signatures
        x: 14
        text: table.rows.map(r => r.signature).join("\n")
    }
    JoinedColumn {
        id: types
        x: 14 + table.signatureWidth
        text: table.rows.map(r => r.type).join("\n")
    }

    // The rows wait for the box to be complete: until then `joined` may still be false on the
    // way to true, and they would come only to go again.
    property bool complete: false
    Component.onCompleted: complete = true

    Repeater {
        model: table.complete && !table.joined ? table.rows : []
        // The signature cell carries the symbol and type cells: one item fewer per row.
        delegate: Text {
            id: row
            required property var modelData
            required property int index
            objectName: "memberRow_" + index
            x: 14
            y: index * table.rowHeight
            width: Math.min(implicitWidth, table.signatureWidth)
            height: table.rowHeight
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
