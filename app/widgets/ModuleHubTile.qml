import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Veltaro

// A hub entry: icon box, title with the profession chips beside it, subtitle, an optional
// experience chip, and a chevron. A tap anywhere on the card runs it.
Item {
    id: tile

    property string icon: ""
    property string title: ""
    property string subtitle: ""
    // Tag names ("alle", "teil1", "fisi", "ae", "fidp"); empty: no chips.
    property var tags: []
    // The experience activity's name and grade ("easy", "medium", "hard"); empty: none.
    property string xpActivity: ""
    property string xpGrade: ""
    // Called on tap, besides the clicked signal.
    property var action: null
    signal clicked()

    readonly property var theme: ThemeProvider.theme
    // The brand blue of the icon box, the same in both themes.
    readonly property color accent: ThemeProvider.theme.brand

    implicitWidth: 360
    implicitHeight: card.implicitHeight
    // Disabled: greyed colours rather than a faded tile, so the texts stay readable (3:1).
    readonly property color iconColor: enabled ? accent : theme.mutedText

    function tap() {
        if (!enabled)
            return
        clicked()
        if (typeof action === "function")
            action()
    }


    ItemDelegate {
        id: card
        objectName: "hubTileCard"
        anchors.fill: parent
        enabled: tile.enabled
        padding: 18
        implicitHeight: row.implicitHeight + topPadding + bottomPadding
        focusPolicy: Qt.StrongFocus
        onClicked: tile.tap()
        Accessible.name: tile.title

        background: Rectangle {
            radius: 14
            color: tile.theme.surfaceVariant
            border.width: 1
            border.color: tile.theme.divider

            FocusRing { shown: card.visualFocus; cornerRadius: 14 }

            Ripple {
                width: parent.width
                height: parent.height
                clipRadius: 14
                pressed: card.pressed
                anchor: card
                active: card.down || card.visualFocus || card.hovered
                color: card.Material.rippleColor
            }
        }

        contentItem: RowLayout {
            id: row
            spacing: 14

            Rectangle {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                Layout.alignment: Qt.AlignVCenter
                radius: 12
                color: Qt.rgba(tile.iconColor.r, tile.iconColor.g, tile.iconColor.b, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 26
                    color: tile.iconColor
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        objectName: "hubTileTitle"
                        Layout.fillWidth: true
                        text: tile.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: tile.enabled ? tile.theme.onSurface : tile.theme.mutedText
                    }
                    BerufTagsRow {
                        objectName: "hubTileTags"
                        visible: tile.tags.length > 0
                        tags: tile.tags
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: implicitWidth
                        Layout.maximumWidth: row.width * 0.5
                        Layout.preferredHeight: implicitHeight
                    }
                }
                Text {
                    objectName: "hubTileSubtitle"
                    // A blank subtitle leaves no empty line.
                    visible: tile.subtitle.trim().length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: tile.theme.mutedText
                }
                XpChip {
                    id: xpChip
                    objectName: "hubTileXpChip"
                    Layout.topMargin: 6
                    visible: tile.xpActivity.length > 0
                    activity: tile.xpActivity
                    grade: tile.xpGrade
                }
            }

            AppIcon {
                Layout.alignment: Qt.AlignVCenter
                name: "chevron_right"
                color: tile.theme.mutedText
            }
        }
    }
}
