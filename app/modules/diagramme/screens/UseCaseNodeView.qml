import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// One node of the use-case board: an actor as a person figure above its name, a use case as a
// pill, a system as a box with a server symbol. A highlighted node is drawn in the highlight
// colour, an actor's figure and name too.
Item {
    id: root

    property string kind: "useCase"
    property string name: ""
    property bool selected: false
    property bool highlighted: false
    property color highlightColor: "#C62828"
    property bool isDark: false

    readonly property color outline: root.highlighted ? root.highlightColor
                                     : root.selected ? DiagramStyle.accent
                                     : root.isDark ? "#9E9E9E" : "#757575"

    ColumnLayout {
        visible: root.kind === "actor"
        anchors.fill: parent
        spacing: 2
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "accessibility_new"
            size: 56
            color: root.highlighted ? root.highlightColor : root.selected ? DiagramStyle.accent
                 : root.isDark ? "#EEEEEE" : Qt.rgba(0, 0, 0, 0.87)
        }
        DiagramNodeName {
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: root.name
            largestPixelSize: 12
            weight: Font.DemiBold
            color: root.highlighted ? root.highlightColor : root.selected ? DiagramStyle.accent : ThemeProvider.theme.onSurface
        }
    }

    Rectangle {
        visible: root.kind !== "actor"
        anchors.fill: parent
        radius: root.kind === "useCase" ? height / 2 : 6
        color: root.kind === "useCase" ? (root.isDark ? "#1E1E1E" : "white") : (root.isDark ? "#252525" : "white")
        border.color: root.outline
        border.width: Math.max(DiagramPixel.size, root.kind === "useCase" ? (root.highlighted ? 3.4 : root.selected ? 2.5 : 1.5)
                                                                          : (root.highlighted ? 3.2 : root.selected ? 2.2 : 1.4))

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: root.kind === "useCase" ? 12 : 8
            anchors.rightMargin: anchors.leftMargin
            anchors.topMargin: root.kind === "useCase" ? 0 : 8
            anchors.bottomMargin: anchors.topMargin
            spacing: 4
            AppIcon {
                visible: root.kind === "system"
                Layout.alignment: Qt.AlignHCenter
                name: "dns"
                size: 22
                color: root.outline
            }
            DiagramNodeName {
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: root.name
                verticalAlignment: Text.AlignVCenter
                largestPixelSize: 12
                weight: Font.DemiBold
                color: root.kind === "system" && root.selected ? DiagramStyle.accent : ThemeProvider.theme.onSurface
            }
        }
    }
}
