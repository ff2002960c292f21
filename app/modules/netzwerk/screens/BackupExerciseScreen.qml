import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "BackupExerciseScreen"
    title: Tr.t("Backup-Speicher", "Backup storage", "Almacenamiento de backup")
    chipText: title
    model: vm
    hintText: vm.hint
    questionText: vm.questionText
    // The total stays editable after a right answer; the day fields lock themselves.
    lockInputs: false
    property var seed

    readonly property string amountHint: Tr.t("z.\u202FB. 520", "e.g. 520", "p. ej. 520")

    BackupExerciseScreenModel { id: vm; seed: page.seed }

    // One day of the chart: the value above the bar, "T<i>" below.
    component DayBar: Item {
        id: bar
        property int day: 0
        property real value: -1
        property real barHeight: 8
        property string tone: "accent"
        readonly property color fill: bar.tone === "ok" ? page.rightColor : bar.tone === "wrong" ? page.wrongColor
                                    : bar.tone === "accent" ? page.theme.primary : page.theme.outlineVariant
        Layout.fillWidth: true
        Layout.fillHeight: true
        Column {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: bar.value >= 0 ? bar.value : ""
                font.pixelSize: 11
                color: page.theme.onSurface
            }
            Rectangle {
                objectName: "backupBar" + bar.day
                anchors.horizontalCenter: parent.horizontalCenter
                width: 28
                height: bar.barHeight
                radius: 4
                color: bar.fill
                Behavior on height { NumberAnimation { duration: 180 } }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "T" + bar.day
                font.pixelSize: 11
                color: page.theme.mutedText
            }
        }
    }

    Repeater {
        model: vm.givenRows
        delegate: ExerciseGivenRow {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }

    // ---- day by day ------------------------------------------------------------------------
    Rectangle {
        objectName: "backupChart"
        visible: vm.dayByDay
        Layout.fillWidth: true
        implicitHeight: 160 + chartTitle.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        Text {
            id: chartTitle
            x: 10
            y: 8
            text: Tr.t("Speicherbedarf über die Tage", "Storage over the days", "Almacenamiento a lo largo de los días")
            font.pixelSize: 12
            font.bold: true
            color: page.theme.mutedText
        }
        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            height: 160
            spacing: 8
            Repeater {
                model: vm.chartBars.length
                delegate: DayBar {
                    required property int index
                    readonly property var bar: vm.chartBars[index] || ({})
                    day: index
                    value: bar.value !== undefined ? bar.value : -1
                    barHeight: bar.height || 8
                    tone: bar.tone || "none"
                }
            }
        }
    }
    Text {
        visible: vm.dayByDay
        Layout.fillWidth: true
        text: Tr.t("Tag 0 ist die Vollsicherung (schon gegeben). Trage für Tag 1…n den Gesamtstand in GB ein.",
                   "Day 0 is the full backup (already given). For day 1…n enter the total stand in GB.",
                   "El día 0 es la copia completa (ya dada). Para el día 1…n introduce el total en GB.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    ExerciseGivenRow {
        visible: vm.dayByDay
        label: Tr.t("GB-Stand nach Tag 0", "GB stand after day 0", "Nivel GB tras el día 0")
        value: vm.fullValue
    }
    Repeater {
        model: vm.dayControllers.length
        delegate: ExerciseAnswerField {
            required property int index
            readonly property bool open: !vm.locked && !vm.answered
            objectName: "backupDay" + (index + 1)
            controller: vm.dayControllers[index] || null
            label: Tr.t("GB-Stand nach Tag ", "GB stand after day ", "Nivel GB tras el día ") + (index + 1)
            hint: page.amountHint
            suffix: "GB"
            keyboardType: AppTextInput.KeyboardDecimal
            problem: vm.amountProblem(text)
            mark: vm.dayMarks[index] || ""
            expected: vm.dayExpected[index] || ""
            readOnly: !open
            onEdited: if (open) vm.edited()
            onSubmitted: if (open && page.practice) vm.check()
        }
    }

    // ---- generation scheme -------------------------------------------------------------------
    ExerciseAnswerField {
        objectName: "backupAnswer"
        visible: !vm.dayByDay
        controller: vm.answer
        label: Tr.t("Speicherbedarf", "Storage required", "Almacenamiento necesario")
        hint: page.amountHint
        suffix: "GB"
        keyboardType: AppTextInput.KeyboardDecimal
        problem: vm.amountProblem(text)
        mark: vm.answerMark
        readOnly: vm.locked
        onEdited: if (!vm.locked) vm.edited()
        onSubmitted: if (page.practice) vm.check()
    }

    resultExtras: [
        Text {
            objectName: "backupExpected"
            visible: vm.expectedLine.length > 0
            Layout.fillWidth: true
            text: vm.expectedLine
            wrapMode: Text.Wrap
            font.family: "monospace"
            color: vm.resultOk ? page.rightColor : page.wrongColor
        }
    ]
}
