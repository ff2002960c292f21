import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A tappable row of the settings lists: leading icon, title, subtitle, optional chevron.
ItemDelegate {
    id: row
    property string iconName: ""
    property color iconColor: ThemeProvider.theme.listTileIcon
    property string title: ""
    property string subtitle: ""
    property bool chevron: false
    // Shown before the subtitle text, e.g. a flag.
    property Component subtitleLeading: null

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    width: parent ? parent.width : implicitWidth
    focusPolicy: Qt.StrongFocus
    Accessible.name: row.title

    FocusRing { shown: row.visualFocus; anchors.margins: 1; cornerRadius: 4 }

    contentItem: RowLayout {
        spacing: 16
        AppIcon { name: row.iconName; color: row.iconColor; visible: row.iconName.length > 0 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: 15
                color: row.theme.onSurface
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                visible: row.subtitle.length > 0 || row.subtitleLeading !== null
                Loader { sourceComponent: row.subtitleLeading; visible: row.subtitleLeading !== null }
                Text {
                    objectName: "subtitle"
                    Layout.fillWidth: true
                    text: row.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: row.theme.mutedText
                    wrapMode: Text.Wrap
                }
            }
        }
        AppIcon { name: "chevron_right"; visible: row.chevron; color: row.theme.mutedText }
    }
}
