import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Veltaro
import Veltaro.Quiz

// The quiz home's own sign-in dialog, opened by the duel tile while signed out: the shared
// local sign-in form with its privacy box, cleared at every opening.
AppDialog {
    id: dialog
    title: Tr.t("Login erforderlich", "Sign-in required", "Inicio de sesión necesario")
    showBack: true
    backButtonName: "loginBack"
    property var homeModel: null

    parent: Overlay.overlay
    width: Math.min(parent ? parent.width - 48 : 480, 520)
    closePolicy: Popup.CloseOnEscape

    function openFresh() {
        form.consent = false
        open()
    }

    Connections {
        target: dialog.homeModel
        function onLoginCompleted() { dialog.close() }
        function onLoginFailed(message) {
            AppNavigator.showToast({ text: message })
        }
    }

    contentItem: ColumnLayout {
        spacing: 12
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: dialog.theme.onSurface
            text: Tr.t("Die Anmeldung brauchst du für das Quiz (PvP und Freunde) und für dein Level.\n\n"
                       + "Dafür reicht eine einmalige Anmeldung mit einem lokalen Profil.\n"
                       + "Es wird kein Klarname benötigt – du erhältst automatisch einen zufälligen Spielernamen.\n"
                       + "Level und Erfahrungspunkte bleiben dann mit deinem Konto erhalten, auch nach einer Neuinstallation.\n"
                       + "Es werden keine sensiblen Daten gespeichert oder weitergegeben.",
                       "You need to sign in for the quiz (PvP and friends) and for your level.\n\n"
                       + "A one-time sign-in with a local profile is enough.\n"
                       + "No real name is needed – you automatically get a random player name.\n"
                       + "Your level and experience points are then kept with your account, even after a reinstallation.\n"
                       + "No sensitive data is stored or shared.",
                       "Necesitas iniciar sesión para el quiz (PvP y amigos) y para tu nivel.\n\n"
                       + "Basta con un inicio de sesión único con un perfil local.\n"
                       + "No hace falta un nombre real: recibes automáticamente un nombre de jugador aleatorio.\n"
                       + "Tu nivel y tus puntos de experiencia se conservan con tu cuenta, incluso tras reinstalar.\n"
                       + "No se almacenan ni se comparten datos sensibles.")
        }
        LocalSignInForm {
            id: form
            objectName: "signInForm"
            Layout.fillWidth: true
            enabled: !(dialog.homeModel && dialog.homeModel.loginBusy)
            onSignedIn: dialog.homeModel.completeLogin()
            onFailed: (message) => AppNavigator.showToast({ text: message })
        }
        // The page keeps the consent flag; the form's box sets it.
        Binding {
            target: dialog.homeModel
            property: "consent"
            value: form.consent
            when: dialog.homeModel !== null
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "loginBackButton"
            flat: true
            text: Tr.t("Zurück", "Back", "Atrás")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
