import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The bottom sheet of a tapped PC: its desktop or settings, a ping, cancel. The entries come
// from the view model as they stand when the sheet opens.
AppBottomSheet {
    id: sheet
    property NetworkBuilderScreenModel builder
    property string pcId: ""
    property var entries: []
    objectName: "pcActionsSheet"

    function show(id) {
        pcId = id
        entries = builder.pcActions(id)
        if (entries.length > 0)
            open()
    }

    Column {
        width: sheet.width
        Repeater {
            model: sheet.entries
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                objectName: "pcAction_" + modelData.key
                width: parent.width
                enabled: modelData.enabled
                contentItem: RowLayout {
                    spacing: 16
                    AppIcon {
                        name: entry.modelData.icon
                        size: 22
                        color: sheet.theme.listTileIcon
                        opacity: entry.enabled ? 1 : 0.45
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: entry.enabled ? sheet.theme.listTileText : sheet.theme.mutedText
                        }
                        Text {
                            visible: entry.modelData.subtitle.length > 0
                            Layout.fillWidth: true
                            text: entry.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: sheet.theme.mutedText
                        }
                    }
                }
                onClicked: {
                    const key = modelData.key
                    sheet.close()
                    if (key !== "cancel")
                        sheet.builder.choosePcAction(sheet.pcId, key)
                }
            }
        }
    }
}
