import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// A note in a light blue box with a blue border.
Rectangle {
    id: banner
    property alias text: label.text
    implicitHeight: label.implicitHeight + 24
    radius: 10
    color: "#E3F2FD"
    border.color: "#64B5F6"
    Text {
        id: label
        anchors.fill: parent
        anchors.margins: 12
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: "#0D47A1"
    }
}
