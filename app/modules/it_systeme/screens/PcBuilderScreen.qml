import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.ItSysteme

// The PC builder: a mission or a free build on a motherboard, parts dragged from the palette
// onto the slots, the wiring view and the power-on with its result.
ExerciseFrame {
    id: page
    objectName: "PcBuilderScreen"
    title: Tr.t("PC zusammenbauen", "Build a PC", "Montar un PC")
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as easy.
    property string difficulty: ""
    wide: true
    showCheckButton: false
    showNewTask: false
    showCounters: !vm.picking
    readonly property bool editable: vm.hasTask && !vm.locked
    readonly property color blue: "#0091FC"
    readonly property color green: "#2E7D32"

    PcBuilderScreenModel {
        id: vm
        seed: page.seed
        difficulty: page.difficulty
        onResult: (dialog) => { resultDialog.show(dialog) }
    }

    extraActions: [
        ToolButton {
            objectName: "pcBackToPicker"
            visible: page.practice && !vm.picking
            contentItem: AppIcon { name: "tune"; size: 22; color: page.theme.onSurface }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            Accessible.name: ToolTip.text
            onClicked: vm.backToPicker()
        },
        ToolButton {
            objectName: "pcChangeBoard"
            visible: page.practice && vm.boardInstalled
            text: Tr.t("Board wechseln", "Change board", "Cambiar placa")
            onClicked: vm.reset(false)
        },
        ToolButton {
            objectName: "pcClearCase"
            visible: page.practice && !vm.picking
            contentItem: AppIcon { name: "delete_sweep"; size: 22; color: page.theme.onSurface }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Gehäuse leeren", "Clear case", "Vaciar caja")
            Accessible.name: ToolTip.text
            onClicked: vm.reset(vm.boardInstalled)
        }
    ]

    // ---- difficulty picker ---------------------------------------------------------------------
    ColumnLayout {
        objectName: "pcPicker"
        visible: vm.picking
        Layout.fillWidth: true
        spacing: 10
        Text {
            text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            font.pixelSize: 18
            font.bold: true
            color: page.theme.onSurface
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: page.theme.mutedText
            text: Tr.t("Aufgaben mit Budget: Baue passend zu den Anforderungen und bleib unter dem Limit. Darunter gibt’s weiterhin freies Bauen.",
                       "Budget missions: meet the requirements and stay under the limit. Free building is still available below.",
                       "Misiones con presupuesto: cumple los requisitos y no te pases del límite. Abajo sigue el montaje libre.")
        }
        Repeater {
            model: vm.pickerTiles
            delegate: ColumnLayout {
                id: tileBox
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 10
                Text {
                    visible: tileBox.index === 3
                    Layout.topMargin: 8
                    text: Tr.t("Freies Bauen (ohne Aufgabe)", "Free build (no mission)", "Montaje libre (sin misión)")
                    font.pixelSize: 16
                    font.bold: true
                    color: page.theme.onSurface
                }
                Rectangle {
                    objectName: "pcTile" + tileBox.index
                    Layout.fillWidth: true
                    implicitHeight: tileRow.implicitHeight + 24
                    radius: 10
                    color: tileArea.containsMouse ? page.theme.surfaceVariant : page.theme.card
                    border.width: 1
                    border.color: page.theme.outlineVariant
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: tileBox.modelData.title
                    Keys.onReturnPressed: vm.choose(tileBox.index)
                    Keys.onEnterPressed: vm.choose(tileBox.index)
                    FocusRing {}
                    RowLayout {
                        id: tileRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        Rectangle {
                            implicitWidth: 44
                            implicitHeight: 44
                            radius: 10
                            readonly property color tone: tileBox.modelData.tone
                            color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
                            AppIcon { anchors.centerIn: parent; name: tileBox.modelData.icon; color: parent.tone }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { text: tileBox.modelData.title; font.bold: true; font.pixelSize: 16; color: page.theme.onSurface }
                            Text {
                                Layout.fillWidth: true
                                text: tileBox.modelData.description
                                wrapMode: Text.Wrap
                                color: page.theme.mutedText
                            }
                            XpChip { activity: "pcBuilder"; grade: tileBox.modelData.grade }
                        }
                        AppIcon { name: "chevron_right"; color: page.theme.mutedText }
                    }
                    MouseArea {
                        id: tileArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: vm.choose(tileBox.index)
                    }
                }
            }
        }
    }

    // ---- building ------------------------------------------------------------------------------
    // Wider than high: the board column (3 shares) beside the palette (2 shares), the board
    // filling the height that is left; else one column with the palette below the board.
    // The shares are the columns' preferred widths, which the layout grows in proportion: a
    // width read from the layout itself would change what it reads and loop its polish.
    GridLayout {
        id: building
        objectName: "pcBuildLayout"
        visible: !vm.picking
        readonly property bool landscape: page.width > page.height && vm.boardInstalled
        Layout.fillWidth: true
        // The window's height less the frame's margins and counter row above the builder.
        Layout.preferredHeight: landscape ? Math.max(560, page.viewportHeight - 80) : -1
        columns: landscape ? 2 : 1
        columnSpacing: 16
        rowSpacing: 12

        ColumnLayout {
            objectName: "pcBoardColumn"
            Layout.fillWidth: true
            Layout.fillHeight: building.landscape
            Layout.preferredWidth: building.landscape ? 3 : -1
            Layout.alignment: Qt.AlignTop
            spacing: 12

            PcMissionBanner {
                visible: vm.missionActive
                Layout.fillWidth: true
                title: vm.missionTitle
                brief: vm.missionBrief
                total: vm.totalEuro
                budget: vm.budgetEuro
            }
            RowLayout {
                visible: !vm.picking && vm.powered
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "pcRunningChip"
                    implicitWidth: runningRow.implicitWidth + 16
                    implicitHeight: 26
                    radius: 13
                    color: Qt.rgba(page.green.r, page.green.g, page.green.b, 0.14)
                    Row {
                        id: runningRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon { name: "power_settings_new"; size: 16; color: page.green }
                        Text { text: Tr.t("Läuft", "Running", "En marcha"); color: page.green; font.bold: true }
                    }
                }
            }
            RowLayout {
                objectName: "pcViewToggle"
                visible: !vm.picking && vm.boardInstalled
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [
                        { wiring: false, icon: "developer_board", text: Tr.t("Aufbau", "Build", "Montaje") },
                        { wiring: true, icon: "cable", text: Tr.t("Bus && Strom", "Bus && power", "Bus y energía") }
                    ]
                    delegate: Button {
                        id: segment
                        required property var modelData
                        objectName: modelData.wiring ? "pcWiringView" : "pcBoardView"
                        Layout.fillWidth: true
                        checkable: true
                        checked: vm.wiringView === modelData.wiring
                        text: modelData.text
                        onClicked: vm.wiringView = modelData.wiring
                        background: Rectangle {
                            implicitHeight: 40
                            radius: 20
                            color: segment.checked ? page.blue : page.theme.card
                            border.width: 1
                            border.color: segment.checked ? page.blue : page.theme.outlineVariant
                        }
                        contentItem: Item {
                            implicitHeight: 24
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: segment.modelData.icon; size: 18; color: segment.checked ? "white" : page.blue }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: segment.modelData.text.replace("&&", "&")
                                    font.bold: true
                                    color: segment.checked ? "white" : page.theme.onSurface
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "pcExplainCard"
                visible: !vm.picking
                Layout.fillWidth: true
                implicitHeight: explainColumn.implicitHeight + 20
                radius: 10
                color: page.theme.card
                border.width: 1
                border.color: page.theme.outlineVariant
                ColumnLayout {
                    id: explainColumn
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 4
                    RowLayout {
                        spacing: 8
                        AppIcon { name: vm.explainIcon; size: 20; color: page.blue }
                        Text {
                            Layout.fillWidth: true
                            text: vm.explainTitle
                            font.bold: true
                            wrapMode: Text.Wrap
                            color: page.theme.onSurface
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: vm.explainText
                        wrapMode: Text.Wrap
                        maximumLineCount: building.landscape ? 2 : 3
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: page.theme.mutedText
                    }
                }
            }

            PcBoardArea {
                id: boardArea
                visible: !vm.picking
                Layout.fillWidth: true
                Layout.fillHeight: building.landscape
            Layout.minimumHeight: building.landscape ? 360 : -1
            Layout.preferredHeight: vm.boardInstalled && !vm.wiringView ? 440 : vm.wiringView ? 620 : 260
                vm: vm
                dragProxy: proxy
            }

            Button {
                id: powerButton
                objectName: "pcPower"
                visible: page.practice && !vm.picking && vm.boardInstalled
                enabled: !vm.powering
                Layout.fillWidth: true
                readonly property color tone: vm.powered ? page.green : page.blue
                text: vm.powered ? Tr.t("Läuft", "Running", "En marcha") : Tr.t("Einschalten", "Power on", "Encender")
                onClicked: vm.power()
                // Filled in the board view, outlined in the wiring view; drawn by hand like the frame's.
                background: Rectangle {
                    implicitHeight: 44
                    radius: page.theme.buttonRadius
                    color: vm.wiringView ? "transparent" : parent.tone
                    border.width: vm.wiringView ? 1.5 : 0
                    border.color: parent.tone
                    opacity: parent.enabled ? 1 : 0.5
                }
                contentItem: Item {
                    implicitHeight: 24
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "power_settings_new"; size: 18; color: vm.wiringView ? powerButton.tone : "white" }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: powerButton.text
                            font.bold: true
                            color: vm.wiringView ? powerButton.tone : "white"
                        }
                    }
                }
            }
        }

        PcPartsPalette {
            visible: !vm.picking && vm.boardInstalled
            Layout.fillWidth: true
            Layout.preferredWidth: building.landscape ? 2 : -1
            Layout.preferredHeight: 200
            Layout.fillHeight: false
            Layout.alignment: Qt.AlignTop
            vm: vm
            dragProxy: proxy
            editable: page.editable
        }
    }

    // The picture that follows the pointer while a part is dragged.
    Rectangle {
        id: proxy
        objectName: "pcDragProxy"
        parent: page
        property string partKey: ""
        property string iconName: ""
        visible: Drag.active
        z: 1000
        width: 44
        height: 44
        radius: 10
        color: Qt.rgba(page.blue.r, page.blue.g, page.blue.b, 0.2)
        border.color: page.blue
        border.width: 1.5
        Drag.keys: ["pcPart"]
        Drag.hotSpot.x: 22
        Drag.hotSpot.y: 22
        AppIcon { anchors.centerIn: parent; name: proxy.iconName; size: 22; color: page.blue }
    }

    PcResultDialog {
        id: resultDialog
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 460)
        onActionChosen: (action) => {
            if (action === "next")
                vm.nextMission()
            else if (action === "again")
                vm.reset(false)
        }
    }
}
