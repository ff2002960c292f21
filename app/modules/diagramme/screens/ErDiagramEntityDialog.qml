import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The entity dialog: the name and the attribute rows (name and key flag) of one entity,
// edited on a working copy that is written back only on "Speichern".
DiagramDialog {
    id: dialog
    objectName: "entityDialog"
    firstField: nameField
    confirmButton: buttons.okButton
    property var editor: null
    property string entityId: ""
    property var working: ({ name: "", title: "", attributes: [] })
    // The name as typed, so the attribute suggestions follow it.
    property string typedName: ""

    title: working.title || ""
    width: parent ? Math.min(parent.width - 32, implicitWidth) : implicitWidth
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight

    function openFor(id) {
        const w = editor.entityForDialog(id)
        if (w.name === undefined)
            return
        entityId = id
        working = w
        nameField.controller.text = w.name
        typedName = w.name
        contentFlick.contentY = 0
        open()
    }
    // Hands a fresh copy to the bindings, so the rows follow structural changes.
    function commit(rows) {
        working = Object.assign({}, working, { attributes: rows })
    }

    DiagramDialogScroll {
        id: contentFlick
        objectName: "entityDialogContent"
        anchors.fill: parent
        columnWidth: 360
        spacing: 0
        DiagramSuggestionChips {
            objectName: "entityNameChips"
            Layout.fillWidth: true
            Layout.bottomMargin: visible ? 12 : 0
            suggestions: dialog.visible && dialog.editor ? dialog.editor.entityNameSuggestions() : []
            controller: nameField.controller
        }
        AppTextField {
            id: nameField
            objectName: "entityName"
            Layout.fillWidth: true
            decoration.labelText: Tr.t("Entitätsname", "Entity name", "Nombre de la entidad")
            Connections {
                target: nameField.controller
                function onChanged() { dialog.typedName = nameField.controller.text }
            }
        }
        Label {
            Layout.topMargin: 12
            text: Tr.t("Attribute (Ellipsen)", "Attributes (ellipses)", "Atributos (elipses)")
            font.weight: Font.DemiBold
        }
        DiagramSuggestionChips {
            objectName: "attributeChips"
            Layout.fillWidth: true
            Layout.topMargin: visible ? 8 : 0
            heading: "Attribute antippen:"
            suggestions: dialog.visible && dialog.editor ? dialog.editor.attributeSuggestions(dialog.typedName) : []
            onPicked: (text) => dialog.commit(dialog.editor.pickAttribute(dialog.working.attributes, text))
        }
        Repeater {
            // A new array after each structural change rebuilds the rows from the working copy.
            model: dialog.working.attributes
            delegate: RowLayout {
                required property int index
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 8
                AppTextField {
                    id: attributeField
                    objectName: "attributeName_" + index
                    Layout.fillWidth: true
                    decoration.labelText: Tr.t("Name", "Name", "Nombre")
                    Component.onCompleted: controller.text = modelData.name
                    Connections {
                        target: attributeField.controller
                        function onChanged() { dialog.working.attributes[index].name = attributeField.controller.text.trim() }
                    }
                }
                DiagramFilterChip {
                    id: keyChip
                    objectName: "attributeKey_" + index
                    checked: modelData.key
                    text: "PK"
                    onToggled: dialog.working.attributes[index].key = checked
                }
                AppButton {
                    objectName: "attributeRemove_" + index
                    look: AppButton.TextOnly
                    iconName: "close"
                    text: ""
                    Accessible.name: ToolTip.text
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.t("Löschen", "Delete", "Borrar")
                    onClicked: {
                        const rows = dialog.working.attributes.slice()
                        rows.splice(index, 1)
                        dialog.commit(rows)
                    }
                }
            }
        }
        AppButton {
            objectName: "addAttribute"
            Layout.topMargin: 8
            look: AppButton.TextOnly
            iconName: "add"
            text: Tr.t("Attribut", "Attribute", "Atributo")
            onClicked: dialog.commit(dialog.editor.addDialogAttribute(dialog.working.attributes))
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        okName: "entityDialogSave"
        okText: Tr.t("Speichern", "Save", "Guardar")
        onCancelClicked: dialog.close()
        onOkClicked: {
            const rows = dialog.working.attributes
            const name = nameField.controller.text
            dialog.close()
            dialog.editor.applyEntityDialog(dialog.entityId, name, rows)
        }
    }
}
