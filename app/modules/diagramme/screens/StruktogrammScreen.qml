import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The structogram editor: nested statement, branch and loop blocks in one frame on the shared
// board, built by tapping or dragging palette kinds onto the add strips, saved as files and
// exported as a PDF drawing.
DiagramEditorPage {
    id: page
    objectName: "StruktogrammScreen"
    editorModel: editor
    // The frame and its add strips take the palette's drops themselves.
    boardDropEnabled: false
    hint: Tr.t("Anweisung · Verzweigung (ja/nein) · While / Do-While / Zählschleife · tippen zum Auswählen",
               "Statement · branch (yes/no) · while / do-while / for · tap to select",
               "Instrucción · bifurcación (sí/no) · while / do-while / for · toca para seleccionar")
    boardExtent: Qt.rect(0, 0, 900, Math.max(700, frame.height + 40))

    StruktogrammScreenModel {
        id: editor
        objectName: "struktogrammModel"
        page: page
        onCloseRequested: AppNavigator.pop()
        onEditRequested: textDialog.openForSelected()
        onAddMenuRequested: (key) => addSheet.openFor(key)
    }

    readonly property var kinds: [
        { kind: "statement", icon: "notes", label: Tr.t("Anweisung", "Process", "Proceso") },
        { kind: "ifElse", icon: "call_split", label: Tr.t("Verzweigung", "Branch", "Bifurcación") },
        { kind: "whileLoop", icon: "loop", label: Tr.t("While-Schleife", "While loop", "Bucle while") },
        { kind: "doWhile", icon: "replay", label: Tr.t("Do-While", "Do-while", "Do-while") },
        { kind: "forLoop", icon: "repeat", label: Tr.t("Zählschleife", "For loop", "Bucle for") }
    ]

    toolbarItems: [
        Repeater {
            model: page.kinds
            delegate: DiagramPaletteButton {
                required property var modelData
                objectName: "palette_" + modelData.kind
                compact: true
                text: modelData.label
                iconName: modelData.icon
                dragData: modelData.kind
                onClicked: editor.addRoot(modelData.kind)
            }
        },
        AppButton {
            objectName: "blockTextButton"
            visible: editor.hasSelection
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Text", "Text", "Texto")
            onClicked: textDialog.openForSelected()
        },
        AppButton {
            objectName: "deleteButton"
            visible: editor.hasSelection
            look: AppButton.Outlined
            iconName: "delete"
            text: Tr.t("Löschen", "Delete", "Eliminar")
            onClicked: editor.deleteSelected()
        }
    ]

    boardLayers: [
        Rectangle {
            id: frame
            objectName: "struktogrammFrame"
            width: Math.max(320, Math.min(520, page.board.width - 40))
            height: rootSequence.height + 2 * border.width
            x: (page.board.boardWidth - width) / 2
            y: 20
            color: page.isDark ? "#1A1A1A" : "white"
            // The drop mark lies over the frame: a wider border would move and lay out
            // every block again as a drag enters the board.
            border.width: 2
            border.color: page.isDark ? "#9E9E9E" : "#333333"

            StruktoSequence {
                id: rootSequence
                x: frame.border.width
                y: frame.border.width
                width: frame.width - 2 * frame.border.width
                editor: editor
                blocks: editor.tree
                key: "root"
                label: Tr.t("Block hinzufügen", "Add block", "Añadir bloque")
            }

            Rectangle {
                objectName: "struktogrammDropMark"
                anchors.fill: parent
                visible: rootDrop.containsDrag && rootDrop.strip === null
                color: "transparent"
                border.width: 3
                border.color: DiagramStyle.accent
            }
        },
        // The one drop target of the board, over the frame: a kind dropped on an add strip is
        // appended to that sequence, anywhere else to the end of the root. The strips take no
        // drag events themselves: Qt Quick would then look through every item of every block
        // at each step of a drag.
        DropArea {
            id: rootDrop
            objectName: "struktogrammDrop"
            keys: ["veltaro/diagram-palette"]
            width: page.board.boardWidth
            height: page.board.boardHeight

            // The add strip under the pointer, marked; null elsewhere.
            property Item strip: null

            // The topmost strip among the children of `item` at its point x, y, as a drag
            // event would find it: the front child first, past items that take no drop (the
            // bar of a loop lies over its body's strip). No item here has a mask or a
            // transform, so a child holds the point where its box does (as contains() reads it).
            function stripIn(item, x, y) {
                const children = item.children
                for (let i = children.length - 1; i >= 0; --i) {
                    const child = children[i]
                    const cx = x - child.x, cy = y - child.y
                    if (cx < 0 || cy < 0 || cx >= child.width || cy >= child.height || !child.visible)
                        continue
                    if (child.sequenceKey !== undefined)
                        return child
                    const found = stripIn(child, cx, cy)
                    if (found)
                        return found
                }
                return null
            }
            function mark(found) {
                if (found === strip)
                    return
                if (strip)
                    strip.hinted = false
                strip = found
                if (found)
                    found.hinted = true
            }
            function follow(x, y) {
                // Strips do not overlap: the marked one keeps the pointer until it leaves it.
                if (strip && strip.contains(mapToItem(strip, x, y)))
                    return
                const p = mapToItem(frame, x, y)
                mark(frame.contains(p) ? stripIn(frame, p.x, p.y) : null)
            }

            onEntered: (drag) => follow(drag.x, drag.y)
            onPositionChanged: (drag) => follow(drag.x, drag.y)
            onExited: mark(null)
            onDropped: (event) => {
                event.accept(Qt.CopyAction)
                const key = strip ? strip.sequenceKey : ""
                mark(null)
                const kind = event.source ? event.source.dragData : undefined
                if (typeof kind !== "string")
                    return
                if (key.length > 0)
                    editor.addInto(key, kind)
                else
                    editor.addRoot(kind)
            }
        }
    ]

    DiagramDialog {
        id: textDialog
        objectName: "struktoTextDialog"
        firstField: textField
        confirmButton: textOk
        property string blockId: ""
        width: 420

        function openForSelected() {
            const info = editor.selectedForDialog()
            if (info.id === undefined)
                return
            blockId = info.id
            title = info.title
            textField.decoration.labelText = info.label
            textField.controller.text = info.text
            open()
        }

        onClosed: page.restoreFocus()

        AppTextField {
            id: textField
            objectName: "struktoTextField"
            width: parent ? parent.width : 380
            implicitWidth: 380
            autofocus: true
            maximumLines: 3
            decoration.border: InputDecoration.Outline
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            AppButton {
                objectName: "struktoTextCancel"
                look: AppButton.TextOnly
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: textDialog.close()
            }
            AppButton {
                id: textOk
                objectName: "struktoTextOk"
                text: "OK"
                onClicked: { editor.applyText(textDialog.blockId, textField.text); textDialog.close() }
            }
        }
    }

    // Which block a tapped add strip appends.
    AppBottomSheet {
        id: addSheet
        objectName: "struktoAddSheet"
        property string sequenceKey: ""

        function openFor(key) {
            sequenceKey = key
            open()
        }

        onClosed: page.restoreFocus()

        Column {
            width: addSheet.width
            bottomPadding: 12
            Repeater {
                model: page.kinds
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: "addKind_" + modelData.kind
                    width: parent.width
                    text: modelData.label
                    onClicked: {
                        const key = addSheet.sequenceKey
                        addSheet.close()
                        editor.addInto(key, modelData.kind)
                    }
                }
            }
        }
    }
}
