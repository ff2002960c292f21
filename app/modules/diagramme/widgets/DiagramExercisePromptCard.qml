import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The task of a diagram exercise above the board (or beside it); nothing at all for a blank text.
Item {
    id: root

    property string text: ""
    // Tighter inside an exam.
    property bool compact: false
    property bool isDark: ThemeProvider.isDarkMode
    // The height that the scrolling text may take is a share of this.
    property real screenHeight: Window.height > 0 ? Window.height : 720
    // The share of it; smaller once a verdict below needs the room (the text still scrolls).
    property real bodyShare: compact ? 0.14 : 0.26
    // The most the scrolling text takes.
    property real bodyHeight: screenHeight * bodyShare
    // What the card takes beside its text.
    readonly property real chrome: heading.implicitHeight + content.spacing + (compact ? 16 : 20) + (compact ? 10 : 18)

    readonly property string shownText: controls.promptCardText(text)
    // The width the card is laid out for. A page that knows it before its layout runs gives it,
    // so the card's height follows at once (a layout ignores a height that changes while it
    // places its items, and then leaves a gap).
    property real room: width
    // Wide where the window is: fewer lines leave the board below more of the page's height.
    readonly property real cardWidth: Math.max(200, Math.min(900, room - 24))

    visible: shownText.length > 0
    implicitHeight: visible ? card.height + (compact ? 10 : 18) : 0
    implicitWidth: cardWidth + 24

    DiagramControlsModel { id: controls }

    Rectangle {
        id: card
        objectName: "diagramTaskCard"
        x: 12
        y: root.compact ? 6 : 10
        width: root.cardWidth
        height: content.height + (root.compact ? 16 : 20)
        radius: 10
        color: DiagramStyle.color("cardBackground", root.isDark)
        border.width: 1.2
        border.color: DiagramStyle.color("cardBorder", root.isDark)

        Column {
            id: content
            x: 14
            y: root.compact ? 8 : 10
            width: parent.width - 28
            spacing: root.compact ? 4 : 6

            Text {
                id: heading
                text: Tr.t("Aufgabe", "Task", "Tarea")
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: root.compact ? 13 : 14
                font.letterSpacing: 0.2
                color: DiagramStyle.color("cardHeading", root.isDark)
            }

            Flickable {
                id: bodyView
                width: parent.width
                height: Math.min(body.implicitHeight, root.bodyHeight)
                contentHeight: body.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Only where the text runs on below; it keeps its room either way, so no line
                // runs under it and the text never wraps anew as it comes and goes.
                ScrollBar.vertical: AppScrollBar {
                    id: bodyBar
                    policy: bodyView.contentHeight > bodyView.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                Text {
                    id: body
                    objectName: "diagramTaskText"
                    width: parent.width - bodyBar.implicitWidth - 6
                    text: root.shownText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: root.compact ? 12 : 13
                    lineHeight: 1.35
                    color: DiagramStyle.color("cardText", root.isDark)
                }
            }
        }
    }
}
