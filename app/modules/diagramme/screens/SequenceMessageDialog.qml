import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The message dialog: label (with the exercise's labels as chips), kind and direction. The
// reverse button applies what was changed so far and swaps the ends, in one undo step.
DiagramDialog {
    id: dialog
    objectName: "messageDialog"
    firstField: labelField
    confirmButton: buttons.okButton
    property var editor: null
    property string messageId: ""
    property var info: ({})

    title: Tr.t("Nachricht bearbeiten", "Edit message", "Editar mensaje")
    width: 380

    function openFor(id) {
        const found = editor.messageForDialog(id)
        if (found.label === undefined)
            return
        messageId = id
        info = found
        labelField.controller.text = found.label
        kindBox.currentIndex = found.kind
        open()
    }
    function accept(reverse) {
        editor.applyMessageDialog(messageId, labelField.text, kindBox.currentIndex, reverse)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 340
        spacing: 8
        AppTextField {
            id: labelField
            objectName: "messageLabel"
            Layout.fillWidth: true
            autofocus: true
            decoration.labelText: Tr.t("Beschriftung", "Label", "Etiqueta")
            decoration.hintText: "frei tippen, z. B. login(user)"
        }
        DiagramSuggestionChips {
            Layout.fillWidth: true
            visible: (dialog.info.suggestions || []).length > 0
            heading: "Tipps (optional):"
            suggestions: dialog.info.suggestions || []
            controller: labelField.controller
        }
        Label {
            text: Tr.t("Nachrichtenart", "Message type", "Tipo de mensaje")
            font.pixelSize: 12
        }
        DiagramIconComboBox {
            id: kindBox
            objectName: "messageKind"
            Layout.fillWidth: true
            names: dialog.editor ? dialog.editor.messageKindNames : []
            icons: ["arrow_forward", "east", "keyboard_return", "add_box", "cancel"]
        }
        DiagramReverseLinkButton {
            objectName: "messageReverse"
            Layout.fillWidth: true
            onClicked: dialog.accept(true)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "messageDialogCancel"
        okName: "messageDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.accept(false)
    }
}
