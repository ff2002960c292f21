import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A given value of a network exercise: the label in small grey type and the value in bold
// monospace, side by side, or stacked with a copy button.
Rectangle {
    id: row
    property string label: ""
    property string value: ""
    property bool stacked: false
    signal copyRequested(string value)

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    implicitHeight: (stacked ? stackedLayout.implicitHeight : line.implicitHeight) + 16
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: theme.outline

    RowLayout {
        id: line
        visible: !row.stacked
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12
        Text {
            id: lineLabel
            text: row.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: row.theme.mutedText
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "givenValue"
            // A long value (every disk of an array) wraps inside the box.
            Layout.maximumWidth: Math.max(0, line.width - lineLabel.implicitWidth - 2 * line.spacing)
            text: row.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            font.family: "monospace"
            font.bold: true
            color: row.theme.onSurface
        }
    }
    RowLayout {
        id: stackedLayout
        visible: row.stacked
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: row.label
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: row.theme.mutedText
            }
            Text {
                objectName: "givenValue"
                Layout.fillWidth: true
                text: row.value
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.family: "monospace"
                font.bold: true
                color: row.theme.onSurface
            }
        }
        ToolButton {
            objectName: "givenCopy"
            contentItem: AppIcon { name: "content_copy"; size: 18; color: row.theme.mutedText }
            ToolTip.visible: hovered
            ToolTip.text: "Kopieren"
            onClicked: row.copyRequested(row.value)
        }
    }
}
