import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Veltaro
import Veltaro.ExamSim

AppPage {
    id: page
    objectName: "AppSettingsScreen"
    title: Tr.t("Einstellungen", "Settings", "Ajustes")
    titleName: "settingsTitle"
    readonly property color brand: theme.brand

    AppSettingsScreenModel { id: vm }
    ClassroomServerSettings { id: server }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width, 760)
            x: (flick.width - width) / 2
            spacing: 0

            SettingsHeader { text: Tr.t("Spielername", "Player name", "Nombre de jugador") }
            SettingsRow {
                objectName: "settingsNickname"
                iconName: "badge"
                iconColor: page.brand
                title: Tr.t("Namen ändern", "Change name", "Cambiar nombre")
                subtitle: vm.nicknameSubtitle
                chevron: true
                onClicked: Accounts.showNicknameChangeDialog(page)
            }
            MenuSeparator { Layout.fillWidth: true }

            SettingsHeader { objectName: "displayHeader"; text: Tr.t("DARSTELLUNG", "DISPLAY", "PANTALLA") }
            SettingsSwitchRow {
                objectName: "darkModeSwitch"
                title: Tr.t("Dark Mode", "Dark mode", "Modo oscuro")
                subtitle: Tr.t("Dunkles Design aktivieren", "Enable dark design", "Activar diseño oscuro")
                on: vm.darkMode
                onToggledTo: (on) => vm.setDarkMode(on)
            }
            SettingsRow {
                objectName: "languageRow"
                iconName: "language"
                iconColor: page.brand
                title: Tr.t("Sprache", "Language", "Idioma")
                subtitle: vm.languageLabel
                subtitleLeading: Component { LanguageFlag { code: vm.languageMode; diameter: 18 } }
                onClicked: languageSheet.open()
            }
            MenuSeparator { Layout.fillWidth: true }

            SettingsHeader { text: Tr.t("LERNMODUS", "LEARNING MODE", "MODO DE APRENDIZAJE") }
            SettingsSwitchRow {
                objectName: "ihkSwitch"
                enabled: vm.ihkLoaded
                title: Tr.t("IHK-Modus", "IHK mode", "Modo IHK")
                subtitle: vm.ihkMode
                          ? Tr.t("Prüfungsvorbereitung für die IHK-Ausbildung", "Exam prep for German IHK apprenticeships",
                                 "Preparación de exámenes para la formación IHK alemana")
                          : Tr.t("Internationaler Modus – ohne IHK-Prüfungsfokus", "International mode – no IHK exam focus",
                                 "Modo internacional – sin foco en exámenes IHK")
                on: vm.ihkMode
                trailingExtra: Component { LanguageFlag { code: "de"; diameter: 28 } }
                onToggledTo: (on) => vm.setIhkMode(on)
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.theme.mutedText
                text: Tr.t("In Deutschland solltest du den IHK-Modus einschalten, wenn du dich in einer Ausbildung befindest. Der Standard folgt der Systemsprache (Deutsch → IHK an, sonst aus) – ohne Standortzugriff.",
                           "In Germany, turn on IHK mode if you are in an apprenticeship. The default follows your system language (German → IHK on, otherwise off) – no location access.",
                           "En Alemania, activa el modo IHK si estás en una formación. El valor por defecto sigue el idioma del sistema (alemán → IHK activo, si no desactivado) – sin acceso a la ubicación.")
            }
            SettingsRow {
                objectName: "examPartRow"
                visible: vm.ihkMode
                iconName: "school"
                iconColor: page.brand
                title: Tr.t("Prüfung wechseln", "Change exam", "Cambiar examen")
                subtitle: vm.examPartSubtitle
                chevron: true
                onClicked: examPicker.open()
            }
            Text {
                visible: vm.ihkMode
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.theme.mutedText
                text: Tr.t("Wähle Teil 1, Teil 2 FiSi oder Teil 2 AE – speichert lokal auf diesem Gerät.",
                           "Choose Part 1, Part 2 FiSi or Part 2 AE – saved locally on this device.",
                           "Elige Parte 1, Parte 2 FiSi o Parte 2 AE – se guarda en este dispositivo.")
            }
            MenuSeparator { Layout.fillWidth: true }

            SettingsHeader { text: Tr.t("BENACHRICHTIGUNGEN", "NOTIFICATIONS", "NOTIFICACIONES") }
            SettingsSwitchRow {
                objectName: "notificationsSwitch"
                title: Tr.t("Push-Benachrichtigungen", "Push notifications", "Notificaciones push")
                subtitle: Tr.t("PvP-Ergebnisse und Updates", "PvP results and updates", "Resultados PvP y novedades")
                on: vm.notificationsOn
                onToggledTo: (on) => vm.setNotifications(on)
            }
            MenuSeparator { Layout.fillWidth: true }

            SettingsHeader { text: Tr.t("KLASSENSERVER", "CLASSROOM SERVER", "SERVIDOR DE CLASE") }
            SettingsRow {
                objectName: "classroomServerRow"
                iconName: "dns"
                iconColor: page.brand
                title: Tr.t("Server der Klasse", "Class server", "Servidor de la clase")
                subtitle: server.subtitle
                chevron: true
                onClicked: serverDialog.open()
            }
            Text {
                objectName: "classroomServerLinkError"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                visible: text.length > 0
                text: server.linkError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.theme.error
            }
            MenuSeparator { Layout.fillWidth: true }

            SettingsHeader { text: "APP" }
            SettingsRow {
                objectName: "infoRow"
                iconName: "info_outline"
                title: "Info"
                subtitle: vm.infoSubtitle
                chevron: true
                onClicked: AppNavigator.push("InfoScreen")
            }
            MenuSeparator { Layout.fillWidth: true }

            SettingsHeader { objectName: "accountHeader"; text: Tr.t("ACCOUNT", "ACCOUNT", "CUENTA") }
            SettingsRow {
                objectName: "signOutRow"
                iconName: "logout"
                iconColor: page.theme.error
                title: Tr.t("Abmelden", "Sign out", "Cerrar sesión")
                subtitle: Tr.t("Login gilt für Quiz (PvP & Freunde) und dein Level",
                               "Sign-in is for Quiz (PvP & friends) and your level",
                               "El inicio de sesión vale para el Quiz (PvP y amigos) y tu nivel")
                onClicked: vm.signOut()
            }
            MenuSeparator { Layout.fillWidth: true }
            Item { Layout.preferredHeight: 24 }
        }
    }

    AppBottomSheet {
        id: languageSheet
        objectName: "languageSheet"
        Material.accent: ThemeProvider.theme.primary
        Column {
            width: parent ? parent.width : 0
            bottomPadding: 16
            Repeater {
                model: vm.languageModes
                delegate: ItemDelegate {
                    focusPolicy: Qt.StrongFocus
                    FocusRing { anchors.margins: 1; cornerRadius: 4 }
                    required property string modelData
                    objectName: "language_" + modelData
                    width: parent.width
                    onClicked: {
                        languageSheet.close()
                        vm.chooseLanguage(modelData)
                    }
                    contentItem: RowLayout {
                        spacing: 16
                        LanguageFlag { code: modelData; diameter: 28 }
                        Text {
                            Layout.fillWidth: true
                            text: vm.labelOf(modelData)
                            font.pixelSize: 15
                            color: page.theme.onSurface
                        }
                        AppIcon { name: "check"; color: page.brand; visible: vm.languageMode === modelData }
                    }
                }
            }
        }
    }

    ExamPrepPicker {
        id: examPicker
        dismissible: true
        current: vm.examPart
        onPicked: (id) => vm.chooseExamPart(id)
    }

    AppDialog {
        id: serverDialog
        objectName: "classroomServerDialog"
        title: Tr.t("Server der Klasse", "Class server", "Servidor de la clase")
        width: parent ? Math.min(parent.width - 32, 520) : 520
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAboutToShow: {
            server.edited()
            addressField.controller.text = server.address
            fingerprintField.controller.text = server.fingerprint
        }
        function submit() {
            if (server.save(addressField.text, fingerprintField.text))
                serverDialog.close()
        }

        contentItem: ColumnLayout {
            spacing: 8
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: 460
                text: Tr.t("Adresse und Fingerabdruck gibt der Server beim Start aus. Leer lassen, um die Daten auf diesem Gerät zu behalten. Gilt ab dem nächsten Start der App.",
                           "The server prints its address and fingerprint when it starts. Leave both empty to keep the data on this device. Applies from the next start of the app.",
                           "El servidor muestra su dirección y huella al arrancar. Déjalos vacíos para guardar los datos en este dispositivo. Se aplica desde el próximo inicio de la app.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: serverDialog.theme.onSurface
            }
            Text {
                objectName: "classroomServerEnvNote"
                Layout.fillWidth: true
                visible: server.fromEnvironment
                text: server.subtitle + Tr.t(". Die Variable hat Vorrang vor dieser Einstellung.",
                                             ". The variable takes precedence over this setting.",
                                             ". La variable tiene prioridad sobre este ajuste.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: serverDialog.theme.error
            }
            AppTextField {
                id: addressField
                objectName: "serverAddressField"
                Layout.fillWidth: true
                Layout.topMargin: 8
                maximumLength: 300
                decoration.labelText: Tr.t("Adresse (Rechner:Port)", "Address (host:port)", "Dirección (equipo:puerto)")
                decoration.hintText: "192.168.1.20:8765"
                decoration.errorText: server.addressError
                decoration.border: InputDecoration.Outline
                onChanged: server.edited()
                onSubmitted: serverDialog.submit()
            }
            AppTextField {
                id: fingerprintField
                objectName: "serverFingerprintField"
                Layout.fillWidth: true
                maximumLength: 200
                decoration.labelText: Tr.t("Zertifikat-Fingerabdruck (SHA-256)", "Certificate fingerprint (SHA-256)",
                                           "Huella del certificado (SHA-256)")
                decoration.hintText: "AB:CD:…"
                decoration.errorText: server.fingerprintError
                decoration.border: InputDecoration.Outline
                onChanged: server.edited()
                onSubmitted: serverDialog.submit()
            }
            Text {
                objectName: "classroomServerSaveError"
                Layout.fillWidth: true
                visible: text.length > 0
                text: server.saveError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: serverDialog.theme.error
            }
        }

        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "classroomServerCancel"
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                flat: true
                onClicked: serverDialog.close()
            }
            AppButton {
                objectName: "classroomServerSave"
                text: Tr.t("Speichern", "Save", "Guardar")
                onClicked: serverDialog.submit()
            }
        }
    }
}
