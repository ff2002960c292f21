import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// Asks once whether push notifications are wanted; either answer opens the quiz home.
Page {
    id: page
    objectName: "NotificationOptInScreen"

    readonly property var theme: ThemeProvider.theme
    signal answered()

    background: Rectangle { color: page.theme.background }

    NotificationOptInModel {
        id: model
        onAnswered: page.answered()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(parent.width - 48, 480)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 96
                height: 96
                radius: 24
                color: Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.14)
                AppIcon {
                    anchors.centerIn: parent
                    name: "notifications_active"
                    size: 52
                    color: page.theme.primary
                }
            }

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Tr.t("Push-Benachrichtigungen", "Push notifications", "Notificaciones push")
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.bold: true
                color: page.theme.onSurface
            }

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                lineHeight: 1.3
                color: page.theme.onSurface
                text: [Tr.t("Erhalte Benachrichtigungen über:", "Get notifications about:", "Recibe notificaciones sobre:"),
                       Tr.t("• PvP-Herausforderungen", "• PvP challenges", "• Retos PvP"),
                       Tr.t("• Quiz-Ergebnisse", "• Quiz results", "• Resultados del quiz"),
                       Tr.t("• App-Updates", "• App updates", "• Actualizaciones de la app")].join("\n")
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: note.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.color: page.theme.divider
                ColumnLayout {
                    id: note
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 6
                    RowLayout {
                        spacing: 6
                        AppIcon { name: "privacy_tip"; size: 20; color: page.theme.primary }
                        Text {
                            text: Tr.t("Datenschutz", "Privacy policy", "Política de privacidad")
                            textFormat: Text.PlainText
                            font.bold: true
                            color: page.theme.onSurface
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: page.theme.mutedText
                        text: Tr.t("Deine Einwilligung kannst du jederzeit in den Einstellungen widerrufen. Wir senden nur relevante Benachrichtigungen und keine Werbung.",
                                   "You can revoke your consent anytime in Settings. We only send relevant notifications and no ads.",
                                   "Puedes revocar tu consentimiento en cualquier momento en Ajustes. Solo enviamos notificaciones relevantes y ningún anuncio.")
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AppButton {
                    objectName: "optInLater"
                    Layout.fillWidth: true
                    look: AppButton.Outlined
                    text: Tr.t("Später", "Later", "Más tarde")
                    enabled: !model.busy
                    onClicked: model.later()
                }
                AppButton {
                    objectName: "optInEnable"
                    Layout.fillWidth: true
                    text: Tr.t("Aktivieren", "Enable", "Activar")
                    enabled: !model.busy
                    onClicked: model.enable()
                }
            }

            AppButton {
                objectName: "optInPrivacy"
                Layout.alignment: Qt.AlignHCenter
                look: AppButton.TextOnly
                text: Tr.t("Datenschutzerklärung lesen", "Read privacy policy", "Leer política de privacidad")
                onClicked: privacyDialog.open()
            }
        }
    }

    AppDialog {
        id: privacyDialog
        objectName: "optInPrivacyDialog"
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: Math.min(page.width - 32, 480)
        height: Math.min(implicitHeight, page.height - 32)
        title: Tr.t("Datenschutz", "Privacy policy", "Política de privacidad")

        contentItem: Flickable {
            implicitHeight: privacyColumn.implicitHeight
            contentHeight: privacyColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}
            ColumnLayout {
                id: privacyColumn
                width: parent.width
                spacing: 6
                Text {
                    text: Tr.t("Push-Benachrichtigungen", "Push notifications", "Notificaciones push")
                    textFormat: Text.PlainText
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: page.theme.onSurface
                    text: [Tr.t("• Wir senden nur relevante Benachrichtigungen", "• We only send relevant notifications", "• Solo enviamos notificaciones relevantes"),
                           Tr.t("• Keine Werbung oder Marketing-Nachrichten", "• No ads or marketing messages", "• Sin anuncios ni mensajes de marketing"),
                           Tr.t("• FCM-Token wird nur für Push-Nachrichten verwendet", "• FCM token is used only for push messages", "• El token FCM solo se usa para mensajes push"),
                           Tr.t("• Token wird bei Logout oder Opt-out gelöscht", "• Token is deleted on logout or opt-out", "• El token se elimina al cerrar sesión o al darse de baja"),
                           Tr.t("• Einwilligung kann jederzeit widerrufen werden", "• Consent can be revoked anytime", "• El consentimiento se puede revocar en cualquier momento")].join("\n")
                }
                Text {
                    Layout.topMargin: 8
                    visible: model.privacyAddress.length > 0
                    text: Tr.t("Mehr Informationen:", "More information:", "Más información:")
                    textFormat: Text.PlainText
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    visible: model.privacyAddress.length > 0
                    text: model.privacyAddress
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    color: page.theme.mutedText
                }
            }
        }

        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "optInPrivacyClose"
                text: Tr.t("Schließen", "Close", "Cerrar")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
            onAccepted: privacyDialog.close()
        }
    }
}
