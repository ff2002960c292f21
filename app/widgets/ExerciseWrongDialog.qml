import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// After a wrong answer: keep trying (false) or reveal the solution (true). Closing it any
// other way counts as keep trying.
AppDialog {
    id: dialog
    objectName: "exerciseWrongDialog"

    signal decided(bool reveal)
    property bool revealed: false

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

    // The keys start on the choice that gives nothing away: Enter keeps trying, Tab reaches the
    // solution.
    onOpened: keepTrying.forceActiveFocus(Qt.TabFocusReason)

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            id: keepTrying
            objectName: "exerciseKeepTrying"
            flat: true
            text: Tr.t("Weiter versuchen", "Keep trying", "Seguir intentando")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "exerciseRevealSolution"
            text: Tr.t("Lösung erhalten", "Reveal solution", "Obtener solución")
            onClicked: { dialog.revealed = true; dialog.close() }
        }
    }

    onClosed: decided(revealed)
}
