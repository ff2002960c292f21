import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The choice sheet of the correction reports: an optional heading, then one row per entry
// ({key, icon, title, subtitle}). A tap closes it with the entry's key; closing it otherwise
// reports an empty key.
AppBottomSheet {
    id: sheet
    objectName: "reportChoiceSheet"
    property var handle: null
    property var opener: null
    property string title: ""
    property string subtitle: ""
    property var entries: []
    property string chosen: ""

    onClosed: if (handle) handle.finish(chosen)

    Column {
        width: sheet.width
        bottomPadding: 8

        ColumnLayout {
            visible: sheet.title.length > 0
            width: parent.width
            spacing: 2
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                text: sheet.title
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: sheet.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 8
                visible: sheet.subtitle.length > 0
                text: sheet.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: sheet.theme.mutedText
            }
        }

        Repeater {
            model: sheet.entries
            delegate: ItemDelegate {
                id: row
                required property var modelData
                objectName: "reportChoice_" + modelData.key
                width: parent ? parent.width : 0
                contentItem: RowLayout {
                    spacing: 16
                    AppIcon {
                        name: row.modelData.icon
                        size: 22
                        color: sheet.theme.listTileIcon
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: sheet.theme.listTileText
                        }
                        Text {
                            visible: row.modelData.subtitle.length > 0
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: sheet.theme.mutedText
                        }
                    }
                }
                onClicked: {
                    sheet.chosen = modelData.key
                    sheet.close()
                }
            }
        }
    }
}
