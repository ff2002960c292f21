import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A horizontally scrolling row of letter cells, each the letter and its place in the
// alphabet: the position above the letter, or below it with `lettersFirst`.
Flickable {
    id: strip
    // [{position, letter, blank}]
    property var cells: []
    property bool lettersFirst: false
    readonly property var theme: ThemeProvider.theme
    // The cells narrow down to fit the whole alphabet into the strip's width; only below
    // 20 px a cell the row scrolls.
    readonly property int cellWidth: cells.length > 0
                                     ? Math.max(20, Math.min(26, Math.floor((width - row.spacing * (cells.length - 1)) / cells.length)))
                                     : 26

    // Room under the cells for the scroll bar.
    implicitHeight: row.implicitHeight + 10
    contentWidth: row.implicitWidth
    contentHeight: implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: AppScrollBar {}

    Row {
        id: row
        spacing: 4
        Repeater {
            model: strip.cells
            delegate: Column {
                id: cell
                required property var modelData
                readonly property bool blank: modelData.blank === true
                width: strip.cellWidth
                spacing: 2
                // The position line, then the letter line; swapped with `lettersFirst`.
                Repeater {
                    model: strip.lettersFirst ? ["letter", "position"] : ["position", "letter"]
                    delegate: Text {
                        required property string modelData
                        readonly property bool isLetter: modelData === "letter"
                        width: cell.width
                        horizontalAlignment: Text.AlignHCenter
                        text: isLetter ? cell.modelData.letter : cell.modelData.position
                        font.family: isLetter ? "monospace" : ""
                        font.pixelSize: isLetter ? (cell.blank ? 14 : 20) : 11
                        font.bold: !isLetter
                        color: !isLetter ? strip.theme.primary : cell.blank ? strip.theme.mutedText : strip.theme.onSurface
                    }
                }
            }
        }
    }
}
