import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The once-a-month nickname change. Loads when it opens; closes on a tap outside. Its messages
// are snack bars of the page under it. Opened by Accounts.showNicknameChangeDialog, or by
// creating it and calling open().
AppDialog {
    id: dialog
    objectName: "ChangeNicknameDialog"

    property DialogHandle handle: null
    property Item opener: null
    property string answer: ""

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width - 32, 460) : 460
    // While loading there is only the progress indicator.
    title: model.loading ? "" : Tr.t("Namen ändern", "Change name", "Cambiar nombre")

    onAboutToShow: { filler.filled = false; model.load() }
    onClosed: if (handle) handle.finish(answer)

    function submit() { model.submit(field.text) }

    NicknameChangeModel {
        id: model
        objectName: "changeNicknameModel"
        opener: dialog.opener
        onDone: (nickname) => { dialog.answer = nickname; dialog.close() }
    }

    Connections {
        id: filler
        target: model
        property bool filled: false
        function onChanged() {
            if (!model.loading && !filled) {
                filled = true
                field.controller.text = model.initialText
                if (model.changeAllowed)
                    field.forceActiveFocus()
            }
        }
    }

    contentItem: Item {
        implicitWidth: 400
        implicitHeight: model.loading ? 96 : column.implicitHeight

        BusyIndicator {
            anchors.centerIn: parent
            visible: model.loading
            running: visible
        }

        ColumnLayout {
            id: column
            width: parent.width
            visible: !model.loading
            spacing: 8
            Text {
                objectName: "changeNicknameCurrent"
                Layout.fillWidth: true
                visible: model.currentNickname.length > 0
                text: Tr.t("Aktuell: ", "Current: ", "Actual: ") + model.currentNickname
                textFormat: Text.PlainText
                font.bold: true
                elide: Text.ElideRight
                color: dialog.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Du kannst deinen Spielernamen einmal im Kalendermonat ändern. Die Zahl hinter dem Namen macht ihn eindeutig.",
                           "You can change your player name once per calendar month. The number after the name keeps it unique.",
                           "Puedes cambiar tu nombre de jugador una vez por mes calendario. El número lo hace único.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: dialog.theme.onSurface
            }
            Text {
                objectName: "changeNicknameNotice"
                Layout.fillWidth: true
                visible: text.length > 0
                text: model.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: dialog.theme.error
            }
            AppTextField {
                id: field
                objectName: "changeNicknameField"
                Layout.fillWidth: true
                Layout.topMargin: 8
                maximumLength: 20
                enabled: model.changeAllowed && !model.busy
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
        }
    }

    footer: DialogButtonBox {
        visible: !model.loading
        background: null
        Button {
            objectName: "changeNicknameCancel"
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            flat: true
            enabled: !model.busy
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "changeNicknameButton"
            enabled: model.changeAllowed && !model.busy && !model.loading
            busy: model.busy
            text: model.busy ? "" : Tr.t("Namen ändern", "Change name", "Cambiar nombre")
            onClicked: dialog.submit()
        }
    }
}
