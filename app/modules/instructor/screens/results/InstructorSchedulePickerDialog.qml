import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// Picks the start of an exam: a day of a month within the allowed range, then the time.
AppDialog {
    id: dialog
    signal picked(date day, int hour, int minute)

    property date first: new Date()
    property date last: new Date()
    property int shownYear: new Date().getFullYear()
    property int shownMonth: new Date().getMonth()
    property date chosen: new Date()

    width: Math.min(parent ? parent.width - 40 : 480, 480)
    title: Tr.t("Termin (Start)", "Start time", "Inicio")

    function setUp(range) {
        first = range.first
        last = range.last
        chosen = range.initial
        shownYear = chosen.getFullYear()
        shownMonth = chosen.getMonth()
        hourBox.value = range.hour
        minuteBox.value = range.minute
    }
    function sameDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }
    function stepMonth(delta) {
        let m = shownMonth + delta
        let y = shownYear
        if (m < 0) { m = 11; --y }
        if (m > 11) { m = 0; ++y }
        const start = new Date(y, m, 1)
        if (start > last || new Date(y, m + 1, 0) < first)
            return
        shownYear = y
        shownMonth = m
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "schedulePrevMonth"
                contentItem: AppIcon { name: "chevron_left"; color: dialog.theme.iconButton }
                onClicked: dialog.stepMonth(-1)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale(AppL10n.language).standaloneMonthName(dialog.shownMonth) + " " + dialog.shownYear
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: dialog.theme.onSurface
            }
            ToolButton {
                objectName: "scheduleNextMonth"
                contentItem: AppIcon { name: "chevron_right"; color: dialog.theme.iconButton }
                onClicked: dialog.stepMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Qt.locale(AppL10n.language)
        }
        MonthGrid {
            id: grid
            objectName: "scheduleMonth"
            Layout.fillWidth: true
            month: dialog.shownMonth
            year: dialog.shownYear
            locale: Qt.locale(AppL10n.language)
            delegate: Text {
                required property var model
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: model.day
                font.pixelSize: 14
                font.bold: dialog.sameDay(model.date, dialog.chosen)
                opacity: model.month === grid.month ? 1 : 0.35
                color: dialog.sameDay(model.date, dialog.chosen) ? dialog.theme.primary : dialog.theme.onSurface
            }
            onClicked: (day) => {
                if (day >= dialog.first && day <= dialog.last)
                    dialog.chosen = day
            }
        }
        RowLayout {
            spacing: 8
            Text { text: Tr.t("Uhrzeit", "Time", "Hora"); color: dialog.theme.onSurface }
            ScheduleClockSpinBox { id: hourBox; objectName: "scheduleHour"; from: 0; to: 23; Layout.preferredWidth: 150 }
            Text { text: ":"; color: dialog.theme.onSurface }
            ScheduleClockSpinBox { id: minuteBox; objectName: "scheduleMinute"; from: 0; to: 59; Layout.preferredWidth: 150 }
        }
    }
    footer: DialogButtonBox {
        Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: dialog.close() }
        Button {
            objectName: "scheduleOk"
            text: "OK"
            flat: true
            onClicked: {
                dialog.close()
                dialog.picked(dialog.chosen, hourBox.value, minuteBox.value)
            }
        }
    }
}
