import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The points control of one task: −1, the number, "/ max Punkte", +1, "Voll" and "0".
RowLayout {
    id: row
    property alias points: stepper.points
    property alias maximum: stepper.maximum
    signal changeRequested(int value)
    readonly property var theme: ThemeProvider.theme
    spacing: 4

    InstructorPointsStepper {
        id: stepper
        onChangeRequested: (value) => row.changeRequested(value)
        onTextReset: {
            field.controller.text = stepper.text
            field.controller.setSelection(stepper.text.length, stepper.text.length)
        }
    }

    ToolButton {
        objectName: row.objectName + "_minus"
        enabled: stepper.canLower
        contentItem: AppIcon { name: "remove"; color: parent.enabled ? row.theme.iconButton : row.theme.mutedText }
        ToolTip.visible: hovered
        ToolTip.text: "−1"
        onClicked: stepper.lower()
    }
    AppTextField {
        id: field
        objectName: row.objectName + "_field"
        Layout.preferredWidth: 52
        horizontalAlignment: Text.AlignHCenter
        font: Qt.font({ pixelSize: 15, bold: true })
        keyboardType: AppTextInput.KeyboardNumber
        decoration.border: InputDecoration.Outline
        Component.onCompleted: controller.text = stepper.text
        onChanged: (text) => { if (text !== stepper.text) stepper.edited(text) }
        onSubmitted: stepper.commitFromText(true)
        onEditorFocusedChanged: if (!editorFocused) stepper.commitFromText(true)
    }
    Text {
        text: "/ " + stepper.maximum + " Punkte"
        color: row.theme.mutedText
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    ToolButton {
        objectName: row.objectName + "_plus"
        enabled: stepper.canRaise
        contentItem: AppIcon { name: "add"; color: parent.enabled ? row.theme.iconButton : row.theme.mutedText }
        ToolTip.visible: hovered
        ToolTip.text: "+1"
        onClicked: stepper.raise()
    }
    Item { Layout.fillWidth: true }
    AppButton {
        objectName: row.objectName + "_full"
        look: AppButton.TextOnly
        enabled: stepper.canRaise
        text: "Voll"
        onClicked: stepper.full()
    }
    AppButton {
        objectName: row.objectName + "_zero"
        look: AppButton.TextOnly
        enabled: stepper.canLower
        text: "0"
        onClicked: stepper.zero()
    }
}
