import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// A segmented control: one choice among a few labels.
RowLayout {
    id: control
    property var labels: []
    property int current: 0
    property string namePrefix: "segment"
    signal chosen(int index)
    readonly property var theme: ThemeProvider.theme
    spacing: 0
    Repeater {
        model: control.labels
        delegate: AbstractButton {
            id: segment
            required property int index
            required property string modelData
            objectName: control.namePrefix + "_" + index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 40
            checked: index === control.current
            background: Rectangle {
                color: segment.checked ? Qt.rgba(control.theme.primary.r, control.theme.primary.g, control.theme.primary.b, 0.18) : "transparent"
                border.color: control.theme.outline
                radius: 8
            }
            contentItem: Text {
                text: segment.modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.bold: segment.checked
                color: control.theme.onSurface
            }
            onClicked: { const i = index; Qt.callLater(() => control.chosen(i)) }
        }
    }
}
