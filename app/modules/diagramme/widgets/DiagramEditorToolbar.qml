import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The strip of toolbar controls across an editor; the row scrolls sideways when it is wider,
// with a bar beneath that shows there is more and a wheel that turns it.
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
        id: strip
        objectName: "toolbarStrip"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        contentWidth: row.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            objectName: "toolbarScrollBar"
            policy: strip.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        // Beneath the controls: a wheel turns the strip.
        MouseArea {
            width: strip.contentWidth
            height: strip.height
            acceptedButtons: Qt.NoButton
            onWheel: (wheel) => {
                const step = wheel.angleDelta.x !== 0 ? -wheel.angleDelta.x : -wheel.angleDelta.y
                strip.contentX = Math.max(0, Math.min(strip.contentWidth - strip.width, strip.contentX + step / 2))
            }
        }

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }
}
