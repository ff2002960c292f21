import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The parameters of one method of the class dialog, edited on a copy; "Übernehmen" hands the
// rows back to the class dialog, whose own "Speichern" writes them into the document.
DiagramDialog {
    id: dialog
    objectName: "parameterDialog"
    confirmButton: buttons.okButton
    property int memberIndex: -1
    property string methodName: ""
    property var rows: []

    signal applied(int index, var rows)

    title: Tr.t("Parameter – ", "Parameters – ", "Parámetros – ") + methodName + "()"
    width: parent ? Math.min(parent.width - 32, implicitWidth) : implicitWidth
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight

    function openFor(index, member) {
        memberIndex = index
        methodName = member.name
        rows = (member.parameters || []).map(p => ({ name: p.name, type: p.type }))
        contentFlick.contentY = 0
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

    // The whole content scrolls as one column: a ScrollView's unseen scroll bars would take the
    // presses on its last row and on the remove buttons at its right edge.
    DiagramDialogScroll {
        id: contentFlick
        objectName: "parameterDialogContent"
        anchors.fill: parent
        columnWidth: 360
        spacing: 6
        Label {
            objectName: "noParameters"
            visible: dialog.rows.length === 0
            text: Tr.t("Noch keine Parameter.", "No parameters yet.", "Aún no hay parámetros.")
            color: dialog.theme.mutedText
        }
        Repeater {
            model: dialog.rows
            delegate: RowLayout {
                required property int index
                required property var modelData
                Layout.fillWidth: true
                AppTextField {
                    id: parameterNameField
                    objectName: "parameterName_" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    decoration.labelText: Tr.t("Name", "Name", "Nombre")
                    Component.onCompleted: controller.text = modelData.name
                    Connections {
                        target: parameterNameField.controller
                        function onChanged() { dialog.rows[index].name = parameterNameField.controller.text.trim() }
                    }
                }
                AppTextField {
                    id: parameterTypeField
                    objectName: "parameterType_" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    decoration.labelText: "Typ"
                    Component.onCompleted: controller.text = modelData.type
                    Connections {
                        target: parameterTypeField.controller
                        function onChanged() { dialog.rows[index].type = parameterTypeField.controller.text.trim() }
                    }
                }
                AppButton {
                    objectName: "parameterRemove_" + index
                    look: AppButton.TextOnly
                    iconName: "close"
                    text: ""
                    ToolTip.visible: hovered
                    ToolTip.text: "Entfernen"
                    onClicked: dialog.removeRow(index)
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

    footer: DiagramDialogButtons {
        id: buttons
        okName: "parameterDialogApply"
        okText: Tr.t("Übernehmen", "Apply", "Aplicar")
        onCancelClicked: dialog.close()
        onOkClicked: {
            dialog.applied(dialog.memberIndex, dialog.rows)
            dialog.close()
        }
    }
}
