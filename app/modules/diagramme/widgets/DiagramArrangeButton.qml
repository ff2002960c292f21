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
    onClicked: {
        button.editor.arrange()
        button.editor.arranged()
    }
}
