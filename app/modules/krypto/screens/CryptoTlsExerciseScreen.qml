import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Krypto

ExerciseFrame {
    id: page
    objectName: "CryptoTlsExerciseScreen"
    title: Tr.t("TLS-Handshake", "TLS handshake", "Handshake TLS")
    model: vm
    property var seed
    chipExtras: [
        XpChip { activity: "cryptoTlsOrder" }
    ]

    TlsExerciseScreenModel { id: vm; seed: page.seed }

    Text {
        objectName: "tlsInstruction"
        Layout.fillWidth: true
        text: vm.instruction
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: tlsPrompt.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: tlsPrompt
            objectName: "tlsPrompt"
            anchors.fill: parent
            anchors.margins: 10
            text: vm.prompt
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: true
            color: page.theme.onSurface
        }
    }
    ExerciseStepList {
        objectName: "tlsSteps"
        visible: vm.orderMode
        steps: vm.steps
        dragEnabled: vm.dragEnabled
        onMoveRequested: (from, to) => vm.moveStep(from, to)
    }
    ColumnLayout {
        objectName: "tlsChoices"
        visible: !vm.orderMode
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            // Row updates keep the delegates, also the one under the pointer.
            model: RowList {
                roles: ["id", "text", "selected", "mark"]
                keyRole: "id"
                rows: vm.choices
            }
            delegate: Rectangle {
                id: option
                required property var model
                required property int index
                readonly property var modelData: model
                objectName: "tlsChoice" + index
                readonly property color tone: modelData.mark === "ok" ? page.rightColor
                                              : modelData.mark === "wrong" ? page.wrongColor
                                              : modelData.selected ? page.theme.primary : page.theme.outline
                Layout.fillWidth: true
                implicitHeight: Math.max(44, optionRow.implicitHeight + 16)
                radius: 10
                color: page.theme.card
                border.width: modelData.selected ? 1.6 : 1
                border.color: tone
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.text
                RowLayout {
                    id: optionRow
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 10
                    AppIcon {
                        name: option.modelData.selected ? "radio_button_checked" : "radio_button_unchecked"
                        color: option.modelData.selected ? option.tone : page.theme.mutedText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: option.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: page.theme.onSurface
                    }
                    AppIcon {
                        visible: option.modelData.mark !== ""
                        name: option.modelData.mark === "ok" ? "check_circle" : "cancel"
                        color: option.tone
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: vm.dragEnabled
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: vm.select(option.modelData.id)
                }
            }
        }
    }
}
