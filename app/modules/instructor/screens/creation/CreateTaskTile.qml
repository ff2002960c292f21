import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One task of the creation page's grid; tapping opens its sheet.
ItemDelegate {
    id: tile
    property var info: ({})
    property bool singleTask: false
    signal opened()
    signal removed()
    readonly property var theme: ThemeProvider.theme
    objectName: "createTaskTile_" + (tile.info.index !== undefined ? tile.info.index : "")
    padding: 12
    background: Rectangle {
        radius: 12
        color: tile.hovered ? tile.theme.surfaceVariant : tile.theme.surface
        border.color: tile.theme.outlineVariant
    }
    onClicked: tile.opened()
    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: 26; implicitHeight: 26; radius: 13
                color: tile.theme.primary
                Text { anchors.centerIn: parent; text: tile.info.number; color: "white"; font.bold: true; font.pixelSize: 12 }
            }
            Rectangle {
                visible: !tile.singleTask
                radius: 10
                color: tile.theme.surfaceVariant
                implicitWidth: pointsText.implicitWidth + 14
                implicitHeight: 22
                Text { id: pointsText; objectName: "createTilePoints"; anchors.centerIn: parent; text: tile.info.points; font.pixelSize: 12; color: tile.theme.onSurface }
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "createTileRemove"
                visible: !tile.singleTask
                contentItem: AppIcon { name: "close"; size: 18 }
                ToolTip.visible: hovered
                ToolTip.text: Tr.t("Entfernen", "Remove", "Quitar")
                onClicked: tile.removed()
            }
        }
        Text {
            Layout.fillWidth: true
            text: tile.info.title
            textFormat: Text.PlainText
            font.bold: true
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: tile.theme.onSurface
        }
        Text {
            Layout.fillWidth: true
            text: tile.info.group
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: tile.theme.mutedText
            font.pixelSize: 12
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: tile.info.diffColor }
            Text { Layout.fillWidth: true; text: tile.info.line; color: tile.info.diffColor; elide: Text.ElideRight; font.pixelSize: 12 }
            AppIcon { name: "settings"; size: 18; color: tile.theme.mutedText }
        }
    }
}
