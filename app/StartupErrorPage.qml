import QtQuick
import QtQuick.Controls

// Shown instead of the root frame when the start-up cannot go on; the user can only close
// the window. Deliberately plain: no theme, no navigator, no application texts.
Item {
    id: root
    objectName: "StartupErrorPage"
    required property string message

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }

    Text {
        objectName: "startupErrorText"
        anchors.fill: parent
        anchors.margins: 24
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 16
        color: "#212121"
    }
}
