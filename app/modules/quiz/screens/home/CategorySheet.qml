import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Veltaro
import Veltaro.Quiz

// The category sheet: dragged between half and nine tenths of the page, opens at 70 %.
AppBottomSheet {
    id: sheet
    signal picked(string main, string sub)
    initialFraction: 0.7
    // Popups do not inherit the root frame's accent.
    Material.accent: ThemeProvider.theme.primary
    minFraction: 0.5
    maxFraction: 0.9

    readonly property var theme: ThemeProvider.theme

    Item {
        anchors.fill: parent
        Text {
            id: title
            x: 20
            text: Tr.t("Kategorie wählen", "Choose category", "Elige categoría")
            font.pixelSize: 20
            font.bold: true
            color: sheet.theme.onSurface
        }
        Flickable {
            id: flick
            anchors.top: title.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: picker.implicitHeight + 16
            clip: true
            ScrollBar.vertical: AppScrollBar {}
            HierarchicalCategoryPicker {
                id: picker
                objectName: "categoryPicker"
                width: flick.width
                onPicked: (main, sub) => {
                    sheet.close()
                    sheet.picked(main, sub)
                }
            }
        }
    }
}
