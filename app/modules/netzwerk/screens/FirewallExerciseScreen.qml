import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "FirewallExerciseScreen"
    title: "Firewall / ACL"
    chipText: title
    model: vm
    property var seed

    FirewallExerciseScreenModel { id: vm; seed: page.seed }

    readonly property var columnTitles: ["#", Tr.t("Quelle", "Source", "Origen"), Tr.t("Ziel", "Dest", "Destino"),
                                         "Proto", Tr.t("Port", "Port", "Puerto"), Tr.t("Aktion", "Action", "Acción")]
    readonly property var columnWidths: [28, 196, 196, 84, 84, 124]

    function tinted(c, alpha) { return Qt.rgba(c.r, c.g, c.b, alpha) }

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 24
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        ColumnLayout {
            id: inner
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
        }
    }

    component Zone: Rectangle {
        property string name: ""
        property string network: ""
        property color tone: page.theme.onSurface
        implicitWidth: zoneColumn.implicitWidth + 16
        implicitHeight: zoneColumn.implicitHeight + 12
        radius: 8
        color: page.tinted(tone, 0.08)
        border.width: 1
        border.color: tone
        Column {
            id: zoneColumn
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: name
                font.bold: true
                color: tone
            }
            Text {
                visible: network.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: network
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: page.theme.onSurface
            }
        }
    }

    component Arrow: Text {
        text: "→"
        font.pixelSize: 18
        color: page.theme.mutedText
    }

    Text {
        Layout.fillWidth: true
        text: Tr.t("First Match: die erste passende Zeile gilt. Spezifische Regeln (Host, Port) stehen oben, danach LAN nach draußen, zuletzt any/any Deny. Erlauben/Verweigern anhand Quelle, Ziel, Protokoll und Port.",
                   "First match: the first matching row wins. Specific rules (host, port) at the top, then LAN outbound, finally any/any deny. Allow/deny using source, destination, protocol and port.",
                   "First match: gana la primera fila que coincida. Reglas específicas (host, puerto) arriba, luego LAN hacia fuera, al final any/any deny. Permite o deniega según origen, destino, protocolo y puerto.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    RowLayout {
        objectName: "fwZones"
        Layout.fillWidth: true
        spacing: 6
        Zone {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            name: "WAN"
            tone: vm.wanColor(page.theme.dark)
        }
        Arrow {}
        Zone { Layout.fillHeight: true; name: "FW"; tone: page.theme.brand }
        Arrow {}
        Zone {
            objectName: "fwZoneDmz"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            name: "DMZ"
            network: vm.dmzNetwork
            tone: page.theme.warning
        }
        Zone {
            objectName: "fwZoneLan"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            name: "LAN"
            network: vm.lanNetwork
            tone: page.theme.success
        }
    }

    Card {
        Text {
            objectName: "fwTask"
            Layout.fillWidth: true
            text: vm.taskText
            wrapMode: Text.Wrap
            font.bold: true
            color: page.theme.onSurface
        }
        Repeater {
            model: vm.policyLines
            delegate: Text {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
        }
    }

    Card {
        Flickable {
            id: tableFlick
            objectName: "fwRules"
            Layout.fillWidth: true
            // Room under the rows for the scroll bar, shown only when the table is too wide.
            readonly property bool scrolls: contentWidth > width
            implicitHeight: ruleColumn.implicitHeight + (scrolls ? 12 : 0)
            contentWidth: ruleColumn.implicitWidth
            contentHeight: ruleColumn.implicitHeight
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.horizontal: AppScrollBar { visible: tableFlick.scrolls }

            Column {
                id: ruleColumn
                spacing: 4
                Row {
                    Repeater {
                        model: page.columnTitles
                        delegate: Text {
                            required property string modelData
                            required property int index
                            width: page.columnWidths[index]
                            text: modelData
                            font.bold: true
                            font.pixelSize: 12
                            color: page.theme.mutedText
                        }
                    }
                }
                // One cell per delegate: a choice updates its own cell, so the drop-down
                // that made it stays in place.
                Grid {
                    columns: page.columnWidths.length
                    rowSpacing: 4
                    Repeater {
                        model: vm.ruleCellList
                        delegate: Rectangle {
                            id: cell
                            required property var model
                            required property int index
                            objectName: "fwCell_" + model.key
                            width: page.columnWidths[model.column]
                            height: 36
                            radius: 4
                            color: model.wrong ? page.tinted(page.theme.error, 0.15) : "transparent"
                            Text {
                                visible: !cell.model.asked
                                anchors.fill: parent
                                anchors.rightMargin: 6
                                verticalAlignment: Text.AlignVCenter
                                text: cell.model.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: cell.model.column === 0 ? Qt.application.font.family : "monospace"
                                font.bold: cell.model.column === 0
                                font.pixelSize: cell.model.column === 0 ? 14 : 12
                                color: page.theme.onSurface
                            }
                            ComboBox {
                                id: combo
                                objectName: "fwChoice_" + cell.model.key
                                visible: cell.model.asked
                                anchors.fill: parent
                                anchors.rightMargin: 6
                                flat: true
                                topInset: 0
                                bottomInset: 0
                                enabled: vm.choicesEnabled
                                model: cell.model.choices
                                textRole: "label"
                                valueRole: "value"
                                font.pixelSize: 12
                                currentIndex: cell.model.choices.findIndex(c => c.value === cell.model.value)
                                displayText: currentIndex < 0 ? "…" : currentText
                                Accessible.name: page.columnTitles[cell.model.column] + " " + (Math.floor(cell.index / page.columnWidths.length) + 1)
                                onActivated: (index) => vm.setCell(cell.model.key, cell.model.choices[index].value)
                            }
                        }
                    }
                }
            }
        }
    }

    Repeater {
        model: vm.packetList
        delegate: Rectangle {
            id: packetCard
            required property var model
            required property int index
            objectName: "fwPacket" + index
            Layout.fillWidth: true
            implicitHeight: packetColumn.implicitHeight + 24
            radius: 10
            color: "transparent"
            border.width: model.border === "wrong" ? 2.5 : 1
            border.color: model.border === "wrong" || model.border === "deny" ? page.theme.error
                        : model.border === "allow" ? page.theme.success : page.theme.outline
            ColumnLayout {
                id: packetColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                Text {
                    Layout.fillWidth: true
                    text: packetCard.model.title
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font.family: "monospace"
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    text: packetCard.model.detail
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    color: page.theme.mutedText
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [true, false]
                        delegate: Button {
                            id: verdictButton
                            required property bool modelData
                            readonly property bool chosen: packetCard.model.verdict === (modelData ? "allow" : "deny")
                            readonly property color chosenColor: modelData ? page.theme.success : page.theme.error
                            objectName: (modelData ? "fwAllow" : "fwDeny") + packetCard.index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            enabled: vm.choicesEnabled
                            text: modelData ? vm.allowLabel : vm.denyLabel
                            onClicked: vm.setVerdict(packetCard.index, modelData)
                            background: Rectangle {
                                implicitHeight: 40
                                radius: page.theme.buttonRadius
                                color: verdictButton.chosen ? verdictButton.chosenColor : "transparent"
                                border.width: 1
                                border.color: verdictButton.chosen ? verdictButton.chosenColor : page.theme.outline
                            }
                            contentItem: Text {
                                text: verdictButton.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.bold: verdictButton.chosen
                                color: verdictButton.chosen ? page.theme.onPrimary : page.theme.onSurface
                                opacity: verdictButton.enabled || verdictButton.chosen ? 1 : 0.5
                            }
                        }
                    }
                }
                Text {
                    objectName: "fwHint" + packetCard.index
                    visible: packetCard.model.hint.length > 0
                    text: packetCard.model.hint
                    font.pixelSize: 12
                    color: page.theme.mutedText
                }
            }
        }
    }
}
