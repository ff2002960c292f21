import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// A link's kind and direction. The reverse button applies the kind chosen so far and swaps the
// ends, in one undo step.
DiagramDialog {
    id: dialog
    objectName: "linkDialog"
    firstField: kindBox
    confirmButton: buttons.okButton
    property var editor: null
    property var icons: []
    property string linkId: ""

    title: Tr.t("Verbindung", "Connection", "Conexión")
    width: 360

    function openFor(id) {
        const kind = editor.linkKindOf(id)
        if (kind < 0)
            return
        linkId = id
        kindBox.currentIndex = kind
        open()
    }
    function accept(reverse) {
        editor.applyLinkDialog(linkId, kindBox.currentIndex, reverse)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 320
        spacing: 16
        ColumnLayout {
            spacing: 4
            Label {
                text: Tr.t("Beziehungstyp", "Relationship type", "Tipo de relación")
                font.pixelSize: 12
            }
            DiagramIconComboBox {
                id: kindBox
                objectName: "linkDialogKind"
                Layout.fillWidth: true
                names: dialog.editor ? dialog.editor.linkKindNames : []
                icons: dialog.icons
            }
        }
        DiagramReverseLinkButton {
            objectName: "linkReverse"
            Layout.fillWidth: true
            onClicked: dialog.accept(true)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "linkDialogCancel"
        okName: "linkDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.accept(false)
    }
}
