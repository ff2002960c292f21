import QtQuick
import Veltaro

// The form variant of AppTextField: starts from an initial value and reports every edit;
// always one line, start-aligned, without autofocus or capitalisation.
AppTextField {
    property string initialValue: ""

    maximumLines: 1
    horizontalAlignment: Text.AlignLeft
    capitalization: AppTextInput.CapitalizationNone
    autofocus: false

    Component.onCompleted: controller.text = initialValue
}
