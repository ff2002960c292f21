import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// Find the planted fault: a difficulty first (practice), then the network on a canvas, the
// readout of the tapped device and the six kinds of fault to choose from.
ExerciseFrame {
    id: page
    objectName: "NetworkFaultExerciseScreen"
    title: Tr.t("Finde Fehler in einem gegebenen Netz", "Find errors in a given network", "Encuentra errores en una red dada")
    model: vm
    // The difficulty badge.
    chipText: vm.difficultyTitle
    property var seed
    property var difficulty
    // Device taps stay possible after the answer and in review; the view model decides.
    lockInputs: false
    bannerInExam: false
    showCheckButton: !vm.showPicker
    showNewTask: false
    scrollLocked: canvasHover.hovered

    readonly property color accent: vm.accent
    readonly property string monoFamily: Qt.fontFamilies().indexOf("Menlo") >= 0 ? "Menlo" : "monospace"

    NetworkFaultExerciseScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }

    function iconOf(type) {
        return type === "router" ? "router" : type === "switchDevice" ? "device_hub" : type === "hub" ? "hub" : "computer"
    }

    actions: [
        ToolButton {
            objectName: "faultBackToDifficulty"
            visible: !vm.showPicker
            contentItem: AppIcon { name: "tune"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
            onClicked: vm.backToDifficulty()
        },
        ToolButton {
            id: dice
            objectName: "faultNewTask"
            visible: !vm.showPicker
            enabled: vm.canRefresh
            contentItem: AppIcon { name: "casino"; color: page.theme.appBarIcon; opacity: dice.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Neue Aufgabe", "New exercise", "Nuevo ejercicio")
            onClicked: vm.next()
        }
    ]

    Connections {
        target: vm
        function onExplanationReady(text) {
            explanation.text = text
            explanationDialog.open()
        }
    }

    Text {
        visible: !vm.showPicker
        Layout.fillWidth: true
        text: Tr.t("Im Netzwerkplan steckt genau ein Fehler. Tippe das betroffene Gerät an und wähle die Fehlerart. Kein Ping nötig.",
                   "The network diagram has exactly one error. Tap the affected device and choose the fault type. No ping needed.",
                   "Hay exactamente un error. Toca el dispositivo afectado y elige el tipo. No hace falta ping.")
        wrapMode: Text.Wrap
        color: page.theme.onSurface
    }

    Rectangle {
        id: panel
        objectName: "faultCanvasPanel"
        visible: !vm.showPicker
        Layout.fillWidth: true
        Layout.preferredHeight: vm.panelHeight
        radius: 12
        color: page.theme.surfaceContainer
        border.width: 1
        border.color: page.theme.outline
        clip: true
        HoverHandler { id: canvasHover }
        onWidthChanged: fitLater.restart()
        Connections {
            target: vm
            function onQuestionChanged() { fitLater.restart() }
        }
        // After the layout of the panel, once per question and width.
        Timer {
            id: fitLater
            interval: 0
            onTriggered: if (panel.width > 0) vm.fitCanvas(panel.width - 2)
        }

        ZoomablePlayCanvas {
            id: viewer
            objectName: "faultViewer"
            anchors.fill: parent
            anchors.margins: 1
            controller: vm.transform

            Item {
                width: vm.canvasSize.width
                height: vm.canvasSize.height

                TopologyCablesItem {
                    anchors.fill: parent
                    lines: vm.cableLines
                    color: page.accent
                }
                Repeater {
                    // Row updates: a tap that changes the selection keeps the node it hit.
                    model: RowList { roles: ["id", "type", "label", "name", "x", "y"]; keyRole: "id"; rows: vm.devices }
                    delegate: Rectangle {
                        id: node
                        required property var model
                        readonly property bool selected: vm.selectedId === model.id
                        objectName: "faultNode_" + model.id
                        x: model.x
                        y: model.y
                        width: 124
                        height: nodeColumn.implicitHeight + 12
                        radius: 10
                        color: page.theme.card
                        border.width: selected ? 3 : 2
                        border.color: page.accent
                        Column {
                            id: nodeColumn
                            anchors.centerIn: parent
                            width: parent.width - 10
                            spacing: 1
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: page.iconOf(node.model.type)
                                size: 24
                                color: page.accent
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: node.model.label
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.bold: true
                                font.pixelSize: 11
                                color: page.theme.onSurface
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: node.model.name
                                textFormat: Text.PlainText
                                font.pixelSize: 9
                                color: page.theme.mutedText
                            }
                        }
                        TapHandler { onTapped: vm.selectDevice(node.model.id) }
                    }
                }
            }
        }
    }

    // Room for the longest readout of the question, shown or not: a tap on a device leaves the
    // fault buttons where they are.
    FontMetrics { id: readoutMetrics; font.family: page.monoFamily; font.pixelSize: 12 }
    Item {
        visible: !vm.showPicker
        Layout.fillWidth: true
        implicitHeight: Math.max(details.visible ? details.implicitHeight : 0,
                                 vm.readoutLineCount * (readoutMetrics.height + 2) + 20)
        ColumnLayout {
            id: details
            objectName: "faultDetails"
            visible: vm.selectedLabel.length > 0
            width: parent.width
            spacing: 2
            Text {
                objectName: "faultSelectedLabel"
                text: vm.selectedLabel
                textFormat: Text.PlainText
                font.bold: true
                color: page.theme.onSurface
            }
            Repeater {
                model: vm.detailLines
                delegate: Text {
                    required property var modelData
                    required property int index
                    objectName: "faultLine" + index
                    Layout.fillWidth: true
                    text: modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: page.monoFamily
                    font.pixelSize: 12
                    font.weight: modelData.wrong ? Font.ExtraBold : Font.Normal
                    color: modelData.wrong ? page.wrongColor : page.theme.onSurface
                }
            }
        }
    }

    Text {
        visible: !vm.showPicker
        text: Tr.t("Welcher Fehler liegt vor?", "What is wrong?", "¿Qué está mal?")
        font.bold: true
        color: page.theme.onSurface
    }
    Flow {
        objectName: "faultKinds"
        visible: !vm.showPicker
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: RowList { roles: ["name", "label"]; keyRole: "name"; rows: vm.kinds }
            delegate: AppButton {
                id: kindButton
                required property var model
                readonly property bool chosen: vm.selectedKind === model.name
                objectName: "faultKind_" + model.name
                look: chosen ? AppButton.Tonal : AppButton.Outlined
                accent: chosen ? page.accent : page.theme.onSurface
                outlineColor: chosen ? page.accent : page.theme.outline
                iconName: chosen ? "check" : ""
                text: kindButton.model.label
                opacity: vm.interactionAllowed || chosen ? 1 : 0.6
                onClicked: vm.selectKind(kindButton.model.name)
            }
        }
    }

    // The difficulty picker covers the page until a difficulty is chosen.
    Rectangle {
        objectName: "faultPicker"
        parent: page.contentItem
        anchors.fill: parent
        z: 20
        visible: vm.showPicker
        color: page.theme.background
        Flickable {
            anchors.fill: parent
            contentHeight: pickerColumn.implicitHeight + 32
            clip: true
            ColumnLayout {
                id: pickerColumn
                width: Math.min(parent.width - 32, 640)
                x: (parent.width - width) / 2
                y: 16
                spacing: 12
                Text {
                    text: Tr.t("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
                    font.bold: true
                    font.pixelSize: 18
                    color: page.theme.onSurface
                }
                Repeater {
                    model: [
                        { icon: "looks_one", tone: page.theme.success, grade: "easy",
                          title: Tr.t("Leicht", "Easy", "Fácil"),
                          text: Tr.t("Ein LAN, wenige Geräte – wie bisher.", "One LAN, few devices – as before.",
                                     "Una LAN, pocos dispositivos – como hasta ahora.") },
                        { icon: "looks_two", tone: page.theme.warning, grade: "medium",
                          title: Tr.t("Mittel", "Medium", "Medio"),
                          text: Tr.t("Zwei Netze über einen Router, inkl. Gateway und Firewall.",
                                     "Two nets via one router, including gateway and firewall.",
                                     "Dos redes por un router, con gateway y cortafuegos.") },
                        { icon: "trending_up", tone: page.theme.error, grade: "hard",
                          title: Tr.t("Schwer", "Hard", "Difícil"),
                          text: Tr.t("Drei Netze, zwei Router, Firewall-Regeln und mehr Geräte.",
                                     "Three nets, two routers, firewall rules and more devices.",
                                     "Tres redes, dos routers, reglas de firewall y más dispositivos.") }
                    ]
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        required property int index
                        objectName: "faultDifficulty" + index
                        Layout.fillWidth: true
                        implicitHeight: tileRow.implicitHeight + 24
                        radius: 12
                        color: tileTap.pressed ? Qt.rgba(modelData.tone.r, modelData.tone.g, modelData.tone.b, 0.08) : page.theme.card
                        border.width: 1
                        border.color: page.theme.outline
                        RowLayout {
                            id: tileRow
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 12
                            Rectangle {
                                implicitWidth: 44
                                implicitHeight: 44
                                radius: 10
                                color: Qt.rgba(tile.modelData.tone.r, tile.modelData.tone.g, tile.modelData.tone.b, 0.15)
                                AppIcon { anchors.centerIn: parent; name: tile.modelData.icon; color: tile.modelData.tone }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { text: tile.modelData.title; font.bold: true; color: page.theme.onSurface }
                                Text {
                                    Layout.fillWidth: true
                                    text: tile.modelData.text
                                    wrapMode: Text.Wrap
                                    color: page.theme.mutedText
                                }
                                XpChip { activity: "networkFault"; grade: tile.modelData.grade }
                            }
                            AppIcon { name: "chevron_right"; color: page.theme.mutedText }
                        }
                        TapHandler { id: tileTap; onTapped: vm.startDifficulty(tile.index) }
                    }
                }
            }
        }
    }

    AppDialog {
        id: explanationDialog
        objectName: "faultExplanationDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 460)
        title: Tr.t("Leider falsch", "Unfortunately wrong", "Incorrecto")
        Text {
            id: explanation
            objectName: "faultExplanation"
            width: explanationDialog.availableWidth
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: page.theme.onSurface
        }
        footer: DialogButtonBox {
            background: null
            alignment: Qt.AlignRight
            AppButton {
                objectName: "faultExplanationOk"
                text: "OK"
                onClicked: explanationDialog.close()
            }
        }
    }
}
