import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// Asks for the name before the first save of a new diagram. Enter in the field does not close
// it; "Abbrechen" and a tap outside answer no. Opened by promptDiagramName, which trims the name.
AppDialog {
    id: dialog
    objectName: "DiagramNamePrompt"

    property DialogHandle handle: null
    property Item opener: null
    property string initialTitle: ""
    property bool accepted: false

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: Tr.t("Diagramm speichern", "Save diagram", "Guardar diagrama")

    onAboutToShow: field.controller.text = initialTitle
    onOpened: field.forceActiveFocus()
    onClosed: if (handle) handle.finish({ "accepted": accepted, "text": field.text })

    contentItem: AppTextField {
        id: field
        objectName: "diagramNameField"
        implicitWidth: 320
        autofocus: true
        // Enter keeps the focus in the field and closes nothing.
        inputAction: Qt.EnterKeyReturn
        decoration.labelText: Tr.t("Name", "Name", "Nombre")
        decoration.border: InputDecoration.Outline
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            objectName: "diagramNameCancel"
            flat: true
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "diagramNameSave"
            text: Tr.t("Speichern", "Save", "Guardar")
            onClicked: { dialog.accepted = true; dialog.close() }
        }
    }
}
