import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Projektmanagement

// The end date of a small project on working days: the chart, the calendar and the steppers.
ExerciseFrame {
    id: page
    objectName: "GanttExerciseScreen"
    title: Tr.t("Gantt-Diagramm", "Gantt chart", "Diagrama de Gantt")
    model: vm
    property var seed
    property string taskDate: ""
    checkText: Tr.t("Prüfen", "Check", "Comprobar")
    // Month browsing works in every mode; the steppers and day marks keep their own lock.
    lockInputs: false

    readonly property var phaseColors: ["#0091FC", "#2E7D32", "#F57C00", "#7B1FA2", "#00838F", "#C62828"]
    readonly property color blue: "#0091FC"
    readonly property bool editable: vm.hasTask && !vm.locked && !vm.answered

    GanttExerciseScreenModel { id: vm; seed: page.seed; taskDate: page.taskDate }

    hintText: Tr.t("Oben das Gantt mit Arbeitstagen (1…n) – ohne Kalenderdaten. Unten der Kalender ab Projektstart: Wochenenden/Feiertage grau. Das Enddatum stellst du mit Tag und Monat ein.",
                   "Above: Gantt with working days (1…n) – no calendar dates. Below: calendar from project start; weekends/holidays grey. Set the end date with day and month.",
                   "Arriba: Gantt con días laborables (1…n) – sin fechas. Abajo: calendario desde el inicio; fines de semana/festivos en gris. La fecha de fin se elige con día y mes.")

    component Heading: Text { font.bold: true; font.pixelSize: 16; color: page.theme.onSurface }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: noteRow.implicitHeight + 16
        radius: 8
        color: Qt.rgba(page.blue.r, page.blue.g, page.blue.b, 0.08)
        RowLayout {
            id: noteRow
            anchors.fill: parent
            anchors.margins: 8
            AppIcon { name: "info"; size: 18; color: page.blue }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Hinweis: Tippen im Kalender (Phasenfarben) dient nur zur Hilfe beim Abzählen. Gewertet wird ausschließlich das abgegebene Enddatum.",
                           "Note: Tapping the calendar (phase colours) is only a counting aid. Only the submitted end date is graded.",
                           "Nota: Pulsar en el calendario (colores de fase) solo ayuda a contar. Solo se evalúa la fecha de fin entregada.")
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: page.theme.onSurface
            }
        }
    }

    Heading { text: Tr.t("Gantt-Diagramm (Arbeitstage)", "Gantt chart (working days)", "Diagrama de Gantt (días laborables)") }
    Flickable {
        objectName: "ganttExerciseChart"
        Layout.fillWidth: true
        Layout.preferredHeight: chartColumn.implicitHeight
        contentWidth: Math.max(280, vm.totalWorkingDays * 28 + 110)
        contentHeight: chartColumn.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        clip: true
        Column {
            id: chartColumn
            spacing: 6
            Row {
                Item { width: 110; height: 18 }
                Repeater {
                    model: vm.totalWorkingDays
                    delegate: Text {
                        required property int index
                        width: 28
                        horizontalAlignment: Text.AlignHCenter
                        text: String(index + 1)
                        font.pixelSize: 11
                        color: page.theme.mutedText
                    }
                }
            }
            Text { x: 110; text: Tr.t("Arbeitstag", "Working day", "Día laborable"); font.pixelSize: 11; color: page.theme.mutedText }
            Repeater {
                model: vm.activities
                delegate: Row {
                    id: chartRow
                    required property var modelData
                    Text {
                        width: 110
                        height: 28
                        verticalAlignment: Text.AlignVCenter
                        text: chartRow.modelData.name
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        color: page.theme.onSurface
                    }
                    Item {
                        width: vm.totalWorkingDays * 28
                        height: 28
                        Rectangle {
                            x: chartRow.modelData.start * 28
                            y: 2
                            width: chartRow.modelData.duration * 28 - 2
                            height: 24
                            radius: 4
                            color: page.phaseColors[chartRow.modelData.phase]
                            opacity: 0.9
                            Text { anchors.centerIn: parent; text: String(chartRow.modelData.duration); color: "white"; font.bold: true }
                        }
                    }
                }
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: vm.activities
            delegate: Row {
                required property var modelData
                spacing: 6
                Rectangle { width: 12; height: 12; radius: 3; color: page.phaseColors[parent.modelData.phase]; anchors.verticalCenter: parent.verticalCenter }
                Text { text: parent.modelData.name; color: page.theme.onSurface }
            }
        }
    }

    Heading { text: Tr.t("Kalender", "Calendar", "Calendario") }
    Text {
        objectName: "ganttProjectStart"
        text: Tr.t("Projektstart: ", "Project start: ", "Inicio del proyecto: ") + vm.projectStartText
        color: page.theme.onSurface
    }
    // The month calendar.
    ColumnLayout {
        Layout.maximumWidth: 300
        Layout.preferredWidth: 300
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "ganttPrevMonth"
                enabled: vm.canPrevMonth
                contentItem: AppIcon { name: "chevron_left"; color: page.theme.onSurface; opacity: parent.enabled ? 1 : 0.3 }
                ToolTip.visible: hovered
                ToolTip.text: Tr.t("Vorheriger Monat", "Previous month", "Mes anterior")
                onClicked: vm.shiftMonth(-1)
            }
            Text {
                objectName: "ganttMonthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: vm.monthTitle
                font.bold: true
                color: page.theme.onSurface
            }
            ToolButton {
                objectName: "ganttNextMonth"
                enabled: vm.canNextMonth
                contentItem: AppIcon { name: "chevron_right"; color: page.theme.onSurface; opacity: parent.enabled ? 1 : 0.3 }
                ToolTip.visible: hovered
                ToolTip.text: Tr.t("Nächster Monat", "Next month", "Mes siguiente")
                onClicked: vm.shiftMonth(1)
            }
        }
        Row {
            spacing: 2
            Repeater {
                model: vm.weekdayNames
                delegate: Text {
                    required property string modelData
                    width: 40
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.pixelSize: 11
                    color: page.theme.mutedText
                }
            }
        }
        // Always as high as a month of six weeks: the steppers below stay under the pointer
        // while their taps move through months of four, five and six weeks.
        Item {
            objectName: "ganttMonthGrid"
            implicitWidth: dayGrid.implicitWidth
            implicitHeight: 6 * 32 + 5 * 2
            Grid {
                id: dayGrid
                columns: 7
                spacing: 2
                Repeater {
                    model: vm.leadingCells
                    delegate: Item { width: 40; height: 32 }
                }
                Repeater {
                    model: vm.days
                    delegate: Rectangle {
                        id: cell
                        required property var modelData
                        objectName: "ganttDay_" + modelData.iso
                        readonly property bool marked: modelData.mark >= 0
                        width: 40
                        height: 32
                        radius: 6
                        color: marked ? page.phaseColors[modelData.mark % 6]
                             : modelData.nonWorking ? (ThemeProvider.isDarkMode ? "#555555" : "#D6D6D6")
                             : modelData.start ? Qt.rgba(0, 0.569, 0.988, ThemeProvider.isDarkMode ? 0.35 : 0.22)
                             : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        border.width: modelData.picked || modelData.start ? 1.5 : 1
                        border.color: modelData.picked ? page.blue
                                    : modelData.start ? Qt.rgba(0, 0.569, 0.988, 0.8) : page.theme.outlineVariant
                        Text {
                            anchors.centerIn: parent
                            text: String(cell.modelData.day)
                            font.weight: cell.modelData.picked || cell.modelData.start || cell.marked ? Font.Black : Font.Normal
                            color: cell.marked ? "white"
                                 : cell.modelData.nonWorking || cell.modelData.beforeStart ? page.theme.mutedText : page.theme.onSurface
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !cell.modelData.beforeStart
                            onClicked: vm.tapDay(cell.modelData.iso)
                        }
                    }
                }
            }
        }
    }
    Text {
        Layout.fillWidth: true
        text: Tr.t("Blauer Rahmen = Projektstart · Grau = Wochenende/Feiertag · Tippen = nur Hilfe · Gewertet: Enddatum (Tag/Monat)",
                   "Blue border = project start · Grey = weekend/holiday · Tap = help only · Graded: end date (day/month)",
                   "Borde azul = inicio · Gris = fin de semana/festivo · Tocar = solo ayuda · Se evalúa: fecha de fin (día/mes)")
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: page.theme.mutedText
    }

    Heading { text: Tr.t("Dein Enddatum", "Your end date", "Tu fecha de fin") }
    Text {
        text: Tr.t("Stelle Tag und Monat auf den letzten Arbeitstag", "Set day and month to the last working day", "Ajusta día y mes al último día laborable")
        color: page.theme.onSurface
    }
    component Stepper: Rectangle {
        id: stepper
        property string label
        property string value
        property string sub
        property bool dimmed: false
        property bool canUp: false
        property bool canDown: false
        signal up()
        signal down()
        Layout.fillWidth: true
        implicitHeight: stepperColumn.implicitHeight + 12
        radius: 10
        color: page.theme.card
        border.width: 1
        border.color: page.theme.outlineVariant
        ColumnLayout {
            id: stepperColumn
            anchors.fill: parent
            anchors.margins: 6
            spacing: 0
            Text { Layout.alignment: Qt.AlignHCenter; text: stepper.label; font.bold: true; font.pixelSize: 12; color: page.theme.mutedText }
            ToolButton {
                objectName: stepper.objectName + "Up"
                Layout.alignment: Qt.AlignHCenter
                enabled: page.editable && stepper.canUp
                contentItem: AppIcon { name: "expand_less"; color: page.theme.onSurface; opacity: parent.enabled ? 1 : 0.3 }
                onClicked: stepper.up()
            }
            Text {
                objectName: stepper.objectName + "Value"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: stepper.value
                fontSizeMode: Text.HorizontalFit
                font.pixelSize: 26
                font.weight: Font.Black
                color: page.theme.onSurface
            }
            // Keeps its line while empty, so the down arrow does not jump at the first pick.
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: stepper.sub.length > 0 ? stepper.sub : " "
                color: stepper.dimmed ? page.theme.mutedText : page.theme.onSurface
            }
            ToolButton {
                objectName: stepper.objectName + "Down"
                Layout.alignment: Qt.AlignHCenter
                enabled: page.editable && stepper.canDown
                contentItem: AppIcon { name: "expand_more"; color: page.theme.onSurface; opacity: parent.enabled ? 1 : 0.3 }
                onClicked: stepper.down()
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Stepper {
            objectName: "ganttDay"
            label: Tr.t("Tag", "Day", "Día")
            value: vm.dayValue
            sub: vm.daySub
            dimmed: vm.nonWorkingPick
            canUp: vm.canDayUp
            canDown: vm.canDayDown
            onUp: vm.nudgeDay(1)
            onDown: vm.nudgeDay(-1)
        }
        Stepper {
            objectName: "ganttMonth"
            label: Tr.t("Monat", "Month", "Mes")
            value: vm.monthValue
            sub: vm.monthSub
            canUp: vm.canMonthUp
            canDown: vm.canMonthDown
            onUp: vm.nudgeMonth(1)
            onDown: vm.nudgeMonth(-1)
        }
    }
    Text {
        objectName: "ganttPicked"
        visible: !vm.locked && vm.hasPick
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Tr.t("Gewählt: ", "Selected: ", "Elegido: ") + vm.pickedText
        font.bold: true
        color: page.blue
    }
}
