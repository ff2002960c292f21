import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// Before an exam's start time: the exam, its start and code, a countdown, and the button that
// opens the exam once the start time has come.
AppPage {
    id: page
    objectName: "InstructorWaitingRoomScreen"

    property var test
    readonly property alias model: vm

    title: Tr.t("Test verfügbar", "Test available", "Examen disponible")

    InstructorWaitingRoomScreenModel {
        id: vm
        page: page
        test: page.test
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Text {
            text: Tr.t("Test verfügbar", "Test available", "Examen disponible")
            font.pixelSize: 18
            font.bold: true
            color: page.theme.primary
        }
        Text {
            objectName: "waitingTitle"
            Layout.fillWidth: true
            text: vm.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 24
            font.bold: true
            color: page.theme.onSurface
        }
        Text {
            objectName: "waitingSchedule"
            text: vm.scheduleText
            color: page.theme.onSurface
        }
        Text {
            objectName: "waitingCode"
            text: vm.codeText
            textFormat: Text.PlainText
            color: page.theme.mutedText
        }
        Text {
            objectName: "waitingHint"
            Layout.fillWidth: true
            Layout.topMargin: 12
            wrapMode: Text.Wrap
            text: vm.mayBegin ? Tr.t("Du kannst jetzt starten.", "You can start now.", "Ya puedes empezar.")
                              : Tr.t("Der Test beginnt erst zur geplanten Zeit. Aufgaben werden dann freigeschaltet.",
                                     "The test opens at the scheduled time. Tasks unlock then.",
                                     "El examen empieza a la hora programada. Entonces se liberan las tareas.")
            color: page.theme.onSurface
        }
        Text {
            objectName: "waitingCountdown"
            visible: !vm.mayBegin
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: vm.countdown
            font.pixelSize: 48
            font.bold: true
            color: page.theme.onSurface
        }
        Item { Layout.fillHeight: true }
        AppButton {
            objectName: "waitingBegin"
            Layout.fillWidth: true
            enabled: vm.canBegin
            busy: vm.starting
            text: Tr.t("Prüfung beginnen", "Begin exam", "Empezar examen")
            onClicked: vm.begin()
        }
    }
}
