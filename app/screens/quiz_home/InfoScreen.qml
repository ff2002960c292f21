import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

Page {
    id: page
    objectName: "InfoScreen"
    readonly property var theme: ThemeProvider.theme

    InfoScreenModel { id: vm }

    background: Rectangle { color: page.theme.background }

    header: ToolBar {
        background: Rectangle { color: page.theme.appBarBackground }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                contentItem: AppIcon { name: "arrow_back"; color: page.theme.appBarIcon }
                onClicked: AppNavigator.pop()
            }
            Text {
                Layout.fillWidth: true
                text: "Info"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: page.theme.appBarForeground
            }
        }
    }

    ColumnLayout {
        width: Math.min(parent.width, 720)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0
        SettingsRow {
            objectName: "infoVersion"
            iconName: "info_outline"
            iconColor: "#43A047"
            title: Tr.t("App Version", "App version", "Versión de la app")
            subtitle: vm.versionLabel.length > 0 ? vm.versionLabel : "…"
        }
        MenuSeparator { Layout.fillWidth: true }
        SettingsRow {
            objectName: "infoPrivacy"
            visible: vm.hasPrivacyPolicy
            iconName: "privacy_tip"
            iconColor: "#E53935"
            title: Tr.t("Datenschutz", "Privacy policy", "Política de privacidad")
            subtitle: Tr.t("Datenschutzerklärung anzeigen", "View privacy policy", "Ver política de privacidad")
            onClicked: vm.openPrivacyPolicy()
        }
        SettingsRow {
            objectName: "infoImprint"
            visible: vm.hasImprint
            iconName: "info_outline"
            iconColor: "#9E9E9E"
            title: Tr.t("Impressum", "Imprint", "Aviso legal")
            subtitle: Tr.t("Rechtliche Informationen", "Legal information", "Información legal")
            onClicked: vm.openImprint()
        }
    }
}
