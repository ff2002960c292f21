import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// A dense switch row with a bold title and a small subtitle.
RowLayout {
    id: row
    property string name: ""
    property string title: ""
    property string subtitle: ""
    property bool checked: false
    signal toggled(bool on)
    Layout.fillWidth: true
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Text { text: row.title; font.bold: true; color: ThemeProvider.theme.onSurface }
        Text { Layout.fillWidth: true; text: row.subtitle; font.pixelSize: 11; elide: Text.ElideRight; color: ThemeProvider.theme.mutedText }
    }
    Switch {
        objectName: row.name
        checked: row.checked
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.checked)
            row.toggled(wanted)
        }
    }
}
