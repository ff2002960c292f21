import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The update check's dialog, over whatever page is on top. The root frame makes it when the
// check first asks for it and calls show() with the texts in `updateModel`.
AppDialog {
    id: dialog
    objectName: "updateDialog"

    required property UpdateDialogModel updateModel
    property string _answer: ""

    function show() {
        _answer = ""
        open()
    }

    function finish(answer) {
        _answer = answer
        close()
    }

    parent: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    focus: true
    title: dialog.updateModel.title
    closePolicy: dialog.updateModel.force ? Popup.NoAutoClose : (Popup.CloseOnPressOutside | Popup.CloseOnEscape)

    onClosed: dialog.updateModel.answer(_answer)

    Text {
        objectName: "updateDialogMessage"
        width: dialog.availableWidth
        text: dialog.updateModel.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: dialog.theme.onSurface
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        AppButton {
            objectName: "updateLaterButton"
            visible: !dialog.updateModel.force
            look: AppButton.TextOnly
            text: dialog.updateModel.laterText
            onClicked: dialog.finish("later")
        }
        AppButton {
            objectName: "updateNowButton"
            text: dialog.updateModel.updateText
            onClicked: dialog.finish("update")
        }
    }
}
