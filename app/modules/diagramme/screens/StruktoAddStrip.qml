import QtQuick
import Veltaro
import Veltaro.Diagramme

// The strip that closes every sequence of a structogram: a tap asks which block to append, a
// palette kind dropped on it is appended at once (the screen's drop target finds the strip
// under the pointer and marks it).
Rectangle {
    id: strip

    // The key of the sequence it closes.
    property string sequenceKey: ""
    property string label: ""
    property bool isDark: ThemeProvider.isDarkMode
    // A palette kind held over it.
    property bool hinted: false

    signal tapped()

    implicitHeight: 36
    color: hinted ? DiagramStyle.accentAlpha(0.18) : isDark ? "#212121" : "#FAFAFA"
    border.width: hinted ? 2 : 0
    border.color: DiagramStyle.accent

    Rectangle {
        visible: !strip.hinted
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
}
