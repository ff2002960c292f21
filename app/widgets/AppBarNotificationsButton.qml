import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The notification bell with its badge and the inbox dialog.
ToolButton {
    id: root
    objectName: "AppBarNotificationsButton"
    readonly property var theme: ThemeProvider.theme
    readonly property color brandBlue: ThemeProvider.theme.brand
    property var cards: []
    // A duel is settled as the opponent's run ends; its dialog waits until this page is shown again.
    property var pendingDuelResult: null

    function showDuelResult() {
        if (!pendingDuelResult || !visible)
            return
        resultDialog.title = pendingDuelResult.title
        resultBody.text = pendingDuelResult.body
        pendingDuelResult = null
        resultDialog.open()
    }
    onVisibleChanged: showDuelResult()

    NotificationsButtonModel {
        id: vm
        onOpenInbox: (list) => { root.cards = list; inbox.open() }
        onCloseInbox: inbox.close()
        onDuelResult: (title, body) => { root.pendingDuelResult = { title: title, body: body }; root.showDuelResult() }
    }

    ToolTip.visible: hovered
    ToolTip.text: Tr.t("Benachrichtigungen", "Notifications", "Notificaciones")
    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24
        AppIcon {
            anchors.centerIn: parent
            name: "notifications"
            opacity: vm.signedIn ? 1 : 0.5
            color: !vm.signedIn ? "grey" : (ThemeProvider.isDarkMode ? "white" : "black")
        }
        Rectangle {
            objectName: "notificationsBadge"
            visible: vm.signedIn && vm.badgeCount > 0
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: -6
            anchors.topMargin: -4
            width: Math.max(16, badgeText.implicitWidth + 6)
            height: 16
            radius: 8
            color: "red"
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: vm.badgeCount
                color: "white"
                font.pixelSize: 10
                font.bold: true
            }
        }
    }
    onClicked: vm.signedIn ? vm.press() : Accounts.showAppLoginDialog(root)

    AppDialog {
        id: inbox
        objectName: "notificationInbox"
        parent: Overlay.overlay
        width: Math.max(280, Math.min(450, parent ? parent.width - 32 : 450))
        title: Tr.t("Benachrichtigungen", "Notifications", "Notificaciones")

        ColumnLayout {
        width: inbox.availableWidth
        spacing: 0
        Text {
            objectName: "inboxEmpty"
            visible: root.cards.length === 0
            text: Tr.t("Keine Benachrichtigungen", "No notifications", "No hay notificaciones")
            color: root.theme.onSurface
        }
        ListView {
            id: cardList
            objectName: "inboxList"
            visible: root.cards.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 420)
            clip: true
            spacing: 8
            model: root.cards
            ScrollBar.vertical: AppScrollBar {}
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "inboxCard_" + index
                width: ListView.view.width
                implicitHeight: cardColumn.implicitHeight + 16
                radius: 8
                color: "transparent"
                border.color: root.theme.divider
                border.width: 1
                ColumnLayout {
                    id: cardColumn
                    x: 8; y: 8
                    width: parent.width - 16
                    spacing: 4
                    RowLayout {
                        spacing: 8
                        AppIcon {
                            name: card.modelData.icon
                            color: card.modelData.iconColor !== undefined ? card.modelData.iconColor : root.theme.mutedText
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            font.bold: true
                            wrapMode: Text.WordWrap
                            color: card.modelData.titleColor !== "" ? card.modelData.titleColor : root.theme.onSurface
                        }
                        ToolButton {
                            objectName: "cardAccept_" + card.index
                            visible: card.modelData.showsAccept
                            contentItem: AppIcon { name: "check"; color: ThemeProvider.theme.success }
                            onClicked: vm.accept(card.modelData)
                        }
                        ToolButton {
                            objectName: "cardReject_" + card.index
                            visible: card.modelData.showsReject
                            contentItem: AppIcon { name: "close"; color: root.theme.error }
                            onClicked: vm.reject(card.modelData)
                        }
                        ToolButton {
                            objectName: "cardOpen_" + card.index
                            visible: card.modelData.showsOpen
                            contentItem: AppIcon {
                                name: card.modelData.openIcon
                                color: card.modelData.iconColor
                            }
                            onClicked: vm.open(card.modelData)
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.body
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: root.theme.mutedText
                    }
                }
            }
        }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "inboxClearAll"
                visible: root.cards.length > 0
                flat: true
                text: Tr.t("Alles löschen", "Delete everything", "Borrar todo")
                onClicked: confirmClear.open()
            }
            Button {
                objectName: "inboxClose"
                flat: true
                text: Tr.t("Schließen", "Close", "Cerrar")
                onClicked: inbox.close()
            }
        }
    }

    AppDialog {
        id: confirmClear
        parent: Overlay.overlay
        width: Math.max(280, Math.min(420, parent ? parent.width - 32 : 420))
        title: Tr.t("Alles löschen?", "Delete everything?", "¿Borrar todo?")
        ColumnLayout {
            width: confirmClear.availableWidth
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: Tr.t("Alle Benachrichtigungen und offenen Herausforderungen werden entfernt.",
                           "All notifications and open challenges will be removed.",
                           "Se eliminarán todas las notificaciones y desafíos abiertos.")
                color: root.theme.onSurface
            }
        }
        footer: DialogButtonBox {
            Button { flat: true; text: Tr.t("Abbrechen", "Cancel", "Cancelar"); onClicked: confirmClear.close() }
            Button {
                flat: true
                text: Tr.t("Alles löschen", "Delete everything", "Borrar todo")
                onClicked: { confirmClear.close(); vm.clearAll() }
            }
        }
    }

    AppDialog {
        id: resultDialog
        objectName: "duelResultDialog"
        parent: Overlay.overlay
        closePolicy: Popup.NoAutoClose
        width: Math.max(280, Math.min(420, parent ? parent.width - 32 : 420))
        ColumnLayout {
            width: resultDialog.availableWidth
            Label {
                id: resultBody
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                color: root.theme.onSurface
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "duelResultOk"
                flat: true
                text: "OK"
                onClicked: {
                    resultDialog.close()
                    vm.finishDuel()
                }
            }
        }
    }
}
