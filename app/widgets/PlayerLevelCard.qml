import QtQuick
import QtQuick.Controls
import Veltaro

// The learner's level below the logo of the main menu: level, title, progress to the next
// level and, for guests, a hint that signing in keeps the points. Empty until the store loads.
Item {
    id: card
    readonly property var theme: ThemeProvider.theme

    implicitHeight: levelModel.loaded ? box.implicitHeight : 0

    PlayerLevelCardModel { id: levelModel }

    Rectangle {
        id: box
        objectName: "playerLevelCard"
        visible: levelModel.loaded
        width: parent.width
        implicitHeight: content.implicitHeight + 28
        radius: 14
        color: card.theme.dark ? card.theme.card : Qt.darker(card.theme.surface, 1.04)
        border.width: 1
        border.color: Qt.rgba(levelModel.brandBlue.r, levelModel.brandBlue.g, levelModel.brandBlue.b, 0.4)

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 4

            Text {
                objectName: "playerLevelText"
                text: levelModel.levelText
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: levelModel.brandBlue
            }
            Text {
                objectName: "playerLevelHint"
                visible: levelModel.showSignInHint
                width: parent.width
                text: levelModel.signInHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: card.theme.mutedText
            }
            Text {
                objectName: "playerLevelTitle"
                width: parent.width
                text: levelModel.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.bold: true
                color: card.theme.onSurface
            }
            Item { width: 1; height: 6; visible: levelModel.showProgress }
            Rectangle {
                objectName: "playerLevelProgress"
                visible: levelModel.showProgress
                width: parent.width
                height: 8
                radius: 4
                color: card.theme.divider
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, levelModel.progress))
                    height: parent.height
                    radius: 4
                    color: levelModel.brandBlue
                }
            }
            Text {
                objectName: "playerLevelRemaining"
                visible: levelModel.showProgress
                text: levelModel.remainingText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: card.theme.mutedText
            }
        }
    }
}
