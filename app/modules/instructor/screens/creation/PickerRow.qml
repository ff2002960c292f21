import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One row of the task picker's list, drawn by its type.
Item {
    id: root
    property var row: ({})
    signal customTapped()
    signal cardTapped(string key)
    signal sectionTapped(string key)
    signal tileToggled(int taskIndex)
    signal chipTapped(string kind)
    readonly property var theme: ThemeProvider.theme
    readonly property int indent: 12 + 20 * (row.depth || 0)
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.row.type === "custom" ? customCard
                        : root.row.type === "genHeading" ? genHeading
                        : root.row.type === "card" ? card
                        : root.row.type === "chips" ? chips
                        : root.row.type === "section" ? section
                        : root.row.type === "heading" ? heading
                        : tile
    }

    Component {
        id: customCard
        ItemDelegate {
            objectName: "pickerCustomCard"
            padding: 12
            background: Rectangle { radius: 16; color: root.theme.surface; border.color: root.theme.outlineVariant }
            contentItem: RowLayout {
                spacing: 12
                AppIcon { name: "edit_note"; color: root.theme.primary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { Layout.fillWidth: true; text: root.row.title; font.bold: true; color: root.theme.onSurface }
                    Text { Layout.fillWidth: true; text: root.row.subtitle; font.pixelSize: 12; color: root.theme.mutedText }
                }
                AppIcon { name: "add"; color: root.theme.primary }
            }
            onClicked: root.customTapped()
        }
    }

    Component {
        id: genHeading
        ColumnLayout {
            spacing: 2
            Text { Layout.topMargin: 8; text: root.row.title; font.bold: true; font.pixelSize: 15; color: root.theme.onSurface }
            Text { Layout.fillWidth: true; text: root.row.hint; font.pixelSize: 12; wrapMode: Text.Wrap; color: root.theme.mutedText }
        }
    }

    Component {
        id: card
        ItemDelegate {
            id: cardItem
            objectName: "pickerCard_" + root.row.key
            readonly property color accent: root.row.accent
            padding: 10
            background: Rectangle {
                radius: 16
                color: root.theme.surface
                border.width: root.row.expanded ? 1.6 : 1
                border.color: root.row.expanded ? Qt.rgba(cardItem.accent.r, cardItem.accent.g, cardItem.accent.b, 0.55) : root.theme.outlineVariant
                Behavior on border.width { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 46; implicitHeight: 46; radius: 12
                    color: Qt.rgba(cardItem.accent.r, cardItem.accent.g, cardItem.accent.b, ThemeProvider.isDarkMode ? 0.22 : 0.12)
                    AppIcon { anchors.centerIn: parent; name: root.row.icon; color: root.row.accent }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { Layout.fillWidth: true; text: root.row.title; textFormat: Text.PlainText; font.bold: true; color: root.theme.onSurface }
                    Text { Layout.fillWidth: true; visible: text.length > 0; text: root.row.subtitle; font.pixelSize: 12; color: root.theme.mutedText }
                }
                AppIcon {
                    name: "expand_more"
                    color: root.row.accent
                    rotation: root.row.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 200 } }
                }
            }
            onClicked: root.cardTapped(root.row.key)
        }
    }

    Component {
        id: chips
        Flow {
            spacing: 8
            leftPadding: 12
            rightPadding: 12
            Repeater {
                model: root.row.chips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property color accent: root.row.accent
                    objectName: "pickerChip_" + modelData.kind
                    padding: 8
                    leftPadding: 10
                    rightPadding: 12
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(chip.accent.r, chip.accent.g, chip.accent.b, ThemeProvider.isDarkMode ? 0.18 : 0.10)
                    }
                    contentItem: RowLayout {
                        spacing: 6
                        AppIcon { name: "add_circle"; size: 18; color: chip.accent }
                        Text { text: chip.modelData.title; font.bold: true; font.pixelSize: 13; color: ThemeProvider.isDarkMode ? "white" : "#1A1A1A" }
                    }
                    onClicked: root.chipTapped(modelData.kind)
                }
            }
        }
    }

    Component {
        id: section
        ItemDelegate {
            objectName: "pickerSection_" + root.row.key
            leftPadding: root.indent
            contentItem: RowLayout {
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { Layout.fillWidth: true; text: root.row.title; textFormat: Text.PlainText; font.bold: true; color: root.theme.onSurface }
                    Text { Layout.fillWidth: true; text: String(root.row.count); font.pixelSize: 12; color: root.theme.mutedText }
                }
                AppIcon { name: root.row.expanded ? "expand_less" : "expand_more"; color: root.theme.mutedText }
            }
            onClicked: root.sectionTapped(root.row.key)
        }
    }

    Component {
        id: heading
        Text {
            leftPadding: 52
            topPadding: 4
            text: root.row.title
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 12
            color: root.theme.onSurface
        }
    }

    Component {
        id: tile
        ItemDelegate {
            objectName: "pickerTile_" + root.row.subtitle
            leftPadding: root.indent
            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { Layout.fillWidth: true; text: root.row.title || ""; textFormat: Text.PlainText; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight; color: root.theme.onSurface }
                    Text { Layout.fillWidth: true; text: root.row.subtitle || ""; textFormat: Text.PlainText; font.pixelSize: 11; elide: Text.ElideRight; color: root.theme.mutedText }
                }
                CheckBox {
                    objectName: "pickerTileCheck"
                    checked: root.row.checked === true
                    onToggled: {
                        checked = Qt.binding(() => root.row.checked === true)
                        root.tileToggled(root.row.taskIndex)
                    }
                }
            }
            onClicked: root.tileToggled(root.row.taskIndex)
        }
    }
}
