import QtQuick
import Veltaro

// Two panes side by side with a draggable divider; the left pane's share of the width stays
// between its limits and lives as long as the view.
Item {
    id: root

    property Item leftPane: null
    property Item rightPane: null
    // Fractions of the width beside the handle.
    property real initialLeftShare: 0.5
    property real minimumLeftShare: 0.2
    property real maximumLeftShare: 0.8
    property real handleWidth: 12
    readonly property real leftShare: split.leftFraction

    readonly property var theme: ThemeProvider.theme

    HorizontalSplitModel {
        id: split
        initialLeftShare: root.initialLeftShare
        minimumLeftShare: root.minimumLeftShare
        maximumLeftShare: root.maximumLeftShare
        handleWidth: root.handleWidth
        totalWidth: root.width
    }

    Item {
        id: leftHolder
        width: split.leftWidth
        height: root.height
    }

    Item {
        id: handle
        objectName: "splitHandle"
        x: split.leftWidth
        width: root.handleWidth
        height: root.height

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 3
            height: Math.max(0, parent.height - 16)
            radius: 2
            color: root.theme.outline
            opacity: ThemeProvider.isDarkMode ? 0.55 : 0.35
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.SplitHCursor
            preventStealing: true
            property real lastX: 0
            onPressed: (mouse) => lastX = mapToItem(root, mouse.x, 0).x
            onPositionChanged: (mouse) => {
                const x = mapToItem(root, mouse.x, 0).x
                split.dragBy(x - lastX)
                lastX = x
            }
        }
    }

    Item {
        id: rightHolder
        x: split.rightX
        width: split.rightWidth
        height: root.height
    }

    Binding { target: root.leftPane; property: "parent"; value: leftHolder; when: root.leftPane !== null }
    Binding { target: root.leftPane; property: "x"; value: 0; when: root.leftPane !== null }
    Binding { target: root.leftPane; property: "y"; value: 0; when: root.leftPane !== null }
    Binding { target: root.leftPane; property: "width"; value: leftHolder.width; when: root.leftPane !== null }
    Binding { target: root.leftPane; property: "height"; value: leftHolder.height; when: root.leftPane !== null }
    Binding { target: root.rightPane; property: "parent"; value: rightHolder; when: root.rightPane !== null }
    Binding { target: root.rightPane; property: "x"; value: 0; when: root.rightPane !== null }
    Binding { target: root.rightPane; property: "y"; value: 0; when: root.rightPane !== null }
    Binding { target: root.rightPane; property: "width"; value: rightHolder.width; when: root.rightPane !== null }
    Binding { target: root.rightPane; property: "height"; value: rightHolder.height; when: root.rightPane !== null }
}
