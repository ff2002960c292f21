import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The local sign-in of this installation: profile name, password, the privacy consent box
// and the two actions, which need the tick. Reused by every sign-in dialog.
ColumnLayout {
    id: form
    spacing: 12

    readonly property var theme: ThemeProvider.theme
    readonly property bool busy: model.busy
    property alias consent: model.consent

    signal signedIn()
    // A German message for a snack bar.
    signal failed(string message)

    LocalSignInFormModel {
        id: model
        profileName: nameField.text
        password: passwordField.text
        onSignedIn: form.signedIn()
        onFailed: (message) => form.failed(message)
    }

    Text {
        objectName: "signInServerNotice"
        Layout.fillWidth: true
        visible: text.length > 0
        text: model.serverNotice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: form.theme.error
        font.pixelSize: 14
    }

    AppTextField {
        id: nameField
        objectName: "signInProfileName"
        Layout.fillWidth: true
        maximumLength: model.profileNameLimit
        decoration.labelText: Tr.t("Profilname", "Profile name", "Nombre de perfil")
        decoration.helperText: model.profileNameNote
        decoration.border: InputDecoration.Outline
        inputAction: Qt.EnterKeyNext
    }

    AppTextField {
        id: passwordField
        objectName: "signInPassword"
        Layout.fillWidth: true
        decoration.labelText: Tr.t("Passwort", "Password", "Contraseña")
        decoration.border: InputDecoration.Outline
        onSubmitted: model.signIn()
        Binding {
            target: passwordField.editor
            property: "echoMode"
            value: TextInput.Password
            when: passwordField.editor !== null
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        CheckBox {
            id: consentBox
            objectName: "signInConsent"
            checked: model.consent
            onToggled: model.consent = checked
        }
        // A tap anywhere on the sentence opens the privacy page; it never ticks the box.
        Text {
            objectName: "consentSentence"
            activeFocusOnTab: model.privacyLinkAvailable
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: model.openPrivacyPolicy()
            Keys.onEnterPressed: model.openPrivacyPolicy()
            Keys.onSpacePressed: model.openPrivacyPolicy()
            FocusRing { }
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            color: form.theme.onSurface
            font.pixelSize: 14
            readonly property string linkWords: Tr.t("Datenschutzbestimmungen", "privacy policy", "política de privacidad")
            text: Tr.t("Ich habe die ", "I have read the ", "He leído la ")
                  + (model.privacyLinkAvailable
                     ? "<font color=\"" + form.theme.primaryText + "\"><u>" + linkWords + "</u></font>" : linkWords)
                  + Tr.t(" gelesen.", ".", ".")
            TapHandler {
                enabled: model.privacyLinkAvailable
                onTapped: model.openPrivacyPolicy()
            }
            HoverHandler {
                enabled: model.privacyLinkAvailable
                cursorShape: Qt.PointingHandCursor
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item { Layout.fillWidth: true }
        BusyIndicator {
            visible: model.busy
            running: visible
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
        }
        Button {
            objectName: "createProfileButton"
            text: Tr.t("Profil anlegen", "Create profile", "Crear perfil")
            flat: true
            enabled: model.actionsEnabled
            onClicked: model.createProfile()
        }
        AppButton {
            objectName: "signInButton"
            text: Tr.t("Anmelden", "Sign in", "Iniciar sesión")
            enabled: model.actionsEnabled
            onClicked: model.signIn()
        }
    }
}
