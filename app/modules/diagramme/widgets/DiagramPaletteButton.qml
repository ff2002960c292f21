import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// A symbol of the palette: a press adds it at the editor's default place, and dragging it
// onto a board with a drop target delivers `dragData` at the board point under the pointer.
// While dragging, a pill follows the pointer and the button stays in place, faded.
AppButton {
    id: button

    property var dragData
    property bool compact: false
    readonly property bool dragging: dragger.active

    look: AppButton.Tonal
    iconSize: 18
    leftPadding: compact ? 12 : 20
    rightPadding: compact ? 12 : 20
    topPadding: compact ? 4 : 8
    bottomPadding: compact ? 4 : 8
    opacity: dragging ? 0.38 : 1

    DragHandler {
        id: dragger
        target: null
        onActiveChanged: {
            if (active) {
                pill.x = centroid.scenePosition.x
                pill.y = centroid.scenePosition.y
                pill.Drag.active = true
            } else {
                pill.Drag.drop()
                pill.Drag.active = false
            }
        }
        onCentroidChanged: {
            if (active) {
                pill.x = centroid.scenePosition.x
                pill.y = centroid.scenePosition.y
            }
        }
    }

    Rectangle {
        id: pill
        objectName: "paletteDragPill"
        // Above every page: the window's overlay layer.
        parent: button.Overlay.overlay ? button.Overlay.overlay : button
        visible: dragger.active
        z: 1000
        radius: 22
        width: pillRow.implicitWidth + 28
        height: pillRow.implicitHeight + 16
        color: button.theme.surfaceContainer.a > 0 ? button.theme.surfaceContainer : button.theme.secondary
        border.width: 1
        border.color: "#22000000"

        Drag.dragType: Drag.Internal
        Drag.keys: ["veltaro/diagram-palette"]
        Drag.source: button
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: 0

        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                name: button.iconName
                size: 18
                color: DiagramStyle.accent
                visible: button.iconName.length > 0
            }
            Text {
                text: button.text
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: 14
                color: button.theme.onSurface
            }
        }
    }
}
