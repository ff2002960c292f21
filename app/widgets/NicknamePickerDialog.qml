import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// Asks a signed-in user without a nickname for a base; closes only with a complete nickname, or
// without one once nobody is signed in any more (the sign-out or displacement then shows).
AppDialog {
    id: dialog
    objectName: "NicknamePickerDialog"

    property DialogHandle handle: null
    property Item opener: null
    property string answer: ""

    closePolicy: Popup.NoAutoClose
    width: parent ? Math.min(parent.width - 32, 460) : 460
    title: Tr.t("Spielername", "Player name", "Nombre de jugador")

    onOpened: {
        if (!model.hasUser())
            dialog.close()
        else
            field.forceActiveFocus()
    }
    onClosed: if (handle) handle.finish(answer)

    function submit() { model.submit(field.text) }

    NicknamePickerModel {
        id: model
        objectName: "nicknamePickerModel"
        onPicked: (nickname) => { dialog.answer = nickname; dialog.close() }
        onSignedOut: dialog.close()
    }

    contentItem: ColumnLayout {
        spacing: 8
        Text {
            Layout.fillWidth: true
            text: Tr.t("Such dir einen Spielernamen aus. Die Zahl dahinter macht ihn eindeutig.",
                       "Choose a player name. The number after it keeps it unique.",
                       "Elige un nombre de jugador. El número lo hace único.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: dialog.theme.onSurface
        }
        Text {
            Layout.fillWidth: true
            text: Tr.t("Bitte keine personenbezogenen Daten: kein Klarname, kein Betrieb, keine Adresse.",
                       "No personal data: no real name, no company, no address.",
                       "Sin datos personales: ni nombre real, ni empresa, ni dirección.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: dialog.theme.mutedText
        }
        AppTextField {
            id: field
            objectName: "nicknamePickerField"
            Layout.fillWidth: true
            Layout.topMargin: 8
            autofocus: true
            maximumLength: 20
            enabled: !model.busy
            decoration.labelText: Tr.t("Spielername", "Player name", "Nombre de jugador")
            decoration.hintText: Tr.t("z. B. NetzAzubi", "e.g. NetzAzubi", "p. ej. NetzAzubi")
            decoration.errorText: model.baseError
                ? Tr.t("3–20 Zeichen, Buchstaben oder Zahlen. Kein Klarname, kein Betrieb.",
                       "3–20 characters, letters or numbers. No real name, no company.",
                       "3–20 caracteres, letras o números. Sin nombre real ni empresa.")
                : ""
            decoration.border: InputDecoration.Outline
            onChanged: model.edited()
            onSubmitted: dialog.submit()
        }
        Text {
            objectName: "nicknamePickerFailure"
            Layout.fillWidth: true
            visible: model.failure.length > 0
            text: model.failure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: dialog.theme.error
        }
    }

    footer: DialogButtonBox {
        background: null
        AppButton {
            id: takeButton
            objectName: "nicknamePickerButton"
            enabled: !model.busy
            busy: model.busy
            text: model.busy ? "" : model.failure.length > 0 ? Tr.t("Erneut versuchen", "Try again", "Reintentar")
                                                              : Tr.t("Übernehmen", "Continue", "Continuar")
            onClicked: dialog.submit()
        }
    }
}
