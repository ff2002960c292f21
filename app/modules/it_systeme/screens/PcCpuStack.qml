import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The CPU socket: CPU, thermal paste and cooler stacked in this order, with the next step.
Rectangle {
    id: stack
    objectName: "pcCpuStack"
    property var vm
    readonly property var state: vm.cpuStack
    readonly property bool hovered: drop.containsDrag
    readonly property var theme: ThemeProvider.theme
    readonly property bool dark: ThemeProvider.isDarkMode
    radius: 10
    color: hovered ? Qt.rgba(0, 0.57, 0.99, 0.2) : state.cooler ? (dark ? "#1E2A22" : "#C8E6C9")
         : state.cpu ? (dark ? "#1A2430" : "#D6EAF8") : (dark ? "#152018" : Qt.rgba(1, 1, 1, 0.75))
    border.width: hovered || state.cpu ? 2 : 1.4
    border.color: hovered ? "#0091FC" : state.cooler ? "#2E7D32" : Qt.rgba(0, 0.57, 0.99, 0.7)
    Behavior on color { ColorAnimation { duration: 150 } }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["pcPart"]
        onEntered: (drag) => { drag.accepted = stack.vm.accepts("cpuStack", drag.source.partKey) }
        onDropped: (drop) => stack.vm.install("cpuStack", drop.source.partKey)
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: stack.height >= 90 ? 10 : 6
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            AppIcon {
                name: stack.state.cooler ? "air" : stack.state.paste ? "water_drop" : "memory"
                size: stack.height < 64 ? 16 : 20
                color: stack.state.cooler ? "#2E7D32" : "#0091FC"
            }
            Text { Layout.fillWidth: true; text: "CPU"; font.bold: true; color: stack.theme.onSurface }
            ToolButton {
                objectName: "pcRemove_cpuStack"
                visible: stack.state.cpu && !stack.vm.locked
                implicitWidth: 32
                implicitHeight: 32
                contentItem: AppIcon { name: "close"; size: 16; color: stack.theme.mutedText }
                Accessible.name: Tr.t("Entfernen", "Remove", "Quitar")
                onClicked: stack.vm.remove("cpuStack")
            }
        }
        Text {
            objectName: "pcStackTitle"
            Layout.fillWidth: true
            text: stack.state.cpu ? stack.state.title : Tr.t("Leer – hierher ziehen", "Empty – drop here", "Vacío – suelta aquí")
            font.bold: stack.state.cpu
            font.pixelSize: stack.height < 64 ? 11 : 13
            maximumLineCount: stack.height - 20 >= 108 ? 2 : 1
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: stack.state.cpu ? stack.theme.onSurface : stack.theme.mutedText
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            visible: stack.height - 20 >= 108
            Layout.fillWidth: true
            spacing: 4
            Repeater {
                model: [
                    { done: stack.state.cpu, label: "CPU", line: stack.state.paste },
                    { done: stack.state.paste, label: Tr.t("Paste", "Paste", "Pasta"), line: stack.state.cooler },
                    { done: stack.state.cooler, label: Tr.t("Lüfter", "Fan", "Vent."), line: false }
                ]
                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    spacing: 4
                    Layout.fillWidth: index < 2
                    ColumnLayout {
                        spacing: 2
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            width: 10
                            height: 10
                            radius: 5
                            color: modelData.done ? "#0091FC" : "transparent"
                            border.width: 1.5
                            border.color: modelData.done ? "#0091FC" : stack.theme.mutedText
                        }
                        Text {
                            text: modelData.label
                            font.pixelSize: 10
                            font.bold: true
                            color: modelData.done ? "#0091FC" : stack.theme.mutedText
                        }
                    }
                    Rectangle {
                        visible: index < 2
                        Layout.fillWidth: true
                        implicitHeight: 2
                        color: modelData.line ? "#0091FC" : stack.theme.outlineVariant
                    }
                }
            }
        }
        Text {
            objectName: "pcStackHint"
            visible: stack.height - 20 >= 78
            Layout.fillWidth: true
            text: stack.state.hint
            elide: Text.ElideRight
            font.pixelSize: 11
            color: stack.theme.mutedText
        }
    }
}
