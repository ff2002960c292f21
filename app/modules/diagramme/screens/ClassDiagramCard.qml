import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// The box of one class on the board: the frame, the header band with stereotype, icon and
// name, then the member tables of the attributes and the methods. The body never scrolls.
Item {
    id: card

    // One entry of ClassDiagramScreenModel.classes.
    property var box: ({})
    property bool isDark: false
    property color highlightColor: "#C62828"

    readonly property var theme: ThemeProvider.theme
    readonly property bool highlighted: box.highlighted === true
    readonly property bool selected: box.selected === true
    readonly property real borderWidth: highlighted ? 3.4 : selected ? 2.4 : 1.3
    // The port dots sit centred on the sides and reach 12 into the box: the member tables
    // start and end clear of the left and right ones.
    readonly property real sideInset: 14
    // The face paints the header's texts too while each fits whole (a cut name elides).
    readonly property bool paintsHeader: face.active && stereotype.implicitWidth <= header.width
                                         && nameLabel.implicitWidth <= header.width - iconBox.width - 4

    // The glow of a highlighted box, fading outwards.
    Repeater {
        model: card.highlighted ? 3 : 0
        delegate: Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -2 * (index + 1)
            radius: 6 + 2 * (index + 1)
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(card.highlightColor.r, card.highlightColor.g, card.highlightColor.b,
                                  0.30 - 0.09 * index)
        }
    }

    Rectangle {
        id: frame
        objectName: "classFrame"
        anchors.fill: parent
        radius: 6
        color: card.highlighted ? DiagramStyle.color("highlightFill", card.isDark) : card.theme.surface
        border.width: Math.max(card.borderWidth, DiagramPixel.size)
        border.color: card.highlighted ? card.highlightColor
                    : card.selected ? DiagramStyle.accent : DiagramStyle.color("boxBorder", card.isDark)
    }

    // A rounded frame is not opaque to the software renderer, so it paints every line that
    // runs beneath the box again on each step. This square, opaque middle tells it the box
    // hides them.
    Rectangle {
        objectName: "classFill"
        x: Math.ceil(card.borderWidth) + 1
        y: frame.radius
        width: parent.width - 2 * x
        height: parent.height - 2 * y
        color: frame.color
        visible: color.a >= 1
    }

    // Under the software renderer the band, its rule, the divider and the member columns are
    // one painted node; the items below show them otherwise.
    ClassCardFace {
        id: face
        objectName: "classFace"
        anchors.fill: parent
        inset: card.borderWidth
        bandHeight: band.height
        bandRadius: bandFill.radius
        bandColor: bandFill.color
        ruleColor: headerLine.color
        dividerColor: card.theme.divider
        textColor: card.theme.onSurface
        membersX: card.sideInset
        membersY: card.borderWidth + memberColumn.y
        membersWidth: memberColumn.width
        clipMembers: inner.clip
        divider: card.box.divider === true
        attributeRows: attributeTable.rows
        methodRows: methodTable.rows
        memberFont: attributeTable.cellFont
        attributesJoined: attributeTable.joined
        methodsJoined: methodTable.joined
        headerTexts: {
            if (!card.paintsHeader)
                return []
            const x = card.borderWidth + header.x, y = card.borderWidth + header.y
            const rowX = x + nameRow.x, rowY = y + nameRow.y
            const texts = [
                { text: icon.text, font: icon.font, color: icon.color, x: rowX + iconBox.x, y: rowY + iconBox.y,
                  width: icon.width, height: icon.height, across: true, down: true },
                { text: nameLabel.text, font: nameLabel.font, color: nameLabel.color, x: rowX + nameBox.x,
                  y: rowY + nameBox.y, width: nameLabel.width, height: nameLabel.height, across: false, down: false }]
            if (stereotypeBox.visible)
                texts.push({ text: stereotype.text, font: stereotype.font, color: stereotype.color,
                             x: x + stereotypeBox.x, y: y + stereotypeBox.y, width: stereotype.width,
                             height: stereotype.height, across: true, down: false })
            return texts
        }
    }

    Item {
        id: inner
        objectName: "classBody"
        anchors.fill: parent
        anchors.margins: card.borderWidth
        // Only a box at its greatest height can hold more members than it shows; a clip
        // everywhere else would cost each resize step a repaint through it for nothing.
        clip: memberColumn.y + memberColumn.height > height

        // The band keeps the frame's rounded top corners: its own rounded bottom is clipped off.
        // Its texts start below the reach of the top port dot.
        Item {
            id: band
            width: parent.width
            height: header.implicitHeight + 18
            clip: !face.active
            Rectangle {
                id: bandFill
                visible: !face.active
                width: parent.width
                height: parent.height + radius
                // Square where its corner would be under a device pixel and a half: the software
                // renderer crashed drawing such a corner (a selected box at a quarter zoom).
                readonly property real corner: Math.max(0, frame.radius - card.borderWidth)
                radius: corner >= 1.5 * DiagramPixel.size ? corner : 0
                color: DiagramStyle.accentAlpha(card.selected ? 0.22 : 0.10)
            }
            // Each text stands in a box of its size, so that while the face paints them the
            // column keeps its places.
            Column {
                id: header
                y: 12 - card.borderWidth
                x: 6
                width: parent.width - 12
                spacing: 1
                Item {
                    id: stereotypeBox
                    visible: stereotype.text.length > 0
                    // As wide as the text while it fits, centred by place: a resize lays it out
                    // no more.
                    x: (parent.width - width) / 2
                    width: stereotype.width
                    height: stereotype.height
                    Label {
                        id: stereotype
                        objectName: "classStereotype"
                        visible: !card.paintsHeader
                        width: Math.min(implicitWidth, header.width)
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.italic: true
                        color: card.theme.mutedText
                        text: card.box.stereotype || ""
                    }
                }
                Row {
                    id: nameRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Item {
                        id: iconBox
                        anchors.verticalCenter: parent.verticalCenter
                        width: icon.width
                        height: icon.height
                        AppIcon {
                            id: icon
                            objectName: "classIcon"
                            visible: !card.paintsHeader
                            name: card.box.icon || "crop_square"
                            size: 16
                            color: card.selected ? DiagramStyle.accent : card.theme.mutedText
                        }
                    }
                    Item {
                        id: nameBox
                        anchors.verticalCenter: parent.verticalCenter
                        width: nameLabel.width
                        height: nameLabel.height
                        Label {
                            id: nameLabel
                            objectName: "classBoxName"
                            visible: !card.paintsHeader
                            width: Math.min(implicitWidth, header.width - iconBox.width - 4)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 14
                            font.bold: true
                            font.italic: card.box.nameItalic === true
                            color: card.theme.onSurface
                            text: card.box.name || ""
                        }
                    }
                }
            }
        }

        Rectangle {
            id: headerLine
            anchors.top: band.bottom
            visible: !face.active
            width: parent.width
            height: 1
            color: DiagramStyle.color("boxBorder", card.isDark)
        }

        Column {
            id: memberColumn
            anchors.top: headerLine.bottom
            anchors.topMargin: 4
            x: card.sideInset - card.borderWidth
            width: parent.width - 2 * x
            spacing: 0

            ClassDiagramMemberTable {
                id: attributeTable
                objectName: "attributeTable"
                width: parent.width
                rows: card.box.attributeRows || []
                textColor: card.theme.onSurface
                painted: face.active
            }
            Item {
                visible: card.box.divider === true
                width: parent.width
                height: 7
                Rectangle {
                    visible: !face.active
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: card.theme.divider
                }
            }
            ClassDiagramMemberTable {
                id: methodTable
                objectName: "methodTable"
                width: parent.width
                rows: card.box.methodRows || []
                textColor: card.theme.onSurface
                painted: face.active
            }
        }
    }
}
