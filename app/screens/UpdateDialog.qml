import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The update check's dialog, over whatever page is on top. Its model installs itself as the
// check's interface.
Popup {
    id: dialog
    objectName: "updateDialog"

    readonly property var theme: ThemeProvider.theme
    readonly property string title: updateModel.title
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
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    focus: true
    padding: 24
    closePolicy: updateModel.force ? Popup.NoAutoClose : (Popup.CloseOnPressOutside | Popup.CloseOnEscape)

    onClosed: updateModel.answer(_answer)

    background: Rectangle {
        radius: 16
        color: dialog.theme.dialogBackground
    }

    contentItem: ColumnLayout {
        spacing: 16

        Text {
            objectName: "updateDialogTitle"
            Layout.fillWidth: true
            text: updateModel.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.bold: true
            color: dialog.theme.onSurface
        }
        Text {
            objectName: "updateDialogMessage"
            Layout.fillWidth: true
            text: updateModel.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: dialog.theme.onSurface
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "updateLaterButton"
                visible: !updateModel.force
                flat: true
                text: updateModel.laterText
                onClicked: dialog.finish("later")
                contentItem: Text {
                    text: parent.text
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: dialog.theme.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Button {
                objectName: "updateNowButton"
                text: updateModel.updateText
                onClicked: dialog.finish("update")
                leftPadding: 20
                rightPadding: 20
                background: Rectangle {
                    implicitHeight: 40
                    radius: dialog.theme.buttonRadius
                    color: parent.down ? Qt.darker(dialog.theme.buttonBackground, 1.1) : dialog.theme.buttonBackground
                }
                contentItem: Text {
                    text: parent.text
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: dialog.theme.buttonForeground
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
