import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// Picks the start of an exam: a day from the allowed range, then hour and minute.
AppDialog {
    id: dialog
    objectName: "createScheduleDialog"
    property var vm: null
    property var pick: ({ days: [], dayIndex: 0, hour: 0, minute: 0 })
    parent: Overlay.overlay
    width: Math.min((parent ? parent.width : 440) - 40, 440)
    title: Tr.t("Termin (Start)", "Start time", "Inicio")

    function openAt() {
        dialog.pick = dialog.vm.schedulePick()
        day.currentIndex = dialog.pick.dayIndex
        hour.value = dialog.pick.hour
        minute.value = dialog.pick.minute
        dialog.open()
    }

    ColumnLayout {
        width: dialog.availableWidth
        ComboBox {
            id: day
            objectName: "scheduleDay"
            Layout.fillWidth: true
            model: dialog.pick.days
            // The list opens with the chosen day in its middle, so the days before it (today,
            // when the preset is already tomorrow) are in sight too.
            Connections {
                target: day.popup
                function onOpened() { day.popup.contentItem.positionViewAtIndex(day.currentIndex, ListView.Center) }
            }
        }
        RowLayout {
            ScheduleClockSpinBox { id: hour; objectName: "scheduleHour"; from: 0; to: 23 }
            Text { text: ":"; color: dialog.theme.onSurface }
            ScheduleClockSpinBox { id: minute; objectName: "scheduleMinute"; from: 0; to: 59 }
        }
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        AppButton {
            Layout.bottomMargin: 16
            look: AppButton.TextOnly
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "scheduleConfirm"
            Layout.bottomMargin: 16
            Layout.rightMargin: 16
            text: "OK"
            onClicked: { dialog.close(); dialog.vm.pickSchedule(day.currentIndex, hour.value, minute.value) }
        }
    }
}
