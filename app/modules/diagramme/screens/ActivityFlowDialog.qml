import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The control-flow dialog: guard, label and direction of one flow; in an exercise the
// solution's guards are offered as chips.
DiagramDialog {
    id: dialog
    objectName: "flowDialog"
    firstField: guardField
    confirmButton: buttons.okButton
    property var editor: null
    property string flowId: ""
    property var suggestions: []

    title: Tr.t("Kontrollfluss", "Control flow", "Flujo de control")
    width: 420

    function openFor(id) {
        const info = editor.flowDialog(id)
        if (info.guard === undefined)
            return
        flowId = id
        suggestions = editor.hasSolution ? info.suggestions : []
        guardField.controller.text = info.guard
        labelField.controller.text = info.label
        open()
    }
    function apply(reverse) {
        editor.applyFlowDialog(flowId, guardField.controller.text, labelField.controller.text, reverse)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 380
        spacing: 8
        DiagramChipsField {
            id: guardField
            chipsName: "guardChips"
            fieldName: "guardField"
            Layout.fillWidth: true
            heading: "Guards antippen:"
            suggestions: dialog.suggestions
            labelText: Tr.t("Bedingung [Guard]", "Condition [guard]", "Condición [guard]")
            hintText: "z. B. Anmeldung okay"
        }
        AppTextField {
            id: labelField
            objectName: "flowLabelField"
            Layout.fillWidth: true
            decoration.labelText: Tr.t("Beschriftung (optional)", "Label (optional)", "Etiqueta (opcional)")
        }
        DiagramReverseLinkButton {
            objectName: "flowReverse"
            Layout.fillWidth: true
            onClicked: dialog.apply(true)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "flowCancel"
        okName: "flowOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.apply(false)
    }
}
