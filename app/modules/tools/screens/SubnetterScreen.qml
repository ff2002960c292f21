import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

CalculatorPage {
    id: page
    objectName: "SubnetterScreen"
    title: "Subnetter"
    exerciseScreen: "SubnettingScreen"
    exerciseText: "Subnetting"
    onClearRequested: vm.clear()

    SubnetterScreenModel { id: vm }

    readonly property bool v6: vm.mode === "v6"

    Component.onCompleted: addressField.forceActiveFocus()

    Text {
        Layout.fillWidth: true
        text: Tr.t("Bekannte Werte eintragen – alle anderen werden berechnet.",
                   "Enter known values – everything else is calculated.",
                   "Introduce los valores conocidos: el resto se calcula.")
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }
    Row {
        spacing: 0
        Repeater {
            model: [{ value: "v4", label: "IPv4" }, { value: "v6", label: "IPv6" }]
            delegate: AppButton {
                required property var modelData
                objectName: "subnetMode_" + modelData.value
                text: modelData.label
                // "IPv4", not the style's capitals.
                font.capitalization: Font.MixedCase
                look: vm.mode === modelData.value ? AppButton.Filled : AppButton.Outlined
                onClicked: { vm.mode = modelData.value; addressField.forceActiveFocus() }
            }
        }
    }
    AppTextField {
        id: addressField
        objectName: "subnetAddress"
        Layout.fillWidth: true
        controller: vm.address
        decoration.labelText: page.v6 ? Tr.t("IPv6-Adresse", "IPv6 address", "Dirección IPv6")
                                      : Tr.t("IP-Adresse", "IP address", "Dirección IP")
        decoration.hintText: page.v6 ? Tr.t("z.\u202FB. 2001:db8::1", "e.g. 2001:db8::1", "p. ej. 2001:db8::1")
                                     : Tr.t("z.\u202FB. 192.168.1.10", "e.g. 192.168.1.10", "p. ej. 192.168.1.10")
        decoration.border: InputDecoration.Outline
        font: Qt.font({ family: "monospace", pixelSize: 16 })
        inputFilters: [page.v6 ? AppTextInput.allow("[0-9A-Fa-f:]") : AppTextInput.allow("[0-9.,]")]
    }
    AppTextField {
        objectName: "subnetPrefix"
        Layout.fillWidth: true
        controller: vm.prefix
        decoration.labelText: Tr.t("Präfix", "Prefix", "Prefijo")
        decoration.hintText: page.v6 ? Tr.t("z.\u202FB. /64", "e.g. /64", "p. ej. /64") : Tr.t("z.\u202FB. /24", "e.g. /24", "p. ej. /24")
        decoration.border: InputDecoration.Outline
        font: Qt.font({ family: "monospace", pixelSize: 16 })
        keyboardType: AppTextInput.KeyboardNumber
        inputFilters: [AppTextInput.allow("[0-9/]")]
    }
    Text {
        visible: !page.v6
        text: Tr.t("Subnetzmaske", "Subnet mask", "Máscara de subred")
        font.bold: true
        color: page.theme.onSurface
    }
    RowLayout {
        visible: !page.v6
        Layout.fillWidth: true
        spacing: 4
        Repeater {
            model: 4
            delegate: RowLayout {
                required property int index
                Layout.fillWidth: true
                spacing: 4
                ComboBox {
                    objectName: "subnetOctet_" + index
                    Layout.fillWidth: true
                    model: vm.octetChoices
                    displayText: currentText.length > 0 ? currentText : "—"
                    delegate: ItemDelegate {
                        required property string modelData
                        required property int index
                        width: ListView.view ? ListView.view.width : 80
                        text: modelData.length > 0 ? modelData : "—"
                    }
                    currentIndex: vm.octetChoices.indexOf(vm.maskOctets[index])
                    onActivated: (choice) => vm.setMaskOctet(index, vm.octetChoices[choice])
                }
                Text { visible: index < 3; text: "."; font.bold: true; color: page.theme.onSurface }
            }
        }
    }
    Text {
        objectName: "subnetError"
        Layout.fillWidth: true
        visible: vm.error.length > 0
        text: vm.error
        textFormat: Text.PlainText
        color: page.theme.error
    }
    Text {
        text: Tr.t("Ergebnis", "Result", "Resultado")
        font.bold: true
        font.pixelSize: 16
        color: page.theme.onSurface
    }
    Repeater {
        model: vm.rows
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "subnetRow_" + index
            activeFocusOnTab: modelData.copyable
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: if (modelData.copyable) vm.copy(modelData.value)
            Keys.onEnterPressed: if (modelData.copyable) vm.copy(modelData.value)
            Keys.onSpacePressed: if (modelData.copyable) vm.copy(modelData.value)
            FocusRing { cornerRadius: 8 }
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 8
            color: page.theme.card
            border.color: page.theme.outlineVariant
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                Text {
                    Layout.preferredWidth: 190
                    text: modelData.label
                    textFormat: Text.PlainText
                    color: page.theme.mutedText
                }
                Text {
                    objectName: "subnetValue_" + index
                    Layout.fillWidth: true
                    text: modelData.value
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    elide: Text.ElideRight
                    color: page.theme.onSurface
                }
                AppIcon {
                    visible: modelData.copyable
                    name: "content_copy"
                    size: 18
                    color: page.theme.mutedText
                }
            }
            TapHandler { onTapped: if (modelData.copyable) vm.copy(modelData.value) }
        }
    }
}
