import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The red card after a failed check: the failed tests' labels, or one message, and a button
// back to the code. A tap beside the card closes it too.
Popup {
    id: overlay
    objectName: "programmingFailOverlay"

    property string message: ""
    property var failedLabels: []

    function show(text, labels) {
        message = text || ""
        failedLabels = labels || []
        open()
    }

    readonly property var theme: ThemeProvider.theme
    readonly property color red: "#C62828"

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 20
    width: Math.min(400, (parent ? parent.width : 400) - 56)

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.55) }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 240; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: 240; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 120 }
    }

    background: Rectangle {
        radius: 20
        color: ThemeProvider.isDarkMode ? overlay.theme.surface : "white"
        border.width: 2
        border.color: Qt.rgba(overlay.red.r, overlay.red.g, overlay.red.b, 0.5)
    }

    contentItem: ColumnLayout {
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 64
            height: 64
            radius: 32
            color: Qt.rgba(overlay.red.r, overlay.red.g, overlay.red.b, 0.12)
            AppIcon { anchors.centerIn: parent; name: "close"; size: 36; color: overlay.red }
        }
        Text {
            objectName: "programmingFailTitle"
            Layout.fillWidth: true
            text: Tr.t("Falsch!", "Wrong!", "¡Incorrecto!")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 24
            font.bold: true
            color: overlay.red
        }
        Text {
            objectName: "programmingFailHeading"
            visible: overlay.failedLabels.length > 0
            Layout.fillWidth: true
            text: Tr.t("Folgende Tests sind falsch:", "The following tests failed:", "Las siguientes pruebas fallaron:")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.bold: true
            color: overlay.theme.onSurface
        }
        ScrollView {
            objectName: "programmingFailList"
            visible: overlay.failedLabels.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(labels.implicitHeight, 220)
            clip: true
            contentWidth: availableWidth
            Column {
                id: labels
                width: parent.width
                spacing: 4
                Repeater {
                    model: overlay.failedLabels
                    delegate: Row {
                        required property string modelData
                        width: labels.width
                        Text {
                            id: bullet
                            text: "• "
                            font.pixelSize: 14
                            font.bold: true
                            color: overlay.red
                        }
                        Text {
                            objectName: "programmingFailLabel"
                            width: parent.width - bullet.width
                            text: parent.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: overlay.theme.onSurface
                        }
                    }
                }
            }
        }
        Text {
            objectName: "programmingFailMessage"
            visible: overlay.failedLabels.length === 0 && overlay.message.length > 0
            Layout.fillWidth: true
            text: overlay.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: overlay.theme.onSurface
        }
        AppButton {
            objectName: "programmingFailBack"
            Layout.fillWidth: true
            accent: overlay.red
            labelOnFill: "white"
            text: Tr.t("Zurück zum Code", "Back to code", "Volver al código")
            onClicked: overlay.close()
        }
    }
}
