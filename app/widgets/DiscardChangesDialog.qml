import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// Asked before a page with unsaved work goes away: save (where the page can), discard, or stay.
// "Bleiben" has the focus, so Enter or Escape keeps the work; a tap outside stays as well.
AppDialog {
    id: dialog
    objectName: "discardChangesDialog"

    property bool canSave: false
    // False where an action on the page replaces the work instead of leaving it.
    property bool leavingPage: true
    // Where the keys go again when the page stays (the field that was being typed in).
    property Item returnFocusTo: null
    // Discard or save was chosen: the page goes (or asks for a name first), so the focus does
    // not go back to it.
    property bool leaving: false

    signal saveRequested()
    signal discardRequested()

    parent: Overlay.overlay
    width: Math.min((parent ? parent.width : 440) - 40, 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: Tr.t("Änderungen verwerfen?", "Discard changes?", "¿Descartar los cambios?")

    onOpened: stayButton.forceActiveFocus(Qt.TabFocusReason)
    onClosed: if (dialog.returnFocusTo && !dialog.leaving) dialog.returnFocusTo.forceActiveFocus()

    Text {
        width: dialog.availableWidth
        wrapMode: Text.Wrap
        color: dialog.theme.onSurface
        text: dialog.leavingPage
              ? Tr.t("Deine Änderungen sind noch nicht gespeichert und gehen beim Verlassen verloren.",
                     "Your changes are not saved yet and are lost when you leave.",
                     "Tus cambios aún no se han guardado y se perderán al salir.")
              : Tr.t("Deine Änderungen sind noch nicht gespeichert und gehen dabei verloren.",
                     "Your changes are not saved yet and will be lost.",
                     "Tus cambios aún no se han guardado y se perderán.")
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        AppButton {
            id: stayButton
            objectName: "discardChangesStay"
            Layout.bottomMargin: 16
            look: AppButton.TextOnly
            text: Tr.t("Bleiben", "Stay", "Quedarse")
            onClicked: dialog.close()
            Keys.onReturnPressed: dialog.close()
            Keys.onEnterPressed: dialog.close()
        }
        AppButton {
            objectName: "discardChangesDiscard"
            Layout.bottomMargin: 16
            Layout.rightMargin: dialog.canSave ? 0 : 16
            look: AppButton.TextOnly
            text: Tr.t("Verwerfen", "Discard", "Descartar")
            onClicked: { dialog.leaving = dialog.leavingPage; dialog.close(); dialog.discardRequested() }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        AppButton {
            objectName: "discardChangesSave"
            visible: dialog.canSave
            Layout.bottomMargin: 16
            Layout.rightMargin: 16
            text: Tr.t("Speichern", "Save", "Guardar")
            onClicked: { dialog.leaving = true; dialog.close(); dialog.saveRequested() }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
}
