import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A bordered table of records in monospace that scrolls sideways when it is too wide.
Rectangle {
    id: table
    // Header texts and, per row, the values in the same order.
    property var headers: []
    property var rows: []
    // The column drawn extra bold (the device name, the record type).
    property int strongColumn: 0

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    // Room under the last row for the scroll bar, shown only when the table is too wide.
    readonly property bool scrolls: flick.contentWidth > flick.width
    implicitHeight: flick.contentHeight + 16 + (scrolls ? 12 : 0)
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: theme.outline

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        contentWidth: grid.implicitWidth
        contentHeight: grid.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: AppScrollBar { visible: table.scrolls }

        GridLayout {
            id: grid
            columns: table.headers.length
            columnSpacing: 16
            rowSpacing: 6
            Repeater {
                model: table.headers
                delegate: Text {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 12
                    font.bold: true
                    color: table.theme.mutedText
                }
            }
            Repeater {
                model: table.rows.length * table.headers.length
                delegate: Text {
                    required property int index
                    readonly property int column: index % table.headers.length
                    readonly property var record: table.rows[Math.floor(index / table.headers.length)]
                    text: record ? record[column] : ""
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: 13
                    font.weight: column === table.strongColumn ? Font.ExtraBold : Font.DemiBold
                    color: table.theme.onSurface
                }
            }
        }
    }
}
