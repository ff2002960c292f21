import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// The pseudocode blocks as numbered cards in a shuffled order; the learner drags a card by its
// handle (or moves the focused card with Alt+Up and Alt+Down) into the right order.
ColumnLayout {
    id: panel
    objectName: "pseudocodeReorderPanel"

    property string taskId: ""
    property var solution: []
    property var texts: ({})
    property bool reveal: false
    readonly property alias orderedIds: order.orderedIds

    function reset() { order.reset() }

    readonly property var theme: ThemeProvider.theme
    spacing: 8

    PseudocodeReorderModel {
        id: order
        objectName: "pseudocodeOrder"
        taskId: panel.taskId
        solution: panel.solution
        texts: panel.texts
        reveal: panel.reveal
    }

    Text {
        Layout.fillWidth: true
        text: panel.reveal ? "Musterlösung – Pseudocode in der richtigen Reihenfolge."
                           : "Ordne die Blöcke per Drag & Drop in die richtige Reihenfolge."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: panel.theme.mutedText
    }

    Item {
        id: list
        Layout.fillWidth: true
        implicitHeight: cards.implicitHeight
        // While a card is dragged: its position and the slot (0..count) it would drop into.
        property int dragFrom: -1
        property int dropSlot: -1

        function slotAt(y) {
            let slot = 0
            for (let i = 0; i < repeater.count; ++i) {
                const card = repeater.itemAt(i)
                if (card && y > card.y + card.height / 2)
                    slot = i + 1
            }
            return slot
        }

        Column {
            id: cards
            width: parent.width
            spacing: 8
            Repeater {
                id: repeater
                model: order.blocks
                delegate: Rectangle {
                    id: card
                    required property int index
                    required property var modelData
                    objectName: "pseudocodeBlock_" + modelData.id
                    width: cards.width
                    implicitHeight: Math.max(row.implicitHeight + 20, 44)
                    radius: 10
                    color: panel.theme.surfaceVariant
                    border.width: activeFocus ? 2 : 1
                    border.color: activeFocus ? panel.theme.brand : panel.theme.outlineVariant
                    opacity: list.dragFrom === index ? 0.5 : 1
                    activeFocusOnTab: !panel.reveal
                    Accessible.role: Accessible.ListItem
                    Accessible.name: (index + 1) + ". " + modelData.text
                    Keys.onPressed: (event) => {
                        if (!(event.modifiers & Qt.AltModifier))
                            return
                        // The move rebuilds the cards, this one too: what comes after it uses
                        // only locals.
                        const cardsOf = repeater
                        const at = index
                        if (event.key === Qt.Key_Up && at > 0) {
                            event.accepted = true
                            order.move(at, at - 1)
                            Qt.callLater(() => { const c = cardsOf.itemAt(at - 1); if (c) c.forceActiveFocus() })
                        } else if (event.key === Qt.Key_Down && at < cardsOf.count - 1) {
                            event.accepted = true
                            order.move(at, at + 2)
                            Qt.callLater(() => { const c = cardsOf.itemAt(at + 1); if (c) c.forceActiveFocus() })
                        }
                    }

                    RowLayout {
                        id: row
                        x: 10
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 24
                            height: 24
                            radius: 12
                            color: Qt.rgba(panel.theme.brand.r, panel.theme.brand.g, panel.theme.brand.b, 0.15)
                            Text {
                                objectName: "pseudocodeBlockNumber"
                                anchors.centerIn: parent
                                text: card.index + 1
                                font.pixelSize: 12
                                font.bold: true
                                color: panel.theme.brand
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: ThemeProvider.monospaceFamily
                            font.pixelSize: 13.5 * 4 / 3
                            color: panel.theme.onSurface
                        }
                        AppIcon {
                            objectName: "pseudocodeDragHandle"
                            name: "drag_indicator"
                            size: 22
                            color: panel.theme.mutedText
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -8
                                enabled: !panel.reveal
                                cursorShape: Qt.SizeVerCursor
                                preventStealing: true
                                onPressed: list.dragFrom = card.index
                                onPositionChanged: (mouse) => {
                                    list.dropSlot = list.slotAt(mapToItem(cards, mouse.x, mouse.y).y)
                                }
                                // The move rebuilds the cards, this handle's too: the drag
                                // state is cleared first.
                                onReleased: {
                                    const from = list.dragFrom
                                    const slot = list.dropSlot
                                    list.dragFrom = -1
                                    list.dropSlot = -1
                                    if (from >= 0 && slot >= 0)
                                        order.move(from, slot)
                                }
                                onCanceled: { list.dragFrom = -1; list.dropSlot = -1 }
                            }
                        }
                    }
                }
            }
        }

        // Where the dragged card would land.
        Rectangle {
            visible: list.dragFrom >= 0 && list.dropSlot >= 0
            width: parent.width
            height: 3
            radius: 1.5
            color: panel.theme.brand
            y: {
                if (list.dropSlot < 0 || repeater.count === 0)
                    return 0
                const c = repeater.itemAt(Math.min(list.dropSlot, repeater.count - 1))
                if (!c)
                    return 0
                return list.dropSlot >= repeater.count ? c.y + c.height + 2 : c.y - 5
            }
        }
    }
}
