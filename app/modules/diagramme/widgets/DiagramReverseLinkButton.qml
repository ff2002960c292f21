import QtQuick
import Veltaro

// The button of a link's edit panel that swaps the link's ends.
AppButton {
    look: AppButton.Outlined
    iconName: "swap_horiz"
    iconSize: 20
    text: Tr.t("Richtung umkehren", "Reverse direction", "Invertir dirección")
}
