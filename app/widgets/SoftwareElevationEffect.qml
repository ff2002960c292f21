import QtQuick

// In place of the style's shadow effect where Qt Quick's software renderer draws: that renderer
// skips shader effects, and with the style's effect the raised control itself (a button's fill, a
// switch's handle, a menu's or a dialog's background). This shows the control as it is, over a
// plain shadow of a few soft layers that deepens with the elevation.
Item {
    id: effect

    // The style sets these, as on its own effect.
    property var source
    property int elevation: 0
    property bool fullWidth: false
    property bool fullHeight: false

    readonly property Item sourceItem: source ? source.sourceItem : null
    readonly property real corner: sourceItem && sourceItem.radius !== undefined ? sourceItem.radius : 0
    readonly property real depth: Math.min(10, effect.elevation * 0.6)

    Repeater {
        model: effect.elevation > 0 ? 4 : 0
        delegate: Rectangle {
            required property int index
            readonly property real spread: effect.depth * (index + 1) / 4
            x: effect.fullWidth ? 0 : -spread
            y: effect.depth / 2 - (effect.fullHeight ? 0 : spread)
            width: effect.width + (effect.fullWidth ? 0 : 2 * spread)
            height: effect.height + (effect.fullHeight ? 0 : 2 * spread)
            radius: effect.corner + spread
            color: Qt.rgba(0, 0, 0, 0.04)
        }
    }

    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: effect.sourceItem
    }
}
