import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// A drop-down of named choices, each with its symbol in the accent colour (`icons` holds the
// icon names in the order of `names`).
ComboBox {
    id: box

    property var names: []
    property var icons: []

    implicitWidth: 200
    model: box.names
    contentItem: Row {
        leftPadding: 12
        spacing: 8
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: box.icons[Math.max(0, box.currentIndex)] || ""
            size: 18
            color: DiagramStyle.accent
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: box.displayText
        }
    }
    delegate: ItemDelegate {
        required property int index
        required property string modelData
        width: box.popup.width
        highlighted: box.highlightedIndex === index
        contentItem: Row {
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: box.icons[index] || ""
                size: 18
                color: DiagramStyle.accent
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
            }
        }
    }
}
