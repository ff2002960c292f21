import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A switch row of the settings lists. The switch shows `on`; a change is reported by
// toggledTo and the owner decides.
ItemDelegate {
    focusPolicy: Qt.StrongFocus
    FocusRing { anchors.margins: 1; cornerRadius: 4 }
    id: row
    property string iconName: ""
    property color iconColor: ThemeProvider.theme.listTileIcon
    property string title: ""
    property string subtitle: ""
    property bool on: false
    property Component trailingExtra: null
    signal toggledTo(bool on)

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    width: parent ? parent.width : implicitWidth
    onClicked: toggledTo(!on)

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
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.subtitle
                font.pixelSize: 13
                color: row.theme.mutedText
                wrapMode: Text.Wrap
            }
        }
        Loader { sourceComponent: row.trailingExtra; visible: row.trailingExtra !== null }
        Switch {
            objectName: "switch"
            checked: row.on
            enabled: row.enabled
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => row.on)
                row.toggledTo(wanted)
            }
        }
    }
}
