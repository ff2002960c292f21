import QtQuick
import QtQuick.Shapes
import Veltaro
import Veltaro.Diagramme

// One structogram block at the full width of its column, with the views of its child blocks
// inside: a statement; a branch head with its yes and no columns; a loop with its indented
// body below its head (above its condition for a do-while). Every sequence ends with an add
// strip. The views keep no state: taps and drops go to the editor, which rebuilds them.
Column {
    id: view

    // A block of the editor's tree.
    property var block: ({})
    property var editor: null

    readonly property bool isDark: ThemeProvider.isDarkMode
    readonly property bool selected: editor !== null && editor.selectedId === block.id
    readonly property color lineColor: isDark ? "#9E9E9E" : "#333333"
    readonly property string kind: block.kind || "statement"
    readonly property bool loop: kind === "whileLoop" || kind === "forLoop" || kind === "doWhile"
    readonly property string yesWord: Tr.t("ja", "yes", "sí")
    readonly property string noWord: Tr.t("nein", "no", "no")
    readonly property string bodyWord: Tr.t("Rumpf", "Body", "Cuerpo")

    objectName: "block_" + (block.id || "")

    Component {
        id: loopBody
        Item {
            width: view.width
            height: body.height
            StruktoSequence {
                id: body
                x: 18
                width: parent.width - 18
                editor: view.editor
                blocks: view.block.loopBody || []
                key: view.block.id + "|body"
                label: view.bodyWord
            }
            Rectangle {
                x: 18
                width: 3
                height: parent.height
                color: view.lineColor
            }
        }
    }

    // --- statement ---
    StruktoTapBox {
        visible: view.kind === "statement"
        width: view.width
        blockId: view.block.id || ""
        editor: view.editor
        selected: view.selected
        lineColor: view.lineColor
        height: visible ? statementText.implicitHeight + 28 : 0
        Text {
            id: statementText
            x: 12
            y: 14
            width: parent.width - 24
            text: view.block.text || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: view.selected ? Font.Bold : Font.Medium
            color: view.selected ? DiagramStyle.accent : ThemeProvider.theme.onSurface
        }
    }

    // --- branch ---
    StruktoTapBox {
        visible: view.kind === "ifElse"
        width: view.width
        blockId: view.block.id || ""
        editor: view.editor
        selected: view.selected
        lineColor: view.lineColor
        height: visible ? 68 : 0
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: view.lineColor
                strokeWidth: 1.3
                fillColor: "transparent"
                startX: 0; startY: 0
                PathLine { x: view.width / 2; y: 68 }
                PathLine { x: view.width; y: 0 }
            }
        }
        Text {
            objectName: "branchCondition"
            y: 6
            x: (parent.width - width) / 2
            width: Math.min(implicitWidth, parent.width * 0.62)
            text: view.block.text || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            font.bold: true
            color: view.selected ? DiagramStyle.accent : view.isDark ? "#F5F5F5" : "#DE000000"
        }
        Text {
            x: 10
            y: 68 * 0.52 - height / 2
            text: view.yesWord
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: view.isDark ? "#BDBDBD" : "#616161"
        }
        Text {
            x: parent.width - 10 - width
            y: 68 * 0.52 - height / 2
            text: view.noWord
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: view.isDark ? "#BDBDBD" : "#616161"
        }
    }
    Loader {
        active: view.kind === "ifElse"
        visible: active
        width: view.width
        sourceComponent: Item {
            width: view.width
            height: Math.max(yesSide.height, noSide.height)
            Column {
                id: yesSide
                width: parent.width / 2
                StruktoBranchLabel { width: parent.width; word: view.yesWord }
                StruktoSequence {
                    width: parent.width
                    editor: view.editor
                    blocks: view.block.thenBody || []
                    key: view.block.id + "|then"
                    label: view.yesWord
                }
            }
            Rectangle {
                x: parent.width / 2 - 1.2
                width: 1.2
                height: parent.height
                color: view.lineColor
            }
            Column {
                id: noSide
                x: parent.width / 2
                width: parent.width / 2
                StruktoBranchLabel { width: parent.width; word: view.noWord }
                StruktoSequence {
                    width: parent.width
                    editor: view.editor
                    blocks: view.block.elseBody || []
                    key: view.block.id + "|else"
                    label: view.noWord
                }
            }
        }
    }

    // --- loops: the body below the head, or above the condition of a do-while ---
    Loader {
        active: view.kind === "doWhile"
        visible: active
        width: view.width
        sourceComponent: loopBody
    }
    Loader {
        active: view.loop
        visible: active
        width: view.width
        sourceComponent: StruktoTapBox {
            width: view.width
            height: loopText.implicitHeight + 24
            blockId: view.block.id || ""
            editor: view.editor
            selected: view.selected
            lineColor: view.lineColor
            Text {
                id: loopText
                x: 12
                y: 12
                width: parent.width - 24
                text: view.block.text || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.bold: true
                color: view.selected ? DiagramStyle.accent : ThemeProvider.theme.onSurface
            }
        }
    }
    Loader {
        active: view.kind === "whileLoop" || view.kind === "forLoop"
        visible: active
        width: view.width
        sourceComponent: loopBody
    }
}
