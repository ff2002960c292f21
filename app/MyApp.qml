import QtQuick
import QtQuick.Controls

Item {
    id: root
    StackView {
        id: navigator
        anchors.fill: parent
    }
}
