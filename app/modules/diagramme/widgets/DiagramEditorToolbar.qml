import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The strip of toolbar controls across an editor; the row scrolls sideways when it is wider,
// with a bar beneath, a chevron at each edge it runs on past and a wheel that turns it.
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

    // Where the strip runs on past an edge, that edge fades out under a chevron that turns it
    // on by most of its width: a control cut at the edge reads as more to come, not as the last.
    Repeater {
        model: [true, false]
        delegate: Item {
            id: mark
            required property bool modelData
            readonly property bool atEnd: modelData
            readonly property real room: strip.contentWidth - strip.width
            objectName: atEnd ? "toolbarMoreAfter" : "toolbarMoreBefore"
            visible: strip.interactive && (atEnd ? strip.contentX < room - 1 : strip.contentX > 1)
            x: atEnd ? root.width - width : 0
            width: 56
            height: root.height
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: mark.atEnd ? "transparent" : root.color }
                    GradientStop { position: 0.55; color: root.color }
                    GradientStop { position: 1; color: mark.atEnd ? root.color : "transparent" }
                }
            }
            AppIcon {
                x: mark.atEnd ? parent.width - width - 6 : 6
                anchors.verticalCenter: parent.verticalCenter
                name: mark.atEnd ? "chevron_right" : "chevron_left"
                size: 24
                color: DiagramStyle.accent
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: strip.contentX = Math.max(0, Math.min(mark.room, strip.contentX + (mark.atEnd ? 1 : -1) * strip.width * 0.8))
            }
        }
    }
}
