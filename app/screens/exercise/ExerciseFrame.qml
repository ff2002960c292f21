import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The page of every generated exercise, bound to its ExerciseScreenModel: the app bar with the
// new-task action, the solved and streak counters, the exercise's own items, the result banner
// and the check button. Inside an exam the app bar, the counters, the button and all feedback
// go; in review the inputs are locked and the banner judges the stored answer.
AppPage {
    id: frame

    property ExerciseScreenModel model: null
    // Set by the exam page that shows a stored answer (its "givenState"), and whether the
    // review fills in the solution. No default: an initial value set by the creator must win.
    property var reviewState
    property bool reviewRevealSolution: false
    // For exercises whose texts are German in every language.
    property bool germanOnly: false
    // The short title on the chip at the start of the counters row; empty shows no chip.
    property string chipText: ""
    // False for exercises whose inputs carry the verdict alone inside an exam.
    property bool bannerInExam: true
    // False for exercises with a check action of their own.
    property bool showCheckButton: true
    // False for exercises with new-task actions of their own in the app bar.
    property bool showNewTask: true
    // False for exercises that keep no solved and streak counters.
    property bool showCounters: true
    // A "Lösung zeigen" action beside the check button while the task is open.
    property bool showRevealButton: false
    // False for exercises that honour the lock item by item (a canvas that can still be
    // looked at in review).
    property bool lockInputs: true
    // True while the pointer works on an item that pans by itself (a zoomable canvas).
    property bool scrollLocked: false
    // True for exercises that lay out a panel beside a canvas: the column takes the whole
    // width instead of a reading width.
    property bool wide: false
    // The height of the scrolling view, for an exercise that fills the window.
    readonly property real viewportHeight: flick.height
    // Primary button labels; an exercise may name them after its own task.
    property string checkText: frame.tr("Prüfen", "Check", "Comprobar")
    property string continueText: frame.tr("Weiter…", "Continue…", "Continuar…")
    // The exercise's own items, between the counters and the result.
    default property alias content: body.data
    // Items above the counters that stay usable on a finished task (a task-kind switch).
    property alias topContent: top.data
    // True while the exercise waits for a choice (a difficulty picker in its body): the
    // counters, the new-task action, the result and the check button wait with it.
    property bool choosing: false
    // App-bar actions of the exercise's own, left of the new-task action.
    property alias extraActions: extraActionRow.data
    // Items right after the chip in the counters row.
    property alias chipExtras: chipExtraRow.data
    // The exercise's hint paragraph and its question in a box, above its own items; empty
    // texts show nothing.
    property string hintText: ""
    property string questionText: ""
    // The difficulty picker shown while `choosing`: [{title, description, icon, tone, grade}]
    // in the order easy, medium, hard; a tap on a tile is difficultyChosen(index). Empty: the
    // exercise draws a picker of its own.
    property var difficultyTiles: []
    // The experience activity of the tiles' chips, and the chip at a tile's end in place of
    // its chevron.
    property string xpActivity: ""
    // A line under the picker's heading; empty shows none.
    property string pickerSubtitle: ""
    property bool tileChipAtEnd: false
    signal difficultyChosen(int index)
    // Lines right under the result banner (what was expected, a count behind the verdict).
    property alias resultExtras: afterBanner.data

    readonly property bool practice: frame.model !== null && frame.model.mode === ExerciseScreenModel.Practice
    readonly property color rightColor: frame.theme.success
    readonly property color wrongColor: frame.theme.error

    function tr(de, en, es) { return frame.germanOnly ? de : Tr.t(de, en, es) }

    showAppBar: frame.model === null || frame.practice
    // Back and Escape ask before a typed, unchecked answer goes.
    leaveGuard: () => frame.model !== null && frame.model.holdsTypedAnswer()

    Binding {
        target: frame.model
        when: frame.model !== null && frame.reviewState !== undefined
        property: "reviewState"
        value: frame.reviewState
    }
    Binding {
        target: frame.model
        when: frame.model !== null
        property: "revealSolution"
        value: frame.reviewRevealSolution
    }

    actions: [
        Row {
            id: extraActionRow
            spacing: 4
        },
        ToolButton {
            id: newTask
            objectName: "exerciseNewTask"
            visible: !frame.choosing && frame.showNewTask
            enabled: frame.model !== null && frame.model.canRefresh
            contentItem: AppIcon {
                name: "refresh"
                color: frame.theme.appBarIcon
                opacity: newTask.enabled ? 1 : 0.4
            }
            ToolTip.visible: hovered
            ToolTip.text: frame.tr("Neue Aufgabe", "New exercise", "Nuevo ejercicio")
            // A new task replaces a typed answer: asked first.
            onClicked: frame.replaceWork(() => frame.model.next())
        }
    ]

    BusyIndicator {
        anchors.centerIn: parent
        visible: frame.model === null || !frame.model.ready
        running: visible
    }

    Flickable {
        id: flick
        objectName: "exerciseList"
        visible: frame.model !== null && frame.model.ready
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        interactive: !frame.scrollLocked
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        // A new task is read from its start.
        Connections {
            target: frame.model
            function onTaskStarted() { flick.contentY = 0 }
        }

        ColumnLayout {
            id: column
            width: frame.wide ? flick.width - 24 : Math.min(flick.width - 32, 760)
            x: (flick.width - width) / 2
            y: 16
            spacing: 12

            ColumnLayout {
                id: top
                objectName: "exerciseTop"
                Layout.fillWidth: true
                spacing: 12
                visible: children.length > 0
            }

            // The practice strip: difficulty or task chip, experience points, solved and streak.
            // An exam or its review shows none of it.
            RowLayout {
                objectName: "exerciseCounters"
                visible: frame.practice && (frame.showCounters || frame.chipText.length > 0) && !frame.choosing
                Layout.fillWidth: true
                spacing: 16
                Rectangle {
                    objectName: "exerciseChip"
                    visible: frame.chipText.length > 0
                    radius: 12
                    implicitWidth: chipLabel.implicitWidth + 20
                    implicitHeight: chipLabel.implicitHeight + 8
                    color: Qt.rgba(frame.theme.primary.r, frame.theme.primary.g, frame.theme.primary.b, 0.12)
                    Text {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: frame.chipText
                        font.bold: true
                        color: frame.theme.primary
                    }
                }
                Row {
                    id: chipExtraRow
                    spacing: 8
                    visible: children.length > 0
                    Layout.alignment: Qt.AlignVCenter
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "exerciseSolved"
                    visible: frame.practice && frame.showCounters
                    text: frame.tr("Gelöst: ", "Solved: ", "Resueltas: ") + (frame.model ? frame.model.solved : 0)
                    color: frame.theme.mutedText
                }
                Text {
                    objectName: "exerciseStreak"
                    visible: frame.practice && frame.showCounters
                    readonly property int streak: frame.model ? frame.model.streak : 0
                    text: frame.tr("Serie: ", "Streak: ", "Racha: ") + streak
                    font.bold: streak >= 1
                    color: streak >= 1 ? frame.rightColor : frame.theme.mutedText
                }
            }

            // The locked look of a review: a note above the disabled inputs.
            RowLayout {
                objectName: "exerciseLocked"
                visible: frame.model !== null && frame.model.locked
                Layout.fillWidth: true
                spacing: 8
                AppIcon { name: "lock"; size: 18; color: frame.theme.mutedText }
                Text {
                    Layout.fillWidth: true
                    text: frame.tr("Abgegebene Antwort – nur zur Ansicht", "Submitted answer – view only",
                                   "Respuesta entregada: solo lectura")
                    wrapMode: Text.Wrap
                    color: frame.theme.mutedText
                }
            }

            ColumnLayout {
                objectName: "exerciseDifficultyPicker"
                visible: frame.choosing && frame.difficultyTiles.length > 0
                Layout.fillWidth: true
                spacing: 10
                Text {
                    text: frame.tr("Schwierigkeit wählen", "Choose difficulty", "Elige dificultad")
                    font.pixelSize: 18
                    font.bold: true
                    color: frame.theme.onSurface
                }
                Text {
                    visible: frame.pickerSubtitle.length > 0
                    Layout.fillWidth: true
                    text: frame.pickerSubtitle
                    wrapMode: Text.Wrap
                    color: frame.theme.mutedText
                }
                Repeater {
                    model: frame.difficultyTiles
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        required property int index
                        objectName: "exerciseDifficulty" + index
                        readonly property color tone: frame.theme[modelData.tone]
                        Layout.fillWidth: true
                        implicitHeight: tileRow.implicitHeight + 24
                        radius: 10
                        color: tileArea.containsMouse ? frame.theme.surfaceVariant : frame.theme.card
                        border.width: 1
                        border.color: frame.theme.outlineVariant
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
                                Text { text: tile.modelData.title; font.bold: true; font.pixelSize: 16; color: frame.theme.onSurface }
                                Text {
                                    Layout.fillWidth: true
                                    text: tile.modelData.description
                                    wrapMode: Text.Wrap
                                    color: frame.theme.mutedText
                                }
                                XpChip {
                                    visible: !frame.tileChipAtEnd
                                    activity: frame.xpActivity
                                    grade: tile.modelData.grade
                                }
                            }
                            XpChip {
                                visible: frame.tileChipAtEnd
                                activity: frame.xpActivity
                                grade: tile.modelData.grade
                            }
                            AppIcon { visible: !frame.tileChipAtEnd; name: "chevron_right"; color: frame.theme.mutedText }
                        }
                        MouseArea {
                            id: tileArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: frame.difficultyChosen(tile.index)
                        }
                    }
                }
            }

            Text {
                objectName: "exerciseHint"
                visible: text.length > 0 && !frame.choosing
                Layout.fillWidth: true
                text: frame.hintText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: frame.theme.mutedText
            }
            Rectangle {
                visible: frame.questionText.length > 0 && !frame.choosing
                Layout.fillWidth: true
                implicitHeight: questionLabel.implicitHeight + 20
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: frame.theme.outline
                Text {
                    id: questionLabel
                    objectName: "exerciseQuestion"
                    anchors.fill: parent
                    anchors.margins: 10
                    text: frame.questionText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    color: frame.theme.onSurface
                }
            }

            ColumnLayout {
                id: body
                objectName: "exerciseBody"
                // The frame's own picker stands in for the exercise while it shows.
                visible: !(frame.choosing && frame.difficultyTiles.length > 0)
                Layout.fillWidth: true
                spacing: 12
                enabled: frame.model !== null && (frame.model.inputsEnabled || !frame.lockInputs)
                // A wrapped text learns its height only once the layout gave it a width, and the
                // layout misses that change while it arranges: tell it again right after.
                function remeasure(child) {
                    // Gone meanwhile: a repeater's delegate of a task replaced or a page closed.
                    if (!child)
                        return
                    child.Layout.preferredHeight = child.implicitHeight
                    child.Layout.preferredHeight = -1
                }
                property var watched: []
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i) {
                        const child = children[i]
                        if (watched.indexOf(child) >= 0 || !child.implicitHeightChanged)
                            continue
                        watched.push(child)
                        child.implicitHeightChanged.connect(() => Qt.callLater(body.remeasure, child))
                    }
                }
            }

            Rectangle {
                id: banner
                objectName: "exerciseBanner"
                visible: frame.model !== null && frame.model.hasResult && frame.model.resultText.length > 0
                         && (frame.practice || frame.bannerInExam) && !frame.choosing
                readonly property color tone: frame.model && frame.model.resultOk ? frame.rightColor : frame.wrongColor
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 20
                radius: 8
                color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
                border.width: 1
                border.color: tone
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 8
                    AppIcon {
                        name: frame.model && frame.model.resultOk ? "check_circle" : "error"
                        size: 20
                        color: banner.tone
                    }
                    Text {
                        objectName: "exerciseResult"
                        Layout.fillWidth: true
                        text: frame.model ? frame.model.resultText : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.bold: true
                        color: banner.tone
                    }
                }
            }

            ColumnLayout {
                id: afterBanner
                objectName: "exerciseResultExtras"
                Layout.fillWidth: true
                spacing: 4
                visible: children.length > 0 && !frame.choosing
            }

            Text {
                objectName: "exerciseCheckRefusal"
                visible: text.length > 0 && frame.practice && !frame.choosing
                Layout.fillWidth: true
                text: frame.model ? frame.model.checkRefusal : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: true
                color: frame.wrongColor
            }

            Button {
                objectName: "exerciseRevealNow"
                visible: frame.practice && !frame.choosing && frame.showRevealButton && frame.model !== null
                         && !frame.model.answered
                flat: true
                text: frame.tr("Lösung zeigen", "Show solution", "Mostrar solución")
                onClicked: frame.model.revealNow()
            }
            Button {
                id: checkButton
                objectName: "exerciseCheck"
                visible: frame.practice && !frame.choosing && frame.showCheckButton
                Layout.fillWidth: true
                enabled: frame.model !== null && frame.model.hasTask
                text: frame.model && frame.model.answered ? frame.continueText : frame.checkText
                onClicked: frame.model.check()
                // Filled by hand: the style's raised background does not draw here.
                background: Rectangle {
                    implicitHeight: 44
                    radius: frame.theme.buttonRadius
                    color: checkButton.enabled ? frame.theme.buttonBackground : frame.theme.buttonBackgroundDisabled
                }
                contentItem: Item {
                    implicitHeight: buttonRow.implicitHeight
                    Row {
                        id: buttonRow
                        anchors.centerIn: parent
                        spacing: 8
                        readonly property color tone: checkButton.enabled ? frame.theme.buttonForeground
                                                                          : frame.theme.buttonForegroundDisabled
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: frame.model && frame.model.answered ? "arrow_forward" : "check"
                            size: 18
                            color: buttonRow.tone
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: checkButton.text
                            font: checkButton.font
                            color: buttonRow.tone
                        }
                    }
                }
            }
        }
    }
}
