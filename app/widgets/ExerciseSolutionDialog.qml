import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The solution of an exercise, selectable, in a monospaced font.
AppDialog {
    id: dialog
    objectName: "exerciseSolutionDialog"

    property string solution: ""
    signal decided(bool ok)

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
        AppButton {
            objectName: "exerciseSolutionOk"
            text: "OK"
            onClicked: dialog.close()
        }
    }

    onClosed: decided(true)
}
