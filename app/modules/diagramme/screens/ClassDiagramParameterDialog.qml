import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The parameters of one method of the class dialog, edited on a copy; "Übernehmen" hands the
// rows back to the class dialog, whose own "Speichern" writes them into the document.
AppDialog {
    id: dialog
    objectName: "parameterDialog"
    property int memberIndex: -1
    property string methodName: ""
    property var rows: []

    signal applied(int index, var rows)

    parent: Overlay.overlay
    title: Tr.t("Parameter – ", "Parameters – ", "Parámetros – ") + methodName + "()"
    width: 440

    function openFor(index, member) {
        memberIndex = index
        methodName = member.name
        rows = (member.parameters || []).map(p => ({ name: p.name, type: p.type }))
        open()
    }
    function addRow() {
        const r = rows.slice()
        r.push({ name: "param" + (r.length + 1), type: "String" })
        rows = r
    }
    function removeRow(i) {
        const r = rows.slice()
        r.splice(i, 1)
        rows = r
    }

    ColumnLayout {
        width: 360
        spacing: 6
        Label {
            objectName: "noParameters"
            visible: dialog.rows.length === 0
            text: Tr.t("Noch keine Parameter.", "No parameters yet.", "Aún no hay parámetros.")
            color: dialog.theme.mutedText
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(260, rowsColumn.implicitHeight)
            visible: dialog.rows.length > 0
            clip: true
            ColumnLayout {
                id: rowsColumn
                width: parent.width
                Repeater {
                    model: dialog.rows
                    delegate: RowLayout {
                        required property int index
                        required property var modelData
                        Layout.fillWidth: true
                        AppTextField {
                            objectName: "parameterName_" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            decoration.labelText: Tr.t("Name", "Name", "Nombre")
                            id: parameterNameField
                            Component.onCompleted: controller.text = modelData.name
                            Connections {
                                target: parameterNameField.controller
                                function onChanged() { dialog.rows[index].name = parameterNameField.controller.text.trim() }
                            }
                        }
                        AppTextField {
                            objectName: "parameterType_" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            decoration.labelText: "Typ"
                            id: parameterTypeField
                            Component.onCompleted: controller.text = modelData.type
                            Connections {
                                target: parameterTypeField.controller
                                function onChanged() { dialog.rows[index].type = parameterTypeField.controller.text.trim() }
                            }
                        }
                        AppButton {
                            look: AppButton.TextOnly
                            iconName: "close"
                            text: ""
                            onClicked: dialog.removeRow(index)
                        }
                    }
                }
            }
        }
        AppButton {
            objectName: "addParameter"
            look: AppButton.TextOnly
            iconName: "add"
            text: Tr.t("Hinzufügen", "Add", "Añadir")
            onClicked: dialog.addRow()
        }
    }

    footer: DialogButtonBox {
        AppButton {
            look: AppButton.TextOnly
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "parameterDialogApply"
            text: Tr.t("Übernehmen", "Apply", "Aplicar")
            onClicked: {
                dialog.applied(dialog.memberIndex, dialog.rows)
                dialog.close()
            }
        }
    }
}
