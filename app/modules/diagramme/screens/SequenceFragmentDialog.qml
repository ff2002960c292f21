import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The combined fragment's dialog: its operator and guards; an alt fragment has a second guard
// for its else part, which other operators drop.
DiagramDialog {
    id: dialog
    objectName: "fragmentDialog"
    firstField: guardField
    confirmButton: buttons.okButton
    property var editor: null
    property string fragmentId: ""
    readonly property var kinds: ["loop", "alt", "opt"]
    readonly property string kind: kinds[Math.max(0, kindBox.currentIndex)]

    title: "Kombinierter Fragment"
    width: 380

    function openFor(id) {
        const found = editor.fragmentForDialog(id)
        if (found.kind === undefined)
            return
        fragmentId = id
        kindBox.currentIndex = kinds.indexOf(found.kind)
        guardField.controller.text = found.guard
        elseField.controller.text = found.elseGuard
        open()
    }

    ColumnLayout {
        width: parent ? parent.width : 340
        spacing: 8
        Label {
            text: "Operator"
            font.pixelSize: 12
        }
        ComboBox {
            id: kindBox
            objectName: "fragmentKind"
            Layout.fillWidth: true
            model: dialog.kinds
        }
        AppTextField {
            id: guardField
            objectName: "fragmentGuard"
            Layout.fillWidth: true
            autofocus: true
            decoration.labelText: dialog.kind === "alt" ? "Bedingung oben […]" : "Bedingung […]"
            decoration.hintText: dialog.kind === "loop" ? "z. B. each item" : "z. B. pin ok"
        }
        AppTextField {
            id: elseField
            objectName: "fragmentElseGuard"
            Layout.fillWidth: true
            visible: dialog.kind === "alt"
            decoration.labelText: "Bedingung unten […]"
            decoration.hintText: "z. B. else / fehler"
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "fragmentDialogCancel"
        okName: "fragmentDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: {
            dialog.editor.applyFragmentDialog(dialog.fragmentId, dialog.kind, guardField.text, elseField.text)
            dialog.close()
        }
    }
}
