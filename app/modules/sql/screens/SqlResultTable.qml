import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A result table: a ruled grid with a shaded header row, as wide as its content (at least
// 280) and scrolling sideways when wider than the page. `table` is a tableView() map.
Item {
    id: grid

    property var table: ({})
    property string noColumnsText: Tr.t("(keine Spalten)", "(no columns)", "(sin columnas)")
    readonly property var theme: ThemeProvider.theme
    readonly property var columns: table.columns || []
    readonly property var rows: table.rows || []
    readonly property var widths: table.widths || []
    readonly property int more: table.more || 0
    readonly property real charWidth: metrics.averageCharacterWidth

    implicitHeight: table.hasColumns ? flick.height + (moreText.visible ? moreText.implicitHeight + 4 : 0)
                                     : emptyText.implicitHeight

    FontMetrics { id: metrics; font.family: "monospace"; font.pixelSize: 13 }

    Text {
        id: emptyText
        objectName: "sqlTableNoColumns"
        visible: !grid.table.hasColumns
        text: grid.noColumnsText
        textFormat: Text.PlainText
        color: grid.theme.mutedText
    }

    Flickable {
        id: flick
        visible: !!grid.table.hasColumns
        width: parent.width
        height: tableColumn.implicitHeight + (contentWidth > width ? 12 : 0)
        contentWidth: Math.max(tableColumn.implicitWidth, 280)
        contentHeight: tableColumn.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: flick.contentWidth > flick.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        Column {
            id: tableColumn
            Row {
                Repeater {
                    model: grid.columns
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        width: Math.max(grid.widths[index] || 1, 2) * grid.charWidth + 20
                        height: 30
                        color: grid.theme.surfaceVariant
                        border.color: grid.theme.outline
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font.family: "monospace"
                            font.pixelSize: 13
                            font.bold: true
                            color: grid.theme.onSurface
                        }
                    }
                }
            }
            Repeater {
                model: grid.rows
                delegate: Row {
                    id: rowItem
                    required property var modelData
                    Repeater {
                        model: rowItem.modelData
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            width: Math.max(grid.widths[index] || 1, 2) * grid.charWidth + 20
                            height: 28
                            color: "transparent"
                            border.color: grid.theme.outline
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 10
                                width: parent.width - 20
                                elide: Text.ElideRight
                                text: parent.modelData
                                textFormat: Text.PlainText
                                font.family: "monospace"
                                font.pixelSize: 13
                                color: grid.theme.onSurface
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        id: moreText
        anchors.top: flick.bottom
        anchors.topMargin: 4
        visible: grid.more > 0
        text: Tr.t("… und %1 weitere Zeilen", "… and %1 more rows", "… y %1 filas más").arg(grid.more)
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: grid.theme.mutedText
    }
}
