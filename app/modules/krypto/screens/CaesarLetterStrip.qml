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
                width: 26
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
