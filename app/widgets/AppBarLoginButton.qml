import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The main menu's sign-in action: shown (and taking room) only while nobody is signed in.
Item {
    id: root
    objectName: "AppBarLoginButton"

    // Amber: the theme has no colour for it.
    readonly property color amber: "#FFB300"

    visible: !auth.signedIn
    implicitWidth: visible ? button.implicitWidth : 0
    implicitHeight: visible ? button.implicitHeight : 0

    AuthStateModel { id: auth }

    Button {
        id: button
        objectName: "appBarLoginButton"
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        topInset: 6
        bottomInset: 6
        leftPadding: 12
        rightPadding: 12
        text: Tr.t("Login", "Sign in", "Iniciar sesión")
        font.bold: true
        Material.foreground: root.amber
        background: Rectangle {
            radius: 8
            color: button.hovered ? Qt.rgba(root.amber.r, root.amber.g, root.amber.b, 0.12) : "transparent"
            border.color: root.amber
            border.width: 1
        }
        onClicked: Accounts.showAppLoginDialog(root)
    }
}
