import QtQuick
import Veltaro.Diagramme

// One sequence of a structogram: its blocks from top to bottom at full width, then its add
// strip. The blocks are loaded by URL, since a block holds sequences in turn.
Column {
    id: sequence

    property var blocks: []
    // "root", or the parent block's id with "|then", "|else" or "|body".
    property string key: ""
    property string label: ""
    property var editor: null

    Repeater {
        model: sequence.blocks
        delegate: Loader {
            required property var modelData
            width: sequence.width
            Component.onCompleted: setSource(Qt.resolvedUrl("StruktoBlockView.qml"),
                                             { block: modelData, editor: sequence.editor })
            onLoaded: item.width = Qt.binding(() => width)
        }
    }
    StruktoAddStrip {
        objectName: "addStrip_" + sequence.key
        sequenceKey: sequence.key
        width: sequence.width
        label: sequence.label
        onTapped: sequence.editor.askAddInto(sequence.key)
    }
}
