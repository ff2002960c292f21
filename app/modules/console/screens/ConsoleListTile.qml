import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A chapter or task tile of the console courses: locked (lock symbol, grey heading), done
// (green check and outline) or open (the course's symbol). Every tile reacts to a tap.
ItemDelegate {
    id: tile

    property string heading: ""
    property string body: ""
    property int maxTextLines: 0
    property bool locked: false
    property bool done: false
    property bool dimWhenLocked: false
    property string symbol: "terminal"
    readonly property var theme: ThemeProvider.theme

    // Tab reaches every tile and Enter opens it, as a tap does (an item delegate takes no focus
    // by default).
    focusPolicy: Qt.StrongFocus
    Accessible.name: heading

    opacity: locked && dimWhenLocked ? 0.55 : 1
    padding: 16
    implicitHeight: row.implicitHeight + topPadding + bottomPadding

    background: Rectangle {
        radius: 14
        FocusRing { shown: tile.visualFocus; cornerRadius: 14 }
        color: tile.theme.surfaceVariant
        border.width: tile.done ? 2 : 1
        border.color: tile.done ? tile.theme.success : tile.theme.divider
    }

    contentItem: RowLayout {
        id: row
        spacing: 14
        AppIcon {
            name: tile.locked ? "lock" : tile.done ? "check_circle" : tile.symbol
            color: tile.locked ? tile.theme.mutedText : tile.done ? tile.theme.success : tile.theme.brand
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "tileHeading"
                Layout.fillWidth: true
                text: tile.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.bold: true
                color: tile.locked ? tile.theme.mutedText : tile.theme.onSurface
            }
            Text {
                objectName: "tileText"
                Layout.fillWidth: true
                text: tile.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: tile.maxTextLines > 0 ? tile.maxTextLines : 1000
                elide: Text.ElideRight
                font.pixelSize: 13
                color: tile.theme.mutedText
            }
        }
        AppIcon {
            name: tile.locked && tile.dimWhenLocked ? "lock" : "arrow_forward"
            color: tile.theme.mutedText
        }
    }
}
