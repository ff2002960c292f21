import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// A modal dialog in the application's theme. Dialogs opened over the window live outside the
// root frame, so they take the theme here instead of inheriting it. The title is a bold line;
// put action buttons into `footer` (a DialogButtonBox keeps the dialog's colour).
Dialog {
    id: dialog

    readonly property var theme: ThemeProvider.theme

    modal: true
    anchors.centerIn: parent
    padding: 20
    topPadding: 12

    Material.theme: ThemeProvider.isDarkMode ? Material.Dark : Material.Light
    Material.primary: theme.primary
    Material.accent: theme.primary
    Material.background: theme.dialogBackground
    Material.foreground: theme.onSurface

    // The same dimming under both themes.
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    background: Rectangle {
        color: dialog.theme.dialogBackground
        radius: 12
    }

    header: Text {
        visible: text.length > 0
        text: dialog.title
        textFormat: Text.PlainText
        leftPadding: 20
        rightPadding: 20
        topPadding: 20
        font.pixelSize: 20
        font.bold: true
        elide: Text.ElideRight
        color: dialog.theme.onSurface
    }
}
