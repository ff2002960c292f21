import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// Asks for the name before the first save of a new diagram. Enter saves; "Abbrechen", Escape and
// a tap outside answer no. Opened by promptDiagramName, which trims the name.
DiagramDialog {
    id: dialog
    objectName: "DiagramNamePrompt"
    firstField: field
    confirmButton: okButton

    property DialogHandle handle: null
    property Item opener: null
    property string initialTitle: ""
    property bool accepted: false

    title: Tr.t("Diagramm speichern", "Save diagram", "Guardar diagrama")

    onAboutToShow: field.controller.text = initialTitle
    onClosed: if (handle) handle.finish({ "accepted": accepted, "text": field.text })

    AppTextField {
        id: field
        objectName: "diagramNameField"
        width: parent ? parent.width : 320
        implicitWidth: 320
        autofocus: true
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
            id: okButton
            objectName: "diagramNameSave"
            text: Tr.t("Speichern", "Save", "Guardar")
            onClicked: { dialog.accepted = true; dialog.close() }
        }
    }
}
