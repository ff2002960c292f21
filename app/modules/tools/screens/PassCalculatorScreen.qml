import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

AppPage {
    id: page
    objectName: "PassCalculatorScreen"
    // A tool's inputs are no work to keep: leaving drops them without asking.
    typedTextIsWork: false
    title: Tr.t("Bestandenrechner", "Pass calculator", "Calculadora de aprobado")

    PassCalculatorScreenModel { id: vm }

    readonly property string pts: Tr.t("Pkte", "pts", "pts")

    actions: [
        ToolButton {
            objectName: "passClear"
            visible: vm.loaded
            contentItem: AppIcon { name: "delete_outline"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Leeren", "Clear", "Borrar")
            onClicked: vm.clear()
        }
    ]

    component SectionHeader: Text {
        Layout.fillWidth: true
        Layout.topMargin: 16
        font.pixelSize: 16
        font.bold: true
        color: page.theme.onSurface
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    component ScoreField: AppTextField {
        property string key
        objectName: "passField_" + key
        Layout.fillWidth: true
        controller: vm.fields[key]
        decoration.labelText: vm.labels[key]
        decoration.hintText: "0–100"
        decoration.suffixText: page.pts
        decoration.border: InputDecoration.Outline
        decoration.dense: true
        keyboardType: AppTextInput.KeyboardDecimal
        inputFilters: [AppTextInput.allow("[0-9.,]")]
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.loaded
        running: visible
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: vm.loaded
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: Math.min(flick.width - 32, 720)
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: Tr.t("IHK IT (AO 2020): AP1 20\u202F%, Dokumentation 25\u202F%, Präsentation/mündlich 25\u202F%, drei schriftliche Bereiche je 10\u202F%. Punkte 0–100. Werte werden auf diesem Gerät gespeichert.",
                           "IHK IT (AO 2020): AP1 20\u202F%, documentation 25\u202F%, presentation/oral 25\u202F%, three written areas 10\u202F% each. Points 0–100. Values are stored on this device.",
                           "IHK IT (AO 2020): AP1 20\u202F%, documentación 25\u202F%, presentación/oral 25\u202F%, tres áreas escritas 10\u202F% cada una. Puntos 0–100. Los valores se guardan en este dispositivo.")
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: page.theme.mutedText
            }

            Row {
                spacing: 0
                Repeater {
                    model: [{ value: "ae", label: "AE" }, { value: "fisi", label: "FiSi" }]
                    delegate: AppButton {
                        required property var modelData
                        objectName: "passTrack_" + modelData.value
                        text: modelData.label
                        look: vm.track === modelData.value ? AppButton.Filled : AppButton.Outlined
                        font.capitalization: Font.MixedCase
                        onClicked: vm.track = modelData.value
                    }
                }
            }

            SectionHeader { text: Tr.t("Teil 1 (AP1)", "Part 1 (AP1)", "Parte 1 (AP1)") }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                ScoreField {
                    key: "ap1"
                    Layout.preferredWidth: vm.neededChip.length > 0 ? 5 : 9
                }
                Rectangle {
                    visible: vm.neededChip.length > 0
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    implicitHeight: chipText.implicitHeight + 16
                    radius: height / 2
                    color: page.theme.surfaceVariant
                    Text {
                        id: chipText
                        objectName: "passNeededChip"
                        anchors.fill: parent
                        anchors.margins: 8
                        text: vm.neededChip
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: page.theme.onSurface
                    }
                }
            }
            Text {
                objectName: "passAp1Grade"
                visible: text.length > 0
                text: vm.ap1GradeLine
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: page.theme.mutedText
            }

            SectionHeader { text: Tr.t("Schriftlich Teil 2", "Written Part 2", "Parte 2 escrita") }
            ScoreField { key: "doku" }
            ScoreField { key: "areaA" }
            ScoreField { key: "areaB" }
            ScoreField { key: "wiso" }

            SectionHeader { text: Tr.t("Präsentation / mündlich", "Presentation / oral", "Presentación / oral") }
            ScoreField { key: "oral" }

            Rectangle {
                objectName: "passResult"
                Layout.fillWidth: true
                Layout.topMargin: 12
                implicitHeight: result.implicitHeight + 32
                radius: 12
                color: page.theme.card
                border.color: page.theme.outlineVariant

                ColumnLayout {
                    id: result
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8

                    Text {
                        text: Tr.t("Ergebnis", "Result", "Resultado")
                        font.pixelSize: 16
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Repeater {
                        model: [
                            { name: "passTotal", text: vm.totalLine },
                            { name: "passTeil2", text: vm.teil2Line },
                            { name: "passAusreichend", text: vm.ausreichendLine }
                        ]
                        delegate: Text {
                            required property var modelData
                            objectName: modelData.name
                            Layout.fillWidth: true
                            visible: modelData.text.length > 0
                            text: modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                    }
                    Text {
                        objectName: "passUngenuegend"
                        Layout.fillWidth: true
                        visible: vm.hasUngenuegend && vm.teil2Line.length > 0
                        text: Tr.t("Mindestens ein Bereich ist ungenügend (< 30) – nicht bestanden.",
                                   "At least one area is insufficient (< 30) – not passed.",
                                   "Al menos un área es insuficiente (< 30) – no aprobado.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: page.theme.error
                    }
                    Rectangle {
                        readonly property color tone: vm.verdict === "passed" ? page.theme.success
                            : vm.verdict === "failed" ? page.theme.error : page.theme.mutedText
                        Layout.fillWidth: true
                        implicitHeight: verdictText.implicitHeight + 20
                        radius: 8
                        color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
                        Text {
                            id: verdictText
                            objectName: "passVerdict"
                            anchors.centerIn: parent
                            width: parent.width - 20
                            horizontalAlignment: Text.AlignHCenter
                            text: vm.verdictText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.bold: true
                            font.pixelSize: 15
                            color: parent.tone
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Tr.t("Bestanden, wenn: Gesamt ≥ 50, Teil 2 ≥ 50, mind. 3 Teil-2-Bereiche ≥ 50, kein Bereich < 30. Doku + Präsentation zählen gemeinsam als ein Bereich (je 25\u202F%). Unverbindliche Orientierung – maßgeblich ist die IHK.",
                                   "Pass if: overall ≥ 50, Part 2 ≥ 50, at least 3 of 4 Part-2 areas ≥ 50, none < 30. Docs + presentation count as one area (25\u202F% each). Informal guide – the chamber’s decision is binding.",
                                   "Aprobado si: total ≥ 50, Parte 2 ≥ 50, al menos 3 de 4 áreas ≥ 50, ninguna < 30. Docs + presentación cuentan como un área (25\u202F% cada una). Orientación – decide la cámara.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: page.theme.mutedText
                    }
                }
            }
        }
    }
}
