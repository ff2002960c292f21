import QtQuick
import QtQuick.Layouts
import Veltaro

// The power cables and data buses of the build: a small schematic, a legend and the links
// with their endpoints and state.
Rectangle {
    id: panel
    objectName: "pcWiringPanel"
    property var vm
    readonly property var theme: ThemeProvider.theme
    readonly property bool dark: ThemeProvider.isDarkMode
    readonly property color powerColor: "#E65100"
    readonly property color busColor: "#1565C0"
    radius: 12
    color: dark ? "#101418" : "#FAFAFA"
    border.width: 1
    border.color: theme.outlineVariant

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6
        Canvas {
            id: schematic
            objectName: "pcSchematic"
            Layout.fillWidth: true
            implicitHeight: 120
            readonly property var nodes: panel.vm.schematicNodes
            readonly property var lines: panel.vm.schematicLines
            onNodesChanged: requestPaint()
            onWidthChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const w = width, h = 106
                const at = (n) => ({ x: n.x * w, y: n.y * h })
                for (const line of lines) {
                    const a = at(nodes[line.from]), b = at(nodes[line.to])
                    ctx.strokeStyle = line.tone
                    ctx.lineCap = "round"
                    if (line.live) {
                        ctx.globalAlpha = 1
                        ctx.lineWidth = 2.4
                        ctx.beginPath(); ctx.moveTo(a.x, a.y); ctx.lineTo(b.x, b.y); ctx.stroke()
                        continue
                    }
                    // Dashed in steps of 6 px, drawn and skipped in turn.
                    ctx.globalAlpha = 0.25
                    ctx.lineWidth = 1.4
                    const len = Math.hypot(b.x - a.x, b.y - a.y)
                    if (len < 1)
                        continue
                    for (let s = 0; s < len; s += 12) {
                        const e = Math.min(s + 6, len)
                        ctx.beginPath()
                        ctx.moveTo(a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len)
                        ctx.lineTo(a.x + (b.x - a.x) * e / len, a.y + (b.y - a.y) * e / len)
                        ctx.stroke()
                    }
                }
                ctx.globalAlpha = 1
                for (const n of nodes) {
                    const p = at(n)
                    ctx.beginPath()
                    ctx.arc(p.x, p.y, 11, 0, 2 * Math.PI)
                    ctx.fillStyle = n.present ? n.tone : "#9E9E9E"
                    ctx.globalAlpha = n.present ? 0.9 : 0.5
                    ctx.fill()
                    ctx.globalAlpha = 1
                    ctx.lineWidth = 1.5
                    ctx.strokeStyle = n.present ? n.tone : "#9E9E9E"
                    ctx.stroke()
                    ctx.fillStyle = panel.theme.onSurface
                    ctx.font = "bold 9px sans-serif"
                    ctx.textAlign = "center"
                    ctx.textBaseline = "top"
                    ctx.fillText(n.label, p.x, p.y + 13)
                }
            }
        }
        RowLayout {
            spacing: 16
            Repeater {
                model: [
                    { tone: panel.powerColor, text: Tr.t("Strom", "Power", "Energía") },
                    { tone: panel.busColor, text: Tr.t("Bus / Daten", "Bus / data", "Bus / datos") }
                ]
                delegate: Row {
                    required property var modelData
                    spacing: 6
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; radius: 5; color: modelData.tone }
                    Text { text: modelData.text; font.pixelSize: 12; font.weight: Font.DemiBold; color: panel.theme.onSurface }
                }
            }
        }
        ListView {
            objectName: "pcLinks"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 6
            model: panel.vm.links
            section.property: "kind"
            section.delegate: Text {
                required property string section
                topPadding: 6
                text: section === "power" ? Tr.t("Strom", "Power", "Energía") : Tr.t("Bus / Daten", "Bus / data", "Bus / datos")
                font.pixelSize: 12
                font.weight: Font.ExtraBold
                color: section === "power" ? panel.powerColor : panel.busColor
            }
            delegate: Rectangle {
                id: tile
                required property var modelData
                objectName: "pcLink_" + modelData.key
                readonly property color tone: modelData.kind === "power" ? panel.powerColor : panel.busColor
                width: ListView.view.width
                implicitHeight: tileColumn.implicitHeight + 16
                radius: 10
                color: modelData.live ? Qt.rgba(tone.r, tone.g, tone.b, panel.dark ? 0.18 : 0.10) : "transparent"
                border.width: modelData.live ? 1.4 : 1
                border.color: modelData.live ? Qt.rgba(tone.r, tone.g, tone.b, 0.7) : panel.theme.outlineVariant
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    Rectangle { width: 4; height: 42; radius: 2; color: tile.modelData.live ? tile.tone : "#9E9E9E" }
                    ColumnLayout {
                        id: tileColumn
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            Text { Layout.fillWidth: true; text: tile.modelData.name; font.pixelSize: 13; font.weight: Font.ExtraBold; color: panel.theme.onSurface }
                            Text {
                                objectName: "pcLinkState_" + tile.modelData.key
                                text: tile.modelData.live ? Tr.t("verbunden", "connected", "conectado") : Tr.t("fehlt noch", "incomplete", "falta")
                                font.pixelSize: 11
                                font.bold: true
                                color: tile.modelData.live ? tile.tone : "#9E9E9E"
                            }
                        }
                        Text { text: tile.modelData.route; font.pixelSize: 12; font.weight: Font.DemiBold; color: panel.theme.mutedText }
                        Text {
                            Layout.fillWidth: true
                            text: tile.modelData.explain
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            lineHeight: 1.3
                            color: panel.theme.mutedText
                        }
                    }
                }
            }
        }
    }
}
