import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The label and direction of one flow. The reverse button applies the text typed so far and
// swaps the direction, in one undo step.
DiagramDialog {
    id: dialog
    objectName: "papFlowDialog"
    firstField: labelField
    confirmButton: buttons.okButton
    property var editor: null
    property string flowId: ""

    title: Tr.t("Flusslinie", "Flow line", "Línea de flujo")
    width: 400

    function openFor(id) {
        const info = editor.flowDialog(id)
        if (info.label === undefined)
            return
        flowId = id
        labelField.controller.text = info.label
        open()
    }
    function apply(reverse) {
        editor.applyFlowDialog(flowId, labelField.text, reverse)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 360
        spacing: 0
        AppTextField {
            id: labelField
            objectName: "papFlowLabel"
            Layout.fillWidth: true
            autofocus: true
            decoration.labelText: Tr.t("Beschriftung (z. B. ja / nein)", "Label (e.g. yes / no)", "Etiqueta (p. ej. sí / no)")
            decoration.border: InputDecoration.Outline
        }
        Item { implicitHeight: 16 }
        DiagramReverseLinkButton {
            objectName: "papFlowReverse"
            Layout.fillWidth: true
            onClicked: dialog.apply(true)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        alignment: Qt.AlignRight
        background: null
        cancelName: "papFlowCancel"
        okName: "papFlowOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.apply(false)
    }
}
