import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

AppPage {
    id: page
    objectName: "InfoScreen"
    title: "Info"

    InfoScreenModel { id: vm }

    ColumnLayout {
        width: Math.min(parent.width, 720)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0
        SettingsRow {
            objectName: "infoVersion"
            iconName: "info_outline"
            iconColor: page.theme.success
            title: Tr.t("App Version", "App version", "Versión de la app")
            subtitle: vm.versionLabel.length > 0 ? vm.versionLabel : "…"
        }
        MenuSeparator { Layout.fillWidth: true }
        SettingsRow {
            objectName: "infoPrivacy"
            visible: vm.hasPrivacyPolicy
            iconName: "privacy_tip"
            iconColor: page.theme.error
            title: Tr.t("Datenschutz", "Privacy policy", "Política de privacidad")
            subtitle: Tr.t("Datenschutzerklärung anzeigen", "View privacy policy", "Ver política de privacidad")
            onClicked: vm.openPrivacyPolicy()
        }
        SettingsRow {
            objectName: "infoImprint"
            visible: vm.hasImprint
            iconName: "info_outline"
            iconColor: page.theme.mutedText
            title: Tr.t("Impressum", "Imprint", "Aviso legal")
            subtitle: Tr.t("Rechtliche Informationen", "Legal information", "Información legal")
            onClicked: vm.openImprint()
        }
    }
}
