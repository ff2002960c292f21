import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The page on which a class test, a single task, a template or a knowledge check is composed.
AppPage {
    id: page
    objectName: "InstructorCreateScreen"

    property alias asTemplate: vm.asTemplate
    property alias existingTemplate: vm.existingTemplate
    property alias singleTask: vm.singleTask
    property alias knowledgeCheck: vm.knowledgeCheck
    readonly property alias model: vm
    // The task sheet's position while it is open.
    property int sheetIndex: -1

    title: vm.pageTitle
    popOnBack: false
    onBack: page.confirmLeave()

    actions: [
        ToolButton {
            objectName: "createPreviewAction"
            enabled: vm.taskCount > 0
            contentItem: AppIcon { name: "visibility"; color: page.theme.appBarIcon; opacity: parent.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Vorschau mit Lösungen", "Preview with solutions", "Vista previa con soluciones")
            onClicked: page.openPreview(0)
        }
    ]

    InstructorCreateScreenModel {
        id: vm
        onPickerRequested: page.addTasks()
        onCloseRequested: AppNavigator.pop()
    }

    Component.onCompleted: Qt.callLater(vm.afterFirstFrame)

    function confirmLeave() {
        if (vm.leaveNeedsConfirm())
            leaveDialog.open()
        else
            AppNavigator.pop()
    }

    function addTasks() {
        const view = page.StackView.view
        if (!view)
            return
        const picker = view.push(Qt.resolvedUrl("InstructorTaskPickerScreen.qml"), vm.pickerArguments())
        if (picker)
            picker.picked.connect((tasks) => vm.takePickerResult(tasks))
    }

    function openPreview(index) {
        const args = vm.previewArguments(index)
        if (args.tasks === undefined)
            return
        page.forceActiveFocus()
        AppNavigator.push("InstructorExamPreviewScreen", args)
    }

    function openSheet(index) {
        page.sheetIndex = index
        taskSheet.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "createScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 32
            clip: true
            ScrollBar.vertical: AppScrollBar {}

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 12

                CreateInfoBanner {
                    visible: vm.mode === "singleTask"
                    Layout.fillWidth: true
                    text: vm.singleTaskNote
                }

                CreateSectionLabel { text: Tr.t("Titel", "Title", "Título") }
                GridLayout {
                    Layout.fillWidth: true
                    columns: column.width >= 720 ? 2 : 1
                    columnSpacing: 12
                    TextField {
                        id: titleField
                        objectName: "createTitleField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        placeholderText: Tr.t("Titel", "Title", "Título") + " (" + vm.defaultTitle() + ")"
                        text: vm.title
                        onTextEdited: vm.title = text
                    }
                    ComboBox {
                        id: timeField
                        objectName: "createTimeField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        model: vm.minuteChoices
                        textRole: "label"
                        valueRole: "value"
                        currentIndex: vm.minutesIndex
                        displayText: currentIndex < 0 ? vm.minutes + " min" : currentText
                        onActivated: (i) => vm.minutes = vm.minuteChoices[i].value
                        Text {
                            text: Tr.t("Bearbeitungszeit", "Time limit", "Tiempo")
                            font.pixelSize: 11
                            color: page.theme.mutedText
                            anchors.bottom: parent.top
                            anchors.left: parent.left
                        }
                    }
                }

                // Start
                Rectangle {
                    visible: vm.showsSchedule
                    Layout.fillWidth: true
                    implicitHeight: scheduleColumn.implicitHeight + 16
                    radius: 12
                    color: "transparent"
                    border.color: page.theme.outlineVariant
                    ColumnLayout {
                        id: scheduleColumn
                        anchors.fill: parent
                        anchors.margins: 8
                        CheckDelegate {
                            objectName: "createStartNow"
                            Layout.fillWidth: true
                            checked: vm.startNow
                            text: Tr.t("Sofort freigeben", "Start immediately", "Liberar de inmediato")
                            onToggled: {
                                const wanted = checked
                                checked = Qt.binding(() => vm.startNow)
                                vm.startNow = wanted
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            text: Tr.t("Schüler können direkt nach dem Veröffentlichen starten.",
                                       "Students can begin right after you publish.",
                                       "Los alumnos pueden empezar justo después de publicar.")
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: page.theme.mutedText
                        }
                        ItemDelegate {
                            objectName: "createScheduleTile"
                            visible: !vm.startNow
                            Layout.fillWidth: true
                            contentItem: RowLayout {
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Text { text: Tr.t("Termin (Start)", "Start time", "Inicio"); font.bold: true; color: page.theme.onSurface }
                                    Text { text: vm.scheduledAtText; textFormat: Text.PlainText; color: page.theme.mutedText }
                                }
                                AppIcon { name: "edit_calendar" }
                            }
                            onClicked: scheduleDialog.openAt()
                        }
                    }
                }

                CreateInfoBanner {
                    visible: vm.isTemplate
                    Layout.fillWidth: true
                    text: vm.templateNote
                }

                // Task section
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        objectName: "createTaskHeading"
                        Layout.fillWidth: true
                        text: vm.heading
                        font.bold: true
                        font.pixelSize: 15
                        color: page.theme.onSurface
                    }
                    AppButton {
                        objectName: "createAddTasks"
                        look: AppButton.Tonal
                        iconName: "add"
                        text: vm.mode === "singleTask" ? Tr.t("Aufgabe wählen", "Choose task", "Elegir tarea")
                                                       : Tr.t("Aufgaben wählen", "Select tasks", "Elegir tareas")
                        onClicked: page.addTasks()
                    }
                }
                ItemDelegate {
                    objectName: "createEmptyTasks"
                    visible: vm.taskCount === 0
                    Layout.fillWidth: true
                    implicitHeight: 110
                    background: Rectangle { radius: 12; color: "transparent"; border.color: page.theme.outlineVariant }
                    contentItem: ColumnLayout {
                        AppIcon { name: "grid_view"; Layout.alignment: Qt.AlignHCenter; color: page.theme.mutedText }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: Tr.t("Bitte mindestens eine Aufgabe wählen.", "Please select at least one task.", "Elige al menos una tarea.")
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                        }
                    }
                    onClicked: page.addTasks()
                }
                GridLayout {
                    id: grid
                    objectName: "createTaskGrid"
                    visible: vm.taskCount > 0
                    Layout.fillWidth: true
                    readonly property int cols: column.width >= 1100 ? 4 : column.width >= 820 ? 3 : column.width >= 520 ? 2 : 1
                    columns: cols
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: vm.tiles
                        delegate: CreateTaskTile {
                            required property var modelData
                            info: modelData
                            singleTask: vm.mode === "singleTask"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            Layout.preferredHeight: (column.width - (grid.cols - 1) * 12) / grid.cols / (grid.cols === 1 ? 2.6 : 1.35)
                            onOpened: page.openSheet(modelData.index)
                            onRemoved: { const i = modelData.index; Qt.callLater(() => vm.removeTask(i)) }
                        }
                    }
                }

                // Class and invitation
                ColumnLayout {
                    visible: vm.showsSchedule
                    Layout.fillWidth: true
                    spacing: 8
                    CreateSectionLabel { text: Tr.t("Klasse zuordnen", "Assign class", "Asignar clase") }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: page.theme.mutedText
                        text: Tr.t("Test erscheint unter dieser Klasse. Mitglieder werden eingeladen.",
                                   "The test appears under this class. Members are invited.",
                                   "El test aparece bajo esta clase. Se invita a los miembros.")
                    }
                    Text {
                        objectName: "createNoClass"
                        visible: vm.classes.length === 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: page.theme.mutedText
                        text: Tr.t("Keine Klasse – unter „Klassen“ anlegen.", "No class yet — create one under “Classes”.", "Sin clase — créala en “Clases”.")
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: vm.classes
                            delegate: CreateChoiceChip {
                                required property var modelData
                                text: modelData.label
                                checked: modelData.selected
                                iconName: modelData.selected ? "check" : "group"
                                onChosen: (on) => { const id = modelData.id; Qt.callLater(() => vm.selectClass(id, on)) }
                            }
                        }
                    }
                    CreateSectionLabel { text: Tr.t("Schüler einladen (optional)", "Invite students (optional)", "Invitar alumnado (opcional)") }
                    Text {
                        objectName: "createNoFriends"
                        visible: vm.friends.length === 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: page.theme.mutedText
                        text: Tr.t("Keine Freunde – Code teilen reicht.", "No friends yet — sharing the code is enough.", "Sin amigos: basta con compartir el código.")
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: vm.friends
                            delegate: CreateChoiceChip {
                                required property var modelData
                                text: modelData.label
                                checked: modelData.selected
                                iconName: modelData.selected ? "check" : "person"
                                onChosen: (on) => { const uid = modelData.uid; Qt.callLater(() => vm.setInvited(uid, on)) }
                            }
                        }
                    }
                }
            }
        }

        // Bottom bar
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12
            AppButton {
                objectName: "createPreviewButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                look: AppButton.Outlined
                enabled: !vm.saving && vm.taskCount > 0
                text: Tr.t("Vorschau mit Lösungen", "Preview with solutions", "Vista previa con soluciones")
                onClicked: page.openPreview(0)
            }
            AppButton {
                objectName: "createSaveButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                enabled: !vm.saving
                busy: vm.saving
                iconName: "publish"
                text: vm.saveLabel
                onClicked: vm.save()
            }
        }
    }

    CreateTaskSheet {
        id: taskSheet
        vm: vm
        index: page.sheetIndex
        onPreviewRequested: (i) => page.openPreview(i)
    }

    AppDialog {
        id: leaveDialog
        objectName: "createLeaveDialog"
        parent: Overlay.overlay
        width: Math.min((parent ? parent.width : 440) - 40, 440)
        title: Tr.t("Erstellen abbrechen?", "Discard draft?", "Discard draft?")
        Text {
            width: leaveDialog.availableWidth
            wrapMode: Text.Wrap
            color: leaveDialog.theme.onSurface
            text: Tr.t("Der Test wurde noch nicht veröffentlicht. Änderungen gehen verloren.",
                       "The test has not been published yet. Your changes will be lost.",
                       "The test has not been published yet. Your changes will be lost.")
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "createLeaveStay"
                Layout.bottomMargin: 16
                look: AppButton.TextOnly
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: leaveDialog.close()
            }
            AppButton {
                objectName: "createLeaveConfirm"
                Layout.bottomMargin: 16
                Layout.rightMargin: 16
                text: Tr.t("Verlassen", "Leave", "Leave")
                onClicked: { leaveDialog.close(); AppNavigator.pop() }
            }
        }
    }

    CreateScheduleDialog {
        id: scheduleDialog
        vm: vm
    }
}
