import QtQuick
import QtQuick.Layouts
import Veltaro

// The multi-line monospaced editor of the data-format exercises, outlined green or red by its
// mark ("ok", "wrong" or "") with the mark's icon at its end.
AppTextField {
    id: editor
    property string mark: ""
    property string hint: ""
    property int pixelSize: 14
    signal edited()

    readonly property color markColor: mark === "ok" ? theme.success : mark === "wrong" ? theme.error : "transparent"
    Layout.fillWidth: true
    font: Qt.font({ family: "monospace", pixelSize: editor.pixelSize })
    decoration.hintText: editor.hint
    decoration.border: InputDecoration.Outline
    decoration.borderColor: markColor
    decoration.focusedBorderColor: markColor
    // Always loaded: switching the icon in and out while a review fills the editor loops the
    // field's width binding.
    decoration.suffixIcon: markIcon
    onChanged: editor.edited()

    Component {
        id: markIcon
        AppIcon {
            objectName: editor.objectName + "Mark"
            visible: editor.mark !== ""
            name: editor.mark === "ok" ? "check_circle" : "cancel"
            size: 20
            color: editor.markColor
        }
    }
}
