import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "RoutingExerciseScreen"
    title: Tr.t("Routingtabellen", "Routing tables", "Tablas de enrutamiento")
    bannerInExam: false
    model: vm
    property var seed

    RoutingExerciseScreenModel { id: vm; seed: page.seed }

    readonly property var columnTitles: [Tr.t("Netzwerk", "Network", "Red"),
                                         Tr.t("Subnetzmaske", "Subnet mask", "Máscara"),
                                         Tr.t("Schnittstelle", "Interface", "Interfaz"),
                                         Tr.t("Next-Hop", "Next hop", "Next hop")]
    readonly property var columnWeights: [1.3, 1.4, 0.7, 1.3]
    readonly property color gridColor: page.theme.dark ? page.theme.outline : page.theme.outlineVariant

    function tintColor(tint) {
        const c = tint === "ok" ? page.theme.success : tint === "wrong" ? page.theme.error : page.theme.brand
        const alpha = tint === "affected" ? (page.theme.dark ? 0.08 : 0.05) : 0.12
        return tint === "" ? "transparent" : Qt.rgba(c.r, c.g, c.b, alpha)
    }

    Text {
        objectName: "routingScenario"
        Layout.fillWidth: true
        text: vm.scenarioText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: page.theme.onSurface
    }

    Text {
        text: Tr.t("Netzwerkplan", "Network diagram", "Plano de red")
        font.bold: true
        font.pixelSize: 16
        color: page.theme.onSurface
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: width / 1.35
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        clip: true
        RoutingPlanItem {
            objectName: "routingPlan"
            anchors.fill: parent
            exercise: vm
            dark: page.theme.dark
        }
    }

    Text {
        objectName: "routingTableHeading"
        Layout.fillWidth: true
        text: vm.tableHeading
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.bold: true
        font.pixelSize: 16
        color: page.theme.onSurface
    }
    Text {
        Layout.fillWidth: true
        text: Tr.t("Fülle oder korrigiere Next-Hop – manchmal auch die ganze Zeile (Netzwerk, Maske, Schnittstelle, Next-Hop). Direkt verbundene Netze: — (kein Next-Hop).",
                   "Fill or correct Next-Hop – sometimes the whole row (network, mask, interface, next hop). Directly connected networks use — (no next hop).",
                   "Completa o corrige el next hop – a veces toda la fila (red, máscara, interfaz, next hop). Redes directamente conectadas: — (sin next hop).")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    // The routing table: a grid line on every cell, the columns in fixed proportions.
    Column {
        id: table
        objectName: "routingTable"
        Layout.fillWidth: true
        readonly property real unit: width / 4.7

        Row {
            Repeater {
                model: page.columnTitles
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    width: table.unit * page.columnWeights[index]
                    height: headerText.implicitHeight + 16
                    color: Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, page.theme.dark ? 0.2 : 0.1)
                    border.width: 1
                    border.color: page.gridColor
                    Text {
                        id: headerText
                        anchors.fill: parent
                        anchors.margins: 8
                        text: modelData
                        elide: Text.ElideRight
                        font.bold: true
                        font.pixelSize: 12
                        color: page.theme.onSurface
                    }
                }
            }
        }
        Repeater {
            // Row updates: a check (Enter in a field) recolours the rows but keeps their fields.
            model: RowList {
                roles: ["network", "mask", "iface", "nextHop", "fullEntry", "editable", "networkInput", "maskInput",
                        "ifaceInput", "nextHopInput", "tint"]
                rows: vm.rows
            }
            delegate: Row {
                id: tableRow
                required property var model
                required property int index
                objectName: "routingRow" + index
                readonly property var cells: [
                    { name: "network", text: model.network, input: model.fullEntry ? model.networkInput : null },
                    { name: "mask", text: model.mask, input: model.fullEntry ? model.maskInput : null },
                    { name: "iface", text: model.iface, input: model.fullEntry ? model.ifaceInput : null },
                    { name: "nextHop", text: model.nextHop, input: model.editable ? model.nextHopInput : null }
                ]
                readonly property real cellHeight: model.editable ? 48 : 34
                Repeater {
                    model: tableRow.cells
                    delegate: Rectangle {
                        id: cell
                        required property var modelData
                        required property int index
                        width: table.unit * page.columnWeights[index]
                        height: tableRow.cellHeight
                        color: page.tintColor(tableRow.model.tint)
                        border.width: 1
                        border.color: page.gridColor
                        Text {
                            visible: cell.modelData.input === null
                            anchors.fill: parent
                            anchors.margins: 8
                            verticalAlignment: Text.AlignVCenter
                            text: cell.modelData.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "monospace"
                            font.pixelSize: 12
                            color: page.theme.onSurface
                        }
                        AppTextField {
                            objectName: "routingInput" + tableRow.index + "_" + cell.modelData.name
                            visible: cell.modelData.input !== null
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.margins: 4
                            controller: cell.modelData.input !== null ? cell.modelData.input : fallback
                            readOnly: vm.locked
                            showCursor: !vm.locked
                            font: Qt.font({ family: "monospace", pixelSize: 12 })
                            decoration.hintText: "—"
                            decoration.dense: true
                            decoration.filled: true
                            decoration.fillColor: page.theme.dark ? page.theme.surfaceContainer : page.theme.surface
                            decoration.border: InputDecoration.Outline
                            decoration.borderColor: page.theme.onSurface
                            onSubmitted: if (page.practice && !vm.locked) vm.check()
                            TextController { id: fallback }
                        }
                    }
                }
            }
        }
    }
}
