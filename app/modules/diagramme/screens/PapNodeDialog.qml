import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The text of one flowchart symbol; a blank text keeps the name.
DiagramDialog {
    id: dialog
    objectName: "papNodeDialog"
    firstField: nameField
    confirmButton: buttons.okButton
    property var editor: null
    property string nodeId: ""

    width: 380

    function openFor(id) {
        const info = editor.nodeDialog(id)
        if (info.name === undefined)
            return
        nodeId = id
        title = info.title
        nameField.controller.text = info.name
        open()
    }

    AppTextField {
        id: nameField
        objectName: "papNodeName"
        width: parent ? parent.width : 340
        implicitWidth: 340
        autofocus: true
        decoration.labelText: Tr.t("Beschriftung", "Label", "Etiqueta")
        decoration.border: InputDecoration.Outline
    }

    footer: DiagramDialogButtons {
        id: buttons
        alignment: Qt.AlignRight
        background: null
        cancelName: "papNodeCancel"
        okName: "papNodeOk"
        onCancelClicked: dialog.close()
        onOkClicked: { dialog.editor.renameNode(dialog.nodeId, nameField.text); dialog.close() }
    }
}
