import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The class dialog: name, interface and abstract switches and the member list of one class,
// edited on a working copy that is written back only on "Speichern".
AppDialog {
    id: dialog
    objectName: "classDialog"
    property var editor: null
    property string classId: ""
    property var working: ({ name: "", isInterface: false, isAbstract: false, members: [] })

    parent: Overlay.overlay
    title: working.isInterface ? Tr.t("Interface bearbeiten", "Edit interface", "Editar interfaz")
                               : Tr.t("Klasse bearbeiten", "Edit class", "Editar clase")
    width: 520

    function openFor(id) {
        classId = id
        working = editor.classForDialog(id)
        nameField.controller.text = working.name
        open()
    }
    // Hands a fresh copy to the bindings, so rows and switches follow structural changes.
    function commit(w) {
        working = Object.assign({}, w, { members: w.members.slice() })
    }
    function setMember(i, key, value) {
        const w = working
        w.members[i][key] = value
        commit(w)
    }
    function addMember(kind) {
        const w = working
        const count = w.members.filter(m => m.kind === kind).length + 1
        const m = { name: (kind === "method" ? "methode" : "attribut") + count,
                    type: kind === "method" ? "void" : "String", kind: kind,
                    visibility: "public_", isAbstract: false, parameters: [] }
        if (kind === "method") {
            w.members.push(m)
        } else {
            let at = 0
            for (let i = 0; i < w.members.length; ++i)
                if (w.members[i].kind !== "method")
                    at = i + 1
            w.members.splice(at, 0, m)
        }
        commit(w)
    }

    ColumnLayout {
        width: parent ? parent.width : 480
        spacing: 6
        AppTextField {
            id: nameField
            objectName: "className"
            Layout.fillWidth: true
            decoration.labelText: "Name"
        }
        RowLayout {
            Switch {
                objectName: "interfaceSwitch"
                text: Tr.t("Interface", "Interface", "Interfaz")
                checked: dialog.working.isInterface
                onToggled: { const w = dialog.working; w.isInterface = checked; dialog.commit(w) }
            }
            Switch {
                objectName: "abstractSwitch"
                text: Tr.t("Abstrakt", "Abstract", "Abstracto")
                visible: !dialog.working.isInterface
                checked: dialog.working.isAbstract
                onToggled: { const w = dialog.working; w.isAbstract = checked; dialog.commit(w) }
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(260, members.implicitHeight)
            clip: true
            ColumnLayout {
                id: members
                width: parent.width
                Repeater {
                    // A new array after each structural change rebuilds the rows from the working copy.
                    model: dialog.working.members
                    delegate: RowLayout {
                        required property int index
                        required property var modelData
                        readonly property var member: modelData
                        Layout.fillWidth: true
                        ComboBox {
                            Layout.preferredWidth: 64
                            model: ["+", "-", "#", "~"]
                            readonly property var names: ["public_", "private_", "protected_", "package_"]
                            currentIndex: Math.max(0, names.indexOf(member.visibility))
                            onActivated: (i) => dialog.setMember(index, "visibility", names[i])
                        }
                        AppTextField {
                            objectName: "memberName_" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            decoration.labelText: member.kind === "method" ? Tr.t("Methode", "Method", "Método")
                                                                            : Tr.t("Attribut", "Attribute", "Atributo")
                            Component.onCompleted: controller.text = member.name
                            Connections {
                                target: controller
                                function onChanged() { dialog.working.members[index].name = controller.text.trim() }
                            }
                        }
                        AppTextField {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            decoration.labelText: member.kind === "method" ? "Rückgabe" : "Typ"
                            Component.onCompleted: controller.text = member.type
                            Connections {
                                target: controller
                                function onChanged() { dialog.working.members[index].type = controller.text.trim() }
                            }
                        }
                        CheckBox {
                            visible: member.kind === "method" && !dialog.working.isInterface
                            text: Tr.t("Abstrakt", "Abstract", "Abstracto")
                            checked: member.isAbstract
                            onToggled: {
                                dialog.setMember(index, "isAbstract", checked)
                                if (checked) { const w = dialog.working; w.isAbstract = true; dialog.commit(w) }
                            }
                        }
                        AppButton {
                            look: AppButton.TextOnly
                            iconName: "close"
                            text: ""
                            enabled: dialog.working.members.length > 1
                            ToolTip.visible: hovered
                            ToolTip.text: "Entfernen"
                            onClicked: { const w = dialog.working; w.members.splice(index, 1); dialog.commit(w) }
                        }
                    }
                }
            }
        }
        RowLayout {
            AppButton {
                objectName: "addAttribute"
                look: AppButton.TextOnly
                iconName: "add"
                text: Tr.t("Attribut", "Attribute", "Atributo")
                onClicked: dialog.addMember("attribute")
            }
            AppButton {
                objectName: "addMethod"
                look: AppButton.TextOnly
                iconName: "add"
                text: Tr.t("Methode", "Method", "Método")
                onClicked: dialog.addMember("method")
            }
        }
    }

    footer: DialogButtonBox {
        AppButton {
            look: AppButton.TextOnly
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "classDialogSave"
            text: Tr.t("Speichern", "Save", "Guardar")
            onClicked: {
                const w = dialog.working
                w.name = nameField.controller.text
                dialog.editor.applyClassDialog(dialog.classId, w)
                dialog.close()
            }
        }
    }
}
