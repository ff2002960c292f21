import QtQuick

// In place of the style's ripple where Qt Quick's software renderer draws: there the style's
// press and focus effects were drawn at the window's top left corner and unclipped, a grey
// disc far from the control. This draws the same tint over the control's own area: a round one
// where the control leaves its ripple unclipped (a tool button, a check box), the control's
// shape otherwise, with a wave that grows from the centre while the control is pressed.
Item {
    id: ripple

    // The style sets these, as on its own ripple.
    property color color: "transparent"
    property real clipRadius: 0
    property bool pressed: false
    property bool active: false
    property Item anchor: null
    property int trigger: 0

    // Unclipped, the style's tint is a disc around the control's centre that reaches its corners.
    readonly property real reach: Math.sqrt(width * width + height * height)

    Rectangle {
        objectName: "softwareRippleTint"
        x: ripple.clip ? 0 : (ripple.width - width) / 2
        y: ripple.clip ? 0 : (ripple.height - height) / 2
        width: ripple.clip ? ripple.width : ripple.reach
        height: ripple.clip ? ripple.height : ripple.reach
        radius: ripple.clip ? ripple.clipRadius : ripple.reach / 2
        color: ripple.color
        visible: opacity > 0
        opacity: ripple.active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    Rectangle {
        id: wave
        property real size: 0
        x: (ripple.width - size) / 2
        y: (ripple.height - size) / 2
        width: size
        height: size
        radius: size / 2
        color: ripple.color
        visible: opacity > 0
        opacity: 0
    }

    onPressedChanged: {
        if (pressed) {
            grow.stop()
            fade.stop()
            wave.size = 0
            wave.opacity = 1
            grow.start()
        } else {
            fade.start()
        }
    }
    NumberAnimation { id: grow; target: wave; property: "size"; to: ripple.reach; duration: 300; easing.type: Easing.OutCubic }
    NumberAnimation { id: fade; target: wave; property: "opacity"; to: 0; duration: 300 }
}
