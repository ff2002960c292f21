import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// Shown when a free diagram editor starts: create a new diagram, or open or delete one of the
// saved diagrams of the editor's kind. "Abbrechen" closes it with nothing; a tap outside does
// not close it. Opened by showDiagramOpenDialog.
AppDialog {
    id: dialog
    objectName: "DiagramOpenDialog"

    property DialogHandle handle: null
    property Item opener: null
    property string kind: "classDiagram"
    property string newTitle: ""

    closePolicy: Popup.CloseOnEscape
    title: vm.title

    onAboutToShow: vm.reload()
    // "Neu erstellen" holds the focus first; Tab goes on to the saved diagrams.
    onOpened: newButton.forceActiveFocus(Qt.TabFocusReason)
    onClosed: if (handle) handle.finish(vm.result)

    DiagramOpenDialogModel {
        id: vm
        objectName: "diagramOpenModel"
        kind: dialog.kind
        newTitle: dialog.newTitle
        opener: dialog.opener
        onFinished: dialog.close()
    }

    contentItem: ColumnLayout {
        implicitWidth: 360
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: Tr.t("Neues Diagramm erstellen oder ein gespeichertes laden.",
                       "Create a new diagram or load a saved one.",
                       "Crea un diagrama nuevo o carga uno guardado.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: dialog.theme.mutedText
        }
        AppButton {
            id: newButton
            objectName: "diagramOpenNew"
            Layout.topMargin: 4
            iconName: "add"
            text: Tr.t("Neu erstellen", "Create new", "Crear nuevo")
            onClicked: vm.createNew()
            Keys.onReturnPressed: vm.createNew()
            Keys.onEnterPressed: vm.createNew()
        }
        Text {
            Layout.topMargin: 8
            Layout.fillWidth: true
            text: Tr.t("Gespeicherte Diagramme", "Saved diagrams", "Diagramas guardados")
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: dialog.theme.onSurface
        }
        BusyIndicator {
            objectName: "diagramOpenLoading"
            Layout.alignment: Qt.AlignHCenter
            visible: vm.loading
            running: visible
        }
        Text {
            objectName: "diagramOpenEmpty"
            Layout.fillWidth: true
            visible: !vm.loading && vm.entries.length === 0
            text: Tr.t("Noch keine gespeicherten Diagramme.", "No saved diagrams yet.",
                       "Aún no hay diagramas guardados.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: dialog.theme.mutedText
        }
        ListView {
            id: list
            objectName: "diagramOpenList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 260)
            visible: !vm.loading && vm.entries.length > 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: vm.entries
            ScrollBar.vertical: AppScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                objectName: "diagramOpenRow_" + index
                width: ListView.view.width
                enabled: !vm.busy
                leftPadding: 8
                rightPadding: 0
                // Reachable with Tab and opened with Enter, shown as focused.
                focusPolicy: Qt.StrongFocus
                highlighted: activeFocus
                onClicked: vm.openEntry(modelData.id, modelData.name)
                Keys.onReturnPressed: vm.openEntry(modelData.id, modelData.name)
                Keys.onEnterPressed: vm.openEntry(modelData.id, modelData.name)
                onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)

                contentItem: RowLayout {
                    spacing: 4
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "diagramOpenName_" + row.index
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: dialog.theme.onSurface
                        }
                        Text {
                            objectName: "diagramOpenTime_" + row.index
                            Layout.fillWidth: true
                            text: row.modelData.updatedText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: dialog.theme.mutedText
                        }
                    }
                    ToolButton {
                        objectName: "diagramOpenDelete_" + row.index
                        enabled: !vm.busy
                        contentItem: AppIcon { name: "delete"; size: 22; color: dialog.theme.onSurface }
                        ToolTip.visible: hovered
                        ToolTip.text: Tr.t("Löschen", "Delete", "Borrar")
                        onClicked: confirm.ask(row.modelData)
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    visible: row.index < list.count - 1
                    color: dialog.theme.divider
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            objectName: "diagramOpenCancel"
            flat: true
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
    }

    // Asks before a saved diagram is deleted; a tap outside closes it without an answer.
    AppDialog {
        id: confirm
        objectName: "diagramDeleteConfirm"
        parent: Overlay.overlay
        property var entry: null
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: Tr.t("Löschen?", "Delete?", "¿Eliminar?")
        width: 360

        function ask(entry) {
            confirm.entry = entry
            confirm.open()
        }

        contentItem: Text {
            objectName: "diagramDeleteQuestion"
            text: confirm.entry ? vm.deleteQuestion(confirm.entry.name) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: dialog.theme.onSurface
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            Button {
                objectName: "diagramDeleteNo"
                flat: true
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: confirm.close()
            }
            AppButton {
                objectName: "diagramDeleteYes"
                text: Tr.t("Löschen", "Delete", "Borrar")
                onClicked: {
                    const id = confirm.entry.id
                    confirm.close()
                    vm.deleteEntry(id)
                }
            }
        }
    }
}
