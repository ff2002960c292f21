import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The learner's own knowledge checks: create one, start, resume, read the result, delete.
AppPage {
    id: page
    objectName: "MultiTaskHubScreen"
    title: Tr.t("Wissensabfrage", "Knowledge check", "Comprobación de conocimientos")
    backToolTip: Tr.t("Zurück", "Back", "Atrás")

    MultiTaskHubScreenModel {
        id: vm
        onLoginRequested: Accounts.showAppLoginDialog(page, function () { vm.loginDialogClosed() })
        onCloseRequested: AppNavigator.pop()
    }

    // The entry step runs once the page is on top and shown, so the sign-in dialog opens over
    // it (and not for a page that is already leaving). Later activations change nothing.
    StackView.onActivated: vm.start()
    // Popped (not covered by a pushed page): the stack no longer reaches this page's place.
    StackView.onDeactivating: if (StackView.view && StackView.view.depth <= StackView.index) vm.pageRemoved(page)

    BusyIndicator {
        objectName: "soloHubLoading"
        anchors.centerIn: parent
        visible: !vm.ready
        running: visible
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: vm.ready
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 10

            ModuleHubTile {
                objectName: "soloCreateTile"
                Layout.fillWidth: true
                icon: "checklist"
                title: Tr.t("Wissensabfrage", "Knowledge check", "Comprobación de conocimientos")
                subtitle: Tr.t("Aufgaben wählen, Zeit setzen, selbst prüfen", "Pick tasks, set a time, test yourself",
                               "Elige tareas, fija el tiempo y ponte a prueba")
                onClicked: vm.create()
            }

            Text {
                Layout.topMargin: 14
                text: Tr.t("Meine Wissensabfragen", "My knowledge checks", "Mis comprobaciones")
                font.pixelSize: 18
                font.bold: true
                color: page.theme.onSurface
            }

            BusyIndicator {
                objectName: "soloListLoading"
                visible: vm.waiting
                running: visible
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
            }

            Text {
                objectName: "soloListEmpty"
                visible: !vm.waiting && checkList.count === 0
                text: Tr.t("Noch keine Wissensabfrage.", "No knowledge checks yet.", "Aún no hay comprobaciones.")
                font.pixelSize: 14
                color: page.theme.mutedText
            }

            Repeater {
                id: checkList
                objectName: "soloCheckList"
                model: RowList {
                    roles: ["id", "title", "subtitle", "buttonText", "hasResult"]
                    keyRole: "id"
                    rows: vm.checks
                }
                delegate: Rectangle {
                    id: tile
                    required property var model
                    required property int index
                    objectName: "soloCheck_" + index
                    Layout.fillWidth: true
                    implicitHeight: tileRow.implicitHeight + 24
                    radius: 12
                    color: page.theme.card
                    border.width: 1
                    border.color: page.theme.divider

                    RowLayout {
                        id: tileRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12

                        Rectangle {
                            width: 44
                            height: 44
                            radius: 10
                            color: Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.14)
                            AppIcon { anchors.centerIn: parent; name: "checklist"; color: page.theme.brand }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: vm.open(tile.model.id)
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "soloCheckTitle_" + tile.index
                                Layout.fillWidth: true
                                text: tile.model.title
                                textFormat: Text.PlainText
                                font.bold: true
                                font.pixelSize: 16
                                color: page.theme.onSurface
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "soloCheckLine_" + tile.index
                                Layout.fillWidth: true
                                text: tile.model.subtitle
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: page.theme.mutedText
                            }
                            TapHandler { onTapped: vm.open(tile.model.id) }
                        }

                        ToolButton {
                            objectName: "soloCheckDelete_" + tile.index
                            contentItem: AppIcon { name: "delete_outline"; color: page.theme.iconButton }
                            ToolTip.visible: hovered
                            ToolTip.text: Tr.t("Test löschen", "Delete test", "Eliminar examen")
                            onClicked: page.askDelete(tile.model.id)
                        }

                        AppButton {
                            objectName: "soloCheckOpen_" + tile.index
                            labelName: "soloCheckOpenLabel_" + tile.index
                            text: tile.model.buttonText
                            onClicked: vm.open(tile.model.id)
                        }
                    }
                }
            }
        }
    }

    function askDelete(id) {
        deleteDialog.checkId = id
        deleteDialog.open()
    }

    AppDialog {
        id: deleteDialog
        objectName: "soloDeleteDialog"
        parent: Overlay.overlay
        property string checkId: ""
        title: Tr.t("Test löschen", "Delete test", "Eliminar examen")
        width: Math.max(280, Math.min(420, parent ? parent.width - 32 : 420))

        Text {
            width: deleteDialog.availableWidth
            text: deleteDialog.checkId.length > 0 ? vm.deleteQuestion(deleteDialog.checkId) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: deleteDialog.theme.onSurface
        }

        footer: DialogButtonBox {
            AppButton {
                objectName: "soloDeleteCancel"
                look: AppButton.TextOnly
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: deleteDialog.close()
            }
            AppButton {
                objectName: "soloDeleteConfirm"
                text: Tr.t("Test löschen", "Delete test", "Eliminar examen")
                onClicked: {
                    deleteDialog.close()
                    vm.confirmDelete(deleteDialog.checkId)
                }
            }
        }
    }
}
