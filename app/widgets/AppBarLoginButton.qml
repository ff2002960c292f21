import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The main menu's sign-in action: shown (and taking room) only while nobody is signed in.
Item {
    id: root
    objectName: "AppBarLoginButton"

    readonly property color amber: ThemeProvider.theme.gold

    visible: !auth.signedIn
    implicitWidth: visible ? button.implicitWidth : 0
    implicitHeight: visible ? button.implicitHeight : 0

    AuthStateModel { id: auth }

    AppButton {
        id: button
        objectName: "appBarLoginButton"
        anchors.verticalCenter: parent.verticalCenter
        look: AppButton.Outlined
        topInset: 6
        bottomInset: 6
        leftPadding: 12
        rightPadding: 12
        radius: 8
        accent: root.amber
        outlineColor: root.amber
        text: Tr.t("Login", "Sign in", "Iniciar sesión")
        font.bold: true
        onClicked: Accounts.showAppLoginDialog(root)
    }
}
