import QtQuick
import QtQuick.Controls
import Veltaro

// The toolbar's icon button that swaps the ends of the selected link.
AppButton {
    objectName: "reverseButton"
    look: AppButton.TextOnly
    iconName: "swap_horiz"
    text: ""
    Accessible.name: ToolTip.text
    ToolTip.visible: hovered
    ToolTip.text: Tr.t("Richtung umkehren", "Reverse direction", "Invertir dirección")
}
