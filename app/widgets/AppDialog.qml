import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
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

    // A back arrow left of the title that closes the dialog (for dialogs that stand in for a page).
    property bool showBack: false
    property string backButtonName: "dialogBackButton"

    header: RowLayout {
        visible: dialog.title.length > 0 || dialog.showBack
        spacing: 4
        ToolButton {
            objectName: dialog.backButtonName
            visible: dialog.showBack
            Layout.leftMargin: 8
            Layout.topMargin: 8
            contentItem: AppIcon { name: "arrow_back"; size: 22; color: dialog.theme.onSurface }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Zurück", "Back", "Atrás")
            onClicked: dialog.close()
        }
        Text {
            Layout.fillWidth: true
            text: dialog.title
            textFormat: Text.PlainText
            leftPadding: dialog.showBack ? 0 : 20
            rightPadding: 20
            topPadding: dialog.showBack ? 8 : 20
            font.pixelSize: 20
            font.bold: true
            elide: Text.ElideRight
            color: dialog.theme.onSurface
        }
    }
}
