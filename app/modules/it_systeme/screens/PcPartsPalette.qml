import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The parts on offer: a strip of category chips and the selected category's parts, dragged
// from here onto the board.
ColumnLayout {
    id: panel
    objectName: "pcPalette"
    property var vm
    property Item dragProxy
    property bool editable: true
    readonly property var theme: ThemeProvider.theme
    spacing: 8

    Text { text: Tr.t("Komponenten", "Components", "Componentes"); font.bold: true; color: panel.theme.onSurface }
    ListView {
        objectName: "pcCategories"
        Layout.fillWidth: true
        implicitHeight: 40
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: panel.vm.categories
        delegate: Rectangle {
            required property var modelData
            objectName: "pcCategory" + modelData.key
            width: chipRow.implicitWidth + 20
            height: 36
            radius: 18
            color: modelData.selected ? "#0091FC" : panel.theme.card
            border.width: 1
            border.color: modelData.selected ? "#0091FC" : panel.theme.outlineVariant
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: modelData.icon; size: 16; color: modelData.selected ? "white" : "#0091FC" }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label
                    font.bold: true
                    font.pixelSize: 12
                    color: modelData.selected ? "white" : panel.theme.onSurface
                }
            }
            MouseArea { anchors.fill: parent; onClicked: panel.vm.selectCategory(modelData.key) }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Text {
            anchors.centerIn: parent
            visible: panel.vm.paletteParts.length === 0
            text: Tr.t("Keine Teile in dieser Kategorie.", "No parts in this category.", "No hay piezas en esta categoría.")
            color: panel.theme.mutedText
        }
        ListView {
            id: parts
            objectName: "pcParts"
            anchors.fill: parent
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            interactive: !chipDrag.dragging
            model: RowList {
                roles: ["key", "label", "icon"]
                keyRole: "key"
                rows: panel.vm.paletteParts
            }
            // The chip being dragged, so the list does not scroll under it.
            QtObject { id: chipDrag; property bool dragging: false }
            delegate: Rectangle {
                id: chip
                required property var model
                objectName: "pcPart_" + model.key
                width: 120
                height: parts.height
                radius: 10
                color: panel.theme.card
                border.width: 1
                border.color: panel.theme.outlineVariant
                opacity: area.dragging ? 0.35 : 1
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 4
                    AppIcon { Layout.alignment: Qt.AlignHCenter; name: chip.model.icon; size: 24; color: "#0091FC" }
                    Text {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: chip.model.label
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 12
                        color: panel.theme.onSurface
                    }
                }
                // The dragged picture is set on the pointer at every move, so its hot spot (its
                // centre) is always the point under the pointer and the slot there takes the part.
                MouseArea {
                    id: area
                    anchors.fill: parent
                    preventStealing: true
                    property bool dragging: false
                    property bool dragged: false
                    property point pressedAt
                    function follow(mouse) {
                        const proxy = panel.dragProxy
                        const p = chip.mapToItem(proxy.parent, mouse.x, mouse.y)
                        proxy.x = p.x - proxy.width / 2
                        proxy.y = p.y - proxy.height / 2
                    }
                    function endDrag() {
                        dragging = false
                        chipDrag.dragging = false
                        panel.dragProxy.Drag.active = false
                    }
                    onPressed: (mouse) => {
                        dragged = false
                        pressedAt = Qt.point(mouse.x, mouse.y)
                        panel.dragProxy.partKey = chip.model.key
                        panel.dragProxy.iconName = chip.model.icon
                        follow(mouse)
                    }
                    onPositionChanged: (mouse) => {
                        if (!dragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= 4) {
                            dragging = true
                            dragged = true
                            chipDrag.dragging = true
                            follow(mouse)
                            panel.dragProxy.Drag.active = true
                        }
                        if (dragging)
                            follow(mouse)
                    }
                    onReleased: (mouse) => {
                        if (!dragging)
                            return
                        follow(mouse)
                        panel.dragProxy.Drag.drop()
                        endDrag()
                    }
                    onCanceled: if (dragging) endDrag()
                    onClicked: if (!dragged && panel.editable) panel.vm.selectMotherboard(chip.model.key)
                }
            }
        }
    }
}
