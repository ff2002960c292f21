import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Logic

// The Venn counting exercise: a short story, two overlapping circles with a number field in
// each region, and one for those in neither set.
ExerciseFrame {
    id: page
    objectName: "VennExerciseScreen"
    title: Tr.t("Venn-Diagramme", "Venn diagrams", "Diagramas de Venn")
    chipText: Tr.t("Venn-Diagramme", "Venn diagrams", "Diagramas de Venn")
    hintText: Tr.t("Trage ein, wie viele in welchem Bereich liegen: nur A, beide, nur B und keine von beiden.",
                   "Enter how many belong in each region: only A, both, only B, and neither.",
                   "Indica cuántos hay en cada zona: solo A, ambos, solo B y ninguno de los dos.")
    questionText: vm.story
    model: vm
    property var seed

    VennExerciseScreenModel { id: vm; objectName: "vennModel"; seed: page.seed }

    readonly property color blue: "#0091FC"
    readonly property color orange: "#F57C00"
    readonly property real fillOpacity: ThemeProvider.isDarkMode ? 0.32 : 0.22

    // One region's number field, outlined by its verdict.
    component RegionField: Rectangle {
        id: region
        property int index: 0
        property Item next: null
        readonly property var entry: vm.fields[index] || ({})
        readonly property alias field: input
        width: 56
        height: 44
        radius: 6
        color: page.theme.card
        border.width: input.editorFocused ? 2 : 1.5
        border.color: entry.mark === "wrong" || (entry.problem || "").length > 0 ? "#C62828" : entry.mark === "ok" ? "#2E7D32"
                    : input.editorFocused ? page.blue : page.theme.outline
        AppTextField {
            id: input
            objectName: "vennField_" + region.entry.key
            anchors.fill: parent
            anchors.margins: 2
            readOnly: !vm.inputsEnabled
            horizontalAlignment: Text.AlignHCenter
            font: Qt.font({ family: "monospace", pixelSize: 16, bold: true })
            decoration.dense: true
            keyboardType: AppTextInput.KeyboardNumber
            maximumLength: 20
            inputAction: region.next ? Qt.EnterKeyNext : Qt.EnterKeyDone
            onChanged: (text) => vm.setField(region.entry.key, text)
            onSubmitted: {
                if (region.next)
                    region.next.field.forceActiveFocus()
                else if (vm.mode === ExerciseScreenModel.Practice)
                    vm.check()
            }
        }
        // A new question, a restored answer or the solution.
        Connections {
            target: vm
            function onTaskChanged() {
                const text = region.entry.text || ""
                if (input.controller.text !== text)
                    input.controller.text = text
            }
        }
    }

    Item {
        objectName: "vennBoard"
        visible: vm.hasTask
        Layout.fillWidth: true
        Layout.preferredHeight: width / 1.35
        readonly property real w: width
        readonly property real h: height

        Repeater {
            model: [{ cx: 0.36, colour: page.blue }, { cx: 0.64, colour: page.orange }]
            delegate: Rectangle {
                required property var modelData
                width: 0.72 * parent.h
                height: width
                radius: width / 2
                x: modelData.cx * parent.w - width / 2
                y: 0.55 * parent.h - height / 2
                color: Qt.rgba(modelData.colour.r, modelData.colour.g, modelData.colour.b, page.fillOpacity)
                border.width: 2.4
                border.color: modelData.colour
            }
        }
        Text {
            x: 0.18 * parent.w
            y: 2
            text: vm.nameA
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.ExtraBold
            color: page.blue
        }
        Text {
            x: parent.w - 0.18 * parent.w - width
            y: 2
            text: vm.nameB
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.ExtraBold
            color: page.orange
        }
        RegionField { id: onlyA; index: 0; next: both; x: 0.22 * parent.w - 28; y: 0.46 * parent.h }
        RegionField { id: both; index: 2; next: onlyB; x: 0.5 * parent.w - 28; y: 0.46 * parent.h }
        RegionField { id: onlyB; index: 1; next: neither; x: 0.78 * parent.w - 28; y: 0.46 * parent.h }
    }

    RowLayout {
        visible: vm.hasTask
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: Tr.t("keine von beiden", "neither", "ninguno de los dos")
            color: page.theme.onSurface
        }
        RegionField { id: neither; index: 3 }
    }

    // Why a region's text reads as no number, named by its region.
    Repeater {
        model: vm.hasTask ? vm.fields : []
        delegate: Text {
            required property var modelData
            required property int index
            objectName: "vennProblem_" + modelData.key
            visible: modelData.problem.length > 0
            Layout.fillWidth: true
            text: [Tr.t("nur ", "only ", "solo ") + vm.nameA, Tr.t("nur ", "only ", "solo ") + vm.nameB,
                   Tr.t("beide", "both", "ambos"), Tr.t("keine von beiden", "neither", "ninguno de los dos")][index]
                  + ": " + modelData.problem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: page.theme.error
        }
    }

    Text {
        visible: vm.hasTask
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Tr.t("nur ", "only ", "solo ") + vm.nameA + "  ·  " + Tr.t("beide", "both", "ambos") + "  ·  "
              + Tr.t("nur ", "only ", "solo ") + vm.nameB
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: page.theme.mutedText
    }
}
