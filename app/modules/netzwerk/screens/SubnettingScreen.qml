import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "SubnettingScreen"
    title: "Subnetting"
    chipText: vm.versionLabel
    bannerInExam: false
    model: vm
    // "", "v4" or "v6": fixed by the exam and the exam preparation.
    property string ipVersion: ""
    property var seed

    SubnettingScreenModel {
        id: vm
        ipVersion: page.ipVersion
        seed: page.seed
    }

    topContent: RowLayout {
        objectName: "subnetVersionSwitch"
        visible: page.practice
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: [
                { label: "IPv4 + IPv6", icon: "shuffle" },
                { label: Tr.t("Nur IPv4", "IPv4 only", "Solo IPv4"), icon: "" },
                { label: Tr.t("Nur IPv6", "IPv6 only", "Solo IPv6"), icon: "" }
            ]
            delegate: Button {
                id: segment
                required property var modelData
                required property int index
                objectName: "subnetVersion" + index
                Layout.fillWidth: true
                checkable: true
                checked: vm.versionChoice === index
                // The switch works at any time, also on a finished task.
                enabled: true
                flat: true
                onClicked: vm.chooseVersion(index)
                background: Rectangle {
                    implicitHeight: 40
                    color: segment.checked ? Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.15)
                                           : "transparent"
                    border.width: 1
                    border.color: page.theme.outline
                    radius: 6
                }
                contentItem: Row {
                    spacing: 6
                    AppIcon {
                        visible: segment.modelData.icon.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        name: segment.modelData.icon
                        size: 18
                        color: page.theme.onSurface
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        font.bold: segment.checked
                        color: page.theme.onSurface
                    }
                }
            }
        }
    }

    TextEdit {
        objectName: "subnetInstruction"
        Layout.fillWidth: true
        text: vm.instruction
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: page.theme.onSurface
    }

    ExerciseGivenRow {
        visible: vm.split
        stacked: true
        label: Tr.t("IP-Adresse", "IP address", "Dirección IP")
        value: vm.splitBase
        onCopyRequested: (value) => vm.copyValue(value)
    }

    Repeater {
        // Row updates: Enter in a field checks and marks the rows but keeps the fields.
        model: RowList {
            roles: ["kind", "name", "label", "value", "hint", "controller", "mark", "expected"]
            keyRole: "name"
            rows: vm.rows
        }
        delegate: Loader {
            id: rowLoader
            required property var model
            Layout.fillWidth: true
            sourceComponent: model.kind === "given" ? givenRow : askRow
            Component {
                id: givenRow
                ExerciseGivenRow {
                    objectName: "given_" + rowLoader.model.name
                    stacked: true
                    label: rowLoader.model.label
                    value: rowLoader.model.value
                    onCopyRequested: (value) => vm.copyValue(value)
                }
            }
            Component {
                id: askRow
                ExerciseAnswerField {
                    objectName: "ask_" + rowLoader.model.name
                    controller: rowLoader.model.controller
                    label: rowLoader.model.label
                    hint: rowLoader.model.hint
                    mark: rowLoader.model.mark
                    expected: rowLoader.model.expected
                    readOnly: vm.locked || vm.answered
                    onEdited: vm.filterEdit(controller)
                    onSubmitted: if (page.practice && !vm.locked) vm.check()
                }
            }
        }
    }
}
