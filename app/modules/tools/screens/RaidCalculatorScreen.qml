import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

CalculatorPage {
    id: page
    objectName: "RaidCalculatorScreen"
    title: Tr.t("RAID-Rechner", "RAID calculator", "Calculadora RAID")
    exerciseScreen: "RaidExerciseScreen"
    exerciseText: Tr.t("RAID-Aufgaben", "RAID tasks", "Tareas RAID")
    onClearRequested: vm.clear()

    RaidCalculatorScreenModel { id: vm }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Brutto = Anzahl × kleinste Platte\nNetto hängt vom RAID-Level ab (0 / 1 / 5 / 6 / 10).",
                   "Gross = count × smallest disk\nNet depends on the RAID level (0 / 1 / 5 / 6 / 10).",
                   "Bruto = cantidad × disco más pequeño\nNeto depende del nivel RAID (0 / 1 / 5 / 6 / 10).")
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }
    Text {
        text: Tr.t("RAID-Level", "RAID level", "Nivel RAID")
        font.bold: true
        color: page.theme.onSurface
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: vm.levels
            delegate: AppButton {
                required property string modelData
                required property int index
                objectName: "raidLevel_" + index
                text: modelData
                look: vm.level === index ? AppButton.Filled : AppButton.Outlined
                onClicked: vm.level = index
            }
        }
    }
    AppTextField {
        objectName: "raidCount"
        Layout.fillWidth: true
        controller: vm.count
        decoration.labelText: Tr.t("Anzahl Platten", "Number of disks", "Número de discos")
        decoration.border: InputDecoration.Outline
        keyboardType: AppTextInput.KeyboardNumber
        inputFilters: [AppTextInput.allow("[0-9]")]
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AppTextField {
            objectName: "raidSize"
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            controller: vm.sizeField
            decoration.labelText: Tr.t("Größe kleinste Platte", "Smallest disk size", "Tamaño del disco más pequeño")
            decoration.border: InputDecoration.Outline
            keyboardType: AppTextInput.KeyboardDecimal
        }
        ComboBox {
            objectName: "raidUnit"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            model: ["GB", "TB"]
            currentIndex: vm.unit
            onActivated: (index) => vm.unit = index
            Accessible.name: Tr.t("Einheit", "Unit", "Unidad")
        }
    }

    Text {
        objectName: "raidMessage"
        Layout.fillWidth: true
        visible: vm.message.length > 0
        text: vm.message
        font.weight: Font.DemiBold
        color: page.theme.error
    }
    Text {
        objectName: "raidPrompt"
        visible: vm.message.length === 0 && !vm.hasResult
        text: Tr.t("Level, Anzahl und Größe eingeben.", "Enter level, count and size.", "Introduce nivel, cantidad y tamaño.")
        color: page.theme.mutedText
    }
    Rectangle {
        Layout.fillWidth: true
        visible: vm.hasResult
        implicitHeight: result.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.color: page.theme.outlineVariant
        GridLayout {
            id: result
            x: 12
            y: 12
            width: parent.width - 24
            columns: 2
            columnSpacing: 16
            Text {
                Layout.columnSpan: 2
                text: Tr.t("Ergebnis", "Result", "Resultado")
                font.bold: true
                font.pixelSize: 16
                color: page.theme.onSurface
            }
            Text { text: Tr.t("Brutto", "Gross", "Bruto"); font.bold: true; Layout.preferredWidth: 80; color: page.theme.onSurface }
            Text { objectName: "raidGross"; text: vm.gross; font.pixelSize: 22; color: page.theme.primaryText }
            Text { text: Tr.t("Netto", "Net", "Neto"); font.bold: true; Layout.preferredWidth: 80; color: page.theme.onSurface }
            Text { objectName: "raidNet"; text: vm.net; font.pixelSize: 22; color: page.theme.primaryText }
            Text {
                objectName: "raidFormula"
                Layout.columnSpan: 2
                text: vm.formula
                font.pixelSize: 12
                color: page.theme.mutedText
            }
        }
    }
}
