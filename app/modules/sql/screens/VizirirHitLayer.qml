import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Sql

// The hit effect over the whole window: red flash, slash and the rising damage text. It takes
// no input, so clicks reach the page below, and says `finished` after its one run.
Item {
    id: layer
    objectName: "vizirirHitLayer"

    property string text: ""
    signal finished()

    // Above the pages and the dialogs open now; dialogs opened later go above it.
    Component.onCompleted: {
        if (Overlay.overlay)
            parent = Overlay.overlay
        run.start()
    }

    anchors.fill: parent
    enabled: false

    VizirirHitTimeline { id: timeline }

    NumberAnimation {
        id: run
        target: timeline
        property: "value"
        from: 0
        to: 1
        duration: timeline.durationMs
        onFinished: layer.finished()
    }

    Rectangle {
        anchors.fill: parent
        color: VizirirPalette.hitFill
        opacity: timeline.fillOpacity
    }

    VizirirSlashPainter {
        anchors.fill: parent
        progress: timeline.slashProgress
        intensity: timeline.intensity
    }

    Text {
        id: damage
        objectName: "vizirirHitText"
        // Alignment -0.12 on the -1..1 scale, then lifted.
        x: (layer.width - width) / 2
        y: (layer.height - height) * (1 - 0.12) / 2 - timeline.textLift
        text: layer.text
        textFormat: Text.PlainText
        opacity: timeline.textOpacity
        font.pixelSize: 28
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.4
        color: VizirirPalette.hitText

        // The shadow, without blur in this renderer.
        Text {
            z: -1
            y: 2
            text: damage.text
            textFormat: Text.PlainText
            font: damage.font
            color: Qt.rgba(0, 0, 0, 0.55)
        }
    }
}
