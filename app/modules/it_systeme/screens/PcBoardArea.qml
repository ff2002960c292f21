import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The board area: the motherboard picker without a board, else the board with its slots and
// the CPU stack, or the wiring view.
Item {
    id: area
    property var vm
    property Item dragProxy
    readonly property var theme: ThemeProvider.theme
    readonly property bool dark: ThemeProvider.isDarkMode

    // ---- motherboard picker ----
    ColumnLayout {
        objectName: "pcBoardPicker"
        visible: !area.vm.boardInstalled
        anchors.fill: parent
        spacing: 8
        Text {
            text: Tr.t("Mainboard wählen", "Choose motherboard", "Elegir placa base")
            font.bold: true
            font.pixelSize: 16
            color: area.theme.onSurface
        }
        Row {
            id: cards
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            Repeater {
                id: cardRepeater
                model: area.vm.boards
                delegate: Rectangle {
                    required property var modelData
                    objectName: "pcBoardCard_" + modelData.key
                    width: (cards.width - cards.spacing * (cardRepeater.count - 1)) / Math.max(1, cardRepeater.count)
                    height: cards.height
                    radius: 10
                    color: area.dark ? "#1A2E1A" : "#E8F5E9"
                    border.width: 2
                    border.color: Qt.rgba(0.11, 0.37, 0.13, 0.5)
                    activeFocusOnTab: !area.vm.locked
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Keys.onReturnPressed: area.vm.selectMotherboard(modelData.key)
                    FocusRing {}
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 4
                        Item { Layout.fillHeight: true }
                        AppIcon { Layout.alignment: Qt.AlignHCenter; name: "developer_board"; size: 48; color: "#1B5E20" }
                        Text {
                            Layout.fillWidth: true
                            text: modelData.label
                            font.bold: true
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            color: area.theme.onSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: Tr.t("Antippen zum Auswählen", "Tap to choose", "Toca para elegir")
                            font.pixelSize: 11
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            color: area.theme.mutedText
                        }
                        Item { Layout.fillHeight: true }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: area.vm.selectMotherboard(modelData.key)
                    }
                }
            }
        }
    }

    // ---- the board ----
    Rectangle {
        objectName: "pcBoard"
        visible: area.vm.boardInstalled && !area.vm.wiringView
        anchors.fill: parent
        radius: 12
        color: area.dark ? "#0F1F12" : "#E6F2E8"
        border.width: 2
        border.color: Qt.rgba(0.11, 0.37, 0.13, 0.55)
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppIcon { name: "developer_board"; color: "#1B5E20" }
                Text {
                    Layout.fillWidth: true
                    text: area.vm.boardTitle
                    font.bold: true
                    elide: Text.ElideRight
                    color: area.theme.onSurface
                }
                Text { objectName: "pcBoardSpec"; text: area.vm.boardSpec; color: area.theme.mutedText }
                Button {
                    objectName: "pcBoardChange"
                    visible: !area.vm.locked
                    flat: true
                    text: Tr.t("Board wechseln", "Change board", "Cambiar placa")
                    onClicked: area.vm.reset(false)
                }
            }
            // CPU stack and memory, the graphics card across, storage and the supply bay below.
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 3
                spacing: 8
                PcCpuStack {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 3
                    vm: area.vm
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 2
                    spacing: 6
                    Repeater {
                        model: area.vm.slotRows.slice(0, 2)
                        delegate: PcBoardSlot {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            vm: area.vm
                            slotKey: modelData.key
                            label: modelData.label
                            value: modelData.value
                            occupied: modelData.occupied
                            iconName: modelData.icon
                        }
                    }
                }
            }
            PcBoardSlot {
                readonly property var row: area.vm.slotRows[2]
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 1
                vm: area.vm
                slotKey: row.key
                label: row.label
                value: row.value
                occupied: row.occupied
                iconName: row.icon
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 2
                spacing: 8
                Repeater {
                    model: area.vm.slotRows.slice(3, 5)
                    delegate: PcBoardSlot {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: index === 0 ? 3 : 2
                        vm: area.vm
                        slotKey: modelData.key
                        label: modelData.label
                        value: modelData.value
                        occupied: modelData.occupied
                        iconName: modelData.icon
                        bay: modelData.key === "psu"
                    }
                }
            }
        }
    }

    // ---- wiring ----
    PcWiringPanel {
        visible: area.vm.boardInstalled && area.vm.wiringView
        anchors.fill: parent
        vm: area.vm
    }
}
