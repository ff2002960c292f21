import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The result of a power-on: the state or the mission verdict, its findings and tips.
AppDialog {
    id: dialog
    objectName: "pcResultDialog"
    property var content: ({})
    signal actionChosen(string action)

    function show(values) {
        content = values
        open()
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 8
        RowLayout {
            spacing: 8
            AppIcon { name: dialog.content.icon || ""; size: 26; color: dialog.content.color || dialog.theme.onSurface }
            Text {
                objectName: "pcResultTitle"
                Layout.fillWidth: true
                text: dialog.content.title || ""
                font.bold: true
                font.pixelSize: 17
                wrapMode: Text.Wrap
                color: dialog.theme.onSurface
            }
        }
        Text {
            objectName: "pcResultBody"
            Layout.fillWidth: true
            text: dialog.content.body || ""
            wrapMode: Text.Wrap
            color: dialog.theme.onSurface
        }
        Text {
            visible: (dialog.content.findings || []).length > 0
            text: Tr.t("Einschätzung", "Assessment", "Valoración")
            font.bold: true
            color: dialog.theme.onSurface
        }
        Repeater {
            model: dialog.content.findings || []
            delegate: Text {
                required property string modelData
                Layout.fillWidth: true
                text: "• " + modelData
                wrapMode: Text.Wrap
                color: dialog.theme.onSurface
            }
        }
        Text {
            visible: (dialog.content.tips || []).length > 0
            text: Tr.t("Hilfe", "Help", "Ayuda")
            font.bold: true
            color: "#0091FC"
        }
        Repeater {
            model: dialog.content.tips || []
            delegate: RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: 6
                AppIcon { name: "lightbulb"; size: 16; color: "#0091FC"; Layout.alignment: Qt.AlignTop }
                Text { Layout.fillWidth: true; text: modelData; wrapMode: Text.Wrap; color: dialog.theme.onSurface }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "pcResultAction"
            visible: (dialog.content.action || "").length > 0
            flat: true
            text: dialog.content.actionLabel || ""
            onClicked: {
                const action = dialog.content.action
                dialog.close()
                dialog.actionChosen(action)
            }
        }
        Button {
            objectName: "pcResultOk"
            flat: true
            text: "OK"
            onClicked: dialog.close()
        }
    }
}
