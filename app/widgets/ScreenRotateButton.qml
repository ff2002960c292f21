import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Veltaro

// Switches between portrait and landscape. In portrait it offers landscape (a rotation icon),
// in landscape it offers portrait (an upright phone). The desktop has no orientation lock,
// so pressing it only records the request.
ToolButton {
    id: root

    readonly property bool portrait: ScreenRotation.isPortrait(root.Window.width, root.Window.height)
    readonly property color iconColor: ThemeProvider.theme.iconButton

    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: portrait ? Tr.t("Querformat", "Landscape", "Horizontal") : Tr.t("Hochformat", "Portrait", "Vertical")

    onClicked: ScreenRotation.requestToggle(root.portrait)

    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24

        // A phone held upright.
        Item {
            width: 24
            height: 24
            anchors.centerIn: parent
            visible: !root.portrait
            Rectangle {
                x: 7; y: 2; width: 10; height: 20; radius: 2
                color: "transparent"
                border.width: 2
                border.color: root.iconColor
            }
            Rectangle { x: 10; y: 17; width: 4; height: 2; radius: 1; color: root.iconColor }
        }

        // A tilted phone with turning arrows.
        Item {
            width: 24
            height: 24
            anchors.centerIn: parent
            visible: root.portrait
            Rectangle {
                anchors.centerIn: parent
                width: 8; height: 16; radius: 2
                rotation: 45
                color: "transparent"
                border.width: 2
                border.color: root.iconColor
            }
            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeColor: root.iconColor
                    strokeWidth: 1.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 12; centerY: 12; radiusX: 10.5; radiusY: 10.5; startAngle: 200; sweepAngle: 70 }
                }
                ShapePath {
                    strokeColor: root.iconColor
                    strokeWidth: 1.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 12; centerY: 12; radiusX: 10.5; radiusY: 10.5; startAngle: 20; sweepAngle: 70 }
                }
                ShapePath {
                    strokeColor: "transparent"
                    fillColor: root.iconColor
                    startX: 8.4; startY: 0.2
                    PathLine { x: 12.6; y: 1.5 }
                    PathLine { x: 9.2; y: 4.4 }
                    PathLine { x: 8.4; y: 0.2 }
                }
                ShapePath {
                    strokeColor: "transparent"
                    fillColor: root.iconColor
                    startX: 15.6; startY: 23.8
                    PathLine { x: 11.4; y: 22.5 }
                    PathLine { x: 14.8; y: 19.6 }
                    PathLine { x: 15.6; y: 23.8 }
                }
            }
        }
    }
}
