import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// After a wrong answer: keep trying (false) or reveal the solution (true). Closing it any
// other way counts as keep trying.
Dialog {
    id: dialog
    objectName: "exerciseWrongDialog"

    signal decided(bool reveal)
    property bool revealed: false

    modal: true
    Material.theme: ThemeProvider.isDarkMode ? Material.Dark : Material.Light
    Material.accent: ThemeProvider.theme.primary
    Material.primary: ThemeProvider.theme.primary
    Material.foreground: ThemeProvider.theme.onSurface
    background: Rectangle { color: ThemeProvider.theme.dialogBackground; radius: 12 }
    anchors.centerIn: Overlay.overlay
    width: parent ? Math.min(420, parent.width - 48) : 420
    title: Tr.t("Leider falsch", "Unfortunately wrong", "Incorrecto")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.t("Weiter versuchen oder Lösung erhalten?", "Keep trying, or reveal the solution?",
                   "¿Seguir intentando u obtener la solución?")
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            objectName: "exerciseKeepTrying"
            flat: true
            text: Tr.t("Weiter versuchen", "Keep trying", "Seguir intentando")
            onClicked: dialog.close()
        }
        Button {
            objectName: "exerciseRevealSolution"
            Material.foreground: ThemeProvider.theme.onPrimary
            // Filled by hand: the style's raised background does not draw here.
            background: Rectangle { implicitHeight: 40; radius: 6; color: ThemeProvider.theme.primary }
            text: Tr.t("Lösung erhalten", "Reveal solution", "Obtener solución")
            onClicked: { dialog.revealed = true; dialog.close() }
        }
    }

    onClosed: decided(revealed)
}
