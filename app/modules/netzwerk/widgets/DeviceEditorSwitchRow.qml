import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A bold title with a subtitle and a switch; the owner decides what a toggle does.
RowLayout {
    id: row
    property string title: ""
    property string subtitle: ""
    property bool on: false
    signal toggledTo(bool on)

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        opacity: row.enabled ? 1 : 0.5
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            font.bold: true
            wrapMode: Text.Wrap
            color: row.theme.onSurface
        }
        Text {
            Layout.fillWidth: true
            visible: row.subtitle.length > 0
            text: row.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: row.theme.mutedText
        }
    }
    Switch {
        objectName: row.objectName + "_switch"
        checked: row.on
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.on)
            row.toggledTo(wanted)
        }
    }
}
