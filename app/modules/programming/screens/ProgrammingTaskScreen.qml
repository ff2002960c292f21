import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// One programming task: its texts in three tabs, the answer language, the code editor or the
// pseudocode blocks, and the check with its result tiles and overlays. Inside an exam it only
// collects the answer; in review it shows the stored one, locked.
AppPage {
    id: page
    objectName: "ProgrammingTaskScreen"

    property alias taskId: vm.taskId
    property alias embedded: vm.embedded
    property alias csharpOnly: vm.csharpOnly
    property alias reviewState: vm.reviewState
    property alias revealSolution: vm.revealSolution
    readonly property alias model: vm

    title: vm.title
    showAppBar: !vm.inExam
    leaveGuard: () => vm.holdsTypedCode()

    ProgrammingTaskScreenModel {
        id: vm
        objectName: "programmingTaskModel"
        onShowSuccess: successOverlay.open()
        onShowFailure: (message, labels) => failOverlay.show(message, labels)
    }

    readonly property bool _pseudocode: !vm.showsEditor

    // The panel's order, read by the exam answer.
    function _orderedIds() { return panelLoader.item ? panelLoader.item.orderedIds : [] }
    function _run() {
        if (vm.inExam || vm.locked)
            return
        vm.runChecks(page._pseudocode ? page._orderedIds() : [])
    }
    // Scrolls the page just enough to show the band from `top` (page content coordinates). The
    // page may not have grown yet to a text that just arrived, so the bottom is not clamped.
    function _reveal(top, height) {
        const margin = 12
        if (top - margin < flick.contentY)
            flick.contentY = Math.max(0, top - margin)
        else if (top + height + margin > flick.contentY + flick.height)
            flick.contentY = Math.max(0, top + height + margin - flick.height)
    }
    function _openCheatsheet() { AppNavigator.push("ProgrammingCheatsheetScreen") }

    actions: [
        ToolButton {
            objectName: "programmingCheatsheetAction"
            visible: vm.csharpOnly
            text: Tr.t("CheatSheet / Beiblatt", "CheatSheet / Handout", "CheatSheet / hoja")
            contentItem: RowLayout {
                spacing: 6
                AppIcon { name: "menu_book"; size: 20; color: page.theme.appBarIcon }
                Text {
                    text: Tr.t("CheatSheet / Beiblatt", "CheatSheet / Handout", "CheatSheet / hoja")
                    color: page.theme.appBarIcon
                    font.pixelSize: 14
                }
            }
            onClicked: page._openCheatsheet()
        },
        ToolButton {
            objectName: "programmingResetAction"
            visible: !page._pseudocode
            enabled: !vm.locked
            contentItem: AppIcon { name: "refresh"; color: page.theme.appBarIcon; opacity: parent.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Startercode zurücksetzen", "Reset starter code", "Restablecer código inicial")
            onClicked: page.replaceWork(() => vm.resetStarter())
        },
        ToolButton {
            objectName: "programmingShuffleAction"
            visible: !vm.csharpOnly && page._pseudocode
            enabled: !vm.locked
            contentItem: AppIcon { name: "shuffle"; color: page.theme.appBarIcon; opacity: parent.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Blöcke neu mischen", "Shuffle blocks", "Barajar bloques")
            onClicked: {
                if (panelLoader.item)
                    panelLoader.item.reset()
                vm.shuffled()
            }
        }
    ]

    BusyIndicator {
        objectName: "programmingTaskLoading"
        anchors.centerIn: parent
        visible: !vm.ready
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        visible: vm.ready
        spacing: 0

        Flickable {
            id: flick
            objectName: "programmingTaskPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: AppScrollBar {}

            ColumnLayout {
                id: content
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 12

                Text {
                    visible: vm.inExam
                    Layout.fillWidth: true
                    text: vm.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    font.bold: true
                    color: page.theme.onSurface
                }

                RowLayout {
                    spacing: 8
                    Rectangle { width: 10; height: 10; radius: 5; color: vm.difficultyColor }
                    Text {
                        objectName: "programmingDifficulty"
                        text: vm.trackLabel + " · " + vm.difficultyLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.bold: true
                        color: vm.difficultyColor
                    }
                }

                // The task's texts.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: info.implicitHeight
                    radius: 12
                    color: page.theme.surfaceVariant
                    border.color: page.theme.outlineVariant
                    clip: true

                    ColumnLayout {
                        id: info
                        width: parent.width
                        spacing: 0
                        TabBar {
                            id: tabs
                            objectName: "programmingInfoTabs"
                            Layout.fillWidth: true
                            TabButton { objectName: "programmingTabTask"; text: Tr.t("Aufgabe", "Task", "Tarea") }
                            TabButton { objectName: "programmingTabMethods"; text: Tr.t("Methoden", "Methods", "Métodos") }
                            TabButton { objectName: "programmingTabExample"; text: Tr.t("Beispiel", "Example", "Ejemplo") }
                        }
                        Text {
                            objectName: "programmingDescription"
                            visible: tabs.currentIndex === 0
                            Layout.fillWidth: true
                            Layout.margins: 14
                            text: vm.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                        ColumnLayout {
                            visible: tabs.currentIndex === 1
                            Layout.fillWidth: true
                            Layout.margins: 14
                            spacing: 10
                            Text {
                                visible: vm.methods.length === 0
                                Layout.fillWidth: true
                                text: "Für diese Aufgabe sind keine Hilfsmethoden vorgegeben."
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                color: page.theme.mutedText
                            }
                            Text {
                                visible: vm.methods.length > 0 && vm.methodsIntro.length > 0
                                Layout.fillWidth: true
                                text: vm.methodsIntro
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                color: page.theme.onSurface
                            }
                            Repeater {
                                model: vm.methods
                                delegate: Rectangle {
                                    required property var modelData
                                    Layout.fillWidth: true
                                    implicitHeight: method.implicitHeight + 20
                                    radius: 8
                                    color: "transparent"
                                    border.color: page.theme.outlineVariant
                                    ColumnLayout {
                                        id: method
                                        x: 10
                                        y: 10
                                        width: parent.width - 20
                                        spacing: 4
                                        Text {
                                            Layout.fillWidth: true
                                            text: parent.parent.modelData.signature
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font.family: ThemeProvider.monospaceFamily
                                            font.bold: true
                                            font.pixelSize: 14
                                            color: page.theme.onSurface
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: parent.parent.modelData.description
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font.pixelSize: 13
                                            color: page.theme.onSurface
                                        }
                                    }
                                }
                            }
                        }
                        Item {
                            visible: tabs.currentIndex === 2
                            Layout.fillWidth: true
                            Layout.margins: 14
                            implicitHeight: vm.exampleOutput.trim().length > 0 ? exampleBox.implicitHeight : noExample.implicitHeight
                            Rectangle {
                                id: exampleBox
                                visible: vm.exampleOutput.trim().length > 0
                                width: parent.width
                                implicitHeight: exampleText.implicitHeight + 20
                                radius: 8
                                color: "transparent"
                                border.color: page.theme.outlineVariant
                                Text {
                                    id: exampleText
                                    objectName: "programmingExample"
                                    x: 10
                                    y: 10
                                    width: parent.width - 20
                                    text: vm.exampleOutput
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.family: ThemeProvider.monospaceFamily
                                    font.pixelSize: 13
                                    color: page.theme.onSurface
                                }
                            }
                            Text {
                                id: noExample
                                visible: !exampleBox.visible
                                width: parent.width
                                text: "Für diese Aufgabe ist noch kein Beispiel hinterlegt."
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                color: page.theme.mutedText
                            }
                        }
                    }
                }

                // The answer language.
                ColumnLayout {
                    visible: vm.csharpOnly
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Rectangle {
                            objectName: "programmingCsharpBadge"
                            implicitWidth: badgeText.implicitWidth + 20
                            implicitHeight: 30
                            radius: 15
                            color: Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.15)
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: "C#"
                                font.bold: true
                                color: page.theme.brand
                            }
                        }
                        AppButton {
                            objectName: "programmingCheatsheetButton"
                            visible: vm.inExam
                            look: AppButton.TextOnly
                            iconName: "menu_book"
                            text: Tr.t("CheatSheet / Beiblatt", "CheatSheet / Handout", "CheatSheet / hoja")
                            onClicked: page._openCheatsheet()
                        }
                        Item { Layout.fillWidth: true }
                        AppButton {
                            objectName: "programmingResetButton"
                            visible: !vm.locked
                            look: AppButton.TextOnly
                            text: Tr.t("Startercode zurücksetzen", "Reset starter code", "Restablecer código inicial")
                            onClicked: page.replaceWork(() => vm.resetStarter())
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Tr.t("Nur C#. Methodenkopf ist vorgegeben – Code ergänzen. Auswertung über Unit-Tests.",
                                   "C# only. Method signature is provided – complete the code. Graded via unit tests.",
                                   "Solo C#. La cabecera del método ya está dada – completa el código. Evaluación con unit tests.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: page.theme.mutedText
                    }
                }
                Flickable {
                    visible: !vm.csharpOnly
                    Layout.fillWidth: true
                    implicitHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: chips
                        spacing: 8
                        Repeater {
                            model: ["C#", "PHP", "Java", "Pseudocode"]
                            delegate: AbstractButton {
                                id: chip
                                required property int index
                                required property string modelData
                                objectName: "programmingLanguageChip" + index
                                readonly property bool selected: vm.languageIndex === index
                                text: modelData
                                enabled: !vm.locked
                                opacity: enabled ? 1 : 0.5
                                implicitWidth: chipLabel.implicitWidth + 32
                                implicitHeight: 34
                                Accessible.role: Accessible.RadioButton
                                Accessible.checked: selected
                                background: Rectangle {
                                    radius: 17
                                    color: chip.selected ? Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.18)
                                                         : "transparent"
                                    border.width: chip.visualFocus ? 2 : 1
                                    border.color: chip.selected || chip.visualFocus ? page.theme.brand : page.theme.outline
                                }
                                contentItem: Text {
                                    id: chipLabel
                                    text: chip.text
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: 14
                                    font.bold: chip.selected
                                    color: chip.selected ? page.theme.brand : page.theme.onSurface
                                }
                                onClicked: page.replaceWork(() => vm.chooseLanguage(chip.index))
                            }
                        }
                    }
                }

                // The answer.
                Loader {
                    id: editorLoader
                    objectName: "programmingEditorLoader"
                    visible: vm.showsEditor
                    active: vm.showsEditor
                    Layout.fillWidth: true
                    enabled: !vm.locked
                    // In review every other language or text gives a fresh editor.
                    property string key: vm.locked ? vm.reviewEditorKey : "edit"
                    onKeyChanged: if (active) { active = false; active = Qt.binding(() => vm.showsEditor) }
                    sourceComponent: ProgrammingCodeEditor {
                        language: vm.languageName
                        source: vm.editorSource
                        revision: vm.sourceRevision
                        viewTop: flick.contentY - content.y - editorLoader.y
                        viewHeight: flick.height
                        onEdited: (text) => vm.setSource(text)
                        onCaretMoved: (caret) => page._reveal(caret.y + content.y + editorLoader.y, caret.height)
                    }
                }
                Loader {
                    id: panelLoader
                    objectName: "programmingPanelLoader"
                    visible: !vm.showsEditor
                    active: !vm.showsEditor
                    Layout.fillWidth: true
                    enabled: !vm.locked
                    sourceComponent: PseudocodeReorderPanel {
                        taskId: vm.taskId
                        solution: vm.blockSolution
                        texts: vm.blockTexts
                        reveal: vm.revealSolution
                        onOrderedIdsChanged: vm.setBlockOrder(orderedIds)
                        Component.onCompleted: vm.setBlockOrder(orderedIds)
                    }
                }

                // The outcome.
                Rectangle {
                    objectName: "programmingStatusBanner"
                    visible: vm.feedbackVisible && vm.statusText.length > 0
                    Layout.fillWidth: true
                    readonly property color tone: vm.statusGood ? "#2E7D32" : "#C62828"
                    implicitHeight: statusRow.implicitHeight + 20
                    radius: 10
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
                    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.5)
                    RowLayout {
                        id: statusRow
                        x: 12
                        y: 10
                        width: parent.width - 24
                        spacing: 10
                        AppIcon { name: vm.statusGood ? "check_circle" : "error"; size: 22; color: parent.parent.tone }
                        Text {
                            objectName: "programmingStatusText"
                            Layout.fillWidth: true
                            text: vm.statusText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                    }
                }

                Text {
                    visible: vm.feedbackVisible && vm.hasResults
                    text: "Unit-Tests"
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.bold: true
                    color: page.theme.onSurface
                }
                Repeater {
                    model: vm.feedbackVisible ? vm.results : []
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        objectName: "programmingResultTile"
                        readonly property color tone: modelData.passed ? "#2E7D32" : "#C62828"
                        Layout.fillWidth: true
                        implicitHeight: tileColumn.implicitHeight + 20
                        radius: 10
                        color: page.theme.surfaceVariant
                        border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.4)
                        RowLayout {
                            x: 12
                            y: 10
                            width: parent.width - 24
                            spacing: 10
                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                name: tile.modelData.passed ? "check" : "close"
                                size: 22
                                color: tile.tone
                            }
                            ColumnLayout {
                                id: tileColumn
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: tile.modelData.label
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.bold: true
                                    font.pixelSize: 14
                                    color: page.theme.onSurface
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: "Expected: " + tile.modelData.expected
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.family: ThemeProvider.monospaceFamily
                                    font.pixelSize: 13
                                    color: page.theme.onSurface
                                }
                                Text {
                                    objectName: "programmingResultActual"
                                    Layout.fillWidth: true
                                    text: "Actual: " + tile.modelData.actual
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.family: ThemeProvider.monospaceFamily
                                    font.pixelSize: 13
                                    color: tile.tone
                                }
                                Text {
                                    visible: tile.modelData.note.length > 0
                                    Layout.fillWidth: true
                                    text: tile.modelData.note
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 12
                                    color: page.theme.mutedText
                                }
                            }
                        }
                    }
                }
            }
        }

        AppButton {
            objectName: "programmingRunButton"
            visible: !vm.inExam && !vm.locked
            Layout.fillWidth: true
            Layout.margins: 16
            iconName: "play_arrow"
            busy: vm.checking
            text: page._pseudocode ? Tr.t("Reihenfolge prüfen", "Check order", "Comprobar orden")
                                   : Tr.t("Ausführen", "Run", "Ejecutar")
            onClicked: page._run()
        }
    }

    SqlSuccessOverlay {
        id: successOverlay
        title: Tr.t("Richtig!", "Correct!", "¡Correcto!")
        message: Tr.t("Alle Tests bestanden – weiter so.", "All tests passed – keep going.", "Todas las pruebas superadas – sigue así.")
        continueLabel: Tr.t("Zur Aufgabenauswahl", "Back to task list", "Volver a la lista de tareas")
        stayLabel: Tr.t("Zurück zum Code", "Back to code", "Volver al código")
        onContinueChosen: vm.backToTaskList()
    }

    ProgrammingFailOverlay { id: failOverlay }
}
