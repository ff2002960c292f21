import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The state dialog: the name and the entry, do and exit activities of one simple state; OK
// writes them back in one undo step (a blank name keeps the old one).
DiagramDialog {
    id: dialog
    objectName: "stateDialog"
    firstField: nameField
    confirmButton: buttons.okButton
    property var editor: null
    property string nodeId: ""
    property var suggestions: []

    title: Tr.t("Zustand bearbeiten", "Edit state", "Editar estado")
    width: 340

    function openFor(id) {
        const info = editor.nodeForDialog(id)
        if (info.name === undefined)
            return
        nodeId = id
        suggestions = info.suggestions
        nameField.controller.text = info.name
        entryField.controller.text = info.entry
        doField.controller.text = info.doActivity
        exitField.controller.text = info.exit
        open()
    }
    function accept() {
        editor.applyNodeDialog(nodeId, nameField.text, entryField.text, doField.text, exitField.text)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 300
        spacing: 8
        DiagramChipsField {
            id: nameField
            chipsName: "stateNameChips"
            fieldName: "stateName"
            Layout.fillWidth: true
            autofocus: true
            heading: "Namen antippen:"
            suggestions: dialog.suggestions
            labelText: Tr.t("Name", "Name", "Nombre")
        }
        AppTextField {
            id: entryField
            objectName: "stateEntry"
            Layout.fillWidth: true
            decoration.labelText: "entry /"
        }
        AppTextField {
            id: doField
            objectName: "stateDo"
            Layout.fillWidth: true
            decoration.labelText: "do /"
        }
        AppTextField {
            id: exitField
            objectName: "stateExit"
            Layout.fillWidth: true
            decoration.labelText: "exit /"
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "stateDialogCancel"
        okName: "stateDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.accept()
    }
}
