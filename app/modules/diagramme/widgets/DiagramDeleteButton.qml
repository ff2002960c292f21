import QtQuick
import Veltaro

// The toolbar's delete of the selection; it names a connection while a link is selected.
AppButton {
    id: button

    property var editor: null
    property bool linkSelected: false

    objectName: "deleteButton"
    look: AppButton.Outlined
    iconName: "delete"
    text: button.linkSelected ? Tr.t("Verbindung löschen", "Delete connection", "Eliminar conexión")
                              : Tr.t("Löschen", "Delete", "Eliminar")
    onClicked: button.editor.deleteSelected()
}
