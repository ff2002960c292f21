import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzplan

// The critical-path exercise: the activity table and the answer controls in a side panel,
// the board of node boxes beside it (below it on a tall window).
ExerciseFrame {
    id: page
    objectName: "NetzplanExerciseScreen"
    title: vm.hasPlan ? vm.titleText : Tr.t("Netzplan", "Network plan", "Diagrama de red")
    model: vm
    property var seed
    property string difficulty: ""
    wide: true
    lockInputs: false
    bannerInExam: false
    showCheckButton: false
    showNewTask: false
    scrollLocked: canvasHover.hovered
    // Toasts ("Anordnung aktualisiert") stand over the board, clear of "Prüfen" in the side panel.
    toastArea: canvasFrame

    readonly property color blue: "#0091FC"
    readonly property color red: "#C62828"
    readonly property color green: "#2E7D32"
    readonly property bool landscape: page.width > page.height
    readonly property real paneHeight: Math.max(420, page.height - 130)
    // id + "/" + field → the node box's input, for the keyboard's field order.
    property var fieldItems: ({})
    property string draggingId: ""

    NetzplanExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    function focusNext(id, field) {
        const next = vm.nextField(id, field)
        const item = next.id !== undefined ? page.fieldItems[next.id + "/" + next.field] : null
        if (item)
            item.forceActiveFocus()
        else
            page.forceActiveFocus()
    }
    function focusedField() {
        for (const key in page.fieldItems) {
            if (page.fieldItems[key] && page.fieldItems[key].activeFocus)
                return key.split("/")
        }
        return null
    }

    extraActions: [
        Text {
            objectName: "npTimer"
            visible: vm.hasPlan && vm.playMode === "exam" && !vm.embedded
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            rightPadding: 8
            text: vm.timerText
            font.bold: true
            font.pixelSize: 16
            color: vm.timerUrgent ? page.red : page.theme.appBarIcon
        },
        ScreenRotateButton {},
        ToolButton {
            objectName: "npArrangeAction"
            visible: vm.hasPlan && !vm.planLocked
            contentItem: AppIcon { name: "auto_fix_high"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Anordnen", "Arrange", "Organizar")
            onClicked: vm.arrange()
        },
        ToolButton {
            objectName: "npNewPlan"
            visible: vm.hasPlan && vm.playMode === "free" && !vm.embedded
            contentItem: AppIcon { name: "casino"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Neuen Plan", "New plan", "Nuevo plan")
            onClicked: countDialog.ask(false)
        }
    ]

    Connections {
        target: vm
        function onChanged() {
            if (vm.ready && !vm.hasPlan && !vm.embedded && !modeDialog.visible && !countDialog.visible && !page.starting)
                page.startLater.restart()
        }
        function onSubmissionReport(title, text) {
            submissionDialog.title = title
            submissionText.text = text
            submissionDialog.open()
        }
        function onSolvedOnce(examMode) {
            success.hasSecondaryAction = examMode
            success.open()
        }
    }
    property bool starting: false
    property Timer startLater: Timer {
        interval: 0
        onTriggered: {
            if (vm.ready && !vm.hasPlan && !vm.embedded && !modeDialog.visible && !countDialog.visible) {
                page.starting = true
                modeDialog.open()
            }
        }
    }
    Component.onCompleted: startLater.restart()

    component ResultLine: ColumnLayout {
        property bool ok: false
        property string label: ""
        property string detail: ""
        Layout.fillWidth: true
        spacing: 2
        RowLayout {
            spacing: 6
            Text { text: parent.parent.ok ? "✓" : "✗"; font.bold: true; color: parent.parent.ok ? page.green : page.red }
            Text { Layout.fillWidth: true; text: parent.parent.label; wrapMode: Text.Wrap; color: page.theme.onSurface }
        }
        Text {
            Layout.fillWidth: true
            visible: !parent.ok && parent.detail.length > 0
            text: parent.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: page.red
        }
    }

    function openGantt() {
        if (vm.hasPlan)
            AppNavigator.push("NetzplanGanttScreen", { activities: vm.planActivities() })
    }

    // The side panel and the board: side by side on a wide window, stacked on a tall one.
    Item {
        id: body
        objectName: "npBody"
        visible: vm.hasPlan
        Layout.fillWidth: true
        Layout.preferredHeight: page.landscape ? page.paneHeight
                                               : panelHolder.height + 8 + canvasHolder.height
        HorizontalSplitView {
            id: split
            visible: page.landscape
            anchors.fill: parent
            initialLeftShare: 0.42
            minimumLeftShare: 0.18
            maximumLeftShare: 0.58
            leftPane: page.landscape ? sidePanel : null
            rightPane: page.landscape ? canvasPane : null
        }
        Item {
            id: panelHolder
            visible: !page.landscape
            width: parent.width
            height: Math.max(120, Math.min(0.46 * page.height, Math.max(0.38 * page.height, 120)))
        }
        Item {
            id: canvasHolder
            visible: !page.landscape
            y: panelHolder.height + 8
            width: parent.width
            height: Math.max(360, page.height - panelHolder.height - 150)
        }
    }

    Flickable {
        id: sidePanel
        objectName: "npSidePanel"
        // The portrait place; the split view takes the panel while the window is wide.
        parent: panelHolder
        width: panelHolder.width
        height: panelHolder.height
        clip: true
        contentHeight: panelColumn.implicitHeight + 8
        interactive: contentHeight > height
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: panelColumn
            width: sidePanel.width - 12
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: Tr.t("Vorgänge auf die Fläche ziehen · am blauen Punkt Pfeil ziehen · Verbindung antippen zum Löschen.",
                           "Drag activities onto the board · drag from the blue handle · tap a link to delete.",
                           "Arrastra actividades al tablero · arrastra desde el asa azul · toca un enlace para borrar.")
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: page.theme.mutedText
            }
            AppButton {
                objectName: "npArrange"
                visible: !vm.planLocked
                look: AppButton.Outlined
                iconName: "auto_fix_high"
                text: Tr.t("Anordnen", "Arrange", "Organizar")
                onClicked: vm.arrange()
            }

            // The activity table.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: table.implicitHeight
                color: "transparent"
                border.width: 1
                border.color: page.theme.outlineVariant
                radius: 6
                clip: true
                Column {
                    id: table
                    width: parent.width
                    readonly property var shares: [0.9, 1.6, 1.0, 1.8]
                    function cellWidth(i) { return width * shares[i] / 5.3 }
                    Rectangle {
                        width: table.width
                        height: headerRow.implicitHeight
                        color: Qt.rgba(page.blue.r, page.blue.g, page.blue.b, 0.12)
                        Row {
                            id: headerRow
                            Repeater {
                                model: [Tr.t("Vorgang", "Activity", "Actividad"), Tr.t("Bezeichnung", "Name", "Nombre"),
                                        Tr.t("Dauer", "Duration", "Duración"), Tr.t("Vorgänger", "Predecessors", "Predecesoras")]
                                delegate: Text {
                                    required property string modelData
                                    required property int index
                                    width: table.cellWidth(index)
                                    padding: 8
                                    text: modelData
                                    font.bold: true
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                    color: page.theme.onSurface
                                }
                            }
                        }
                    }
                    Repeater {
                        model: vm.activityRows
                        delegate: Row {
                            id: activityRow
                            required property var modelData
                            objectName: "npActivity_" + modelData.id
                            Text { width: table.cellWidth(0); padding: 8; text: activityRow.modelData.id; textFormat: Text.PlainText; font.bold: true; color: page.theme.onSurface }
                            Text { width: table.cellWidth(1); padding: 8; text: activityRow.modelData.label; textFormat: Text.PlainText; elide: Text.ElideRight; color: page.theme.onSurface }
                            Text { width: table.cellWidth(2); padding: 8; text: String(activityRow.modelData.duration); color: page.theme.onSurface }
                            Text { width: table.cellWidth(3); padding: 8; text: activityRow.modelData.predecessors; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: page.theme.onSurface }
                        }
                    }
                }
            }

            // The palette of activities not yet on the board.
            Text {
                visible: vm.paletteIds.length > 0
                text: Tr.t("Vorgänge", "Activities", "Actividades")
                font.bold: true
                color: page.theme.onSurface
            }
            Flow {
                objectName: "npPalette"
                visible: vm.paletteIds.length > 0
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: vm.paletteIds
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        objectName: "npChip_" + modelData
                        width: 44
                        height: 44
                        radius: 8
                        color: page.theme.card
                        border.width: 2
                        border.color: page.blue
                        opacity: page.draggingId === modelData ? 0.35 : 1
                        Text {
                            anchors.centerIn: parent
                            text: chip.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        MouseArea {
                            anchors.fill: parent
                            preventStealing: true
                            cursorShape: Qt.OpenHandCursor
                            property point offset
                            onPressed: (mouse) => {
                                offset = Qt.point(mouse.x, mouse.y)
                                page.draggingId = chip.modelData
                                const p = mapToItem(dragLayer, mouse.x, mouse.y)
                                dragImage.x = p.x - offset.x
                                dragImage.y = p.y - offset.y
                            }
                            onPositionChanged: (mouse) => {
                                const p = mapToItem(dragLayer, mouse.x, mouse.y)
                                dragImage.x = p.x - offset.x
                                dragImage.y = p.y - offset.y
                            }
                            onReleased: page.dropDragged()
                            onCanceled: page.draggingId = ""
                        }
                    }
                }
            }

            // The drawn links.
            RowLayout {
                visible: vm.linkRows.length > 0
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Verbindungen", "Connections", "Conexiones")
                    font.bold: true
                    color: page.theme.onSurface
                }
                Button {
                    objectName: "npClearLinks"
                    flat: true
                    enabled: !vm.planLocked
                    text: Tr.t("Alle löschen", "Clear all", "Borrar todo")
                    onClicked: vm.clearLinks()
                }
            }
            Flow {
                visible: vm.linkRows.length > 0
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: RowList { roles: ["key", "from", "to", "label", "extra"]; keyRole: "key"; rows: vm.linkRows }
                    delegate: Rectangle {
                        id: linkChip
                        required property var model
                        objectName: "npLink_" + model.key
                        height: 30
                        width: linkRow.implicitWidth + 16
                        radius: 15
                        color: model.extra ? "#FFCDD2" : page.theme.card
                        border.width: model.extra ? 1.5 : 1
                        border.color: model.extra ? page.red : page.theme.outline
                        Row {
                            id: linkRow
                            anchors.centerIn: parent
                            spacing: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: linkChip.model.label
                                textFormat: Text.PlainText
                                font.bold: linkChip.model.extra
                                color: linkChip.model.extra ? "#B71C1C" : page.theme.onSurface
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !vm.planLocked
                                name: "close"
                                size: 14
                                color: page.theme.mutedText
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !vm.planLocked
                            onClicked: vm.removeLink(linkChip.model.from, linkChip.model.to)
                        }
                    }
                }
            }
            Text {
                objectName: "npMissing"
                visible: vm.linkRows.length > 0 && vm.missingText.length > 0
                Layout.fillWidth: true
                text: vm.missingText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.red
            }

            Text {
                text: Tr.t("Kritischer Pfad", "Critical path", "Camino crítico")
                font.bold: true
                color: page.theme.onSurface
            }
            AppTextField {
                id: pathField
                objectName: "npCriticalPath"
                Layout.fillWidth: true
                readOnly: vm.planLocked
                font.capitalization: Font.AllUppercase
                decoration.hintText: "z.\u202FB. A-C-E"
                decoration.border: InputDecoration.Outline
                decoration.dense: true
                decoration.filled: vm.hasCheck && !vm.criticalOk
                decoration.fillColor: "#FFEBEE"
                decoration.borderColor: vm.hasCheck && !vm.criticalOk ? page.red : Qt.rgba(0, 0, 0, 0)
                inputAction: Qt.EnterKeyDone
                controller: TextController {}
                onChanged: (text) => vm.criticalPath = text
                onSubmitted: page.forceActiveFocus()
                Connections {
                    target: vm
                    function onBoardChanged() {
                        if (pathField.controller.text !== vm.criticalPath)
                            pathField.controller.text = vm.criticalPath
                    }
                }
            }

            // The verdict of the last check.
            Rectangle {
                objectName: "npResult"
                visible: vm.hasCheck
                Layout.fillWidth: true
                readonly property color tone: vm.allOk ? page.green : page.red
                implicitHeight: resultColumn.implicitHeight + 20
                radius: 8
                color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
                border.width: 1
                border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.4)
                ColumnLayout {
                    id: resultColumn
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 4
                    Text {
                        objectName: "npResultHeadline"
                        Layout.fillWidth: true
                        text: vm.allOk ? Tr.t("Alles richtig – stark!", "All correct – nice!", "Todo correcto – ¡bien!")
                                       : Tr.t("Noch nicht vollständig richtig", "Not fully correct yet", "Aún no del todo correcto")
                        font.bold: true
                        wrapMode: Text.Wrap
                        color: parent.parent.tone
                    }
                    ResultLine {
                        objectName: "npResultLine0"
                        ok: vm.timesOk
                        label: Tr.t("Zeiten (FAZ/FEZ/SAZ/SEZ/GP/FP)", "Times (ES/EF/LS/LF/TF/FF)", "Tiempos (ES/EF/LS/LF/HT/HL)")
                        detail: vm.timesDetail
                    }
                    ResultLine {
                        objectName: "npResultLine1"
                        ok: vm.edgesOk
                        label: Tr.t("Pfeile / Vorgänger", "Arrows / predecessors", "Flechas / predecesoras")
                        detail: vm.edgeDetail
                    }
                    ResultLine {
                        objectName: "npResultLine2"
                        ok: vm.criticalOk
                        label: Tr.t("Kritischer Pfad", "Critical path", "Camino crítico")
                        detail: vm.criticalDetail
                    }
                    AppButton {
                        objectName: "npResultGantt"
                        visible: vm.allOk
                        Layout.fillWidth: true
                        look: AppButton.Outlined
                        text: Tr.t("Als Gantt zeigen", "Show as Gantt", "Ver como Gantt")
                        onClicked: page.openGantt()
                    }
                }
            }

            // Why a time on the board reads as no number, with its activity.
            Text {
                objectName: "npTimesProblem"
                visible: text.length > 0
                Layout.fillWidth: true
                text: vm.timesProblem
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.red
            }
            Button {
                id: checkButton
                objectName: "npCheck"
                visible: !vm.embedded
                Layout.fillWidth: true
                enabled: !vm.planLocked
                text: vm.checkLabel
                onClicked: {
                    page.forceActiveFocus()
                    vm.checkPlan()
                }
                background: Rectangle {
                    implicitHeight: 44
                    radius: page.theme.buttonRadius
                    color: checkButton.enabled ? page.blue : page.theme.buttonBackgroundDisabled
                }
                contentItem: Text {
                    text: checkButton.text
                    font: checkButton.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: checkButton.enabled ? "white" : page.theme.buttonForegroundDisabled
                }
            }
        }
    }

    // The board: the caption and the zoomable canvas.
    Item {
        id: canvasPane
        objectName: "npCanvasPane"
        parent: canvasHolder
        width: canvasHolder.width
        height: canvasHolder.height
        Text {
            id: caption
            text: Tr.t("Baubereich (zwei Finger zoomen)", "Build area (pinch to zoom)", "Área de construcción (pellizca para zoom)")
            font.pixelSize: 12
            color: page.theme.mutedText
        }
        Rectangle {
            id: canvasFrame
            objectName: "npCanvasFrame"
            y: caption.height + 4
            width: parent.width
            height: Math.max(0, parent.height - y)
            radius: 12
            color: page.theme.surfaceContainer
            readonly property bool dropHover: page.draggingId.length > 0 && !vm.planLocked && page.overCanvas
            border.width: dropHover ? 2 : 1
            border.color: dropHover ? page.blue : page.theme.outline
            clip: true
            HoverHandler { id: canvasHover }

            ZoomablePlayCanvas {
                id: viewer
                objectName: "npViewer"
                anchors.fill: parent
                anchors.margins: 1
                controller: vm.transform
                interactionLocked: vm.interactionLock || vm.linking

                Rectangle {
                    id: canvas
                    objectName: "npCanvas"
                    width: vm.canvasSize.width
                    height: vm.canvasSize.height
                    radius: 12
                    color: page.theme.card

                    NetzplanBoardLayer {
                        anchors.fill: parent
                        board: vm
                    }
                    TapHandler {
                        onTapped: (point) => {
                            page.forceActiveFocus()
                            vm.tapCanvas(point.position.x, point.position.y)
                        }
                    }
                    Text {
                        visible: vm.nodes.length === 0
                        anchors.centerIn: parent
                        text: Tr.t("Alle Vorgänge hierher ziehen", "Drag all activities here", "Arrastra aquí todas las actividades")
                        font.pixelSize: 16
                        color: page.theme.mutedText
                    }
                    Repeater {
                        model: RowList {
                            roles: ["id", "label", "duration", "x", "y", "first", "last", "highlighted", "hasError", "wrong", "unreadable",
                                    "faz", "fez", "saz", "sez", "gp", "fp"]
                            keyRole: "id"
                            rows: vm.nodes
                        }
                        delegate: Item {
                            id: slot
                            required property var model
                            objectName: "npNode_" + model.id
                            x: model.x
                            y: model.y
                            width: model.last ? 176 : 216
                            height: 118
                            NetzplanNodeBox {
                                id: nodeBox
                                node: slot.model
                                readOnly: vm.planLocked
                                movable: !vm.planLocked
                                stripText: ThemeProvider.isDarkMode ? "white" : "black"
                                onTimesEdited: (texts) => vm.setTimes(slot.model.id, texts)
                                onMoveStarted: vm.setMoving(true)
                                onMovedBy: (dx, dy) => vm.moveBy(slot.model.id, dx, dy)
                                onMoveEnded: vm.setMoving(false)
                                onFieldSubmitted: (field) => page.focusNext(slot.model.id, field)
                                Component.onCompleted: {
                                    for (const f of ["faz", "fez", "saz", "sez", "gp", "fp"])
                                        page.fieldItems[slot.model.id + "/" + f] = nodeBox.field(f)
                                }
                                Component.onDestruction: {
                                    for (const f of ["faz", "fez", "saz", "sez", "gp", "fp"])
                                        delete page.fieldItems[slot.model.id + "/" + f]
                                }
                            }
                            // The link handle.
                            Item {
                                objectName: "npHandle_" + slot.model.id
                                visible: !slot.model.last && !vm.planLocked
                                x: 176
                                y: 39
                                width: 40
                                height: 40
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 22
                                    height: 22
                                    radius: 11
                                    readonly property bool active: slot.model.highlighted
                                    color: active ? page.blue : "white"
                                    border.width: 3
                                    border.color: page.blue
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: "arrow_forward"
                                        size: 12
                                        color: parent.active ? "white" : page.blue
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    preventStealing: true
                                    cursorShape: Qt.CrossCursor
                                    onPressed: (mouse) => {
                                        vm.startLink(slot.model.id)
                                        const p = mapToItem(canvas, mouse.x, mouse.y)
                                        vm.updateLink(p.x, p.y)
                                    }
                                    onPositionChanged: (mouse) => {
                                        const p = mapToItem(canvas, mouse.x, mouse.y)
                                        vm.updateLink(p.x, p.y)
                                    }
                                    onReleased: vm.endLink()
                                    onCanceled: vm.endLink()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The drag image of a palette chip, above everything on the page.
    property bool overCanvas: false
    Item {
        id: dragLayer
        parent: page.contentItem
        anchors.fill: parent
        z: 30
        NetzplanNodeBox {
            id: dragImage
            visible: page.draggingId.length > 0
            readOnly: true
            opacity: 0.85
            node: vm.activityRows.find((a) => a.id === page.draggingId) || ({})
            onXChanged: page.updateOver()
            onYChanged: page.updateOver()
        }
    }
    function updateOver() {
        const p = dragImage.mapToItem(canvasFrame, dragImage.width / 2, dragImage.height / 2)
        page.overCanvas = p.x >= 0 && p.y >= 0 && p.x < canvasFrame.width && p.y < canvasFrame.height
    }
    function dropDragged() {
        const id = page.draggingId
        page.draggingId = ""
        if (!page.overCanvas || vm.planLocked)
            return
        // The image's top-left in canvas units, moved by (70, 50).
        const p = dragImage.mapToItem(canvas, 0, 0)
        vm.place(id, p.x + 70, p.y + 50)
    }

    // The keyboard bar while an on-screen keyboard is open.
    Rectangle {
        objectName: "npKeyboardBar"
        parent: page.contentItem
        visible: Qt.inputMethod.visible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 48
        z: 25
        color: page.theme.surfaceContainer
        Button {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: Tr.t("Nächstes Feld", "Next field", "Siguiente campo") + " →"
            onClicked: {
                const f = page.focusedField()
                if (f)
                    page.focusNext(f[0], f[1])
                else
                    page.forceActiveFocus()
            }
        }
        Button {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: Tr.t("Fertig", "Done", "Listo")
            onClicked: page.forceActiveFocus()
        }
    }

    // The start in practice: the mode, then the count.
    AppDialog {
        id: modeDialog
        parent: Overlay.overlay
        objectName: "npModeDialog"
        title: Tr.t("Modus wählen", "Choose mode", "Elige modo")
        closePolicy: Popup.NoAutoClose
        width: Math.min(460, (parent ? parent.width : 460) - 32)
        property bool chosen: false
        onOpened: chosen = false
        onClosed: {
            if (!chosen) {
                page.starting = false
                AppNavigator.pop()
            }
        }
        ColumnLayout {
            width: modeDialog.availableWidth
            spacing: 10
            Text {
                Layout.fillWidth: true
                text: Tr.t("Wie möchtest du üben?", "How do you want to practice?", "¿Cómo quieres practicar?")
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
            Repeater {
                model: [
                    { mode: "free", icon: "school", title: Tr.t("Freier Modus", "Free mode", "Modo libre"),
                      text: Tr.t("Ohne Zeitdruck üben, beliebig prüfen und neu würfeln.", "Practice without time pressure; check and reshuffle freely.", "Practica sin presión de tiempo; comprueba y reordena libremente.") },
                    { mode: "exam", icon: "timer", title: Tr.t("Prüfmodus", "Exam mode", "Modo examen"),
                      text: Tr.t("Mit Timer. Eine Abgabe – danach Auswertung. Kein Neu-Würfeln.", "With timer. One submission – then results. No reshuffle.", "Con temporizador. Un envío – luego resultados. Sin reordenar.") }
                ]
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    objectName: "npMode_" + modelData.mode
                    Layout.fillWidth: true
                    implicitHeight: cardRow.implicitHeight + 24
                    radius: 10
                    color: cardArea.containsMouse ? page.theme.surfaceVariant : page.theme.card
                    border.width: 1
                    border.color: page.theme.outlineVariant
                    RowLayout {
                        id: cardRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        AppIcon { name: card.modelData.icon; size: 28; color: page.blue }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { text: card.modelData.title; font.bold: true; color: page.theme.onSurface }
                            Text { Layout.fillWidth: true; text: card.modelData.text; wrapMode: Text.Wrap; font.pixelSize: 12; color: page.theme.mutedText }
                        }
                        AppIcon { name: "chevron_right"; color: page.theme.mutedText }
                    }
                    MouseArea {
                        id: cardArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            vm.choosePlayMode(card.modelData.mode)
                            modeDialog.chosen = true
                            modeDialog.close()
                            countDialog.ask(true)
                        }
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "npModeBack"
                flat: true
                text: Tr.t("Zurück", "Back", "Atrás")
                onClicked: modeDialog.close()
            }
        }
    }

    AppDialog {
        id: countDialog
        parent: Overlay.overlay
        objectName: "npCountDialog"
        property bool initial: false
        property int value: 5
        property bool accepted: false
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        closePolicy: initial ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: vm.playMode === "exam" ? Tr.t("Prüfmodus – Anzahl Vorgänge", "Exam mode – number of activities", "Modo examen – número de actividades")
                                      : Tr.t("Anzahl Vorgänge", "Number of activities", "Número de actividades")
        function ask(initial) {
            countDialog.initial = initial
            countDialog.value = Math.max(3, Math.min(10, vm.activityCount))
            countDialog.accepted = false
            countDialog.open()
        }
        onClosed: {
            if (accepted) {
                page.starting = false
                vm.startPlan(value)
            } else if (initial && !vm.hasPlan) {
                modeDialog.open()
            }
        }
        ColumnLayout {
            width: countDialog.availableWidth
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: vm.playMode === "exam" ? Tr.t("Wie viele Vorgänge? Danach startet der Timer (ca. 75 s pro Vorgang).", "How many activities? Then the timer starts (~75 s each).", "¿Cuántas actividades? Luego arranca el temporizador (~75 s cada una).")
                                             : Tr.t("Wie viele Vorgänge soll der Netzplan haben? (3–10)", "How many activities should the network plan have? (3–10)", "¿Cuántas actividades debe tener el diagrama de red? (3–10)")
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                ToolButton {
                    objectName: "npCountMinus"
                    enabled: countDialog.value > 3
                    contentItem: AppIcon { name: "remove"; color: page.theme.onSurface; opacity: parent.enabled ? 1 : 0.4 }
                    onClicked: countDialog.value -= 1
                }
                Text {
                    objectName: "npCountValue"
                    text: String(countDialog.value)
                    font.pixelSize: 36
                    font.bold: true
                    color: page.theme.onSurface
                }
                ToolButton {
                    objectName: "npCountPlus"
                    enabled: countDialog.value < 10
                    contentItem: AppIcon { name: "add"; color: page.theme.onSurface; opacity: parent.enabled ? 1 : 0.4 }
                    onClicked: countDialog.value += 1
                }
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "npCountBack"
                flat: true
                text: countDialog.initial ? Tr.t("Zurück", "Back", "Atrás") : Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: countDialog.close()
            }
            Button {
                objectName: "npCountStart"
                flat: true
                text: vm.playMode === "exam" ? Tr.t("Prüfung starten", "Start exam", "Iniciar examen") : Tr.t("Start", "Start", "Empezar")
                onClicked: {
                    countDialog.accepted = true
                    countDialog.close()
                }
            }
        }
    }

    AppDialog {
        id: submissionDialog
        parent: Overlay.overlay
        objectName: "npSubmissionDialog"
        width: Math.min(480, (parent ? parent.width : 480) - 32)
        closePolicy: Popup.NoAutoClose
        property bool finish: false
        onOpened: finish = false
        onClosed: if (finish) AppNavigator.pop()
        Text {
            id: submissionText
            objectName: "npSubmissionText"
            width: submissionDialog.availableWidth
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: page.theme.onSurface
        }
        footer: DialogButtonBox {
            Button {
                objectName: "npSubmissionView"
                flat: true
                text: Tr.t("Auswertung ansehen", "View results", "Ver resultados")
                onClicked: submissionDialog.close()
            }
            Button {
                objectName: "npSubmissionFinish"
                flat: true
                text: Tr.t("Beenden", "Finish", "Finalizar")
                onClicked: {
                    submissionDialog.finish = true
                    submissionDialog.close()
                }
            }
        }
    }

    SqlSuccessOverlay {
        id: success
        title: Tr.t("Richtig!", "Correct!", "¡Correcto!")
        message: Tr.t("Alles richtig – stark!", "All correct – nice!", "Todo correcto – ¡bien!")
        continueLabel: Tr.t("Als Gantt zeigen", "Show as Gantt", "Ver como Gantt")
        stayLabel: Tr.t("Zurück zur Aufgabe", "Back to task", "Volver a la tarea")
        secondaryLabel: Tr.t("Beenden", "Finish", "Finalizar")
        onContinueChosen: page.openGantt()
        onSecondaryChosen: AppNavigator.pop()
    }
}
