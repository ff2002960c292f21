import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The system boundary's name; an empty entry keeps the old name.
AppDialog {
    id: dialog
    objectName: "systemDialog"
    property var editor: null

    parent: Overlay.overlay
    title: Tr.t("Systemgrenze", "System boundary", "Límite del sistema")
    width: 360

    function openFor(name) {
        nameField.controller.text = name
        open()
    }

    ColumnLayout {
        width: parent ? parent.width : 320
        AppTextField {
            id: nameField
            objectName: "systemNameField"
            Layout.fillWidth: true
            autofocus: true
            decoration.labelText: Tr.t("Systemname", "System name", "Nombre del sistema")
        }
    }

    footer: DialogButtonBox {
        AppButton {
            objectName: "systemDialogCancel"
            look: AppButton.TextOnly
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "systemDialogOk"
            text: "OK"
            onClicked: { dialog.editor.renameSystem(nameField.text); dialog.close() }
        }
    }
}
