import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// Lists the saved networks, newest first; a row opens its network, its bin deletes it after
// asking.
AppDialog {
    id: dialog
    objectName: "networkOpenDialog"
    parent: Overlay.overlay
    width: 360
    title: Tr.t("Netzwerk laden", "Load network", "Cargar red")

    property var builder: null

    onOpened: builder.refreshSavedNetworks()

    Connections {
        target: dialog.builder
        function onOpenFinished() { dialog.close() }
    }

    Item {
        width: dialog.availableWidth
        implicitHeight: dialog.builder && dialog.builder.savedNetworksBusy && list.count === 0 ? 60
                      : list.count === 0 ? emptyText.implicitHeight : Math.min(320, list.contentHeight)

        BusyIndicator {
            anchors.centerIn: parent
            visible: dialog.builder && dialog.builder.savedNetworksBusy && list.count === 0
        }
        Text {
            id: emptyText
            objectName: "networkOpenEmpty"
            width: parent.width
            visible: dialog.builder && !dialog.builder.savedNetworksBusy && list.count === 0
            wrapMode: Text.Wrap
            color: dialog.theme.mutedText
            text: Tr.t("Noch keine gespeicherten Netzwerke.", "No saved networks yet.", "Aún no hay redes guardadas.")
        }
        ListView {
            id: list
            objectName: "networkOpenList"
            anchors.fill: parent
            clip: true
            model: dialog.builder ? dialog.builder.savedNetworks : []
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                objectName: "networkOpenRow" + index
                width: ListView.view.width
                onClicked: dialog.builder.openSaved(modelData.id, modelData.name)
                contentItem: RowLayout {
                    spacing: 10
                    AppIcon { name: "lan"; size: 22; color: dialog.theme.listTileIcon }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: dialog.theme.onSurface
                        }
                        Text {
                            text: row.modelData.updated
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: dialog.theme.mutedText
                        }
                    }
                    ToolButton {
                        objectName: "networkOpenDelete" + row.index
                        contentItem: AppIcon { name: "delete_outline"; size: 20; color: dialog.theme.iconButton }
                        ToolTip.visible: hovered
                        ToolTip.text: Tr.t("Löschen", "Delete", "Borrar")
                        onClicked: deleteConfirm.ask(row.modelData.id, row.modelData.name)
                    }
                }
                Rectangle {
                    visible: row.index > 0
                    width: parent.width
                    height: 1
                    color: dialog.theme.divider
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: dialog.close() }
    }

    AppDialog {
        id: deleteConfirm
        objectName: "networkDeleteDialog"
        parent: Overlay.overlay
        width: Math.min((parent ? parent.width : 400) - 40, 400)
        title: Tr.t("Löschen?", "Delete?", "¿Borrar?")
        property string fileId: ""
        property string fileName: ""
        function ask(id, name) { fileId = id; fileName = name; open() }
        Text {
            width: deleteConfirm.availableWidth
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: deleteConfirm.theme.onSurface
            text: Tr.t("„" + deleteConfirm.fileName + "“ wirklich löschen?", "Really delete “" + deleteConfirm.fileName + "”?",
                       "¿Borrar realmente «" + deleteConfirm.fileName + "»?")
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: deleteConfirm.close() }
            AppButton {
                objectName: "networkDeleteConfirm"
                text: Tr.t("Löschen", "Delete", "Borrar")
                onClicked: { deleteConfirm.close(); dialog.builder.deleteSaved(deleteConfirm.fileId) }
            }
        }
    }
}
