import QtQuick
import Veltaro
import Veltaro.Diagramme

// The strip of toolbar controls across an editor; the row scrolls sideways when it is wider.
Rectangle {
    id: root

    default property alias row: row.data
    property bool isDark: ThemeProvider.isDarkMode

    color: DiagramStyle.color("toolbar", isDark)
    implicitHeight: row.implicitHeight + 12

    // A line in place of elevation.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.bottom
        height: 3
        gradient: Gradient {
            GradientStop { position: 0; color: "#33000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        contentWidth: row.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }
}
