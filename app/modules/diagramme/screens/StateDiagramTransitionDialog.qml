import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The transition dialog: trigger, guard and effect of one transition. The reverse button
// applies the texts typed so far and swaps the direction, in one undo step.
DiagramDialog {
    id: dialog
    objectName: "transitionDialog"
    firstField: triggerField
    confirmButton: buttons.okButton
    property var editor: null
    property string transitionId: ""
    property var info: ({})

    title: Tr.t("Transition", "Transition", "Transición")
    width: 380

    function openFor(id) {
        const found = editor.transitionForDialog(id)
        if (found.trigger === undefined)
            return
        transitionId = id
        info = found
        triggerField.controller.text = found.trigger
        guardField.controller.text = found.guard
        effectField.controller.text = found.effect
        open()
    }
    function accept(reverse) {
        editor.applyTransitionDialog(transitionId, triggerField.text, guardField.text, effectField.text, reverse)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 340
        spacing: 8
        DiagramChipsField {
            id: triggerField
            fieldName: "transitionTrigger"
            Layout.fillWidth: true
            autofocus: true
            heading: "Events antippen:"
            suggestions: dialog.info.triggers || []
            labelText: Tr.t("Ereignis / Trigger", "Event / trigger", "Evento / disparador")
            hintText: "z. B. klick"
        }
        DiagramChipsField {
            id: guardField
            fieldName: "transitionGuard"
            Layout.fillWidth: true
            heading: "Guards antippen:"
            suggestions: dialog.info.guards || []
            labelText: Tr.t("Bedingung [Guard]", "Condition [guard]", "Condición [guard]")
            hintText: "ohne Klammern"
        }
        DiagramChipsField {
            id: effectField
            fieldName: "transitionEffect"
            Layout.fillWidth: true
            heading: "Aktionen antippen:"
            suggestions: dialog.info.effects || []
            labelText: Tr.t("Aktion / Effect", "Action / effect", "Acción / efecto")
        }
        DiagramReverseLinkButton {
            objectName: "transitionReverse"
            Layout.fillWidth: true
            onClicked: dialog.accept(true)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "transitionDialogCancel"
        okName: "transitionDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.accept(false)
    }
}
