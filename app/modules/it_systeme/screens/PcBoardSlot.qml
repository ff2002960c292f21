import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// One drop slot of the board: it takes the parts its rules accept and shows what is in it.
Rectangle {
    id: slot
    property var vm
    property string slotKey: ""
    property string label: ""
    property string value: ""
    property string iconName: ""
    property bool occupied: false
    property bool bay: false
    readonly property bool hovered: drop.containsDrag
    readonly property var theme: ThemeProvider.theme
    objectName: "pcSlot_" + slotKey
    radius: bay ? 12 : 8
    color: hovered ? Qt.rgba(0, 0.57, 0.99, 0.2) : occupied ? (ThemeProvider.isDarkMode ? "#1E2A22" : "#C8E6C9")
                                                          : (ThemeProvider.isDarkMode ? "#152018" : Qt.rgba(1, 1, 1, 0.75))
    border.width: hovered || bay ? 2 : 1.2
    border.color: hovered ? "#0091FC" : occupied ? "#2E7D32" : bay ? Qt.rgba(0.96, 0.49, 0, 0.55) : Qt.rgba(0.11, 0.37, 0.13, 0.55)
    Behavior on color { ColorAnimation { duration: 150 } }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["pcPart"]
        onEntered: (drag) => { drag.accepted = slot.vm.accepts(slot.slotKey, drag.source.partKey) }
        onDropped: (drop) => slot.vm.install(slot.slotKey, drop.source.partKey)
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 4
        spacing: 6
        AppIcon {
            visible: slot.height >= 40
            name: slot.iconName
            size: slot.height < 52 ? 16 : 18
            color: slot.occupied ? "#2E7D32" : slot.bay ? "#F57C00" : "#0091FC"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: slot.label
                elide: Text.ElideRight
                font.pixelSize: slot.height < 52 ? 11 : 12
                color: slot.theme.mutedText
            }
            Text {
                objectName: "pcSlotValue_" + slot.slotKey
                Layout.fillWidth: true
                text: slot.occupied ? slot.value
                                    : slot.bay ? Tr.t("Hierher ziehen = anschließen", "Drop here to connect", "Suelta aquí para conectar")
                                               : Tr.t("Leer – hierher ziehen", "Empty – drop here", "Vacío – suelta aquí")
                elide: Text.ElideRight
                font.bold: slot.occupied
                font.pixelSize: slot.height < 52 ? 13 : 14
                color: slot.occupied ? slot.theme.onSurface : slot.theme.mutedText
            }
        }
        ToolButton {
            objectName: "pcRemove_" + slot.slotKey
            visible: slot.occupied && !slot.vm.locked
            implicitWidth: 32
            implicitHeight: 32
            contentItem: AppIcon { name: "close"; size: 16; color: slot.theme.mutedText }
            Accessible.name: Tr.t("Entfernen", "Remove", "Quitar")
            onClicked: slot.vm.remove(slot.slotKey)
        }
    }
}
