import QtQuick
import QtQuick.Controls
import Veltaro

// The footer of an editor dialog: Cancel, then the button that confirms (the dialog's
// confirmButton). It reports through signals of its own: a box's accepted and rejected would
// run the dialog's own accept and reject as well.
DialogButtonBox {
    id: box

    property string cancelName: ""
    property string okName: ""
    property string okText: "OK"
    readonly property alias okButton: ok

    signal cancelClicked()
    signal okClicked()

    AppButton {
        objectName: box.cancelName
        look: AppButton.TextOnly
        text: Tr.t("Abbrechen", "Cancel", "Cancelar")
        onClicked: box.cancelClicked()
    }
    AppButton {
        id: ok
        objectName: box.okName
        text: box.okText
        onClicked: box.okClicked()
    }
}
