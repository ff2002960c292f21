import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The topology builder: task, palette and tools, the verdict, then the canvas with its
// device nodes. Decisions live in the view model.
ExerciseFrame {
    id: page
    objectName: "TopologyBuilderScreen"
    title: Tr.t("Topologie: ", "Topology: ", "Topología: ") + vm.kindTitle
    chipText: vm.kindTitle
    model: vm
    property var seed
    // The frame's check button and banner make way for the tool row and the verdict list.
    showCheckButton: false
    showNewTask: false
    bannerInExam: false
    lockInputs: false
    scrollLocked: canvasHover.hovered || vm.draggingDevice

    readonly property color accent: vm.accent
    readonly property var deviceTypes: [
        { type: "pc", label: "PC", icon: "computer" },
        { type: "switchDevice", label: "Switch", icon: "device_hub" },
        { type: "hub", label: "Hub", icon: "hub" },
        { type: "router", label: "Router", icon: "router" }
    ]
    function iconOf(type) {
        for (const t of deviceTypes)
            if (t.type === type)
                return t.icon
        return "computer"
    }

    TopologyBuilderScreenModel { id: vm; seed: page.seed }

    Component.onDestruction: ScreenRotation.requestUnlockAll()

    actions: [
        ScreenRotateButton {},
        ToolButton {
            objectName: "topologyNewTask"
            enabled: vm.canRefresh
            contentItem: AppIcon { name: "casino"; color: page.theme.appBarIcon; opacity: parent.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Neue Aufgabe", "New exercise", "Nuevo ejercicio")
            onClicked: vm.newTopology()
        }
    ]

    Connections {
        target: vm
        function onViewReset() { viewer.transformation.reset() }
    }

    Text {
        objectName: "topologyInstruction"
        Layout.fillWidth: true
        text: vm.instruction
        wrapMode: Text.Wrap
        color: page.theme.onSurface
    }

    Flow {
        objectName: "topologyTools"
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: page.deviceTypes
            delegate: Rectangle {
                id: entry
                required property var modelData
                objectName: "topologyPalette_" + modelData.type
                width: entryRow.implicitWidth + 20
                height: 36
                radius: 8
                color: page.theme.card
                border.width: 1
                border.color: page.accent
                opacity: paletteDrag.active ? 0.35 : (vm.locked ? 0.5 : 1)
                Row {
                    id: entryRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { name: entry.modelData.icon; size: 18; color: page.accent; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        font.weight: Font.DemiBold
                        color: page.theme.onSurface
                    }
                }
                TapHandler {
                    enabled: !vm.locked && !paletteDrag.active
                    onTapped: vm.addFromPalette(entry.modelData.type)
                }
                DragHandler {
                    id: paletteDrag
                    target: null
                    enabled: !vm.locked
                    property point grab: Qt.point(0, 0)
                    function placeGhost() {
                        ghost.place(entry.mapToItem(page.contentItem, centroid.position.x - grab.x, centroid.position.y - grab.y))
                    }
                    onActiveChanged: {
                        if (active) {
                            grab = Qt.point(centroid.pressPosition.x, centroid.pressPosition.y)
                            ghost.deviceType = entry.modelData.type
                            ghost.label = entry.modelData.label
                            ghost.icon = entry.modelData.icon
                            ghost.Drag.hotSpot = grab
                            placeGhost()
                            ghost.visible = true
                            ghost.Drag.active = true
                        } else {
                            ghost.Drag.drop()
                            ghost.Drag.active = false
                            ghost.visible = false
                        }
                    }
                    onCentroidChanged: if (active) placeGhost()
                }
            }
        }
        AppButton {
            objectName: "topologyCableMode"
            enabled: !vm.locked
            look: vm.cableMode ? AppButton.Tonal : AppButton.Outlined
            accent: vm.cableMode ? page.accent : page.theme.onSurface
            outlineColor: vm.cableMode ? page.accent : page.theme.outline
            iconName: "cable"
            text: Tr.t("Kabel ziehen", "Draw cable", "Dibujar cable")
            onClicked: vm.cableMode = !vm.cableMode
        }
        AppButton {
            objectName: "topologyClear"
            enabled: !vm.locked
            look: AppButton.Outlined
            accent: page.theme.onSurface
            iconName: "delete"
            text: Tr.t("Leeren", "Clear", "Borrar")
            onClicked: vm.clearCanvas()
        }
        AppButton {
            objectName: "topologyCheck"
            visible: page.practice
            accent: page.accent
            iconName: "check"
            text: Tr.t("Prüfen", "Check", "Comprobar")
            onClicked: vm.checkTopology()
        }
    }

    Text {
        objectName: "topologyHint"
        Layout.fillWidth: true
        visible: !vm.locked
        text: vm.hint
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    Rectangle {
        id: verdict
        objectName: "topologyVerdict"
        visible: vm.hasVerdict
        readonly property color tone: vm.verdictOk ? page.rightColor : page.wrongColor
        Layout.fillWidth: true
        implicitHeight: verdictColumn.implicitHeight + 20
        radius: 8
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
        border.width: 1
        border.color: tone
        Column {
            id: verdictColumn
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 4
            Repeater {
                model: vm.verdictMessages
                delegate: Text {
                    required property string modelData
                    required property int index
                    objectName: "topologyMessage" + index
                    width: verdictColumn.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    color: verdict.tone
                }
            }
        }
    }
    AppButton {
        objectName: "topologyNext"
        visible: vm.canMoveOn
        look: AppButton.Outlined
        accent: page.accent
        iconName: "arrow_forward"
        text: Tr.t("Nächste Topologie", "Next topology", "Siguiente topología")
        onClicked: vm.newTopology()
    }

    Text {
        text: Tr.t("Baubereich (zwei Finger zoomen)", "Build area (pinch to zoom)", "Área de construcción (pellizca para zoom)")
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(320, page.height * 0.55)
        HoverHandler { id: canvasHover }

        ZoomablePlayCanvas {
            id: viewer
            objectName: "topologyViewer"
            anchors.fill: parent
            interactionLocked: vm.draggingDevice

            Rectangle {
                id: canvasBox
                objectName: "topologyCanvas"
                width: 1100
                height: 700
                radius: 12
                color: page.theme.surfaceContainer
                border.width: drop.containsDrag ? 2 : 1
                border.color: drop.containsDrag ? page.accent : page.theme.outline
                onWidthChanged: vm.canvasSize = Qt.size(width, height)
                onHeightChanged: vm.canvasSize = Qt.size(width, height)
                Component.onCompleted: vm.canvasSize = Qt.size(width, height)

                TopologyCablesItem {
                    anchors.fill: parent
                    lines: vm.cableLines
                    color: page.accent
                }
                DropArea {
                    id: drop
                    anchors.fill: parent
                    keys: ["veltaro/topologydevice"]
                    onDropped: (ev) => {
                        const corner = canvasBox.mapFromItem(ev.source, 0, 0)
                        vm.dropDevice(ev.source.deviceType, corner.x, corner.y)
                    }
                }

                Repeater {
                    model: vm.deviceIds
                    delegate: Rectangle {
                        id: node
                        required property string modelData
                        readonly property var info: vm.deviceInfo[modelData] || ({})
                        readonly property point at: vm.positions[modelData] || Qt.point(0, 0)
                        readonly property bool selected: vm.linkFrom === modelData
                        objectName: "topologyNode_" + modelData
                        x: at.x
                        y: at.y
                        width: 100
                        height: nodeColumn.implicitHeight + 14
                        radius: 10
                        color: page.theme.card
                        border.width: selected ? 3 : 2
                        border.color: page.accent

                        // The glow of the pending cable start.
                        Rectangle {
                            z: -1
                            visible: node.selected
                            anchors.fill: parent
                            anchors.margins: -5
                            radius: 14
                            color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.25)
                        }
                        Column {
                            id: nodeColumn
                            anchors.centerIn: parent
                            width: parent.width - 10
                            spacing: 1
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: page.iconOf(node.info.type)
                                size: 26
                                color: page.accent
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: node.info.name || ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.bold: true
                                font.pixelSize: 12
                                color: page.theme.onSurface
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: node.info.label || ""
                                font.pixelSize: 9
                                color: page.theme.mutedText
                            }
                        }
                        TapHandler {
                            onTapped: {
                                if (vm.tapDevice(node.modelData))
                                    deleteDialog.ask(node.modelData)
                            }
                        }
                        DragHandler {
                            target: null
                            enabled: !vm.locked && !vm.cableMode
                            // A drag that starts on a device is never lost to the canvas's pan.
                            grabPermissions: PointerHandler.TakeOverForbidden
                            property point last: Qt.point(0, 0)
                            onActiveChanged: {
                                if (active) {
                                    last = canvasBox.mapFromItem(null, centroid.scenePosition)
                                    vm.beginDrag()
                                } else {
                                    vm.endDrag()
                                }
                            }
                            onCanceled: vm.endDrag()
                            onCentroidChanged: {
                                if (!active)
                                    return
                                const p = canvasBox.mapFromItem(null, centroid.scenePosition)
                                vm.moveDevice(node.modelData, p.x - last.x, p.y - last.y)
                                last = p
                            }
                        }
                    }
                }
            }
        }

    }

    // The preview that follows the pointer while a palette entry is dragged.
    Rectangle {
        id: ghost
        property string deviceType: "pc"
        property string label: ""
        property string icon: "computer"
        function place(p) { x = p.x; y = p.y }
        parent: page.contentItem
        visible: false
        z: 100
        width: 100
        height: ghostColumn.implicitHeight + 14
        radius: 10
        opacity: 0.85
        color: page.theme.card
        border.width: 2
        border.color: page.accent
        Drag.keys: ["veltaro/topologydevice"]
        Drag.source: ghost
        Column {
            id: ghostColumn
            anchors.centerIn: parent
            spacing: 1
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; name: ghost.icon; size: 26; color: page.accent }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: ghost.label
                font.bold: true
                font.pixelSize: 12
                color: page.theme.onSurface
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: ghost.label
                font.pixelSize: 9
                color: page.theme.mutedText
            }
        }
    }

    AppDialog {
        id: deleteDialog
        objectName: "topologyDeleteDialog"
        property string deviceId: ""
        function ask(id) {
            deviceId = id
            title = vm.deviceName(id)
            open()
        }
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 380)
        Text {
            width: deleteDialog.availableWidth
            wrapMode: Text.Wrap
            color: page.theme.onSurface
            text: Tr.t("Gerät vom Spielfeld entfernen?", "Remove device from the board?", "¿Quitar dispositivo del tablero?")
        }
        footer: DialogButtonBox {
            background: null
            AppButton {
                objectName: "topologyDeleteCancel"
                look: AppButton.TextOnly
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: deleteDialog.close()
            }
            AppButton {
                objectName: "topologyDeleteConfirm"
                accent: page.theme.error
                text: Tr.t("Löschen", "Delete", "Borrar")
                onClicked: {
                    deleteDialog.close()
                    vm.removeDevice(deleteDialog.deviceId)
                }
            }
        }
    }
}
