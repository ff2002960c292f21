import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

ExerciseFrame {
    id: page
    objectName: "VlanExerciseScreen"
    title: Tr.t("VLAN-Zuordnung", "VLAN assignment", "Asignación VLAN")
    chipText: vm.picking ? "" : vm.difficultyLabel
    choosing: vm.picking
    // Inside an exam and its review the cells carry the verdict alone.
    bannerInExam: false
    model: vm
    property var seed
    // The exam task's difficulty by name; empty counts as medium.
    property string difficulty: ""

    // The port handles by "switch:port", for the link drawing.
    property var handles: ({})
    // Raised after every change that adds or moves a link: the curves follow the fresh layout.
    property int paintTick: 0
    function repaintLinks() { Qt.callLater(() => { page.paintTick += 1 }) }

    VlanExerciseScreenModel {
        id: vm
        seed: page.seed
        difficulty: page.difficulty
        onConfigChanged: page.repaintLinks()
        onTaskChanged: page.repaintLinks()
    }

    extraActions: [
        ToolButton {
            objectName: "vlanChangeDifficulty"
            visible: !vm.picking
            contentItem: AppIcon { name: "tune"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            onClicked: vm.changeDifficulty()
        }
    ]
    chipExtras: [
        XpChip { activity: "vlan"; grade: vm.grade }
    ]

    // A drop: a palette chip places its switch or links its uplink, a port links two ports.
    // Run after the drop, so that no item changes under the pointer's own event.
    function dropOn(targetSwitch, targetPort, payload) {
        if (!payload)
            return
        Qt.callLater(() => {
            if (payload.kind === "switch")
                vm.dropSwitch(targetSwitch, targetPort, payload.switchIndex)
            else
                vm.linkPorts(payload.switchIndex, payload.port, targetSwitch, targetPort)
        })
    }

    // ---- difficulty picker -------------------------------------------------------------------
    ColumnLayout {
        visible: vm.picking
        Layout.fillWidth: true
        spacing: 10
        Text {
            text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            font.pixelSize: 18
            font.bold: true
            color: page.theme.onSurface
        }
        Repeater {
            model: vm.pickerTiles
            delegate: Rectangle {
                id: tile
                required property var modelData
                required property int index
                objectName: "vlanDifficulty" + index
                readonly property color tone: page.theme[modelData.tone]
                Layout.fillWidth: true
                implicitHeight: tileRow.implicitHeight + 24
                radius: 10
                color: tileArea.containsMouse ? page.theme.surfaceVariant : page.theme.card
                border.width: 1
                border.color: page.theme.outlineVariant
                RowLayout {
                    id: tileRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Rectangle {
                        implicitWidth: 44
                        implicitHeight: 44
                        radius: 10
                        color: Qt.rgba(tile.tone.r, tile.tone.g, tile.tone.b, 0.14)
                        AppIcon { anchors.centerIn: parent; name: tile.modelData.icon; color: tile.tone }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: tile.modelData.title; font.bold: true; font.pixelSize: 16; color: page.theme.onSurface }
                        Text {
                            Layout.fillWidth: true
                            text: tile.modelData.description
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                        }
                        XpChip { activity: "vlan"; grade: tile.modelData.grade }
                    }
                    AppIcon { name: "chevron_right"; color: page.theme.mutedText }
                }
                MouseArea {
                    id: tileArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: vm.startDifficulty(tile.index)
                }
            }
        }
    }

    // ---- the task ------------------------------------------------------------------------------
    Text {
        objectName: "vlanInstruction"
        visible: !vm.picking
        Layout.fillWidth: true
        text: vm.instruction
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    Rectangle {
        visible: !vm.picking
        Layout.fillWidth: true
        implicitHeight: sentenceColumn.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        ColumnLayout {
            id: sentenceColumn
            objectName: "vlanSentences"
            anchors.fill: parent
            anchors.margins: 10
            spacing: 4
            Repeater {
                model: vm.sentences
                delegate: Text {
                    required property var modelData
                    Layout.fillWidth: true
                    text: modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: modelData.warn
                    color: modelData.warn ? page.theme.error : page.theme.onSurface
                }
            }
        }
    }
    Rectangle {
        visible: !vm.picking
        Layout.fillWidth: true
        implicitHeight: vlanTable.implicitHeight + 20
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: page.theme.outline
        ColumnLayout {
            id: vlanTable
            anchors.fill: parent
            anchors.margins: 10
            spacing: 6
            Text {
                text: Tr.t("VLAN-Tabelle", "VLAN table", "Tabla VLAN")
                font.bold: true
                color: page.theme.onSurface
            }
            GridLayout {
                objectName: "vlanTable"
                columns: 2
                columnSpacing: 24
                rowSpacing: 4
                Text { text: "VLAN-ID"; font.bold: true; font.pixelSize: 12; color: page.theme.mutedText }
                Text { text: Tr.t("Bezeichnung", "Name", "Nombre"); font.bold: true; font.pixelSize: 12; color: page.theme.mutedText }
                Repeater {
                    model: vm.vlanRows.length * 2
                    delegate: Text {
                        required property int index
                        readonly property var row: vm.vlanRows[Math.floor(index / 2)]
                        text: row ? (index % 2 === 0 ? String(row.id) : row.name) : ""
                        textFormat: Text.PlainText
                        font.family: index % 2 === 0 ? "monospace" : Qt.application.font.family
                        font.bold: index % 2 === 0
                        color: page.theme.onSurface
                    }
                }
            }
        }
    }
    Text {
        visible: !vm.picking
        Layout.fillWidth: true
        text: Tr.t("Switch in den Plan ziehen. Verbindung: Port-Nummer auf einen Port am anderen Switch ziehen (auch Core zu Core). Zelle tippen: leer → U → T.",
                   "Drag a switch onto the plan. To connect: drag a port number onto a port on another switch (including core to core). Tap a cell: empty → U → T.",
                   "Arrastra un switch al plano. Conexión: arrastra un número de puerto a un puerto de otro switch (también core a core). Pulsa una celda: vacío → U → T.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    // The palette of access switches.
    Flow {
        visible: !vm.picking
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: vm.palette.length
            delegate: Rectangle {
                id: chip
                required property int index
                readonly property var entry: vm.palette[index]
                readonly property int switchIndex: entry ? entry.switch : 0
                objectName: "vlanChip" + switchIndex
                implicitWidth: chipLabel.implicitWidth + 28
                implicitHeight: 36
                radius: 18
                opacity: chipArea.dragging ? 0.35 : entry && entry.placed ? 0.5 : 1
                color: Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.12)
                border.width: 1
                border.color: page.theme.primary
                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    text: chip.entry ? chip.entry.text : ""
                    font.bold: true
                    color: page.theme.primary
                }
                DragSource {
                    id: chipArea
                    anchors.fill: parent
                    ghostItem: ghost
                    enabled: vm.interactive
                    payload: ({ kind: "switch", switchIndex: chip.switchIndex })
                    label: chip.entry ? chip.entry.text : ""
                    onTapped: if (chip.entry && !chip.entry.placed) vm.placeSwitch(chip.switchIndex)
                }
            }
        }
    }

    // The plan: access switches left and right, the cores in the middle, the links on top.
    Rectangle {
        id: plan
        objectName: "vlanPlan"
        visible: !vm.picking
        Layout.fillWidth: true
        // Room under the tables for the scroll bar, shown only when the plan is too wide.
        readonly property bool scrolls: planFlick.contentWidth > planFlick.width
        implicitHeight: planFlick.contentHeight + 24 + (scrolls ? 12 : 0)
        radius: 8
        color: "transparent"
        border.width: planDrop.containsDrag ? 2.5 : 1
        border.color: planDrop.containsDrag ? page.theme.primary : page.theme.outline

        DropArea {
            id: planDrop
            anchors.fill: parent
            keys: ["vlanSwitch", "vlanPort"]
            enabled: vm.interactive
            onDropped: (drop) => {
                const payload = drop.source ? drop.source.payload : null
                if (payload && payload.kind === "switch")
                    Qt.callLater(() => vm.placeSwitch(payload.switchIndex))
                drop.accept()
            }
        }

        Flickable {
            id: planFlick
            anchors.fill: parent
            anchors.margins: 12
            contentWidth: planRow.implicitWidth
            contentHeight: planRow.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            ScrollBar.horizontal: AppScrollBar { visible: plan.scrolls }
            onWidthChanged: page.repaintLinks()

            Row {
                id: planRow
                spacing: 28
                onImplicitWidthChanged: page.repaintLinks()
                onImplicitHeightChanged: page.repaintLinks()
                Repeater {
                    model: vm.plan.length
                    delegate: Item {
                        id: slot
                        required property int index
                        readonly property var table: vm.plan[index]
                        implicitWidth: table && table.placed ? switchTable.implicitWidth : emptySlot.width
                        implicitHeight: table && table.placed ? switchTable.implicitHeight : emptySlot.height
                        width: implicitWidth
                        height: implicitHeight

                        Rectangle {
                            id: emptySlot
                            objectName: slot.table ? "vlanSlot" + slot.table.switch : ""
                            visible: slot.table && !slot.table.placed
                            width: 180
                            height: 140
                            radius: 8
                            color: slotDrop.containsDrag ? Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.1)
                                                         : "transparent"
                            border.width: slotDrop.containsDrag ? 2 : 1
                            border.color: slotDrop.containsDrag ? page.theme.primary : page.theme.outlineVariant
                            Column {
                                anchors.centerIn: parent
                                spacing: 6
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: slot.table ? slot.table.title : ""
                                    font.bold: true
                                    color: page.theme.onSurface
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: Tr.t("Switch-Tabelle hierher", "Drop switch table here", "Suelta aquí la tabla")
                                    font.pixelSize: 12
                                    color: page.theme.mutedText
                                }
                            }
                            DropArea {
                                id: slotDrop
                                anchors.fill: parent
                                keys: ["vlanSwitch"]
                                enabled: vm.interactive
                                onDropped: (drop) => {
                                    const payload = drop.source ? drop.source.payload : null
                                    if (payload)
                                        Qt.callLater(() => vm.placeSwitch(payload.switchIndex))
                                    drop.accept()
                                }
                            }
                        }

                        // The switch's table: the port handles, on a core the link column,
                        // then one cell per VLAN.
                        Rectangle {
                            id: switchTable
                            visible: slot.table && slot.table.placed
                            property var table: slot.table
                            readonly property bool core: table ? table.core : false
                            readonly property int switchIndex: table ? table.switch : -1
                            implicitWidth: tableColumn.implicitWidth + 16
                            implicitHeight: tableColumn.implicitHeight + 16
                            radius: 8
                            color: page.theme.card
                            border.width: 1
                            border.color: core ? page.theme.primary : page.theme.outline

                            Column {
                                id: tableColumn
                                x: 8
                                y: 8
                                spacing: 4
                                Text {
                                    text: switchTable.table ? switchTable.table.title : ""
                                    font.bold: true
                                    color: page.theme.onSurface
                                }
                                Text {
                                    visible: text.length > 0
                                    text: switchTable.table ? switchTable.table.note : ""
                                    font.pixelSize: 11
                                    color: page.theme.primary
                                }
                                Rectangle {
                                    width: headerRow.implicitWidth
                                    height: 28
                                    color: page.theme.surfaceVariant
                                    Row {
                                        id: headerRow
                                        anchors.verticalCenter: parent.verticalCenter
                                        Text {
                                            width: 64
                                            leftPadding: 6
                                            text: Tr.t("Port", "Port", "Puerto")
                                            font.bold: true
                                            font.pixelSize: 12
                                            color: page.theme.onSurface
                                        }
                                        Text {
                                            visible: switchTable.core
                                            width: 120
                                            text: Tr.t("verbunden mit", "connected to", "conectado a")
                                            font.bold: true
                                            font.pixelSize: 12
                                            color: page.theme.onSurface
                                        }
                                        Repeater {
                                            model: vm.vlanIds
                                            delegate: Text {
                                                required property var modelData
                                                width: 44
                                                horizontalAlignment: Text.AlignHCenter
                                                text: String(modelData)
                                                font.bold: true
                                                font.pixelSize: 12
                                                color: page.theme.onSurface
                                            }
                                        }
                                    }
                                }
                                Repeater {
                                    model: switchTable.table ? switchTable.table.rows.length : 0
                                    delegate: Row {
                                        id: portRow
                                        required property int index
                                        readonly property var row: switchTable.table ? switchTable.table.rows[index] : null
                                        readonly property int port: row ? row.port : 0
                                        spacing: 0
                                        height: 44

                                        Rectangle {
                                            id: handle
                                            objectName: "vlanPort_" + switchTable.switchIndex + "_" + portRow.port
                                            readonly property string key: switchTable.switchIndex + ":" + portRow.port
                                            width: 60
                                            height: 36
                                            anchors.verticalCenter: parent.verticalCenter
                                            radius: 6
                                            color: handleDrop.containsDrag ? Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.2)
                                                                           : page.theme.surfaceVariant
                                            Row {
                                                anchors.centerIn: parent
                                                spacing: 2
                                                AppIcon { name: "drag_indicator"; size: 16; color: page.theme.mutedText; anchors.verticalCenter: parent.verticalCenter }
                                                Text {
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    text: String(portRow.port)
                                                    font.bold: true
                                                    color: page.theme.onSurface
                                                }
                                            }
                                            DragSource {
                                                anchors.fill: parent
                                                ghostItem: ghost
                                                enabled: vm.interactive
                                                payload: ({ kind: "port", switchIndex: switchTable.switchIndex, port: portRow.port })
                                                label: Tr.t("Port", "Port", "Puerto") + " " + portRow.port
                                            }
                                            DropArea {
                                                id: handleDrop
                                                anchors.fill: parent
                                                keys: ["vlanSwitch", "vlanPort"]
                                                enabled: vm.interactive
                                                onDropped: (drop) => {
                                                    page.dropOn(switchTable.switchIndex, portRow.port, drop.source ? drop.source.payload : null)
                                                    drop.accept()
                                                }
                                            }
                                            function register() {
                                                const map = page.handles
                                                map[handle.key] = handle
                                            }
                                            onKeyChanged: register()
                                            Component.onCompleted: register()
                                            Component.onDestruction: {
                                                if (page.handles[handle.key] === handle)
                                                    delete page.handles[handle.key]
                                            }
                                        }
                                        Item { width: 4; height: 1 }
                                        Rectangle {
                                            visible: switchTable.core
                                            width: 116
                                            height: 36
                                            anchors.verticalCenter: parent.verticalCenter
                                            radius: 6
                                            color: linkDrop.containsDrag ? Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.2)
                                                                         : "transparent"
                                            border.width: 1
                                            border.color: page.theme.outlineVariant
                                            Text {
                                                anchors.fill: parent
                                                anchors.margins: 4
                                                verticalAlignment: Text.AlignVCenter
                                                text: portRow.row ? portRow.row.link : ""
                                                elide: Text.ElideRight
                                                font.pixelSize: 12
                                                color: portRow.row && portRow.row.linked ? page.theme.primary : page.theme.mutedText
                                            }
                                            DropArea {
                                                id: linkDrop
                                                anchors.fill: parent
                                                keys: ["vlanSwitch", "vlanPort"]
                                                enabled: vm.interactive
                                                onDropped: (drop) => {
                                                    page.dropOn(switchTable.switchIndex, portRow.port, drop.source ? drop.source.payload : null)
                                                    drop.accept()
                                                }
                                            }
                                        }
                                        Item { visible: switchTable.core; width: 4; height: 1 }
                                        Repeater {
                                            model: vm.vlanIds.length
                                            delegate: Rectangle {
                                                id: cell
                                                required property int index
                                                readonly property var info: portRow.row ? portRow.row.cells[index] : null
                                                readonly property bool wrong: info ? info.wrong : false
                                                objectName: info ? "vlanCell_" + switchTable.switchIndex + "_" + portRow.port + "_" + info.vlan : ""
                                                width: 40
                                                height: 40
                                                anchors.verticalCenter: parent.verticalCenter
                                                radius: 4
                                                color: wrong ? Qt.rgba(page.theme.error.r, page.theme.error.g, page.theme.error.b, 0.12)
                                                             : "transparent"
                                                border.width: wrong ? 1.4 : 1
                                                border.color: wrong ? page.theme.error : page.theme.outlineVariant
                                                Text {
                                                    anchors.centerIn: parent
                                                    text: cell.info ? cell.info.text : ""
                                                    font.bold: true
                                                    font.pixelSize: 16
                                                    color: text === "T" ? page.theme.warning : page.theme.primary
                                                }
                                                MouseArea {
                                                    anchors.fill: parent
                                                    enabled: vm.interactive
                                                    cursorShape: Qt.PointingHandCursor
                                                    onClicked: if (cell.info) vm.cycleCell(switchTable.switchIndex, portRow.port, cell.info.vlan)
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

            VlanLinkPainter {
                objectName: "vlanLinks"
                x: planRow.x
                y: planRow.y
                width: Math.max(planRow.width, 1)
                height: Math.max(planRow.height, 1)
                z: 5
                enabled: false
                color: page.theme.brand
                segments: {
                    page.paintTick
                    const out = []
                    for (const link of vm.links) {
                        const a = page.handles[link.from]
                        const b = page.handles[link.to]
                        if (!a || !b || !a.visible || !b.visible)
                            continue
                        const pa = a.mapToItem(planRow, a.width / 2, a.height / 2)
                        const pb = b.mapToItem(planRow, b.width / 2, b.height / 2)
                        out.push({ ax: pa.x, ay: pa.y, bx: pb.x, by: pb.y })
                    }
                    return out
                }
            }
        }
    }

    // The copy that follows the pointer while a chip or a port is dragged.
    Rectangle {
        id: ghost
        // Above the plan but below popups: the overlay belongs to dialogs.
        parent: page.contentItem
        property var payload: null
        property string label: ""
        property bool active: false
        visible: active
        z: 1000
        width: ghostText.implicitWidth + 20
        height: 30
        radius: 6
        color: page.theme.brand
        Drag.active: active
        function drop() { return ghost.Drag.drop() }
        Drag.keys: payload ? [payload.kind === "switch" ? "vlanSwitch" : "vlanPort"] : []
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Text {
            id: ghostText
            anchors.centerIn: parent
            text: ghost.label
            font.bold: true
            color: "white"
        }
    }

    // The pointer side of a drag: a press grabs the ghost, a move beyond the threshold starts
    // the drag, the release drops it; a plain click is a tap.
    component DragSource: MouseArea {
        id: source
        // The dragged copy; the component has no access to the page's ids.
        property Item ghostItem
        property var payload
        property string label
        property bool dragging: false
        signal tapped()
        cursorShape: Qt.OpenHandCursor
        drag.target: source.ghostItem
        drag.threshold: 4
        onPressed: (mouse) => {
            source.ghostItem.payload = source.payload
            source.ghostItem.label = source.label
            const p = source.mapToItem(source.ghostItem.parent, mouse.x, mouse.y)
            source.ghostItem.x = p.x - source.ghostItem.width / 2
            source.ghostItem.y = p.y - source.ghostItem.height / 2
        }
        onPositionChanged: {
            if (source.drag.active && !source.dragging) {
                source.dragging = true
                source.ghostItem.active = true
            }
        }
        onReleased: {
            if (source.dragging)
                source.ghostItem.drop()
            source.dragging = false
            source.ghostItem.active = false
        }
        onCanceled: {
            source.dragging = false
            source.ghostItem.active = false
        }
        onClicked: if (!source.dragging) source.tapped()
    }
}
