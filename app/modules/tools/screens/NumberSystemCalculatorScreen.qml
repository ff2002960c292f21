import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

CalculatorPage {
    id: page
    objectName: "NumberSystemCalculatorScreen"
    title: Tr.t("Zahlensysteme", "Number systems", "Sistemas numéricos")
    exerciseScreen: "NumberSystemExerciseScreen"
    exerciseText: title
    onClearRequested: vm.clear()

    NumberSystemCalculatorScreenModel { id: vm }

    Component.onCompleted: decimalCard.field.forceActiveFocus()

    component ValueCard: Rectangle {
        id: card
        property int base
        property string label
        property string hint
        property TextController controller
        property var filter
        property int keyboard: AppTextInput.KeyboardNumber
        readonly property alias field: input
        readonly property bool selected: vm.selectedBase === base
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.width: selected ? 2 : 1
        border.color: selected ? page.theme.primary : page.theme.outlineVariant
        TapHandler { onTapped: { vm.selectedBase = card.base; input.forceActiveFocus() } }
        ColumnLayout {
            id: cardColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6
            RowLayout {
                Text { text: card.label; font.bold: true; color: page.theme.onSurface }
                Text {
                    visible: card.selected
                    text: Tr.t("Eingabe", "Input", "Entrada")
                    font.pixelSize: 12
                    color: page.theme.primaryText
                }
            }
            AppTextField {
                id: input
                objectName: "numberField_" + card.base
                Layout.fillWidth: true
                controller: card.controller
                decoration.hintText: card.hint
                decoration.border: InputDecoration.Outline
                decoration.dense: true
                font: Qt.font({ family: "monospace", pixelSize: 18 })
                keyboardType: card.keyboard
                inputFilters: [card.filter]
                onEditorFocusedChanged: if (editorFocused) vm.selectedBase = card.base
            }
        }
    }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Zahl eingeben – die anderen Systeme werden sofort berechnet.",
                   "Enter a number – the other systems are calculated instantly.",
                   "Introduce un número: los otros sistemas se calculan al instante.")
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }
    ValueCard {
        id: decimalCard
        base: 0
        label: Tr.t("Dezimal", "Decimal", "Decimal")
        hint: Tr.t("z.\u202FB. 3.121.222.000", "e.g. 3,121,222,000", "p. ej. 3.121.222.000")
        controller: vm.decimal
        filter: AppTextInput.allow("[0-9. ]")
    }
    ValueCard {
        base: 1
        label: Tr.t("Binär", "Binary", "Binario")
        hint: Tr.t("nur 0 und 1", "0 and 1 only", "solo 0 y 1")
        controller: vm.binary
        filter: AppTextInput.allow("[01 ]")
    }
    ValueCard {
        base: 2
        label: Tr.t("Hexadezimal", "Hexadecimal", "Hexadecimal")
        hint: Tr.t("0–9 und A–F", "0–9 and A–F", "0–9 y A–F")
        controller: vm.hex
        filter: AppTextInput.allow("[0-9A-Fa-f]")
        keyboard: AppTextInput.KeyboardText
    }
}
