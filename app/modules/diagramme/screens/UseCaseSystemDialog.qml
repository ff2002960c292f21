import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The system boundary's name; an empty entry keeps the old name.
DiagramDialog {
    id: dialog
    objectName: "systemDialog"
    firstField: nameField
    confirmButton: buttons.okButton
    property var editor: null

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

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "systemDialogCancel"
        okName: "systemDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: { dialog.editor.renameSystem(nameField.text); dialog.close() }
    }
}
