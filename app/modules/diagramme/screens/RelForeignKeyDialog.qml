import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The foreign-key dialog: the referencing and the referenced table with their columns, for a
// new key or an existing one. "Richtung umkehren" swaps both sides and applies at once.
DiagramDialog {
    id: dialog
    objectName: "foreignKeyDialog"
    // The tables come preset from the drawn link: the column is what is typed first.
    firstField: fromColumn
    confirmButton: buttons.okButton
    property var editor: null
    property string existingId: ""
    property string fromId: ""
    property string toId: ""
    property var tables: []

    title: Tr.t("Fremdschlüssel (FK)", "Foreign key (FK)", "Clave foránea (FK)")
    width: 360

    // Opens on the preset of `existing` (or of a new key between the two tables); false when
    // the editor refused (fewer than two tables).
    function openFor(existing, from, to) {
        const preset = editor.foreignKeyDialog(existing, from || "", to || "")
        if (preset.tables === undefined)
            return false
        existingId = preset.existingId
        tables = preset.tables
        fromId = preset.fromId
        toId = preset.toId
        // A choice in a box replaces its binding: the boxes are set anew on each opening.
        fromBox.currentIndex = indexOfTable(fromId)
        toBox.currentIndex = indexOfTable(toId)
        fromColumn.controller.text = preset.fromColumn
        toColumn.controller.text = preset.toColumn
        open()
        return true
    }
    function indexOfTable(id) {
        for (let i = 0; i < tables.length; ++i)
            if (tables[i].id === id)
                return i
        return -1
    }
    function apply() {
        // Applied before the close, whose handler finishes a pending link on the new key.
        editor.applyForeignKeyDialog(existingId, fromId, toId, fromColumn.controller.text, toColumn.controller.text)
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 320
        spacing: 6
        Label { text: Tr.t("Von Tabelle (Kind / FK)", "From table (child / FK)", "Desde tabla (hija / FK)") }
        ComboBox {
            id: fromBox
            objectName: "fkFromTable"
            Layout.fillWidth: true
            model: dialog.tables
            textRole: "name"
            valueRole: "id"
            onActivated: (i) => dialog.fromId = dialog.tables[i].id
        }
        Label { text: Tr.t("Nach Tabelle (referenziert)", "To table (referenced)", "Hacia tabla (referenciada)") }
        ComboBox {
            id: toBox
            objectName: "fkToTable"
            Layout.fillWidth: true
            model: dialog.tables
            textRole: "name"
            valueRole: "id"
            onActivated: (i) => dialog.toId = dialog.tables[i].id
        }
        AppTextField {
            id: fromColumn
            objectName: "fkFromColumn"
            Layout.fillWidth: true
            decoration.labelText: Tr.t("FK-Spalte (Kind)", "FK column (child)", "Columna FK (hija)")
            decoration.hintText: "z. B. kunden_id"
        }
        AppTextField {
            id: toColumn
            objectName: "fkToColumn"
            Layout.fillWidth: true
            decoration.labelText: Tr.t("Referenz-Spalte (Eltern)", "Referenced column (parent)", "Columna referenciada (padre)")
            decoration.hintText: "z. B. id"
        }
        DiagramReverseLinkButton {
            objectName: "fkReverse"
            Layout.fillWidth: true
            onClicked: {
                const from = dialog.fromId
                dialog.fromId = dialog.toId
                dialog.toId = from
                const column = fromColumn.controller.text
                fromColumn.controller.text = toColumn.controller.text
                toColumn.controller.text = column
                dialog.apply()
            }
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        cancelName: "fkCancel"
        okName: "fkOk"
        onCancelClicked: dialog.close()
        onOkClicked: dialog.apply()
    }
}
