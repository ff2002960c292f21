import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The snack-bar queue of the root frame: toasts appear at the bottom one after another, each for
// its own display time ("displayMs", else the default) unless it is persistent. A toast is a map
// with the keys "leading", "leadingPixelSize", "text", "boldText", "background", "persistent",
// "displayMs" and "aboveDialogs".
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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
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
