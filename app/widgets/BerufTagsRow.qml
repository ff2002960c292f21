import QtQuick
import Veltaro

// The profession chips of a tile in the fixed tag order, wrapping into lines that are aligned
// to the end; an untagged tile shows nothing and takes no room.
Item {
    id: row

    // Tag names: "alle", "teil1", "fisi", "ae", "fidp".
    property var tags: []
    readonly property int gap: 4

    BerufTagsRowModel {
        id: model
        tags: row.tags
    }

    readonly property int chipCount: model.chips.length
    implicitWidth: chipCount === 0 ? 0 : _lineWidth(0, chipCount)
    implicitHeight: _layout().height

    function _lineWidth(from, to) {
        if (chipRepeater.count !== chipCount)
            return 0
        let w = 0
        for (let i = from; i < to; ++i) {
            const chip = chipRepeater.itemAt(i)
            w += (chip ? chip.implicitWidth : 0) + (i > from ? gap : 0)
        }
        return w
    }

    // Places the chips line by line, each line flush with the end, and gives the total height.
    function _layout() {
        if (chipRepeater.count !== chipCount)
            return { height: 0 }
        const avail = width > 0 ? width : implicitWidth
        let y = 0
        let start = 0
        let lineWidth = 0
        let lineHeight = 0
        const place = function (from, to, used, lineY) {
            let x = avail - used
            for (let i = from; i < to; ++i) {
                const chip = chipRepeater.itemAt(i)
                if (!chip)
                    continue
                chip.x = x
                chip.y = lineY
                x += chip.implicitWidth + gap
            }
        }
        for (let i = 0; i < chipCount; ++i) {
            const chip = chipRepeater.itemAt(i)
            if (!chip)
                return { height: 0 }
            const add = chip.implicitWidth + (i > start ? gap : 0)
            if (i > start && lineWidth + add > avail) {
                place(start, i, lineWidth, y)
                y += lineHeight + gap
                start = i
                lineWidth = chip.implicitWidth
                lineHeight = chip.implicitHeight
            } else {
                lineWidth += add
                lineHeight = Math.max(lineHeight, chip.implicitHeight)
            }
        }
        if (chipCount > 0)
            place(start, chipCount, lineWidth, y)
        return { height: chipCount > 0 ? y + lineHeight : 0 }
    }

    Repeater {
        id: chipRepeater
        model: model.chips

        delegate: Rectangle {
            required property var modelData
            objectName: "berufChip_" + modelData.label
            implicitWidth: label.implicitWidth + 12
            implicitHeight: label.implicitHeight + 4
            width: implicitWidth
            height: implicitHeight
            radius: 6
            color: Qt.tint(ThemeProvider.theme.surfaceVariant, Qt.alpha(modelData.color, 0.14))
            border.width: 1
            border.color: Qt.alpha(modelData.color, 0.45)

            Text {
                id: label
                anchors.centerIn: parent
                text: modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.bold: true
                // The tag's colour, darkened or lightened until it reads on the chip.
                color: ContrastColors.readableOn(modelData.color, parent.color)
            }
        }
    }
}
