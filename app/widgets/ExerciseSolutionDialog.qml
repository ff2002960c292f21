import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The solution of an exercise, selectable, in a monospaced font.
Dialog {
    id: dialog
    objectName: "exerciseSolutionDialog"

    property string solution: ""
    signal decided(bool ok)

    modal: true
    Material.theme: ThemeProvider.isDarkMode ? Material.Dark : Material.Light
    Material.accent: ThemeProvider.theme.primary
    Material.primary: ThemeProvider.theme.primary
    Material.foreground: ThemeProvider.theme.onSurface
    background: Rectangle { color: ThemeProvider.theme.dialogBackground; radius: 12 }
    anchors.centerIn: Overlay.overlay
    width: parent ? Math.min(520, parent.width - 48) : 520
    title: Tr.t("Lösung", "Solution", "Solución")

    ScrollView {
        width: parent.width
        implicitHeight: Math.min(solutionText.implicitHeight, 360)
        clip: true
        TextEdit {
            id: solutionText
            objectName: "exerciseSolutionText"
            width: dialog.availableWidth
            text: dialog.solution
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            font.pointSize: 15
            font.weight: Font.DemiBold
            color: ThemeProvider.theme.onSurface
            selectionColor: ThemeProvider.theme.primary
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            objectName: "exerciseSolutionOk"
            Material.foreground: ThemeProvider.theme.onPrimary
            // Filled by hand: the style's raised background does not draw here.
            background: Rectangle { implicitHeight: 40; radius: 6; color: ThemeProvider.theme.primary }
            text: "OK"
            onClicked: dialog.close()
        }
    }

    onClosed: decided(true)
}
