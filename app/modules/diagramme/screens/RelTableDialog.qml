import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The table dialog: the name and the columns of one table, edited on a working copy that is
// written back only on "Speichern".
DiagramDialog {
    id: dialog
    objectName: "tableDialog"
    firstField: nameField
    confirmButton: buttons.okButton
    property var editor: null
    property string tableId: ""
    property var columns: []

    title: Tr.t("Tabelle bearbeiten", "Edit table", "Editar tabla")
    width: parent ? Math.min(parent.width - 32, implicitWidth) : implicitWidth
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight

    function openFor(id) {
        const working = editor.tableForDialog(id)
        if (working.name === undefined)
            return
        tableId = id
        nameField.controller.text = working.name
        columns = working.columns
        contentFlick.contentY = 0
        open()
    }
    // A fresh array rebuilds the rows from the working copy.
    function commit(list) { columns = list.slice() }

    DiagramDialogScroll {
        id: contentFlick
        anchors.fill: parent
        implicitWidth: 420
        spacing: 6
        AppTextField {
            id: nameField
            objectName: "tableNameField"
            Layout.fillWidth: true
            decoration.labelText: Tr.t("Tabellenname", "Table name", "Nombre de la tabla")
        }
        Label {
            text: "Spalten"
            font.bold: true
        }
        Repeater {
            model: dialog.columns
            delegate: RowLayout {
                id: row
                required property int index
                required property var modelData
                Layout.fillWidth: true
                spacing: 4
                AppTextField {
                    id: columnName
                    objectName: "columnName_" + row.index
                    Layout.fillWidth: true
                    decoration.labelText: Tr.t("Name", "Name", "Nombre")
                    decoration.dense: true
                    Component.onCompleted: controller.text = row.modelData.name
                    Connections {
                        target: columnName.controller
                        function onChanged() { dialog.columns[row.index].name = columnName.controller.text.trim() }
                    }
                }
                ColumnLayout {
                    spacing: 0
                    Label {
                        text: "Typ"
                        font.pixelSize: 11
                        color: dialog.theme.mutedText
                    }
                    ComboBox {
                        objectName: "columnType_" + row.index
                        Layout.preferredWidth: 128
                        model: dialog.editor ? dialog.editor.columnTypes : []
                        // A type outside the list shows INTEGER and stays until another is chosen.
                        currentIndex: Math.max(0, model.indexOf(row.modelData.shownType))
                        onActivated: (i) => {
                            dialog.columns[row.index].type = model[i]
                            dialog.columns[row.index].shownType = model[i]
                        }
                    }
                }
                Column {
                    CheckBox {
                        objectName: "columnPk_" + row.index
                        text: "PK"
                        padding: 0
                        checked: row.modelData.isPrimaryKey
                        onToggled: { const l = dialog.columns; l[row.index].isPrimaryKey = checked; dialog.commit(l) }
                    }
                    CheckBox {
                        objectName: "columnFk_" + row.index
                        text: "FK"
                        padding: 0
                        checked: row.modelData.isForeignKey
                        onToggled: { const l = dialog.columns; l[row.index].isForeignKey = checked; dialog.commit(l) }
                    }
                }
                AppButton {
                    objectName: "columnRemove_" + row.index
                    look: AppButton.TextOnly
                    iconName: "close"
                    text: ""
                    enabled: dialog.columns.length >= 2
                    Accessible.name: ToolTip.text
                    ToolTip.visible: hovered
                    ToolTip.text: "Spalte entfernen"
                    onClicked: { const l = dialog.columns; l.splice(row.index, 1); dialog.commit(l) }
                }
            }
        }
        AppButton {
            objectName: "addColumn"
            look: AppButton.TextOnly
            iconName: "add"
            text: "Spalte"
            onClicked: dialog.commit(dialog.editor.addDialogColumn(dialog.columns))
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "tableDialogCancel"
        okName: "tableDialogSave"
        okText: Tr.t("Speichern", "Save", "Guardar")
        onCancelClicked: dialog.close()
        onOkClicked: {
            dialog.editor.applyTableDialog(dialog.tableId, nameField.controller.text, dialog.columns)
            dialog.close()
        }
    }
}
