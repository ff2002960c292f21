import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The instructor's classes, live, with the dialog that creates one.
AppPage {
    id: page
    objectName: "InstructorClassesScreen"
    title: Tr.t("Klassen", "Classes", "Clases")
    backButtonName: "classesBack"

    InstructorClassesScreenModel { id: vm }

    BusyIndicator {
        objectName: "classesLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    Text {
        objectName: "classesEmpty"
        anchors.fill: parent
        anchors.margins: 24
        visible: !vm.loading && vm.classes.count === 0
        text: Tr.t("Noch keine Klasse. Lege z. B. „FIAE 26“ an und füge Freunde hinzu.",
                   "No classes yet. Create e.g. “FIAE 26” and add friends.",
                   "Aún no hay clases. Crea p. ej. “FIAE 26” y añade amigos.")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 15
        color: page.theme.mutedText
    }

    ListView {
        objectName: "classesList"
        anchors.fill: parent
        visible: !vm.loading && vm.classes.count > 0
        model: vm.classes
        spacing: 8
        topMargin: 12
        bottomMargin: 88
        clip: true
        ScrollBar.vertical: AppScrollBar {}
        delegate: ItemDelegate {
            id: card
            objectName: "classCard_" + index
            required property int index
            required property string id
            required property string name
            required property string countText
            x: 16
            width: ListView.view.width - 32
            background: Rectangle { color: page.theme.card; radius: page.theme.cardRadius }
            Accessible.name: name
            onClicked: vm.openClass(card.id)
            FocusRing { cornerRadius: page.theme.cardRadius }
            contentItem: RowLayout {
                spacing: 16
                AppIcon { name: "groups"; color: page.theme.listTileIcon }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: card.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        color: page.theme.listTileText
                    }
                    Text {
                        objectName: "classCount_" + card.index
                        text: card.countText
                        font.pixelSize: 13
                        color: page.theme.mutedText
                    }
                }
                AppIcon { name: "chevron_right"; color: page.theme.mutedText }
            }
        }
    }

    AppButton {
        objectName: "classesCreate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 56
        radius: 16
        iconName: "group_add"
        text: Tr.t("Klasse anlegen", "Create class", "Crear clase")
        onClicked: page.openCreateDialog()
    }

    function openCreateDialog() {
        nameField.controller.clear()
        createDialog.open()
    }
    function submitCreate() {
        const name = nameField.text
        createDialog.close()
        vm.createClass(name)
    }

    AppDialog {
        id: createDialog
        objectName: "createClassDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Klasse anlegen", "Create class", "Crear clase")
        onOpened: nameField.forceActiveFocus()
        AppTextField {
            id: nameField
            objectName: "createClassName"
            width: createDialog.availableWidth
            capitalization: AppTextInput.CapitalizationWords
            decoration.labelText: Tr.t("Klassenname", "Class name", "Nombre de la clase")
            decoration.hintText: Tr.t("z. B. FIAE 26", "e.g. FIAE 26", "p. ej. FIAE 26")
            decoration.border: InputDecoration.Outline
            onSubmitted: page.submitCreate()
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: createDialog.close() }
            AppButton { objectName: "createClassSave"; text: Tr.t("Speichern", "Save", "Guardar"); onClicked: page.submitCreate() }
        }
    }
}
