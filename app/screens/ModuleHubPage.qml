import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The frame of every hub page: an app bar with the hub's title, the heading, the introduction,
// the profession filter bar where the hub has one, and the hub's sections of tiles. A tap on a
// tile pushes its page; a tile whose page does not exist yet is disabled.
AppPage {
    id: page

    // The hub's view model (a ModuleHubModel).
    property var hub: null
    // The gap between the introduction and what follows.
    property int introGap: 16

    title: hub ? hub.title : ""
    titleName: "hubTitle"
    backButtonName: "hubBackButton"

    Flickable {
        id: flick
        objectName: "hubList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: content
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 0

            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: page.hub ? page.hub.heading : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.bold: true
                color: page.theme.onSurface
            }
            Item { implicitHeight: 8; visible: page.hub !== null && page.hub.heading.length > 0 }
            Text {
                Layout.fillWidth: true
                text: page.hub ? page.hub.intro : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: page.theme.mutedText
            }
            Item { implicitHeight: page.introGap }

            BerufFilterBar {
                objectName: "berufFilterBar"
                Layout.fillWidth: true
                visible: page.hub !== null && page.hub.showsFilter
            }

            Repeater {
                model: page.hub ? page.hub.sections : []

                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0

                    Item {
                        implicitHeight: section.index === 0 ? (page.hub.showsFilter ? 20 : 0) : 28
                    }
                    Text {
                        objectName: "hubSection_" + section.modelData.title
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        visible: section.modelData.title.length > 0
                        text: section.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.bold: true
                        font.letterSpacing: 0.6
                        color: page.theme.mutedText
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        visible: section.modelData.description.length > 0
                        text: section.modelData.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: page.theme.mutedText
                    }

                    Repeater {
                        model: section.modelData.tiles

                        delegate: ModuleHubTile {
                            required property var modelData
                            required property int index
                            objectName: "hubTile_" + modelData.screen
                            Layout.fillWidth: true
                            Layout.topMargin: index > 0 ? 12 : 0
                            icon: modelData.icon
                            title: modelData.title
                            subtitle: modelData.subtitle
                            tags: modelData.tags
                            xpActivity: modelData.xpActivity
                            xpGrade: modelData.xpGrade
                            enabled: modelData.available
                            onClicked: page.hub.open(modelData.screen, modelData.arguments)
                        }
                    }
                }
            }
        }
    }
}
