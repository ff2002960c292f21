import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// Asks for the name of an element, offering the exercise's labels as chips. ask() opens it;
// answered() gives the trimmed text, or an empty text when it was cancelled or dismissed.
// When it closes the focus goes to `focusTarget` (editors pass their board's key wrapper), or
// else back to the item that had it.
DiagramDialog {
    id: dialog
    objectName: "DiagramLabelPrompt"
    firstField: field
    confirmButton: okButton

    property string hint: ""
    property var labels: []
    property bool accepted: false
    property Item focusTarget: null
    property Item returnFocusTo: null

    signal answered(string text)

    function ask(title, suggestions, hint, initial) {
        dialog.title = title
        dialog.hint = hint || ""
        dialog.labels = controls.uniqueLabels(suggestions || [])
        nameController.text = initial || ""
        dialog.accepted = false
        const w = dialog.parent ? dialog.parent.Window.window : null
        dialog.returnFocusTo = dialog.focusTarget ? dialog.focusTarget : (w ? w.activeFocusItem : null)
        dialog.open()
    }

    width: Math.min(parent ? parent.width - 32 : 400, 400)
    onClosed: {
        const result = controls.promptResult(dialog.accepted, nameController.text)
        nameController.text = ""
        if (dialog.returnFocusTo)
            dialog.returnFocusTo.forceActiveFocus()
        dialog.returnFocusTo = null
        dialog.answered(result)
    }

    DiagramControlsModel { id: controls }
    TextController { id: nameController }

    Flickable {
        anchors.fill: parent
        implicitWidth: 360
        implicitHeight: Math.min(column.implicitHeight, 420)
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: 360
            spacing: 10

            Text {
                objectName: "diagramLabelHint"
                Layout.fillWidth: true
                visible: dialog.hint.trim().length > 0
                text: dialog.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: dialog.theme.mutedText
            }

            AppTextField {
                id: field
                objectName: "diagramLabelField"
                Layout.fillWidth: true
                controller: nameController
                capitalization: AppTextInput.CapitalizationNone
                decoration.labelText: Tr.t("Name", "Name", "Nombre")
                decoration.hintText: "frei tippen…"
                decoration.border: InputDecoration.Outline
            }

            DiagramSuggestionChips {
                objectName: "diagramLabelChips"
                Layout.fillWidth: true
                suggestions: dialog.labels
                controller: nameController
                heading: "Tipps (optional):"
            }
        }
    }

    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "diagramLabelCancel"
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            flat: true
            onClicked: { dialog.accepted = false; dialog.close() }
        }
        AppButton {
            id: okButton
            objectName: "diagramLabelOk"
            text: "OK"
            enabled: nameController.text.trim().length > 0
            onClicked: { dialog.accepted = true; dialog.close() }
        }
    }
}
