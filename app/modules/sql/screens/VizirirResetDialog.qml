import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// A reset that asks first: cancel, or the dark-red button that confirms.
AppDialog {
    id: dialog

    property string message: ""
    property string confirmLabel: ""
    property string confirmName: "vizirirResetConfirm"
    signal confirmed()

    parent: Overlay.overlay
    width: Math.min((parent ? parent.width : 440) - 40, 440)

    Text {
        width: dialog.availableWidth
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: dialog.theme.onSurface
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        AppButton {
            objectName: "vizirirResetCancel"
            Layout.bottomMargin: 16
            look: AppButton.TextOnly
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: dialog.confirmName
            Layout.bottomMargin: 16
            Layout.rightMargin: 16
            accent: VizirirPalette.darkRed
            labelOnFill: VizirirPalette.onDarkRed
            text: dialog.confirmLabel
            onClicked: { dialog.close(); dialog.confirmed() }
        }
    }
}
