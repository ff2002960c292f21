import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

CalculatorPage {
    id: page
    objectName: "DownloadTimeCalculatorScreen"
    title: Tr.t("Downloadzeit", "Download time", "Tiempo de descarga")
    exerciseScreen: "DownloadExerciseScreen"
    exerciseText: Tr.t("Downloadzeit-Aufgaben", "Download time tasks", "Tareas de tiempo de descarga")
    onClearRequested: vm.clear()

    DownloadTimeCalculatorScreenModel { id: vm }

    readonly property var superscripts: ["⁰", "¹", "²", "³", "⁴"]

    component UnitRow: ColumnLayout {
        id: row
        property string label
        property string hint
        property TextController controller
        property var units: []
        property int exp: 0
        property string trailing: ""
        property string fieldName
        signal unitChosen(int exp)
        Layout.fillWidth: true
        spacing: 4
        Text { text: row.label; font.bold: true; font.pixelSize: 13; color: page.theme.onSurface }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppTextField {
                objectName: row.fieldName
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                controller: row.controller
                decoration.hintText: row.hint
                decoration.border: InputDecoration.Outline
                decoration.dense: true
                font: Qt.font({ family: "monospace", pixelSize: 20 })
                keyboardType: AppTextInput.KeyboardDecimal
                inputFilters: [AppTextInput.allow("[0-9.,]")]
            }
            ComboBox {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                model: row.units
                currentIndex: row.exp
                font.family: "monospace"
                onActivated: (index) => row.unitChosen(index)
            }
            Text {
                visible: row.trailing.length > 0
                text: row.trailing
                font.bold: true
                color: page.theme.onSurface
            }
        }
    }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Dateigröße (1024ˣ) und Bandbreite (1000ʸ) → Zeit, immer aufgerundet.",
                   "File size (1024ˣ) and bandwidth (1000ʸ) → time, always rounded up.",
                   "Tamaño (1024ˣ) y ancho de banda (1000ʸ) → tiempo, siempre redondeado hacia arriba.")
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: fraction.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.color: page.theme.outlineVariant
        ColumnLayout {
            id: fraction
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6
            UnitRow {
                fieldName: "downloadSize"
                label: Tr.t("Dateigröße", "File size", "Tamaño del archivo")
                hint: Tr.t("z.\u202FB. 700", "e.g. 700", "p. ej. 700")
                controller: vm.size
                units: vm.sizeUnits
                exp: vm.sizeExp
                trailing: "× 8"
                onUnitChosen: (exp) => vm.sizeExp = exp
            }
            Text { text: "× 1024" + page.superscripts[vm.sizeExp]; color: page.theme.mutedText }
            Rectangle { Layout.fillWidth: true; implicitHeight: 2; color: page.theme.primary }
            UnitRow {
                fieldName: "downloadSpeed"
                label: Tr.t("Geschwindigkeit", "Speed", "Velocidad")
                hint: Tr.t("z.\u202FB. 50", "e.g. 50", "p. ej. 50")
                controller: vm.speed
                units: vm.speedUnits
                exp: vm.speedExp
                onUnitChosen: (exp) => vm.speedExp = exp
            }
            Text { text: "× 1000" + page.superscripts[vm.speedExp]; color: page.theme.mutedText }
        }
    }

    Text {
        objectName: "downloadMessage"
        Layout.fillWidth: true
        visible: vm.message.length > 0
        text: vm.message
        font.weight: Font.DemiBold
        color: page.theme.error
    }

    Text {
        text: Tr.t("Ergebnis", "Result", "Resultado")
        font.bold: true
        font.pixelSize: 16
        color: page.theme.onSurface
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: resultColumn.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.color: page.theme.outlineVariant
        ColumnLayout {
            id: resultColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            Text {
                objectName: "downloadPrompt"
                visible: !vm.hasResult
                text: Tr.t("Größe und Geschwindigkeit eintragen", "Enter size and speed", "Introduce tamaño y velocidad")
                color: page.theme.mutedText
            }
            Text {
                objectName: "downloadTime"
                visible: vm.hasResult
                text: vm.resultTime
                font.family: "monospace"
                font.pixelSize: 28
                color: page.theme.primaryText
            }
            Text {
                visible: vm.hasResult
                text: Tr.t("aufgerundet auf volle Minuten", "rounded up to whole minutes", "redondeado a minutos enteros")
                color: page.theme.mutedText
            }
            Text {
                objectName: "downloadExact"
                visible: vm.hasResult
                text: vm.exactLine
                color: page.theme.onSurface
            }
        }
    }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Formel:  (Größe · 1024ˣ · 8)  /  (Geschwindigkeit · 1000ʸ)\nAufrunden auf volle Minuten (ceil).",
                   "Formula:  (size · 1024ˣ · 8)  /  (speed · 1000ʸ)\nRound up to whole minutes (ceil).",
                   "Fórmula:  (tamaño · 1024ˣ · 8)  /  (velocidad · 1000ʸ)\nRedondeo a minutos enteros (ceil).")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
}
