import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// Method, path and success status typed for every operation on one REST resource.
ExerciseFrame {
    id: page
    objectName: "HttpRestExerciseScreen"
    title: "HTTP / REST"
    model: vm
    hintText: "Vervollständige die REST-Aufrufe: HTTP-Methode, Pfad und typischer Erfolgs-Statuscode. Keine Auswahl – selbst eintragen."
    property var seed

    HttpRestExerciseScreenModel {
        id: vm
        seed: page.seed
    }

    chipExtras: [
        XpChip { activity: "httpRest" }
    ]

    readonly property var methodFilters: [AppTextInput.allow("[A-Za-z]")]
    readonly property var statusFilters: [AppTextInput.allow("[0-9]")]

    // One typed part of a call: its caption above the field, the border carries the verdict.
    component CallField: ColumnLayout {
        id: cell
        property int fieldIndex: 0
        property string caption: ""
        property string hint: ""
        property var filters: []
        property int keyboard: AppTextInput.KeyboardUnset
        readonly property string mark: vm.fieldMarks[fieldIndex] || ""
        readonly property color markColor: mark === "ok" ? "#2E7D32" : mark === "wrong" ? "#C62828" : "transparent"
        spacing: 2
        Text {
            text: cell.caption
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: page.theme.mutedText
        }
        AppTextField {
            objectName: "httpRestField" + cell.fieldIndex
            Layout.fillWidth: true
            controller: vm.fields[cell.fieldIndex] || null
            readOnly: !vm.inputsEnabled
            showCursor: vm.inputsEnabled
            keyboardType: cell.keyboard
            inputFilters: cell.filters
            font: Qt.font({ family: "monospace", pixelSize: 14 })
            inputAction: Qt.EnterKeyDone
            decoration.hintText: cell.hint
            decoration.border: InputDecoration.Outline
            decoration.dense: true
            decoration.borderColor: cell.markColor
            decoration.focusedBorderColor: cell.markColor
            onChanged: vm.edited()
            onSubmitted: if (page.practice) vm.check()
        }
    }

    Rectangle {
        objectName: "httpRestCard"
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 28
        radius: 12
        color: page.theme.surface
        border.width: 1
        border.color: page.theme.outlineVariant

        ColumnLayout {
            id: card
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: "Ressource: <b>" + vm.resource + "</b>"
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: "Basis-Pfad: " + vm.basePath + "   ·   Beispiel-ID: " + vm.exampleId
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "monospace"
                color: page.theme.mutedText
            }

            Repeater {
                model: vm.stepLabels.length
                delegate: ColumnLayout {
                    id: step
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: (step.index + 1) + ") " + (vm.stepLabels[step.index] || "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        CallField {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            fieldIndex: step.index * 3
                            caption: "Methode"
                            hint: "GET"
                            filters: page.methodFilters
                        }
                        CallField {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 4
                            fieldIndex: step.index * 3 + 1
                            caption: "Pfad"
                            hint: vm.basePath
                        }
                        CallField {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            fieldIndex: step.index * 3 + 2
                            caption: "Status"
                            hint: "200"
                            filters: page.statusFilters
                            keyboard: AppTextInput.KeyboardNumber
                        }
                    }
                }
            }
        }
    }
}
