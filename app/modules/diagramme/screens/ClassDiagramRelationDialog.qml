import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The relation dialog: the two multiplicities and the direction of one relation.
DiagramDialog {
    id: dialog
    objectName: "relationDialog"
    confirmButton: buttons.okButton
    property var editor: null
    property string relationId: ""
    property var info: ({})
    property string fromMult: ""
    property string toMult: ""
    readonly property var choices: ["", "1", "0..1", "*", "1..*", "0..*"]

    title: Tr.t("Relation", "Relationship", "Relación")
    width: 420

    function openFor(id) {
        info = editor.relationForDialog(id)
        if (!info.fromName)
            return
        relationId = id
        fromMult = info.fromMult
        toMult = info.toMult
        open()
    }
    function apply(reverse) {
        editor.applyRelationDialog(relationId, fromMult, toMult, reverse)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 380
        Repeater {
            model: 2
            delegate: RowLayout {
                required property int index
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    font.bold: true
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: index === 0 ? (dialog.info.fromName || "") : (dialog.info.toName || "")
                }
                ComboBox {
                    // A stored value outside the list shows "—" and stays until another is chosen.
                    model: dialog.choices.map(c => c.length ? c : "—")
                    currentIndex: Math.max(0, dialog.choices.indexOf(index === 0 ? dialog.fromMult : dialog.toMult))
                    onActivated: (i) => { if (index === 0) dialog.fromMult = dialog.choices[i]; else dialog.toMult = dialog.choices[i] }
                }
            }
        }
        DiagramReverseLinkButton {
            Layout.fillWidth: true
            onClicked: dialog.apply(true)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        okText: Tr.t("Übernehmen", "Apply", "Aplicar")
        onCancelClicked: dialog.close()
        onOkClicked: dialog.apply(false)
    }
}
