import QtQuick
import Veltaro.Diagramme

// The symbols of an editor's toolbar from a list of {kind, label, icon} and, where a page names
// its buttons otherwise, {name}: a press reports the kind, a drag onto the board delivers it.
Repeater {
    id: root

    property bool compact: true

    signal picked(var kind)

    delegate: DiagramPaletteButton {
        required property var modelData
        objectName: modelData.name !== undefined ? modelData.name : "palette_" + modelData.kind
        compact: root.compact
        text: modelData.label
        iconName: modelData.icon
        dragData: modelData.kind
        onClicked: root.picked(modelData.kind)
    }
}
