import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

AppPage {
    id: page
    objectName: "CalculatorScreen"
    // A tool's inputs are no work to keep: leaving drops them without asking.
    typedTextIsWork: false
    title: Tr.t("Taschenrechner", "Calculator", "Calculadora")

    CalculatorScreenModel { id: vm }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Flickable {
            id: displayArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 2
            contentWidth: Math.max(width, displayText.implicitWidth)
            contentX: Math.max(0, contentWidth - width)
            clip: true
            Text {
                id: displayText
                objectName: "calcDisplay"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: displayArea.height
                verticalAlignment: Text.AlignBottom
                text: vm.display
                textFormat: Text.PlainText
                font.pixelSize: 48
                color: page.theme.onSurface
            }
        }
        Text {
            objectName: "calcPending"
            Layout.fillWidth: true
            visible: vm.pendingLine.length > 0
            horizontalAlignment: Text.AlignRight
            text: vm.pendingLine
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: page.theme.mutedText
        }
        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 5
            columns: 4
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: vm.keys
                delegate: Button {
                    required property string modelData
                    readonly property string group: vm.keyGroup(modelData)
                    objectName: "calcKey_" + modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 1
                    background: Rectangle {
                        radius: 12
                        color: parent.group === "operator" ? page.theme.primary
                             : parent.group === "function" ? page.theme.surfaceVariant : page.theme.card
                        border.color: page.theme.outlineVariant
                        opacity: parent.down ? 0.7 : 1
                    }
                    contentItem: Text {
                        text: parent.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: parent.modelData === "⌫" ? 20 : 24
                        color: parent.group === "operator" ? page.theme.onPrimary : page.theme.onSurface
                    }
                    onClicked: vm.press(modelData)
                }
            }
        }
    }
}
