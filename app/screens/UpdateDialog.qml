import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The update check's dialog, over whatever page is on top. Its model installs itself as the
// check's interface.
AppDialog {
    id: dialog
    objectName: "updateDialog"

    property string _answer: ""

    UpdateDialogModel {
        id: updateModel
        objectName: "updateDialogModel"
        onOpenRequested: {
            dialog._answer = ""
            dialog.open()
        }
    }

    function finish(answer) {
        _answer = answer
        close()
    }

    parent: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    focus: true
    title: updateModel.title
    closePolicy: updateModel.force ? Popup.NoAutoClose : (Popup.CloseOnPressOutside | Popup.CloseOnEscape)

    onClosed: updateModel.answer(_answer)

    Text {
        objectName: "updateDialogMessage"
        width: dialog.availableWidth
        text: updateModel.message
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
            visible: !updateModel.force
            look: AppButton.TextOnly
            text: updateModel.laterText
            onClicked: dialog.finish("later")
        }
        AppButton {
            objectName: "updateNowButton"
            text: updateModel.updateText
            onClicked: dialog.finish("update")
        }
    }
}
