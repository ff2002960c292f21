import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A label with minus and plus buttons around a value.
RowLayout {
    id: row
    property string label: ""
    property string valueText: ""
    property bool canDecrease: true
    property bool canIncrease: true
    signal decrease()
    signal increase()

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    Layout.leftMargin: 16
    Layout.rightMargin: 16
    spacing: 4

    Text {
        Layout.fillWidth: true
        text: row.label
        font.pixelSize: 15
        color: row.theme.onSurface
    }
    ToolButton {
        objectName: "minus"
        enabled: row.canDecrease
        contentItem: AppIcon { name: "remove"; color: parent.enabled ? row.theme.onSurface : row.theme.mutedText; opacity: parent.enabled ? 1 : 0.4 }
        onClicked: row.decrease()
    }
    Text {
        objectName: "value"
        text: row.valueText
        font.pixelSize: 16
        font.bold: true
        color: row.theme.onSurface
    }
    ToolButton {
        objectName: "plus"
        enabled: row.canIncrease
        contentItem: AppIcon { name: "add"; color: parent.enabled ? row.theme.onSurface : row.theme.mutedText; opacity: parent.enabled ? 1 : 0.4 }
        onClicked: row.increase()
    }
}
