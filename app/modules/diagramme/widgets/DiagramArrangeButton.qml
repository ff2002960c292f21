import QtQuick
import Veltaro

// The toolbar's automatic layout of the editor's diagram.
AppButton {
    id: button

    property var editor: null

    objectName: "arrangeButton"
    look: AppButton.Outlined
    iconName: "auto_fix_high"
    text: Tr.t("Anordnen", "Arrange", "Organizar")
    // The model brings the new layout in when it is worked out, and then says arranged().
    onClicked: button.editor.arrange()
}
