import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One class: members picked from the accepted friends, their private labels, rename, delete.
AppPage {
    id: page
    objectName: "InstructorClassDetailScreen"
    property string classId: ""
    title: vm.hasClass ? vm.name : Tr.t("Klassen", "Classes", "Clases")
    backButtonName: "classDetailBack"
    // The member the label dialog is open for.
    property string labelUid: ""

    InstructorClassDetailScreenModel {
        id: vm
        classId: page.classId
        onCloseRequested: AppNavigator.pop()
    }
    Component.onCompleted: vm.reload()

    actions: [
        ToolButton {
            objectName: "classRename"
            visible: vm.hasClass
            contentItem: AppIcon { name: "edit"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Umbenennen", "Rename", "Renombrar")
            onClicked: page.openRename()
        },
        ToolButton {
            objectName: "classDelete"
            visible: vm.hasClass
            contentItem: AppIcon { name: "delete"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Klasse löschen", "Delete class", "Eliminar clase")
            onClicked: deleteDialog.open()
        }
    ]

    BusyIndicator {
        objectName: "classLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    Text {
        objectName: "classNotFound"
        anchors.centerIn: parent
        visible: !vm.loading && !vm.hasClass
        text: Tr.t("Klasse nicht gefunden.", "Class not found.", "Clase no encontrada.")
        font.pixelSize: 15
        color: page.theme.onSurface
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: !vm.loading && vm.hasClass
        contentHeight: column.implicitHeight + 36
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 12
            width: scroller.width - 32
            spacing: 8

            Text {
                text: Tr.t("Mitglieder", "Members", "Miembros")
                font.pixelSize: 16
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Aus deinen Freunden auswählen. Beim Test kannst du die ganze Klasse einladen.",
                           "Pick from your friends. When publishing a test you can invite the whole class.",
                           "Elige entre tus amigos. Al publicar un examen puedes invitar a toda la clase.")
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            Flow {
                objectName: "friendChips"
                Layout.fillWidth: true
                visible: vm.hasFriends
                spacing: 8
                Repeater {
                    model: vm.chips
                    delegate: InstructorMemberChip {
                        required property int index
                        required property string uid
                        required property string label
                        required property bool selected
                        objectName: "friendChip_" + index
                        text: label
                        checked: selected
                        onClicked: vm.toggleFriend(uid)
                    }
                }
            }
            Text {
                objectName: "noFriends"
                visible: !vm.hasFriends
                text: Tr.t("Keine Freunde – Code teilen reicht.", "No friends yet — sharing the code is enough.",
                           "Sin amigos: basta con compartir el código.")
                font.pixelSize: 14
                color: page.theme.mutedText
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: vm.memberCount > 0
                spacing: 4
                Text {
                    objectName: "memberCount"
                    text: vm.memberCountText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: page.theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Nur für dich – gilt für alle Tests dieser Klasse.",
                               "Only for you — applies to all tests of this class.",
                               "Solo para ti — vale para todos los tests de esta clase.")
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: page.theme.mutedText
                }
                Repeater {
                    model: vm.members
                    delegate: RowLayout {
                        id: row
                        required property int index
                        required property string uid
                        required property string shownName
                        objectName: "memberRow_" + index
                        Layout.fillWidth: true
                        spacing: 12
                        AppIcon { name: "person"; color: page.theme.listTileIcon }
                        Text {
                            objectName: "memberName_" + row.index
                            Layout.fillWidth: true
                            text: row.shownName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: page.theme.listTileText
                        }
                        ToolButton {
                            objectName: "memberLabel_" + row.index
                            contentItem: AppIcon { name: "badge"; color: page.theme.iconButton }
                            ToolTip.visible: hovered
                            ToolTip.text: Tr.t("Lokalen Namen ändern", "Change local name", "Cambiar nombre local")
                            onClicked: page.openLabel(row.uid)
                        }
                        ToolButton {
                            objectName: "memberRemove_" + row.index
                            contentItem: AppIcon { name: "remove_circle_outline"; color: page.theme.iconButton }
                            ToolTip.visible: hovered
                            ToolTip.text: Tr.t("Entfernen", "Remove", "Quitar")
                            onClicked: vm.removeMember(row.uid)
                        }
                    }
                }
            }
        }
    }

    function openRename() {
        renameField.controller.text = vm.name
        renameDialog.open()
    }
    function openLabel(uid) {
        const start = vm.labelDialog(uid)
        page.labelUid = uid
        labelNote.text = start.note
        labelReset.visible = start.canReset
        labelField.controller.text = start.text
        labelDialog.open()
    }
    function saveLabel(text) {
        labelDialog.close()
        vm.saveLabel(page.labelUid, text)
    }

    AppDialog {
        id: renameDialog
        objectName: "renameClassDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Umbenennen", "Rename", "Renombrar")
        onOpened: renameField.forceActiveFocus()
        AppTextField {
            id: renameField
            objectName: "renameClassName"
            width: renameDialog.availableWidth
            decoration.labelText: Tr.t("Klassenname", "Class name", "Nombre de la clase")
            decoration.border: InputDecoration.Outline
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: renameDialog.close() }
            AppButton {
                objectName: "renameClassSave"
                text: Tr.t("Speichern", "Save", "Guardar")
                onClicked: { renameDialog.close(); vm.rename(renameField.text) }
            }
        }
    }

    AppDialog {
        id: labelDialog
        objectName: "memberLabelDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 440)
        title: Tr.t("Lokalen Namen ändern", "Change local name", "Cambiar nombre local")
        // The current label selected whole: typing replaces it, as in any rename.
        onOpened: {
            labelField.forceActiveFocus()
            labelField.controller.setSelection(0, labelField.text.length)
        }
        ColumnLayout {
            width: labelDialog.availableWidth
            spacing: 12
            Text {
                id: labelNote
                objectName: "memberLabelNote"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            AppTextField {
                id: labelField
                objectName: "memberLabelField"
                Layout.fillWidth: true
                capitalization: AppTextInput.CapitalizationWords
                decoration.labelText: Tr.t("Klassenname", "Class name", "Nombre de clase")
                decoration.hintText: Tr.t("z. B. Max M. oder Tisch 3", "e.g. Max M. or Table 3", "p. ej. Max M. o Mesa 3")
                decoration.border: InputDecoration.Outline
                onSubmitted: page.saveLabel(labelField.text)
            }
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: labelDialog.close() }
            Button {
                id: labelReset
                objectName: "memberLabelReset"
                text: Tr.t("Zurücksetzen", "Clear", "Restablecer")
                flat: true
                onClicked: page.saveLabel("")
            }
            AppButton { objectName: "memberLabelSave"; text: Tr.t("Speichern", "Save", "Guardar"); onClicked: page.saveLabel(labelField.text) }
        }
    }

    AppDialog {
        id: deleteDialog
        objectName: "deleteClassDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Klasse löschen", "Delete class", "Eliminar clase")
        Text {
            width: deleteDialog.availableWidth
            text: Tr.t("Klasse „", "Delete class “", "¿Eliminar la clase “") + vm.name
                  + Tr.t("“ löschen? Tests bleiben erhalten.", "”? Tests stay intact.", "”? Los exámenes se conservan.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            color: page.theme.onSurface
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: deleteDialog.close() }
            AppButton {
                objectName: "deleteClassConfirm"
                text: Tr.t("Klasse löschen", "Delete class", "Eliminar clase")
                onClicked: { deleteDialog.close(); vm.deleteClass() }
            }
        }
    }
}
