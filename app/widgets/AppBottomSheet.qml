import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The modal bottom sheet of the application: rounded top corners, the full width of the page,
// a grabber bar. Without snap fractions its height follows its content (capped at
// `maxFraction` of the page); with `initialFraction` > 0 it opens at that share of the page
// height and can be dragged between `minFraction` and `maxFraction`. A dismissible sheet of
// content height is dragged down by its grabber and closes past a third of its height. A sheet
// that is not `dismissible` closes only from its own content and cannot be dragged away.
Popup {
    id: sheet

    readonly property var theme: ThemeProvider.theme
    property bool dismissible: true
    property bool showGrabber: true
    property int cornerRadius: 20
    property real minFraction: 0.5
    property real initialFraction: 0
    property real maxFraction: 0.9
    // Extra space left and right of the content.
    property int sideMargin: 0
    // The content goes here.
    default property alias content: body.data
    readonly property real pageHeight: parent ? parent.height : 0
    property real dragFraction: initialFraction

    parent: Overlay.overlay
    modal: true
    // Over the window, outside the root frame: the sheet takes the theme itself, so its
    // drop-downs and fields are dark in the dark theme too.
    Material.theme: ThemeProvider.isDarkMode ? Material.Dark : Material.Light
    Material.primary: theme.primary
    Material.accent: theme.primary
    Material.background: theme.dialogBackground
    Material.foreground: theme.onSurface
    // The same clear dimming as under the dialogs.
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    focus: true
    width: parent ? parent.width : 0
    x: 0
    y: pageHeight - height
    padding: 0
    closePolicy: dismissible ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose

    height: initialFraction > 0
            ? pageHeight * dragFraction
            : Math.min(pageHeight * maxFraction, body.childrenRect.height + grabber.height + 8)

    // The content may finish its layout after the opening animation took its measure: from
    // here on the sheet follows its height again.
    onOpened: y = Qt.binding(() => sheet.pageHeight - sheet.height)
    onAboutToShow: {
        dragFraction = initialFraction
        // A drag of the last opening may have set the position by hand.
        y = Qt.binding(() => sheet.pageHeight - sheet.height)
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.pageHeight; to: sheet.pageHeight - sheet.height; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.pageHeight; duration: 150; easing.type: Easing.InCubic }
    }

    background: Rectangle {
        color: sheet.theme.dialogBackground
        radius: sheet.cornerRadius
        // Square lower corners: only the top is rounded.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheet.cornerRadius
            color: parent.color
        }
    }

    contentItem: Item {
        Item {
            id: grabber
            objectName: "sheetGrabber"
            width: parent.width
            height: sheet.showGrabber ? 22 : 4
            Rectangle {
                visible: sheet.showGrabber
                anchors.centerIn: parent
                width: 36
                height: 4
                radius: 2
                color: sheet.theme.outline
            }
            MouseArea {
                anchors.fill: parent
                enabled: sheet.initialFraction > 0 || sheet.dismissible
                property real startY: 0
                property real startFraction: 0
                onPressed: (mouse) => {
                    startY = mapToItem(null, 0, mouse.y).y
                    startFraction = sheet.height / Math.max(1, sheet.pageHeight)
                }
                onPositionChanged: (mouse) => {
                    if (sheet.pageHeight <= 0)
                        return
                    if (sheet.initialFraction <= 0) {
                        sheet.y = sheet.pageHeight - sheet.height + Math.max(0, mapToItem(null, 0, mouse.y).y - startY)
                        return
                    }
                    const delta = (mapToItem(null, 0, mouse.y).y - startY) / sheet.pageHeight
                    sheet.dragFraction = Math.max(sheet.dismissible ? 0.1 : sheet.minFraction,
                                                  Math.min(sheet.maxFraction, startFraction - delta))
                }
                onReleased: {
                    if (sheet.initialFraction <= 0) {
                        const dragged = sheet.y - (sheet.pageHeight - sheet.height)
                        if (dragged > sheet.height / 3)
                            sheet.close()
                        else
                            sheet.y = Qt.binding(() => sheet.pageHeight - sheet.height)
                        return
                    }
                    if (sheet.initialFraction > 0 && sheet.dragFraction < sheet.minFraction) {
                        if (sheet.dismissible)
                            sheet.close()
                        else
                            sheet.dragFraction = sheet.minFraction
                    }
                }
            }
        }
        Item {
            id: body
            anchors.top: grabber.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: sheet.initialFraction > 0 ? parent.bottom : undefined
            anchors.leftMargin: sheet.sideMargin
            anchors.rightMargin: sheet.sideMargin
            height: sheet.initialFraction > 0 ? undefined : childrenRect.height
        }
    }
}
