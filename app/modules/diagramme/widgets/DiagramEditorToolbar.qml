import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The strip of toolbar controls across an editor; the row scrolls sideways when it is wider,
// with a bar beneath, a chevron at each edge it runs on past and a wheel that turns it. A control
// reached by Tab or Shift+Tab is turned fully into view. The board's actions ("Anordnen" and the
// controls after it, those of the selection) stay at the strip's right end while the controls
// before them scroll beneath, as long as those keep room for a control or two; in a strip
// narrower than that they scroll with the rest.
Rectangle {
    id: root

    default property alias row: row.data
    property bool isDark: ThemeProvider.isDarkMode
    // The bar's band beneath the controls, kept while the strip fits too: the board below must
    // not move when a selection brings more controls and the strip starts to scroll.
    readonly property real barBand: 12
    readonly property real fadeWidth: 56
    // The room the scrolling controls keep beside the actions that stay.
    readonly property real leastRoom: 2 * fadeWidth + 120
    readonly property bool actionsStay: actions.width > 0 && actions.width + row.spacing <= strip.width - leastRoom
    // The width of the strip the scrolling controls show in.
    readonly property real rowRoom: actionsStay ? strip.width - actions.width - row.spacing : strip.width

    // Moves "Anordnen" and every control after it into the actions; the controls before it
    // stay in the row, also those a repeater among them makes later (before itself).
    property var staying: null
    function pinActions() {
        const items = []
        for (let i = 0; i < row.children.length; ++i)
            items.push(row.children[i])
        if (staying === null) {
            const at = items.findIndex(item => item.objectName === "arrangeButton")
            if (at < 0)
                return
            staying = items.slice(0, at)
        }
        let last = -1
        items.forEach((item, i) => { if (staying.includes(item)) last = i })
        for (const item of items.slice(last + 1))
            item.parent = actions
    }

    color: DiagramStyle.color("toolbar", isDark)
    implicitHeight: Math.max(row.implicitHeight, actions.implicitHeight) + 6 + barBand

    // Turns the strip so that `item`, when it lies in the row, shows whole and clear of the edge
    // fades; one wider than the room between them is centred (and the fades give way, see the
    // marks), one wider than the strip shows from its start. Says whether the item lies in the row.
    function within(item, box) {
        for (let i = item; i; i = i.parent)
            if (i === box)
                return true
        return false
    }
    function reveal(item) {
        const inRow = within(item, row)
        const inActions = within(item, actions)
        if (!(inRow || inActions) || !strip.interactive || (inActions && actionsStay))
            return inRow || inActions
        const left = item.mapToItem(strip.contentItem, 0, 0).x
        const right = left + item.width
        const room = strip.contentWidth - strip.width
        const shown = inRow ? rowRoom : strip.width
        let x = strip.contentX
        if (item.width > shown - 2 * fadeWidth) {
            x = left - Math.max(0, shown - item.width) / 2
        } else {
            if (right > x + shown - (x < room - 1 ? fadeWidth : 0))
                x = right - shown + fadeWidth
            if (left < x + (x > 1 ? fadeWidth : 0))
                x = left - fadeWidth
        }
        strip.contentX = Math.max(0, Math.min(room, x))
        return true
    }

    // The control of the row the keys are on, if any, and where they turned the strip to it.
    property Item keyed: null
    property real keyedAt: 0
    // Only the keys turn it: a control the pointer presses stays where it was pressed.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.window.activeFocusItem
            const byKeys = item && (item.focusReason === Qt.TabFocusReason || item.focusReason === Qt.BacktabFocusReason)
            root.keyed = byKeys && root.reveal(item) ? item : null
            root.keyedAt = strip.contentX
        }
    }
    // Whether the control the keys are on reaches under the fade at that edge while the strip
    // stands where the keys turned it (`at`: its place now); once the pointer turns it on, the
    // fades come back.
    function keyedUnder(atEnd, at) {
        // The actions that stay lie beside the marks, never under them.
        if (!keyed || at !== keyedAt || (actionsStay && within(keyed, actions)))
            return false
        const left = keyed.mapToItem(strip.contentItem, 0, 0).x - at
        return atEnd ? left + keyed.width > rowRoom - fadeWidth : left < fadeWidth
    }

    // A line in place of elevation.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.bottom
        height: 3
        gradient: Gradient {
            GradientStop { position: 0; color: "#33000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }

    Flickable {
        id: strip
        objectName: "toolbarStrip"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        contentWidth: actions.natural + actions.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            objectName: "toolbarScrollBar"
            height: root.barBand - 2
            policy: strip.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        // Beneath the controls: a wheel turns the strip.
        MouseArea {
            width: strip.contentWidth
            height: strip.height
            acceptedButtons: Qt.NoButton
            onWheel: (wheel) => {
                const step = wheel.angleDelta.x !== 0 ? -wheel.angleDelta.x : -wheel.angleDelta.y
                strip.contentX = Math.max(0, Math.min(strip.contentWidth - strip.width, strip.contentX + step / 2))
            }
        }

        Row {
            id: row
            y: 6
            spacing: 8
            // Later: a repeater puts what it makes before itself only after adding it here.
            onChildrenChanged: Qt.callLater(root.pinActions)
            Component.onCompleted: root.pinActions()
        }
        // Beneath the actions that stay, the controls that scroll on under them are hidden.
        Rectangle {
            visible: root.actionsStay
            x: actions.x - row.spacing
            width: actions.width + row.spacing
            height: strip.height
            color: root.color
        }
        Row {
            id: actions
            objectName: "toolbarActions"
            // After the other controls, or where it stays: at the strip's right end.
            readonly property real natural: row.width + (row.width > 0 && width > 0 ? row.spacing : 0)
            x: root.actionsStay ? Math.min(natural, strip.contentX + strip.width - width) : natural
            y: 6
            spacing: 8
        }
    }

    // Where the strip runs on past an edge, that edge fades out under a chevron that turns it
    // on by most of its width: a control cut at the edge reads as more to come, not as the last.
    Repeater {
        model: [true, false]
        delegate: Item {
            id: place
            required property bool modelData
            anchors.fill: parent

            Item {
                id: mark
                readonly property bool atEnd: place.modelData
                readonly property real room: strip.contentWidth - strip.width
                objectName: atEnd ? "toolbarMoreAfter" : "toolbarMoreBefore"
                // Not over the control the keys are on: a control too wide for the room between the
                // fades shows whole.
                visible: strip.interactive && (atEnd ? strip.contentX < room - 1 : strip.contentX > 1)
                         && !root.keyedUnder(atEnd, strip.contentX)
                // The end one beside the actions that stay.
                x: !atEnd ? 0 : root.actionsStay ? strip.x + root.rowRoom - width : root.width - width
                width: root.fadeWidth
                // Above the bar: its ends stay for the pointer to drag.
                height: root.height - root.barBand
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: mark.atEnd ? "transparent" : root.color }
                        GradientStop { position: 0.55; color: root.color }
                        GradientStop { position: 1; color: mark.atEnd ? root.color : "transparent" }
                    }
                }
                AppIcon {
                    x: mark.atEnd ? parent.width - width - 6 : 6
                    anchors.verticalCenter: parent.verticalCenter
                    name: mark.atEnd ? "chevron_right" : "chevron_left"
                    size: 24
                    color: DiagramStyle.accent
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        settle.restart()
                        strip.contentX = Math.max(0, Math.min(mark.room, strip.contentX + (mark.atEnd ? 1 : -1) * root.rowRoom * 0.8))
                    }
                }
            }
            // A click that turns the strip to its end takes the chevron away and uncovers a control
            // where it was: the second click of a quick pair lands here, not on that control.
            MouseArea {
                objectName: mark.atEnd ? "toolbarMoreAfterSettle" : "toolbarMoreBeforeSettle"
                x: mark.x
                width: mark.width
                height: mark.height
                visible: !mark.visible && settle.running
            }
            Timer {
                id: settle
                interval: Qt.styleHints.mouseDoubleClickInterval
            }
        }
    }
}
