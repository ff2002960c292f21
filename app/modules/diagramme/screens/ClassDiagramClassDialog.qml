import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The class dialog: name, interface and abstract switches and the member list of one class,
// edited on a working copy that is written back only on "Speichern".
DiagramDialog {
    id: dialog
    objectName: "classDialog"
    firstField: nameField
    confirmButton: buttons.okButton
    property var editor: null
    property string classId: ""
    property var working: ({ name: "", isInterface: false, isAbstract: false, members: [] })
    // The name as typed, so the member suggestions follow it.
    property string typedName: ""

    title: working.isInterface ? Tr.t("Interface bearbeiten", "Edit interface", "Editar interfaz")
                               : Tr.t("Klasse bearbeiten", "Edit class", "Editar clase")
    width: parent ? Math.min(parent.width - 32, implicitWidth) : implicitWidth
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight

    function openFor(id) {
        classId = id
        working = editor.classForDialog(id)
        nameField.controller.text = working.name
        typedName = working.name
        contentFlick.contentY = 0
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
        w.members = editor.addMember(w.members, kind)
        commit(w)
    }
    function takeOver(label) {
        const w = working
        w.members = editor.takeOverMember(w.members, label)
        commit(w)
    }

    DiagramDialogScroll {
        id: contentFlick
        objectName: "classDialogContent"
        anchors.fill: parent
        columnWidth: 420
        spacing: 6
        DiagramSuggestionChips {
            objectName: "classNameChips"
            Layout.fillWidth: true
            suggestions: dialog.visible && dialog.editor ? dialog.editor.classNameSuggestions() : []
            controller: nameField.controller
        }
        AppTextField {
            id: nameField
            objectName: "className"
            Layout.fillWidth: true
            decoration.labelText: Tr.t("Name", "Name", "Nombre")
            Connections {
                target: nameField.controller
                function onChanged() { dialog.typedName = nameField.controller.text }
            }
        }
        Flow {
            Layout.fillWidth: true
            Switch {
                objectName: "interfaceSwitch"
                text: Tr.t("Interface («interface»)", "Interface («interface»)", "Interfaz («interface»)")
                checked: dialog.working.isInterface
                onToggled: { const w = dialog.working; w.isInterface = checked; if (checked) w.isAbstract = false; dialog.commit(w) }
            }
            Switch {
                objectName: "abstractSwitch"
                text: Tr.t("Abstrakt («abstract»)", "Abstract («abstract»)", "Abstracta («abstract»)")
                enabled: !dialog.working.isInterface
                checked: dialog.working.isAbstract
                onToggled: { const w = dialog.working; w.isAbstract = checked; if (checked) w.isInterface = false; dialog.commit(w) }
            }
        }
        Label {
            text: Tr.t("Elemente", "Members", "Miembros")
            font.bold: true
        }
        DiagramSuggestionChips {
            objectName: "memberNameChips"
            Layout.fillWidth: true
            heading: "Element-Namen antippen:"
            suggestions: dialog.visible && dialog.editor ? dialog.editor.memberNameSuggestions(dialog.typedName) : []
            onPicked: (label) => dialog.takeOver(label)
        }
        Repeater {
            // A new array after each structural change rebuilds the rows from the working copy.
            model: dialog.working.members
            delegate: ColumnLayout {
                required property int index
                required property var modelData
                readonly property var member: modelData
                readonly property bool isMethod: member.kind === "method"
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    ClassVisibilityPicker {
                        id: visibilityBox
                        objectName: "memberVisibility_" + index
                        entries: dialog.editor ? dialog.editor.visibilityEntries : []
                        visibility: member.visibility
                        onChosen: (name) => dialog.setMember(index, "visibility", name)
                    }
                    AppTextField {
                        id: memberNameField
                        objectName: "memberName_" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        decoration.labelText: isMethod ? Tr.t("Methode", "Method", "Método")
                                                       : Tr.t("Attribut", "Attribute", "Atributo")
                        Component.onCompleted: controller.text = member.name
                        Connections {
                            target: memberNameField.controller
                            function onChanged() { dialog.working.members[index].name = memberNameField.controller.text.trim() }
                        }
                    }
                    AppTextField {
                        id: memberTypeField
                        objectName: "memberType_" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        decoration.labelText: isMethod ? "Rückgabe" : "Typ"
                        Component.onCompleted: controller.text = member.type
                        Connections {
                            target: memberTypeField.controller
                            function onChanged() { dialog.working.members[index].type = memberTypeField.controller.text.trim() }
                        }
                    }
                    AppButton {
                        objectName: "memberRemove_" + index
                        look: AppButton.TextOnly
                        iconName: "close"
                        text: ""
                        enabled: dialog.working.members.length > 1
                        ToolTip.visible: hovered
                        ToolTip.text: "Entfernen"
                        onClicked: { const w = dialog.working; w.members.splice(index, 1); dialog.commit(w) }
                    }
                }
                // A method's abstract chip and its parameter line, under its name and type.
                RowLayout {
                    visible: isMethod
                    Layout.fillWidth: true
                    Layout.leftMargin: visibilityBox.width
                    DiagramFilterChip {
                        id: abstractChip
                        objectName: "memberAbstract_" + index
                        visible: !dialog.working.isInterface
                        checked: member.isAbstract
                        text: Tr.t("Abstrakt", "Abstract", "Abstracto")
                        onToggled: {
                            const on = checked
                            const w = dialog.working
                            w.members[index].isAbstract = on
                            if (on)
                                w.isAbstract = true
                            dialog.commit(w)
                        }
                    }
                    Rectangle {
                        objectName: "memberParameters_" + index
                        Layout.fillWidth: true
                        implicitHeight: paramRow.implicitHeight + 12
                        radius: 6
                        color: paramArea.containsMouse ? dialog.theme.surfaceVariant : "transparent"
                        border.width: 1
                        border.color: dialog.theme.outlineVariant
                        RowLayout {
                            id: paramRow
                            anchors.fill: parent
                            anchors.margins: 6
                            AppIcon { name: "tune"; size: 18; color: dialog.theme.mutedText }
                            Text {
                                objectName: "memberParameterSummary_" + index
                                readonly property string summary: dialog.editor ? dialog.editor.parameterSummary(member.parameters) : ""
                                Layout.fillWidth: true
                                text: summary.length > 0 ? summary : Tr.t("Parameter bearbeiten…", "Edit parameters…", "Editar parámetros…")
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 13
                                color: summary.length > 0 ? dialog.theme.onSurface : dialog.theme.mutedText
                            }
                            AppIcon { name: "chevron_right"; size: 18; color: dialog.theme.mutedText }
                        }
                        MouseArea {
                            id: paramArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: parameterDialog.openFor(index, member)
                        }
                    }
                }
            }
        }
        AppButton {
            objectName: "addMember"
            look: AppButton.Outlined
            iconName: "add"
            text: Tr.t("Hinzufügen", "Add", "Añadir")
            onClicked: addSheet.open()
        }
    }

    // Popups declared inside a popup take its overlay explicitly.
    AppBottomSheet {
        id: addSheet
        objectName: "addMemberSheet"
        parent: dialog.parent
        Column {
            width: parent ? parent.width : 300
            ItemDelegate {
                objectName: "addAttribute"
                width: parent.width
                text: Tr.t("Attribut", "Attribute", "Atributo")
                onClicked: { addSheet.close(); dialog.addMember("attribute") }
            }
            ItemDelegate {
                objectName: "addMethod"
                width: parent.width
                text: Tr.t("Methode", "Method", "Método")
                onClicked: { addSheet.close(); dialog.addMember("method") }
            }
        }
    }

    ClassDiagramParameterDialog {
        id: parameterDialog
        parent: dialog.parent
        onApplied: (index, rows) => {
            const w = dialog.working
            w.members[index].parameters = dialog.editor.keptParameters(rows)
            dialog.commit(w)
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        okName: "classDialogSave"
        okText: Tr.t("Speichern", "Save", "Guardar")
        onCancelClicked: dialog.close()
        onOkClicked: {
            const w = dialog.working
            w.name = nameField.controller.text
            dialog.editor.applyClassDialog(dialog.classId, w)
            dialog.close()
        }
    }
}
