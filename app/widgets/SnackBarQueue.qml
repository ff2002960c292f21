import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The snack-bar queue of the root frame: toasts appear at the bottom one after another, each for
// its own display time ("displayMs", else the default) unless it is persistent. A toast is a map
// with the keys "leading", "leadingPixelSize", "text", "boldText", "background", "persistent",
// "displayMs", "aboveDialogs" and "area". It stands along the bottom of its area (the toast's
// own, else `pageArea`), where that item shows, else along the bottom of the queue.
Item {
    id: queue
    readonly property var theme: ThemeProvider.theme
    property int displayMs: 4000
    property var pending: []
    property var current: null
    // What is waiting or showing, for tests.
    readonly property int count: pending.length + (current ? 1 : 0)
    // The toast showing belongs over the open dialogs ("aboveDialogs").
    readonly property bool aboveDialogs: current !== null && current.aboveDialogs === true
    // The toast area of the page on top.
    property Item pageArea: null
    // The toast's own area while it shows (not once its page closed or lies under another),
    // else the page's.
    readonly property Item area: {
        const shows = (a) => !!a && a.visible === true && a.width > 0 && a.height > 0
        const own = queue.current !== null ? queue.current.area : null
        return shows(own) ? own : shows(queue.pageArea) ? queue.pageArea : null
    }
    // The part of the area within the queue, in its coordinates, for each toast and again as
    // either changes size; the whole queue where too little of the area shows (scrolled away)
    // to hold a toast.
    readonly property rect place: {
        const a = queue.area
        const whole = Qt.rect(0, 0, queue.width, queue.height)
        if (!a || queue.current === null)
            return whole
        const at = a.mapToItem(queue, 0, 0)
        const left = Math.max(0, at.x), top = Math.max(0, at.y)
        const right = Math.min(queue.width, at.x + a.width), bottom = Math.min(queue.height, at.y + a.height)
        return right - left >= 120 && bottom - top >= 80 ? Qt.rect(left, top, right - left, bottom - top) : whole
    }

    function enqueue(toast) {
        pending = pending.concat([toast])
        if (!current)
            showNext()
    }

    function showNext() {
        if (pending.length === 0) {
            current = null
            return
        }
        current = pending[0]
        pending = pending.slice(1)
        if (!current.persistent) {
            hideTimer.interval = current.displayMs > 0 ? current.displayMs : queue.displayMs
            hideTimer.restart()
        }
    }

    function dismiss() {
        hideTimer.stop()
        showNext()
    }

    Timer {
        id: hideTimer
        onTriggered: queue.showNext()
    }

    Rectangle {
        id: bar
        objectName: "snackBar"
        visible: queue.current !== null
        x: queue.place.x + 12
        y: queue.place.y + queue.place.height - 12 - height
        width: queue.place.width - 24
        height: row.implicitHeight + 28
        radius: 4
        color: queue.current && queue.current.background && queue.current.background.a > 0
               ? queue.current.background : queue.theme.onSurface

        MouseArea {
            anchors.fill: parent
            onClicked: queue.dismiss()
        }

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0

            // Made only for a toast that has a leading symbol: the idle bar loads no font for it.
            Loader {
                active: !!queue.current && !!queue.current.leading
                visible: active
                sourceComponent: Text {
                    text: queue.current ? queue.current.leading : ""
                    textFormat: Text.PlainText
                    font.pixelSize: queue.current ? queue.current.leadingPixelSize : 20
                    color: "white"
                }
            }
            Text {
                objectName: "snackBarText"
                Layout.fillWidth: true
                text: queue.current ? queue.current.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: queue.current ? queue.current.boldText : false
                color: "white"
            }
        }
    }
}
