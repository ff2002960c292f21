import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

// The quiz settings, shown in the quiz home's settings sheet.
Item {
    id: options
    implicitHeight: 520
    implicitWidth: 400

    readonly property var theme: ThemeProvider.theme

    OptionsScreenModel { id: vm }

    function changeNickname() { Accounts.showNicknameChangeDialog(options) }

    Text {
        id: title
        x: 16
        text: Tr.t("Quiz-Einstellungen", "Quiz settings", "Ajustes del quiz")
        font.pixelSize: 20
        font.bold: true
        color: options.theme.onSurface
    }

    Flickable {
        id: flick
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: flick.width
            spacing: 0

            SettingsHeader { text: Tr.t("Spielername", "Player name", "Nombre de jugador") }
            SettingsRow {
                objectName: "optionsNickname"
                iconName: "badge"
                title: Tr.t("Namen ändern", "Change name", "Cambiar nombre")
                subtitle: vm.nicknameSubtitle
                chevron: true
                onClicked: options.changeNickname()
            }
            MenuSeparator { Layout.fillWidth: true }
            SettingsHeader { text: "QUIZ" }
            SettingsSwitchRow {
                objectName: "timerSwitch"
                title: Tr.t("Timer aktivieren", "Enable timer", "Activar temporizador")
                subtitle: Tr.t("Zeitlimit für Quiz-Fragen", "Time limit for quiz questions", "Límite de tiempo para preguntas del quiz")
                on: vm.timerOn
                onToggledTo: (on) => vm.setTimerOn(on)
            }
            SettingsStepperRow {
                objectName: "timerDuration"
                visible: vm.timerOn
                label: Tr.t("Timer-Dauer:", "Timer duration:", "Duración del temporizador:")
                valueText: vm.timerSeconds + "s"
                canDecrease: vm.canShortenTimer
                canIncrease: vm.canLengthenTimer
                onDecrease: vm.shortenTimer()
                onIncrease: vm.lengthenTimer()
            }
            Item { visible: vm.timerOn; Layout.preferredHeight: 8 }
            SettingsSwitchRow {
                objectName: "hideSwitch"
                title: Tr.t("Fragen ausblenden", "Hide questions", "Ocultar preguntas")
                subtitle: Tr.t("Richtige Fragen nach X Versuchen ausblenden", "Hide correct questions after X attempts",
                               "Ocultar preguntas correctas tras X intentos")
                on: vm.hideOn
                onToggledTo: (on) => vm.setHideOn(on)
            }
            SettingsStepperRow {
                objectName: "hideThreshold"
                visible: vm.hideOn
                label: Tr.t("Ausblend-Schwelle:", "Hide threshold:", "Umbral de ocultación:")
                valueText: vm.threshold + Tr.t("× richtig", "× correct", "× correcto")
                canDecrease: vm.canLowerThreshold
                canIncrease: vm.canRaiseThreshold
                onDecrease: vm.lowerThreshold()
                onIncrease: vm.raiseThreshold()
            }
            Item { visible: vm.hideOn; Layout.preferredHeight: 8 }
            Item { Layout.preferredHeight: 16 }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: options.theme.mutedText
                text: Tr.t("Dark Mode, Datenschutz und dein Konto findest du in den Einstellungen des Hauptmenüs.",
                           "Dark mode, privacy information and your account are in the settings of the main menu.",
                           "El modo oscuro, la privacidad y tu cuenta están en los ajustes del menú principal.")
            }
            Item { Layout.preferredHeight: 24 }
        }
    }
}
