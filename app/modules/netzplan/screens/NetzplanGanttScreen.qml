import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzplan

// A solved plan as a Gantt chart, read-only.
AppPage {
    id: page
    objectName: "NetzplanGanttScreen"
    title: Tr.t("Gantt-Diagramm", "Gantt chart", "Diagrama de Gantt")
    property var activities: []

    readonly property color red: "#C62828"
    readonly property color blue: "#0091FC"
    readonly property int unit: 28

    NetzplanGanttScreenModel { id: vm; activities: page.activities }

    component LegendDot: Row {
        property color dot
        property string label
        spacing: 6
        Rectangle { width: 12; height: 12; radius: 3; color: parent.dot; anchors.verticalCenter: parent.verticalCenter }
        Text { text: parent.label; color: page.theme.onSurface; font.pixelSize: 12 }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: Tr.t("Balken von FAZ bis FEZ. Hell = Gesamtpuffer bis SEZ. Rot = kritischer Pfad.",
                           "Bars run from ES to EF. Light = total float until LF. Red = critical path.",
                           "Barras de ES a EF. Claro = holgura total hasta LF. Rojo = camino crítico.")
                wrapMode: Text.Wrap
                color: page.theme.mutedText
            }
            Flickable {
                id: chart
                objectName: "ganttChart"
                Layout.fillWidth: true
                // Room for the scroll bar below the last bar, so it never covers it.
                Layout.preferredHeight: chartColumn.implicitHeight + chartBar.height + 6
                contentWidth: vm.contentWidth
                contentHeight: chartColumn.implicitHeight
                flickableDirection: Flickable.HorizontalFlick
                interactive: contentWidth > width
                clip: true
                ScrollBar.horizontal: AppScrollBar { id: chartBar; objectName: "ganttChartScrollBar" }
                Column {
                    id: chartColumn
                    width: vm.contentWidth
                    spacing: 6
                    Row {
                        Item { width: 128; height: 20 }
                        Repeater {
                            model: vm.horizon
                            delegate: Text {
                                required property int index
                                width: page.unit
                                horizontalAlignment: Text.AlignHCenter
                                text: String(index)
                                font.pixelSize: 11
                                color: page.theme.mutedText
                            }
                        }
                    }
                    Text {
                        x: 128
                        text: Tr.t("Zeiteinheit (ZE)", "Time unit", "Unidad de tiempo")
                        font.pixelSize: 11
                        color: page.theme.mutedText
                    }
                    Repeater {
                        model: vm.rows
                        delegate: Row {
                            id: ganttRow
                            required property var modelData
                            required property int index
                            objectName: "ganttRow" + index
                            readonly property color tone: modelData.critical ? page.red : page.blue
                            Text {
                                width: 128
                                height: 28
                                verticalAlignment: Text.AlignVCenter
                                text: ganttRow.modelData.id + "  " + ganttRow.modelData.label
                                textFormat: Text.PlainText
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                font.weight: Font.DemiBold
                                color: ganttRow.modelData.critical ? page.red : page.theme.onSurface
                            }
                            Item {
                                width: vm.horizon * page.unit
                                height: 28
                                Rectangle {
                                    objectName: "ganttFloat"
                                    visible: ganttRow.modelData.sez - ganttRow.modelData.fez > 0
                                    x: ganttRow.modelData.fez * page.unit
                                    y: 4
                                    width: (ganttRow.modelData.sez - ganttRow.modelData.fez) * page.unit - 1
                                    height: 20
                                    radius: 4
                                    color: Qt.rgba(ganttRow.tone.r, ganttRow.tone.g, ganttRow.tone.b, 0.22)
                                }
                                Rectangle {
                                    objectName: "ganttBar"
                                    x: ganttRow.modelData.faz * page.unit
                                    y: 2
                                    width: Math.max(8, ganttRow.modelData.duration * page.unit - 2)
                                    height: 24
                                    radius: 4
                                    color: Qt.rgba(ganttRow.tone.r, ganttRow.tone.g, ganttRow.tone.b, 0.92)
                                    Text {
                                        anchors.centerIn: parent
                                        text: String(ganttRow.modelData.duration)
                                        font.pixelSize: 11
                                        font.bold: true
                                        color: "white"
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 16
                LegendDot { dot: page.red; label: Tr.t("Kritischer Pfad", "Critical path", "Camino crítico") }
                LegendDot { dot: page.blue; label: Tr.t("Vorgang (FAZ–FEZ)", "Activity (ES–EF)", "Actividad (ES–EF)") }
                LegendDot { dot: Qt.rgba(0, 0.569, 0.988, 0.28); label: Tr.t("Gesamtpuffer", "Total float", "Holgura total") }
            }
        }
    }
}
