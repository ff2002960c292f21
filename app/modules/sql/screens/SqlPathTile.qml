import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A path card of the SQL menu and the chapter list. Locked cards are dimmed but still take a
// tap; the caller decides what it does.
ItemDelegate {
    id: tile

    property string iconName: "storage"
    property string heading: ""
    property string body: ""
    property int maxTextLines: 0
    property bool locked: false
    property bool done: false
    readonly property var theme: ThemeProvider.theme
    readonly property color tint: done ? theme.success : theme.brand

    // Tab reaches every tile and Enter opens it, as a tap does (an item delegate takes no focus
    // by default).
    focusPolicy: Qt.StrongFocus
    Accessible.name: heading

    opacity: locked ? 0.55 : 1
    padding: 16
    implicitHeight: row.implicitHeight + topPadding + bottomPadding

    background: Rectangle {
        radius: 14
        FocusRing { shown: tile.visualFocus; cornerRadius: 14 }
        color: tile.theme.surfaceVariant
        border.width: tile.done ? 2 : 1
        border.color: tile.done ? Qt.rgba(tile.theme.success.r, tile.theme.success.g, tile.theme.success.b, 0.55)
                                : tile.theme.outlineVariant
    }

    contentItem: RowLayout {
        id: row
        spacing: 14
        Rectangle {
            width: 44
            height: 44
            radius: 10
            color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.14)
            AppIcon {
                anchors.centerIn: parent
                name: tile.iconName
                color: tile.locked ? tile.theme.mutedText : tile.tint
            }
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
                font.weight: Font.DemiBold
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
            name: tile.locked ? "lock" : "chevron_right"
            color: tile.theme.mutedText
        }
    }
}
