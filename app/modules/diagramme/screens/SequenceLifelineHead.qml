import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The head of a lifeline: a person figure above the name for an actor, a named box for an
// object. A highlighted head is drawn in the highlight colour, an actor's figure and name too.
Item {
    id: root

    property string name: ""
    property bool isActor: false
    property bool selected: false
    property bool highlighted: false
    property color highlightColor: "#C62828"
    property bool isDark: false

    readonly property color accent: root.highlighted ? root.highlightColor
                                    : root.selected ? DiagramStyle.accent
                                    : root.isDark ? "#9E9E9E" : "#757575"
    readonly property color figure: root.highlighted ? root.highlightColor
                                    : root.selected ? DiagramStyle.accent
                                    : root.isDark ? "#EEEEEE" : Qt.rgba(0, 0, 0, 0.87)

    implicitHeight: root.isActor ? actor.implicitHeight : box.height

    ColumnLayout {
        id: actor
        visible: root.isActor
        width: root.width
        spacing: 0
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "accessibility_new"
            size: 44
            color: root.figure
        }
        DiagramNodeName {
            Layout.fillWidth: true
            text: root.name
            largestPixelSize: 12
            weight: Font.DemiBold
            color: root.highlighted || root.selected ? root.figure : ThemeProvider.theme.onSurface
        }
    }

    Rectangle {
        id: box
        visible: !root.isActor
        width: root.width
        height: column.implicitHeight + 20
        radius: 4
        color: root.isDark ? "#1E1E1E" : "white"
        border.color: root.accent
        border.width: Math.max(root.highlighted ? 3.2 : root.selected ? 2.2 : 1.3, DiagramPixel.size)

        ColumnLayout {
            id: column
            x: 8
            y: 10
            width: box.width - 16
            spacing: 4
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 18
                implicitHeight: 18
                radius: 2
                color: "transparent"
                border.width: Math.max(2, DiagramPixel.size)
                border.color: root.selected ? DiagramStyle.accent : root.isDark ? "#9E9E9E" : "#757575"
            }
            DiagramNodeName {
                Layout.fillWidth: true
                text: root.name
                largestPixelSize: 12
                weight: Font.DemiBold
                color: ThemeProvider.theme.onSurface
            }
        }
    }
}
