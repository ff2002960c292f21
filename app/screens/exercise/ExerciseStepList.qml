import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The numbered steps of an order exercise. A step moves by dragging its handle, or with
// Ctrl+Up and Ctrl+Down while the step has the keyboard focus.
ColumnLayout {
    id: list
    // [{key, text, wrong, ok}]
    property var steps: []
    property bool dragEnabled: true
    signal moveRequested(int from, int to)

    readonly property var theme: ThemeProvider.theme
    Layout.fillWidth: true
    spacing: 6

    function move(from, to) {
        if (!list.dragEnabled || to < 0 || to >= list.steps.length || to === from)
            return
        list.moveRequested(from, to)
    }

    Repeater {
        id: repeater
        // A moved step moves its tile, which keeps the keyboard focus and the pointer.
        model: RowList { roles: ["key", "text", "wrong", "ok"]; keyRole: "key"; rows: list.steps }
        delegate: Rectangle {
            id: tile
            required property var model
            required property int index
            objectName: "step" + index
            Layout.fillWidth: true
            implicitHeight: Math.max(44, tileRow.implicitHeight + 16)
            radius: 10
            color: list.theme.card
            z: handleArea.pressed ? 10 : 0
            border.width: model.wrong || model.ok ? 1.6 : 1
            border.color: model.wrong ? list.theme.error : model.ok ? list.theme.success : list.theme.outline
            activeFocusOnTab: true
            Accessible.role: Accessible.ListItem
            Accessible.name: (index + 1) + ". " + model.text

            transform: Translate { id: shift; y: 0 }

            Keys.onPressed: (event) => {
                if (!(event.modifiers & Qt.ControlModifier))
                    return
                if (event.key === Qt.Key_Up) { list.move(index, index - 1); event.accepted = true }
                else if (event.key === Qt.Key_Down) { list.move(index, index + 1); event.accepted = true }
            }

            FocusRing {}

            RowLayout {
                id: tileRow
                anchors.fill: parent
                anchors.margins: 8
                spacing: 10
                Rectangle {
                    width: 28
                    height: 28
                    radius: 14
                    color: Qt.rgba(list.theme.brand.r, list.theme.brand.g, list.theme.brand.b, 0.15)
                    Text {
                        anchors.centerIn: parent
                        text: tile.index + 1
                        font.bold: true
                        color: list.theme.brand
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: tile.model.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.weight: Font.DemiBold
                    color: list.theme.onSurface
                }
                AppIcon {
                    id: handle
                    objectName: "stepHandle"
                    name: "drag_indicator"
                    color: list.dragEnabled ? list.theme.mutedText : list.theme.outline
                    MouseArea {
                        id: handleArea
                        anchors.fill: parent
                        anchors.margins: -8
                        enabled: list.dragEnabled
                        // The page around is a Flickable: without this it takes the drag
                        // over as a scroll.
                        preventStealing: true
                        cursorShape: enabled ? Qt.OpenHandCursor : Qt.ArrowCursor
                        property real startY: 0
                        onPressed: (mouse) => { startY = mapToItem(list, mouse.x, mouse.y).y; tile.forceActiveFocus() }
                        onPositionChanged: (mouse) => { shift.y = mapToItem(list, mouse.x, mouse.y).y - startY }
                        onReleased: {
                            const step = tile.height + list.spacing
                            const target = Math.max(0, Math.min(list.steps.length - 1,
                                                                tile.index + Math.round(shift.y / step)))
                            shift.y = 0
                            list.move(tile.index, target)
                        }
                        onCanceled: shift.y = 0
                    }
                }
            }
        }
    }
}
