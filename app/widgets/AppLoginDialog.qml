import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The one sign-in dialog: why an account is needed, the local sign-in with its consent box,
// and the finish step (nickname, synced stores) before it closes. Not closed by a tap outside.
AppDialog {
    id: dialog
    title: Tr.t("Login erforderlich", "Sign-in required", "Inicio de sesión necesario")
    showBack: true
    backButtonName: "loginBackArrow"
    objectName: "AppLoginDialog"

    property DialogHandle handle: null
    property Item opener: null

    closePolicy: Popup.CloseOnEscape
    width: parent ? Math.min(parent.width - 32, 520) : 520
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight

    onClosed: if (handle) handle.finish()

    AppLoginDialogModel {
        id: model
        opener: dialog.opener
        dialogItem: dialog.contentItem
        onFinished: dialog.close()
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: parent.width - 14
            spacing: 0

            Repeater {
                model: [
                    Tr.t("Für das Quiz mit Duellen (PvP) und Freunden sowie für dein Level brauchst du ein Konto.",
                         "The quiz with its duels (PvP) and friends, and your level, need an account.",
                         "El quiz con sus duelos (PvP) y amigos, y tu nivel, necesitan una cuenta."),
                    "",
                    model.profileOnServer
                        ? Tr.t("Dafür reicht eine einmalige Anmeldung mit einem Profil auf dem Server der Klasse.",
                               "A one-time sign-in with a profile on the class server is enough.",
                               "Basta con un inicio de sesión único con un perfil en el servidor de la clase.")
                        : Tr.t("Dafür reicht eine einmalige Anmeldung mit einem Profil auf diesem Gerät.",
                               "A one-time sign-in with a profile on this device is enough.",
                               "Basta con un inicio de sesión único con un perfil en este dispositivo."),
                    Tr.t("Es wird kein Klarname benötigt – du erhältst automatisch einen zufälligen Spielernamen.",
                         "No real name is needed – you automatically get a random player name.",
                         "No hace falta un nombre real: recibes automáticamente un nombre de jugador aleatorio."),
                    Tr.t("Level und Erfahrungspunkte bleiben dann an deinem Konto und überstehen eine Neuinstallation.",
                         "Your level and experience points then stay with your account and survive a reinstallation.",
                         "Tu nivel y tus puntos de experiencia se quedan en tu cuenta y sobreviven a una reinstalación."),
                    Tr.t("Es werden keine sensiblen Daten gespeichert oder weitergegeben.",
                         "No sensitive data is stored or shared.",
                         "No se almacenan ni se comparten datos sensibles.")
                ]
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: dialog.theme.onSurface
                }
            }

            LocalSignInForm {
                id: form
                objectName: "loginForm"
                Layout.fillWidth: true
                Layout.topMargin: 12
                onSignedIn: model.finishSignIn()
                onFailed: (message) => model.showError(message)
            }
        }
    }

    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "loginBackButton"
            text: Tr.t("Zurück", "Back", "Atrás")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        onRejected: dialog.close()
    }
}
