import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

AppPage {
    id: page
    objectName: "FriendsScreen"
    title: Tr.t("Freunde", "Friends", "Amigos")
    backButtonName: "friendsBack"
    backToolTip: Tr.t("Zurück", "Back", "Atrás")
    readonly property color brandBlue: theme.brand
    // The entry the sheet or a dialog was opened for.
    property var current: ({})

    FriendsScreenModel {
        id: vm
        onAddDone: addDialog.close()
        onNoteDone: noteDialog.close()
    }

    actions: [
        ToolButton {
            objectName: "friendsClear"
            contentItem: AppIcon { name: "clear_all"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Liste bereinigen", "Clear list", "Vaciar lista")
            onClicked: vm.clearList()
        }
    ]

    ColumnLayout {
        objectName: "friendsEmpty"
        anchors.centerIn: parent
        visible: vm.entries.length === 0
        spacing: 8
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "people_outline"
            size: 80
            color: page.theme.mutedText
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: Tr.t("Keine Freunde hinzugefügt", "No friends added", "No hay amigos añadidos")
            font.pixelSize: 18
            color: page.theme.onSurface
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            text: Tr.t("Tippe auf das + Symbol um Freunde hinzuzufügen", "Tap the + icon to add friends",
                       "Toca el icono + para añadir amigos")
            font.pixelSize: 14
            color: page.theme.mutedText
        }
    }

    ListView {
        id: list
        objectName: "friendsList"
        anchors.fill: parent
        anchors.margins: 8
        visible: vm.entries.length > 0
        model: vm.entries
        spacing: 6
        clip: true
        ScrollBar.vertical: AppScrollBar {}
        delegate: ItemDelegate {
            id: card
            objectName: "friendCard_" + index
            required property var modelData
            required property int index
            width: ListView.view.width
            background: Rectangle { color: page.theme.card; radius: page.theme.cardRadius }
            // Tab reaches each card (Enter and Space open its options); a click gives it no focus.
            focusPolicy: Qt.TabFocus
            Accessible.name: modelData.displayName
            onClicked: page.openOptions(modelData)
            FocusRing { cornerRadius: page.theme.cardRadius }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    width: 40; height: 40; radius: 20
                    color: card.modelData.statusColor
                    AppIcon { anchors.centerIn: parent; name: card.modelData.statusIcon; color: "white"; size: 22 }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.displayName
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 16
                        color: page.theme.onSurface
                        elide: Text.ElideRight
                    }
                    Text {
                        visible: card.modelData.hasAlias
                        text: card.modelData.nickname
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: page.theme.mutedText
                    }
                    Text {
                        text: card.modelData.statusText
                        font.pixelSize: 13
                        color: card.modelData.statusColor
                    }
                }
                ToolButton {
                    contentItem: AppIcon { name: "more_vert"; color: page.theme.iconButton }
                    onClicked: page.openOptions(card.modelData)
                }
            }
        }
    }

    RoundButton {
        objectName: "friendsAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 56; height: 56
        highlighted: true
        contentItem: AppIcon { name: "add"; color: page.theme.onPrimary }
        onClicked: page.openAddDialog()
    }

    function openOptions(entry) {
        page.current = entry
        options.open()
    }
    function openAddDialog() {
        nicknameField.controller.clear()
        addDialog.open()
    }
    function submitAdd() { vm.add(nicknameField.text) }
    function openNoteDialog() {
        noteField.controller.text = page.current.localNote || ""
        noteDialog.open()
    }
    function openDuelDialog() {
        duelSetup.resetDialog(page.current.nickname)
        duelDialog.open()
    }

    AppBottomSheet {
        id: options
        objectName: "friendOptions"
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 0
            component OptionLine: ItemDelegate {
                property string iconName
                property color iconColor: page.theme.listTileIcon
                property string subtitle: ""
                property string line
                Layout.fillWidth: true
                contentItem: RowLayout {
                    spacing: 16
                    AppIcon { name: iconName; color: iconColor }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text { text: line; textFormat: Text.PlainText; color: page.theme.listTileText; font.pixelSize: 15 }
                        Text { visible: subtitle.length > 0; text: subtitle; color: page.theme.mutedText; font.pixelSize: 12 }
                    }
                }
            }
            OptionLine {
                objectName: "optionAlias"
                iconName: "badge"
                line: Tr.t("Spitzname für ", "Alias for ", "Alias de ") + (page.current.nickname || "")
                subtitle: Tr.t("Nur für dich sichtbar", "Visible only to you", "Visible solo para ti")
                onClicked: { options.close(); page.openNoteDialog() }
            }
            OptionLine {
                objectName: "optionDuel"
                visible: page.current.canDuel === true
                iconName: "sports_esports"
                iconColor: page.brandBlue
                line: Tr.t("PvP Challenge gegen ", "PvP challenge against ", "Reto PvP contra ") + (page.current.displayName || "")
                onClicked: { options.close(); page.openDuelDialog() }
            }
            OptionLine {
                objectName: "optionAccept"
                visible: page.current.canAnswer === true
                iconName: "check"
                iconColor: page.theme.success
                line: Tr.t("Anfrage von %1 annehmen", "Accept request from %1", "Aceptar solicitud de %1").arg(page.current.nickname || "")
                onClicked: { options.close(); vm.accept(page.current.id) }
            }
            OptionLine {
                objectName: "optionReject"
                visible: page.current.canAnswer === true
                iconName: "close"
                iconColor: page.theme.error
                line: Tr.t("Anfrage von %1 ablehnen", "Reject request from %1", "Rechazar solicitud de %1").arg(page.current.nickname || "")
                onClicked: { options.close(); vm.reject(page.current.id) }
            }
            OptionLine {
                visible: page.current.canWithdraw === true
                enabled: false
                iconName: "schedule"
                iconColor: page.theme.warning
                line: Tr.t("Anfrage an %1 gesendet", "Request sent to %1", "Solicitud enviada a %1").arg(page.current.nickname || "")
                subtitle: Tr.t("Warte auf Antwort...", "Waiting for a reply…", "Esperando respuesta…")
            }
            OptionLine {
                objectName: "optionWithdraw"
                visible: page.current.canWithdraw === true
                iconName: "cancel"
                iconColor: page.theme.error
                line: Tr.t("Anfrage an %1 zurückziehen", "Withdraw request to %1", "Retirar solicitud a %1").arg(page.current.nickname || "")
                onClicked: { options.close(); vm.withdraw(page.current.id) }
            }
            OptionLine {
                objectName: "optionRemove"
                // A request still open is answered or withdrawn, not removed.
                visible: page.current.canAnswer !== true && page.current.canWithdraw !== true
                iconName: "delete"
                iconColor: page.theme.error
                line: Tr.t("Freund %1 entfernen", "Remove friend %1", "Eliminar amigo %1").arg(page.current.nickname || "")
                onClicked: { options.close(); vm.remove(page.current.id) }
            }
        }
    }

    AppDialog {
        id: addDialog
        objectName: "addFriendDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Freund hinzufügen", "Add friend", "Añadir amigo")
        AppTextField {
            id: nicknameField
            objectName: "addFriendNickname"
            width: addDialog.availableWidth
            autofocus: true
            decoration.labelText: Tr.t("Nickname", "Nickname", "Apodo")
            decoration.hintText: Tr.t("z. B. NetzAzubi#4821", "e.g. NetzAzubi#4821", "p. ej. NetzAzubi#4821")
            decoration.border: InputDecoration.Outline
            onSubmitted: page.submitAdd()
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: addDialog.close() }
            Button { objectName: "addFriendSubmit"; text: Tr.t("Hinzufügen", "Add", "Añadir"); flat: true; onClicked: page.submitAdd() }
        }
    }

    AppDialog {
        id: noteDialog
        objectName: "aliasDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Spitzname für ", "Alias for ", "Alias de ") + (page.current.nickname || "")
        ColumnLayout {
            width: noteDialog.availableWidth
            spacing: 12
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: Tr.t("Nur für dich sichtbar – hilft dir, Freunde wiederzuerkennen.",
                           "Visible only to you – helps you recognize friends again.",
                           "Visible solo para ti – te ayuda a reconocer de nuevo a tus amigos.")
                font.pixelSize: 12
                color: page.theme.mutedText
            }
            AppTextField {
                id: noteField
                objectName: "aliasField"
                Layout.fillWidth: true
                autofocus: true
                maximumLength: 25
                decoration.labelText: Tr.t("Spitzname (max. 25 Zeichen)", "Alias (max. 25 characters)", "Alias (máx. 25 caracteres)")
                decoration.hintText: Tr.t("z.B. Jim aus Mathe", "e.g. Jim from math", "p. ej. Jim de mates")
                decoration.border: InputDecoration.Outline
            }
        }
        footer: DialogButtonBox {
            Button {
                visible: page.current.hasAlias === true
                text: Tr.t("Entfernen", "Remove", "Quitar"); flat: true
                onClicked: vm.removeNote(page.current.id)
            }
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: noteDialog.close() }
            Button {
                objectName: "aliasSave"
                text: Tr.t("Speichern", "Save", "Guardar"); flat: true
                onClicked: vm.saveNote(page.current.id, noteField.text)
            }
        }
    }

    AppDialog {
        id: duelDialog
        objectName: "duelDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 480)
        title: Tr.t("PvP-Modus starten", "Start PvP mode", "Iniciar modo PvP")
        onOpened: opponentField.controller.text = duelSetup.opponent

        DuelSetupModel {
            id: duelSetup
            objectName: "duelSetup"
            fromDialog: true
            onCloseRequested: duelDialog.close()
        }

        ColumnLayout {
            width: duelDialog.availableWidth
            spacing: 10
            AppTextField {
                id: opponentField
                objectName: "duelOpponent"
                Layout.fillWidth: true
                decoration.labelText: Tr.t("Gegner (Name)", "Opponent (name)", "Oponente (nombre)")
                decoration.border: InputDecoration.Outline
                onChanged: (text) => duelSetup.opponent = text
            }
            RowLayout {
                Text { text: Tr.t("Sekunden/Frage:", "Seconds/question:", "Segundos/pregunta:"); color: page.theme.onSurface }
                Slider {
                    Layout.fillWidth: true
                    from: 5; to: 60; stepSize: 5; snapMode: Slider.SnapAlways
                    value: duelSetup.secondsPerQuestion
                    onMoved: duelSetup.setSeconds(value)
                }
                Text { text: duelSetup.secondsPerQuestion; color: page.theme.onSurface }
            }
            RowLayout {
                RadioButton {
                    text: Tr.t("Kategorie", "Category", "Categoría")
                    checked: duelSetup.mode === "category"
                    onClicked: duelSetup.setMode("category")
                }
                RadioButton {
                    text: Tr.t("Prüfung", "Exam", "Examen")
                    checked: duelSetup.mode === "exam"
                    onClicked: duelSetup.setMode("exam")
                }
            }
            // The drop-down's label floats above it once a value is chosen.
            Text {
                visible: poolBox.currentIndex >= 0
                text: duelSetup.poolLabel
                font.pixelSize: 12
                color: page.theme.mutedText
                Layout.bottomMargin: -8
            }
            ComboBox {
                id: poolBox
                objectName: "duelPool"
                Layout.fillWidth: true
                // A list model: choosing must not remake the drop-down's rows under the click.
                model: RowList { id: duelPoolRows; roles: ["value", "text"]; rows: duelSetup.poolOptions }
                textRole: "text"
                valueRole: "value"
                displayText: currentIndex < 0 ? duelSetup.poolLabel : currentText
                currentIndex: duelPoolRows.count >= 0 ? indexOfValue(duelSetup.poolValue) : -1
                onActivated: duelSetup.choosePool(currentValue)
            }
            QuizQuestionCountField {
                Layout.fillWidth: true
                max: duelSetup.maxQuestions
                value: duelSetup.countValue
                onChange: (count) => duelSetup.setCount(count)
            }
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: duelDialog.close() }
            Button { objectName: "duelStart"; text: Tr.t("Starten", "Start", "Empezar"); flat: true; onClicked: duelSetup.start() }
        }
    }
}
