import QtQuick
import QtQuick.Controls
import Veltaro

// Asks for the name a network is saved under; answers only a name that is not blank.
AppDialog {
    id: dialog
    objectName: "networkNameDialog"
    parent: Overlay.overlay
    width: Math.min((parent ? parent.width : 400) - 40, 400)
    title: Tr.t("Netzwerk speichern", "Save network", "Guardar red")

    property bool saveAs: false
    // Asked on the way out: the page closes once the network is saved.
    property bool thenClose: false
    signal named(string name, bool saveAs, bool thenClose)

    function ask(initialName, asNew, closeAfter) {
        saveAs = asNew
        thenClose = closeAfter === true
        nameField.controller.text = initialName
        open()
        nameField.forceActiveFocus()
    }

    function confirm() {
        const name = nameField.text.trim()
        close()
        if (name.length > 0)
            named(name, saveAs, thenClose)
    }

    AppTextField {
        id: nameField
        objectName: "networkNameField"
        width: dialog.availableWidth
        decoration.labelText: Tr.t("Name", "Name", "Nombre")
        decoration.border: InputDecoration.Outline
        onSubmitted: dialog.confirm()
    }

    footer: DialogButtonBox {
        Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: dialog.close() }
        AppButton {
            objectName: "networkNameSave"
            text: Tr.t("Speichern", "Save", "Guardar")
            onClicked: dialog.confirm()
        }
    }
}
