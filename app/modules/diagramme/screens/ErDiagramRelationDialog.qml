import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The relationship dialog: the name (chosen from a list only), the two entities, the two
// cardinalities and the direction, on working values written back only on "OK".
DiagramDialog {
    id: dialog
    objectName: "erRelationDialog"
    firstField: relationLabelBox
    confirmButton: buttons.okButton
    property var editor: null
    // Empty for a new relationship.
    property string relationId: ""
    property var working: ({})
    readonly property var entities: working.entities || []
    readonly property var labels: working.labelChoices || []
    readonly property var ids: entities.map(e => e.id)

    title: relationId.length === 0 ? Tr.t("Relation (Raute)", "Relationship (diamond)", "Relación (rombo)")
                                   : Tr.t("Relation bearbeiten", "Edit relationship", "Editar relación")
    width: 360 + 48

    function start(id, initial) {
        const w = editor.relationForDialog(id, initial)
        if (w.fromId === undefined)
            return
        relationId = id
        show(w)
        open()
    }
    function openFor(id) { if (id.length > 0) start(id, {}) }
    // `initial`: a connect drop's ends and sides, or {} for the toolbar's button.
    function openNew(initial) { start("", initial) }
    function set(key, value) {
        const w = Object.assign({}, working)
        w[key] = value
        show(w)
    }
    function reverse() {
        const w = Object.assign({}, working)
        w.fromId = working.toId
        w.toId = working.fromId
        w.fromSide = working.toSide
        w.toSide = working.fromSide
        show(w)
    }
    // The boxes are set after their lists: a list taken in later would reset its box to the
    // first entry (the first entity where the drag started from another one).
    function show(w) {
        working = w
        relationLabelBox.currentIndex = labels.indexOf(w.label)
        relationFromBox.currentIndex = ids.indexOf(w.fromId)
        relationToBox.currentIndex = ids.indexOf(w.toId)
        fromCardBox.currentIndex = w.fromCard === "one" ? 0 : 1
        toCardBox.currentIndex = w.toCard === "one" ? 0 : 1
    }

    // A drop-down entry showing its text (a name of the user's) as plain text.
    component PlainChoice: ItemDelegate {
        id: choice
        required property int index
        required property string modelData
        property ComboBox box: null
        width: box ? box.popup.width : implicitWidth
        highlighted: box !== null && box.highlightedIndex === index
        contentItem: Text {
            text: choice.modelData
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font: choice.font
            color: dialog.theme.onSurface
        }
    }

    ColumnLayout {
        width: 360
        spacing: 0
        Label {
            font.pixelSize: 12
            color: dialog.theme.mutedText
            text: Tr.t("Beziehungsname", "Relationship name", "Nombre de la relación")
        }
        ComboBox {
            id: relationLabelBox
            objectName: "relationLabel"
            delegate: PlainChoice { box: relationLabelBox }
            Layout.fillWidth: true
            model: dialog.labels
            onActivated: (i) => dialog.set("label", dialog.labels[i])
        }
        Label {
            visible: dialog.editor !== null && dialog.editor.hasSolution
            font.pixelSize: 12
            color: dialog.theme.mutedText
            text: "Begriff aus der Aufgabe wählen"
        }
        Label {
            Layout.topMargin: 10
            font.pixelSize: 12
            color: dialog.theme.mutedText
            text: Tr.t("Entität A", "Entity A", "Entidad A")
        }
        ComboBox {
            id: relationFromBox
            objectName: "relationFrom"
            delegate: PlainChoice { box: relationFromBox }
            Layout.fillWidth: true
            model: dialog.entities.map(e => e.name)
            onActivated: (i) => dialog.set("fromId", dialog.ids[i])
        }
        Label {
            Layout.topMargin: 10
            font.pixelSize: 12
            color: dialog.theme.mutedText
            text: Tr.t("Entität B", "Entity B", "Entidad B")
        }
        ComboBox {
            id: relationToBox
            objectName: "relationTo"
            delegate: PlainChoice { box: relationToBox }
            Layout.fillWidth: true
            model: dialog.entities.map(e => e.name)
            onActivated: (i) => dialog.set("toId", dialog.ids[i])
        }
        RowLayout {
            Layout.topMargin: 10
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: "Kard. A"; font.pixelSize: 12; color: dialog.theme.mutedText }
                ComboBox {
                    id: fromCardBox
                    objectName: "relationFromCard"
                    Layout.fillWidth: true
                    model: ["1 (eins)", "n (viele)"]
                    onActivated: (i) => dialog.set("fromCard", i === 0 ? "one" : "many")
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: "Kard. B"; font.pixelSize: 12; color: dialog.theme.mutedText }
                ComboBox {
                    id: toCardBox
                    objectName: "relationToCard"
                    Layout.fillWidth: true
                    model: ["1 (eins)", dialog.working.fromCard === "many" ? "m (viele)" : "n (viele)"]
                    onActivated: (i) => dialog.set("toCard", i === 0 ? "one" : "many")
                }
            }
        }
        DiagramReverseLinkButton {
            objectName: "relationReverse"
            Layout.topMargin: 16
            Layout.fillWidth: true
            onClicked: dialog.reverse()
        }
    }

    footer: DiagramDialogButtons {
        id: buttons
        okName: "relationDialogOk"
        onCancelClicked: dialog.close()
        onOkClicked: {
            const w = dialog.working
            dialog.close()
            dialog.editor.applyRelationDialog(dialog.relationId, w)
        }
    }
}
