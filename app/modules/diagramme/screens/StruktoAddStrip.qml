import QtQuick
import Veltaro
import Veltaro.Diagramme

// The strip that closes every sequence of a structogram: a tap asks which block to append, a
// palette kind dropped on it is appended at once. Being nested deeper, it takes a drop before
// the blocks and the frame around it.
Rectangle {
    id: strip

    property string label: ""
    property bool isDark: ThemeProvider.isDarkMode

    signal tapped()
    signal dropped(string kind)

    implicitHeight: 36
    color: drop.containsDrag ? DiagramStyle.accentAlpha(0.18) : isDark ? "#212121" : "#FAFAFA"
    border.width: drop.containsDrag ? 2 : 0
    border.color: DiagramStyle.accent

    Rectangle {
        visible: !drop.containsDrag
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: strip.isDark ? "#616161" : "#E0E0E0"
    }

    Row {
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "add"
            size: 16
            color: DiagramStyle.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: strip.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: DiagramStyle.accent
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: strip.tapped()
    }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["veltaro/diagram-palette"]
        onDropped: (event) => {
            event.accept(Qt.CopyAction)
            const kind = event.source ? event.source.dragData : undefined
            if (typeof kind === "string")
                strip.dropped(kind)
        }
    }
}
