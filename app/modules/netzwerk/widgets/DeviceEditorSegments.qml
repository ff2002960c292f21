import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// A choice of two or more segments side by side; `current` is the chosen one.
RowLayout {
    id: segments
    // [{ label, icon }]
    property var options: []
    property int current: 0
    signal chosen(int index)

    spacing: 0
    Repeater {
        model: segments.options
        delegate: AppButton {
            required property var modelData
            required property int index
            objectName: segments.objectName + "_" + index
            Layout.fillWidth: true
            look: segments.current === index ? AppButton.Filled : AppButton.Outlined
            accent: segments.current === index ? DeviceEditorStyle.accent : ThemeProvider.theme.onSurface
            iconName: modelData.icon || ""
            text: modelData.label
            onClicked: if (segments.current !== index) segments.chosen(index)
        }
    }
}
