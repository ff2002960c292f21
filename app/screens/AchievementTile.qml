import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// One badge of the achievements page; tapping does nothing.
Rectangle {
    id: tile
    required property var modelData
    readonly property var theme: ThemeProvider.theme
    objectName: "badge_" + modelData.nr

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: theme.surfaceVariant
    border.width: modelData.unlocked ? 1.6 : 1.0
    border.color: modelData.unlocked ? modelData.color : theme.outlineVariant

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 14

        Item {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Rectangle {
                id: placeholder
                anchors.fill: parent
                radius: 10
                visible: !image.visible
                opacity: tile.modelData.unlocked ? 1 : 0.35
                // Locked badges are drawn in greyscale.
                readonly property color tint: tile.modelData.unlocked ? tile.modelData.color : tile.modelData.greyColor
                color: Qt.rgba(tint.r, tint.g, tint.b, 0.2)
                Text {
                    anchors.centerIn: parent
                    text: tile.modelData.nr
                    font.pixelSize: 16
                    font.weight: Font.Black
                    color: placeholder.tint
                }
            }
            Image {
                id: image
                anchors.fill: parent
                visible: tile.modelData.image.length > 0 && status === Image.Ready
                source: tile.modelData.image
                fillMode: Image.PreserveAspectCrop
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "badgeTitle"
                Layout.fillWidth: true
                text: tile.modelData.title
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: 15
                color: tile.modelData.unlocked ? tile.theme.onSurface : tile.theme.mutedText
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "badgeSubtitle"
                Layout.fillWidth: true
                text: tile.modelData.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: tile.theme.mutedText
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "badgeRarity"
            text: tile.modelData.rarity
            font.bold: true
            font.pixelSize: 11
            // The rarity colour, darkened or lightened until it reads on the tile.
            color: ContrastColors.readableOn(tile.modelData.color, tile.color)
        }
    }
}
