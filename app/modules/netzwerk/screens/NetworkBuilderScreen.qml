import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The network builder: a side panel with the palette and the cable list beside (or above) the
// canvas with its device nodes. Decisions live in the view model.
AppPage {
    id: page
    objectName: "NetworkBuilderScreen"

    property string kind: "sandbox"
    property var seed
    property bool embedded: false
    property var reviewState
    property bool reviewRevealSolution: false

    readonly property alias builder: vm
    readonly property color accent: vm.accent
    readonly property var deviceTypes: [
        { type: "pc", label: "PC", icon: "computer" },
        { type: "switchDevice", label: "Switch", icon: "device_hub" },
        { type: "hub", label: "Hub", icon: "hub" },
        { type: "router", label: "Router", icon: "router" }
    ]
    readonly property var portSlots: [{ side: 0, x: 78, y: 18 }, { side: 1, x: 138, y: 63 },
                                      { side: 2, x: 78, y: 108 }, { side: 3, x: 18, y: 63 }]
    function portLabel(side) {
        return [Tr.t("Anschluss oben", "Top port", "Puerto superior"), Tr.t("Anschluss rechts", "Right port", "Puerto derecho"),
                Tr.t("Anschluss unten", "Bottom port", "Puerto inferior"), Tr.t("Anschluss links", "Left port", "Puerto izquierdo")][side]
    }
    function typeLabel(type) {
        for (const t of deviceTypes)
            if (t.type === type)
                return t.label
        return ""
    }
    function iconOf(type) {
        for (const t of deviceTypes)
            if (t.type === type)
                return t.icon
        return "computer"
    }
    function textFieldHasFocus() {
        const item = page.Window.activeFocusItem
        return item !== null && item !== undefined && item.cursorPosition !== undefined
    }

    showAppBar: !embedded
    // Back and Escape ask before an unsaved network goes.
    leaveGuard: () => vm.hasUnsavedChanges()
    leaveCanSave: true
    onSaveAndLeaveRequested: {
        if (vm.saveNeedsName(false))
            nameDialog.ask(vm.title, false, true)
        else
            vm.save(vm.title, false, true)
    }
    title: vm.isSandbox ? Tr.t("Netzwerkaufbau · Frei", "Network builder · Free", "Constructor de red · Libre")
                        : Tr.t("Netzwerkaufbau · Aufgabe", "Network builder · Task", "Constructor de red · Tarea")

    NetworkBuilderScreenModel {
        id: vm
        kind: page.kind
        seed: page.seed
        embedded: page.embedded
        reviewState: page.reviewState
        reviewRevealSolution: page.reviewRevealSolution
    }

    Shortcut { sequences: ["Ctrl+Z", "Meta+Z"]; autoRepeat: true; onActivated: vm.undo(page.textFieldHasFocus()) }
    Shortcut {
        sequences: ["Ctrl+Shift+Z", "Meta+Shift+Z", "Ctrl+Y", "Meta+Y"]
        autoRepeat: true
        onActivated: vm.redo(page.textFieldHasFocus())
    }

    actions: [
        ScreenRotateButton {},
        ToolButton {
            objectName: "builderShowIpsButton"
            Accessible.name: ToolTip.text
            contentItem: AppIcon {
                name: vm.showIps ? "badge" : "lan"
                size: 22
                color: vm.showIps ? page.accent : page.theme.iconButton
            }
            ToolTip.visible: hovered
            ToolTip.text: vm.showIps ? Tr.t("Namen anzeigen", "Show names", "Mostrar nombres")
                                     : Tr.t("IPs anzeigen", "Show IPs", "Mostrar IPs")
            onClicked: vm.showIps = !vm.showIps
        },
        ToolButton {
            objectName: "builderTaskButton"
            Accessible.name: ToolTip.text
            visible: vm.isSandbox
            contentItem: AppIcon { name: "quiz"; size: 22; color: page.theme.iconButton }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Netzwerkaufbau", "Network builder", "Constructor de red")
            onClicked: AppNavigator.push("NetworkBuilderScreen", { kind: "task" })
        },
        ToolButton {
            objectName: "builderOpenButton"
            Accessible.name: ToolTip.text
            contentItem: AppIcon { name: "folder_open"; size: 22; color: page.theme.iconButton }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Netzwerk laden", "Load network", "Cargar red")
            onClicked: vm.hasContent() ? loadConfirm.open() : openDialog.open()
        },
        ToolButton {
            objectName: "builderSaveButton"
            Accessible.name: ToolTip.text
            enabled: !vm.busy
            contentItem: AppIcon { name: "save"; size: 22; color: page.theme.iconButton }
            ToolTip.visible: hovered
            ToolTip.text: vm.hasSaveId ? Tr.t("Speichern", "Save", "Guardar")
                                       : Tr.t("Netzwerk speichern", "Save network", "Guardar red")
            function saveNetwork(saveAs) {
                if (vm.saveNeedsName(saveAs))
                    nameDialog.ask(vm.title, saveAs)
                else
                    vm.save(vm.title, false)
            }
            onClicked: saveNetwork(false)
            onPressAndHold: saveNetwork(true)
        },
        ToolButton {
            objectName: "builderResetButton"
            Accessible.name: ToolTip.text
            contentItem: AppIcon { name: vm.isSandbox ? "restart_alt" : "casino"; size: 22; color: page.theme.iconButton }
            ToolTip.visible: hovered
            ToolTip.text: vm.isSandbox ? Tr.t("Netzwerk zurücksetzen?", "Reset network?", "¿Reiniciar red?")
                                       : Tr.t("Neue Aufgabe", "New exercise", "Nuevo ejercicio")
            onClicked: resetConfirm.open()
        }
    ]

    // ---- side panel ----
    Flickable {
        id: sidePanel
        objectName: "builderSidePanel"
        contentHeight: panelColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: panelColumn
            width: sidePanel.width - 8
            spacing: 10

            ColumnLayout {
                visible: !vm.isSandbox
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: vm.scenarioTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: 17
                    color: page.theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    text: vm.scenarioDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: page.theme.mutedText
                }
            }

            Text {
                objectName: "builderHint"
                Layout.fillWidth: true
                text: vm.hintLine
                wrapMode: Text.Wrap
                font.bold: vm.hintEmphasis
                color: vm.hintEmphasis ? page.accent : page.theme.mutedText
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: [
                        { label: Tr.t("Aufbau", "Build", "Construir"), icon: "lan" },
                        { label: Tr.t("Konsole", "Console", "Consola"), icon: "terminal" }
                    ]
                    delegate: AppButton {
                        required property var modelData
                        required property int index
                        objectName: "builderTab" + index
                        Layout.fillWidth: true
                        look: vm.panelTab === index ? AppButton.Filled : AppButton.Outlined
                        accent: vm.panelTab === index ? page.accent : page.theme.onSurface
                        iconName: modelData.icon
                        text: modelData.label
                        onClicked: vm.panelTab = index
                    }
                }
            }

            // Console tab.
            ConsoleLogPanel {
                visible: vm.panelTab === 1
                Layout.fillWidth: true
                builder: vm
                compact: Math.min(page.width, page.height) < 500
            }

            // Build tab.
            AppButton {
                objectName: "builderDisplayChip"
                visible: vm.panelTab === 0
                look: vm.showIps ? AppButton.Tonal : AppButton.Outlined
                iconName: vm.showIps ? "check" : ""
                text: vm.showIps ? Tr.t("Anzeige: IP-Adresse", "Display: IP address", "Mostrar: dirección IP")
                                 : Tr.t("Anzeige: Gerätename", "Display: Device name", "Mostrar: nombre del dispositivo")
                onClicked: vm.showIps = !vm.showIps
            }
            NetworkRunControls {
                visible: vm.panelTab === 0
                Layout.fillWidth: true
                builder: vm
            }
            Text {
                visible: vm.panelTab === 0
                text: Tr.t("Geräte:", "Devices:", "Dispositivos:")
                font.bold: true
                color: page.theme.onSurface
            }
            Flow {
                visible: vm.panelTab === 0
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: page.deviceTypes
                    delegate: Rectangle {
                        id: paletteBtn
                        required property var modelData
                        objectName: "palette_" + modelData.type
                        width: paletteRow.implicitWidth + 24
                        height: 40
                        radius: 10
                        color: page.theme.card
                        border.width: 1
                        border.color: page.accent
                        opacity: vm.locked ? 0.5 : 1
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                                vm.addDeviceFromPalette(paletteBtn.modelData.type)
                                event.accepted = true
                            }
                        }
                        FocusRing { cornerRadius: 10 }
                        Row {
                            id: paletteRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { name: paletteBtn.modelData.icon; size: 18; color: page.accent; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: paletteBtn.modelData.label
                                font.weight: Font.DemiBold
                                color: page.theme.onSurface
                            }
                        }
                        TapHandler { onTapped: vm.addDeviceFromPalette(paletteBtn.modelData.type) }
                        DragHandler {
                            id: paletteDrag
                            target: null
                            enabled: !vm.locked
                            property point grab: Qt.point(0, 0)
                            onActiveChanged: {
                                if (active) {
                                    grab = Qt.point(centroid.pressPosition.x, centroid.pressPosition.y)
                                    ghost.deviceType = paletteBtn.modelData.type
                                    ghost.label = paletteBtn.modelData.label
                                    ghost.icon = paletteBtn.modelData.icon
                                    ghost.Drag.hotSpot = grab
                                    ghost.place(paletteBtn.mapToItem(page.contentItem, centroid.position.x - grab.x, centroid.position.y - grab.y))
                                    ghost.visible = true
                                    ghost.Drag.active = true
                                } else {
                                    ghost.Drag.drop()
                                    ghost.Drag.active = false
                                    ghost.visible = false
                                }
                            }
                            onCentroidChanged: {
                                if (active)
                                    ghost.place(paletteBtn.mapToItem(page.contentItem, centroid.position.x - grab.x, centroid.position.y - grab.y))
                            }
                        }
                    }
                }
            }

            Text {
                visible: vm.panelTab === 0 && vm.cables.length > 0
                text: Tr.t("Kabel:", "Cables:", "Cables:")
                font.bold: true
                color: page.theme.onSurface
            }
            Flow {
                visible: vm.panelTab === 0 && vm.cables.length > 0
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    // Row updates: the chips after a removed one keep their place and focus.
                    model: RowList { roles: ["index", "label"]; rows: vm.cables }
                    delegate: AppButton {
                        id: cableChip
                        required property var model
                        objectName: "cableChip" + model.index
                        look: AppButton.Outlined
                        iconName: "close"
                        iconSize: 16
                        text: model.label
                        Accessible.name: Tr.t("Kabel löschen", "Delete cable", "Borrar cable") + ": " + model.label
                        onClicked: vm.removeCableAt(cableChip.model.index)
                    }
                }
                AppButton {
                    objectName: "cableClearAll"
                    look: AppButton.TextOnly
                    text: Tr.t("Alle löschen", "Clear all", "Borrar todo")
                    onClicked: vm.clearCables()
                }
            }
            NetworkRunPingViews {
                visible: vm.panelTab === 0
                Layout.fillWidth: true
                builder: vm
            }
        }
    }

    // ---- canvas ----
    Item {
        id: canvasBlock

        Text {
            id: canvasLabel
            text: Tr.t("Baubereich (zwei Finger zoomen)", "Build area (pinch to zoom)", "Área de construcción (pellizca para zoom)")
            font.pixelSize: 12
            color: page.theme.mutedText
        }

        ZoomablePlayCanvas {
            id: viewer
            objectName: "builderViewer"
            anchors.top: canvasLabel.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            interactionLocked: vm.panLocked

            Rectangle {
                id: canvasArea
                objectName: "builderCanvas"
                width: vm.canvasArea.width
                height: vm.canvasArea.height
                radius: 12
                clip: true
                color: page.theme.surfaceContainer
                border.width: drop.containsDrag ? 2 : 1
                border.color: drop.containsDrag ? page.accent : page.theme.outline

                // The canvas in the network's own coordinates: the frame reaches out to devices of a
                // loaded network that stand outside it.
                Item {
                    id: canvasOrigin
                    x: -vm.canvasArea.x
                    y: -vm.canvasArea.y
                    width: vm.canvasArea.right
                    height: vm.canvasArea.bottom

                    NetworkCanvasItem {
                        anchors.fill: parent
                        builder: vm
                    }
                    TapHandler {
                        enabled: !vm.locked
                        onTapped: (eventPoint) => vm.canvasTap(eventPoint.position.x, eventPoint.position.y)
                    }
                    DropArea {
                        id: drop
                        anchors.fill: parent
                        keys: ["veltaro/netdevice"]
                        onDropped: (ev) => {
                            if (vm.locked)
                                return
                            // The ghost's corner plus (36, 36), as the palette grabs it.
                            vm.addDevice(ev.source.deviceType, ev.x - ev.source.Drag.hotSpot.x + 36,
                                         ev.y - ev.source.Drag.hotSpot.y + 36)
                        }
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: vm.deviceCount === 0
                        text: Tr.t("Geräte hierher ziehen · Fläche ist scrollbar", "Drag devices here · canvas is scrollable",
                                   "Arrastra dispositivos aquí · el lienzo se puede desplazar")
                        color: page.theme.mutedText
                    }

                    Repeater {
                        model: vm.devices
                        delegate: Item {
                            id: frame
                            required property string deviceId
                            required property string deviceType
                            required property real posX
                            required property real posY
                            required property string mainLine
                            required property string subLine
                            required property string badge
                            required property bool highlighted
                            readonly property bool ports: vm.revision >= 0 && vm.portsVisible(deviceId)
                            objectName: "node_" + deviceId
                            x: posX - 18
                            y: posY - 18
                            width: 156
                            height: 126

                            // Keyboard: Tab reaches each device and then its ports; Enter is a tap,
                            // Shift+Enter a double tap, the arrow keys move the device.
                            activeFocusOnTab: !vm.locked
                            Accessible.role: Accessible.Button
                            Accessible.name: page.typeLabel(deviceType) + " " + mainLine
                            Accessible.description: subLine
                            onActiveFocusChanged: if (activeFocus) vm.hoverId = frame.deviceId
                            Keys.onPressed: (event) => {
                                const enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
                                if (enter && (event.modifiers & Qt.ShiftModifier))
                                    vm.deviceDoubleTapped(frame.deviceId)
                                else if (enter)
                                    vm.deviceTap(frame.deviceId)
                                else if (!vm.nudgeDevice(frame.deviceId, event.key === Qt.Key_Left ? -10 : event.key === Qt.Key_Right ? 10 : 0,
                                                         event.key === Qt.Key_Up ? -10 : event.key === Qt.Key_Down ? 10 : 0))
                                    return
                                event.accepted = true
                            }
                            FocusRing { anchors.margins: 15; cornerRadius: 10 }

                            HoverHandler {
                                enabled: !vm.locked
                                onHoveredChanged: vm.hoverId = hovered ? frame.deviceId : (vm.hoverId === frame.deviceId ? "" : vm.hoverId)
                            }

                            Rectangle {
                                id: node
                                x: 18
                                y: 18
                                width: 120
                                height: 90
                                radius: 10
                                color: page.theme.card
                                border.width: frame.highlighted ? 3 : 2
                                border.color: page.accent

                                Column {
                                    anchors.centerIn: parent
                                    width: parent.width - 12
                                    spacing: 1
                                    AppIcon {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        name: page.iconOf(frame.deviceType)
                                        size: 28
                                        color: page.accent
                                        Rectangle {
                                            visible: frame.badge.length > 0
                                            x: parent.width - 4
                                            y: -4
                                            width: badgeText.implicitWidth + 6
                                            height: badgeText.implicitHeight + 2
                                            radius: 4
                                            color: page.accent
                                            Text {
                                                id: badgeText
                                                anchors.centerIn: parent
                                                text: frame.badge
                                                font.pixelSize: 7
                                                font.weight: Font.ExtraBold
                                                color: "white"
                                            }
                                        }
                                    }
                                    Text {
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        text: frame.mainLine
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.bold: true
                                        font.pixelSize: vm.showIps ? 11 : 12
                                        color: page.theme.onSurface
                                    }
                                    Text {
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        text: frame.subLine
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 9
                                        color: page.theme.mutedText
                                    }
                                }

                                DragHandler {
                                    id: nodeDrag
                                    target: null
                                    enabled: !vm.locked
                                    grabPermissions: PointerHandler.TakeOverForbidden
                                    property point last: Qt.point(0, 0)
                                    onActiveChanged: {
                                        if (active) {
                                            last = canvasOrigin.mapFromItem(null, centroid.scenePosition)
                                            vm.beginDeviceDrag(frame.deviceId)
                                        } else {
                                            vm.endDeviceDrag()
                                        }
                                    }
                                    onCanceled: vm.cancelDeviceDrag()
                                    onCentroidChanged: {
                                        if (!active)
                                            return
                                        const p = canvasOrigin.mapFromItem(null, centroid.scenePosition)
                                        vm.moveDevice(frame.deviceId, p.x - last.x, p.y - last.y)
                                        last = p
                                    }
                                }
                                TapHandler {
                                    id: nodeTap
                                    enabled: !vm.locked
                                    onTapped: {
                                        vm.hoverId = frame.deviceId
                                        if (nodeTap.tapCount === 1)
                                            singleTap.restart()
                                    }
                                    onDoubleTapped: {
                                        singleTap.stop()
                                        vm.deviceDoubleTapped(frame.deviceId)
                                    }
                                }
                                // A tap counts as single once no second tap followed it.
                                Timer {
                                    id: singleTap
                                    interval: Qt.styleHints.mouseDoubleClickInterval
                                    onTriggered: vm.deviceTap(frame.deviceId)
                                }
                            }

                            Repeater {
                                // Always the same four handles, shown or hidden: a cable drag that
                                // changes the page must not remake the handle it started on.
                                model: page.portSlots
                                delegate: Item {
                                    id: handle
                                    required property var modelData
                                    visible: frame.ports
                                    activeFocusOnTab: visible
                                    Accessible.role: Accessible.Button
                                    Accessible.name: page.portLabel(modelData.side) + " " + frame.mainLine
                                    Keys.onPressed: (event) => {
                                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                                            vm.linkPortByKey(frame.deviceId, handle.modelData.side)
                                        else if (event.key === Qt.Key_Escape && vm.linkFromId.length > 0)
                                            vm.cancelLinkDrag()
                                        else
                                            return
                                        event.accepted = true
                                    }
                                    FocusRing { anchors.margins: 2; cornerRadius: 16 }
                                    readonly property bool active: vm.linkFromId === frame.deviceId && vm.linkFromSide === modelData.side
                                    readonly property bool lit: vm.revision >= 0 && vm.portHighlighted(frame.deviceId, modelData.side)
                                    readonly property color tint: vm.revision >= 0 ? vm.portColor(frame.deviceId, modelData.side) : page.accent
                                    objectName: "port_" + frame.deviceId + "_" + modelData.side
                                    x: modelData.x - 18
                                    y: modelData.y - 18
                                    width: 36
                                    height: 36
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: handle.lit ? 22 : 18
                                        height: width
                                        radius: width / 2
                                        border.width: handle.lit ? 3 : 2.5
                                        border.color: handle.tint
                                        color: handle.active || handle.lit ? handle.tint : "white"
                                    }
                                    DragHandler {
                                        target: null
                                        grabPermissions: PointerHandler.TakeOverForbidden
                                        onActiveChanged: {
                                            if (active) {
                                                vm.startLinkDrag(frame.deviceId, handle.modelData.side)
                                            } else {
                                                vm.endLinkDrag()
                                            }
                                        }
                                        onCentroidChanged: {
                                            if (!active)
                                                return
                                            const p = canvasOrigin.mapFromItem(null, centroid.scenePosition)
                                            vm.updateLinkDrag(p.x, p.y)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- arrangement ----
    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 8
        anchors.bottomMargin: 10
        readonly property bool wide: width > height
        readonly property real bannerSpace: vm.running ? runBanner.height + 8 : 0

        NetworkRunBanner {
            id: runBanner
            visible: vm.running
            width: parent.width
            builder: vm
        }

        HorizontalSplitView {
            anchors.fill: parent
            anchors.topMargin: body.bannerSpace
            visible: body.wide
            initialLeftShare: 0.42
            minimumLeftShare: 0.18
            maximumLeftShare: 0.58
            leftPane: body.wide ? sidePanel : null
            rightPane: body.wide ? canvasBlock : null
        }

        Item {
            id: narrowPanel
            visible: !body.wide
            y: body.bannerSpace
            width: parent.width
            height: Math.min(Math.max(0.4 * (parent.height - 28 - (vm.running ? 56 : 0)), 100), 0.48 * parent.height)
        }
        Item {
            id: narrowCanvas
            visible: !body.wide
            y: narrowPanel.y + narrowPanel.height + 8
            width: parent.width
            height: parent.height - y
        }
        Binding { target: sidePanel; property: "parent"; value: narrowPanel; when: !body.wide }
        Binding { target: sidePanel; property: "width"; value: narrowPanel.width; when: !body.wide }
        Binding { target: sidePanel; property: "height"; value: narrowPanel.height; when: !body.wide }
        Binding { target: canvasBlock; property: "parent"; value: narrowCanvas; when: !body.wide }
        Binding { target: canvasBlock; property: "width"; value: narrowCanvas.width; when: !body.wide }
        Binding { target: canvasBlock; property: "height"; value: narrowCanvas.height; when: !body.wide }
    }

    // The preview that follows the pointer while a palette button is dragged.
    Rectangle {
        id: ghost
        property string deviceType: "pc"
        property string label: ""
        property string icon: "computer"
        function place(p) { x = p.x; y = p.y }
        parent: page.contentItem
        visible: false
        z: 100
        width: 120
        height: 90
        radius: 10
        opacity: 0.85
        color: page.theme.card
        border.width: 2
        border.color: page.accent
        Drag.keys: ["veltaro/netdevice"]
        Drag.source: ghost
        Column {
            anchors.centerIn: parent
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; name: ghost.icon; size: 28; color: page.accent }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: vm.showIps ? (ghost.deviceType === "pc" ? "keine IP" : ghost.label) : ghost.label
                font.bold: true
                font.pixelSize: 12
                color: page.theme.onSurface
            }
        }
    }

    // ---- dialogs ----
    AppDialog {
        id: resetConfirm
        objectName: "builderResetDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Netzwerk zurücksetzen?", "Reset network?", "¿Reiniciar red?")
        Text {
            width: resetConfirm.availableWidth
            wrapMode: Text.Wrap
            color: page.theme.onSurface
            text: Tr.t("Möchtest du das Netzwerk komplett zurücksetzen? Alle Geräte, Kabel und Einstellungen gehen verloren.",
                       "Do you want to reset the network completely? All devices, cables, and settings will be lost.",
                       "¿Quieres reiniciar la red por completo? Se perderán todos los dispositivos, cables y ajustes.")
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: resetConfirm.close() }
            Button {
                objectName: "builderResetConfirm"
                text: Tr.t("Zurücksetzen", "Reset", "Reiniciar")
                flat: true
                onClicked: { resetConfirm.close(); vm.newScenario(); viewer.transformation.reset() }
            }
        }
    }

    AppDialog {
        id: loadConfirm
        objectName: "builderLoadConfirm"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Netzwerk laden?", "Load network?", "¿Cargar red?")
        Text {
            width: loadConfirm.availableWidth
            wrapMode: Text.Wrap
            color: page.theme.onSurface
            text: Tr.t("Das aktuelle Netzwerk wird durch das geladene ersetzt. Ungespeicherte Änderungen gehen verloren.",
                       "The current network will be replaced by the loaded one. Unsaved changes will be lost.",
                       "La red actual se sustituirá por la cargada. Se perderán los cambios no guardados.")
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: loadConfirm.close() }
            AppButton {
                objectName: "builderLoadConfirmYes"
                text: Tr.t("Laden", "Load", "Cargar")
                onClicked: { loadConfirm.close(); openDialog.open() }
            }
        }
    }

    NetworkNameDialog {
        id: nameDialog
        onNamed: (name, saveAs, thenClose) => vm.save(name, saveAs, thenClose)
    }

    NetworkOpenDialog {
        id: openDialog
        builder: vm
    }

    DeviceEditorHost {
        builder: vm
    }

    Connections {
        target: vm
        function onOpenFinished() { viewer.transformation.reset() }
        function onCloseRequested() { page.leaveWithoutAsking() }
    }

    PcActionsSheet {
        id: pcActionSheet
        builder: vm
    }
    Connections {
        target: vm
        function onPcActionsRequested(id) { pcActionSheet.show(id) }
        function onPcDesktopRequested(id) { pcDesktop.show(id) }
    }
    PcDesktopDialog {
        id: pcDesktop
        builder: vm
    }
}
