import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The instructor's results page of one exam: code, class, start time, state, the live
// attempt list and the exam controls.
AppPage {
    id: page
    objectName: "InstructorResultsScreen"
    property string testId: ""
    title: vm.title
    backToolTip: Tr.t("Zurück", "Back", "Atrás")
    // The attempt a dialog or the detail sheet was opened for.
    property string currentUid: ""

    InstructorResultsScreenModel {
        id: vm
        testId: page.testId
        pageItem: page
        onCloseRequested: AppNavigator.pop()
        onDetailOpened: detailSheet.open()
    }

    component BarAction: ToolButton {
        property string iconName
        property string tip
        contentItem: AppIcon { name: parent.iconName; color: page.theme.appBarIcon }
        ToolTip.visible: hovered
        ToolTip.text: tip
        Accessible.name: tip
    }

    actions: [
        BarAction {
            objectName: "resultsPreview"
            iconName: "visibility"
            tip: Tr.t("Mit Lösung ansehen", "View with solution", "Ver con solución")
            onClicked: vm.openExamWithSolutions()
        },
        BarAction {
            objectName: "resultsToggleClosed"
            iconName: vm.isOpen ? "lock" : "lock_open"
            tip: vm.isOpen ? Tr.t("Prüfung beenden", "End exam", "Cerrar examen")
                           : Tr.t("Prüfung wieder öffnen", "Reopen exam", "Reabrir examen")
            onClicked: vm.isOpen ? endDialog.open() : vm.reopenExam()
        },
        BarAction {
            objectName: "resultsCopyCode"
            iconName: "content_copy"
            tip: Tr.t("Code kopieren", "Copy code", "Copiar código")
            onClicked: if (vm.joinCode.trim().length > 0) codeDialog.open()
        },
        BarAction {
            objectName: "resultsClassPdf"
            iconName: "picture_as_pdf"
            tip: Tr.t("PDF der Klasse", "Class PDF", "PDF de la clase")
            onClicked: vm.exportClassPdf()
        },
        BarAction {
            objectName: "resultsSendAll"
            iconName: "send"
            tip: Tr.t("Korrekturen an alle senden", "Send corrections to everyone", "Enviar correcciones a todos")
            onClicked: vm.sendClassCorrections()
        },
        BarAction {
            objectName: "resultsDelete"
            iconName: "delete"
            tip: Tr.t("Test löschen", "Delete test", "Eliminar examen")
            onClicked: deleteDialog.open()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Text {
            objectName: "resultsCode"
            text: vm.codeLine
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            color: page.theme.onSurface
        }

        // The class drop-down in an outlined frame.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: classColumn.implicitHeight + 16
            radius: 8
            color: "transparent"
            border.color: page.theme.outline
            ColumnLayout {
                id: classColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 2
                Text {
                    text: Tr.t("Klasse zuordnen", "Assign class", "Asignar clase")
                    font.pixelSize: 12
                    color: page.theme.mutedText
                }
                ComboBox {
                    id: classBox
                    objectName: "resultsClassBox"
                    Layout.fillWidth: true
                    model: RowList { id: classRows; roles: ["value", "text"]; keyRole: "value"; rows: vm.classOptions }
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: classRows.count >= 0 && vm.classValue.length > 0 ? indexOfValue(vm.classValue) : -1
                    displayText: currentIndex < 0 ? Tr.t("Keine Klasse", "No class", "Sin clase") : currentText
                    onActivated: vm.chooseClass(currentValue)
                }
                Text {
                    text: Tr.t("Klasse wählen → alle Mitglieder einladen", "Pick a class → invite all members",
                               "Elige una clase → invita a todos")
                    font.pixelSize: 12
                    color: page.theme.mutedText
                }
            }
        }

        ItemDelegate {
            objectName: "resultsSchedule"
            Layout.fillWidth: true
            onClicked: scheduleDialog.openPicker()
            contentItem: RowLayout {
                spacing: 16
                AppIcon { name: "event"; color: page.theme.listTileIcon; Layout.preferredWidth: 24 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { Layout.fillWidth: true; text: Tr.t("Termin (Start)", "Start time", "Inicio"); font.pixelSize: 15; color: page.theme.listTileText }
                    Text { Layout.fillWidth: true; objectName: "resultsScheduleText"; text: vm.scheduleText; font.pixelSize: 13; color: page.theme.mutedText }
                }
                AppIcon { name: "edit_calendar"; color: page.theme.listTileIcon; Layout.preferredWidth: 24 }
            }
        }

        Text {
            objectName: "resultsStatus"
            text: vm.isOpen ? Tr.t("Offen", "Open", "Abierto") : Tr.t("Beendet", "Closed", "Cerrado")
            font.weight: Font.DemiBold
            font.pixelSize: 15
            color: vm.isOpen ? page.theme.onSurface : page.theme.error
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: page.theme.mutedText
            text: Tr.t("Abgaben erscheinen live. Tippe einen Schüler an für die komplette Klausur. Mit dem Namensschild-Symbol gibst du einen Klassennamen (z. B. Max M.) – der Spielername bleibt sichtbar darunter.",
                       "Submissions appear live. Tap a student for the full exam. Use the badge icon to set a class name (e.g. Max M.) – the game nickname stays visible below.",
                       "Las entregas aparecen en vivo. Toca un alumno para ver el examen. Con el icono de placa asignas un nombre de clase (p. ej. Max M.) – el nick del juego sigue visible debajo.")
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            AppButton {
                objectName: "resultsPreviewButton"
                look: AppButton.Tonal
                iconName: "visibility"
                text: Tr.t("Mit Lösung ansehen", "View with solution", "Ver con solución")
                onClicked: vm.openExamWithSolutions()
            }
            AppButton {
                objectName: "resultsForceAll"
                iconName: "done_all"
                text: Tr.t("Alle beenden / abgeben", "End / submit all", "Terminar / entregar todos")
                onClicked: forceAllDialog.open()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Text {
                objectName: "resultsEmpty"
                anchors.centerIn: parent
                visible: attemptRows.count === 0
                text: Tr.t("Noch keine Abgaben.", "No submissions yet.", "Aún no hay entregas.")
                color: page.theme.mutedText
                font.pixelSize: 15
            }
            ListView {
                id: attemptList
                objectName: "resultsAttempts"
                anchors.fill: parent
                clip: true
                model: RowList { id: attemptRows; roles: ["uid", "title", "subtitle", "running", "submitted"]; keyRole: "uid"; rows: vm.attempts }
                ScrollBar.vertical: AppScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var model
                    required property int index
                    objectName: "resultsAttempt_" + index
                    width: ListView.view.width
                    onClicked: row.model.running ? page.askForceSubmit(row.model.uid) : vm.openDetail(row.model.uid)
                    contentItem: RowLayout {
                        spacing: 8
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: row.model.title
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                font.bold: true
                                color: page.theme.onSurface
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "resultsAttemptState_" + row.index
                                Layout.fillWidth: true
                                text: row.model.subtitle
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: page.theme.mutedText
                                elide: Text.ElideRight
                            }
                        }
                        BarAction {
                            objectName: "resultsRename_" + row.index
                            iconName: "badge"
                            tip: Tr.t("Klassenname vergeben", "Set class name", "Asignar nombre de clase")
                            contentItem: AppIcon { name: "badge"; color: page.theme.iconButton }
                            onClicked: page.openRename(row.model.uid)
                        }
                        BarAction {
                            objectName: "resultsForce_" + row.index
                            visible: row.model.running
                            iconName: "upload"
                            tip: Tr.t("Abgabe erzwingen", "Force submit", "Forzar entrega")
                            contentItem: AppIcon { name: "upload"; color: page.theme.iconButton }
                            onClicked: page.askForceSubmit(row.model.uid)
                        }
                        BarAction {
                            objectName: "resultsStudentPdf_" + row.index
                            visible: row.model.submitted
                            iconName: "picture_as_pdf"
                            tip: Tr.t("PDF Schüler", "Student PDF", "PDF del alumno")
                            contentItem: AppIcon { name: "picture_as_pdf"; color: page.theme.iconButton }
                            onClicked: vm.exportStudentPdf(row.model.uid)
                        }
                        BarAction {
                            objectName: "resultsSend_" + row.index
                            visible: row.model.submitted
                            iconName: "send"
                            tip: Tr.t("Korrektur senden", "Send correction", "Enviar corrección")
                            contentItem: AppIcon { name: "send"; color: page.theme.iconButton }
                            onClicked: vm.sendStudentCorrection(row.model.uid)
                        }
                    }
                }
            }
        }
    }

    function askForceSubmit(uid) {
        page.currentUid = uid
        forceDialog.open()
    }
    function openRename(uid) {
        page.currentUid = uid
        const info = vm.renameInfo(uid)
        renameDialog.info = info
        renameField.controller.text = info.start
        renameDialog.open()
    }
    function openPoints(uid) {
        page.currentUid = uid
        pointsDialog.rows = vm.pointsDialogRows(uid)
        pointsDialog.open()
    }

    component Confirm: AppDialog {
        id: confirm
        property string message
        property string confirmText
        property string confirmName
        signal confirmed()
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 460)
        Text {
            width: confirm.availableWidth
            wrapMode: Text.WordWrap
            text: confirm.message
            textFormat: Text.PlainText
            color: page.theme.onSurface
            font.pixelSize: 14
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: confirm.close() }
            AppButton {
                objectName: confirm.confirmName
                text: confirm.confirmText
                onClicked: { confirm.close(); confirm.confirmed() }
            }
        }
    }

    Confirm {
        id: forceDialog
        objectName: "resultsForceDialog"
        confirmName: "resultsForceConfirm"
        title: Tr.t("Abgabe erzwingen", "Force submit", "Forzar entrega")
        confirmText: title
        message: vm.nameOf(page.currentUid) + "\n\n"
                 + Tr.t("Zeit abgelaufen oder Schüler hängt. Mit dem aktuellen Stand (ggf. leer) als Abgabe speichern?",
                        "Time is up or the student is stuck. Save the current state (possibly empty) as a submission?",
                        "Tiempo agotado o el alumno está bloqueado. ¿Guardar el estado actual (quizá vacío) como entrega?")
        onConfirmed: vm.forceSubmit(page.currentUid)
    }
    Confirm {
        id: forceAllDialog
        objectName: "resultsForceAllDialog"
        confirmName: "resultsForceAllConfirm"
        title: Tr.t("Alle beenden / abgeben", "End / submit all", "Terminar / entregar todos")
        confirmText: title
        message: Tr.t("Alle laufenden Versuche mit dem aktuellen Stand abgeben und die Prüfung sperren (kein Beitritt mehr)?",
                      "Force-submit every in-progress attempt with the current state and close the exam (no new joins)?",
                      "¿Forzar la entrega de todos los intentos en curso con el estado actual y cerrar el examen (sin nuevos accesos)?")
        onConfirmed: vm.forceSubmitAll()
    }
    Confirm {
        id: endDialog
        objectName: "resultsEndDialog"
        confirmName: "resultsEndConfirm"
        title: Tr.t("Prüfung beenden", "End exam", "Cerrar examen")
        confirmText: title
        message: Tr.t("Prüfung „%1“ beenden? Offene Versuche werden mit dem aktuellen Stand abgegeben, Beitritt gesperrt.",
                      "End exam “%1”? Open attempts will be submitted with their current state and joining will be blocked.",
                      "¿Terminar el examen “%1”? Los intentos abiertos se entregarán con el estado actual y se bloqueará el acceso.").arg(vm.title)
        onConfirmed: vm.endExam()
    }
    Confirm {
        id: deleteDialog
        objectName: "resultsDeleteDialog"
        confirmName: "resultsDeleteConfirm"
        title: Tr.t("Test löschen", "Delete test", "Eliminar examen")
        confirmText: Tr.t("Löschen", "Delete", "Eliminar")
        message: Tr.t("„%1“ mit allen Abgaben löschen?", "Delete “%1” with all submissions?",
                      "¿Eliminar “%1” con todas las entregas?").arg(vm.title)
        onConfirmed: vm.deleteExam()
    }

    AppDialog {
        id: codeDialog
        objectName: "resultsCodeDialog"
        parent: Overlay.overlay
        title: Tr.t("Code kopieren", "Copy code", "Copiar código")
        TextEdit {
            objectName: "resultsCodeDialogText"
            text: vm.joinCode
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            font.pixelSize: 22
            font.weight: Font.Bold
            font.letterSpacing: 1.5
            color: page.theme.onSurface
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: codeDialog.close() }
            Button { text: "OK"; flat: true; onClicked: codeDialog.close() }
        }
    }

    // Covers the page while a store call of the exam controls runs; a tap outside does not close it.
    Popup {
        id: busyPopup
        objectName: "resultsBusy"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: vm.busyText.length > 0
        padding: 24
        background: Rectangle { color: page.theme.dialogBackground; radius: 12 }
        contentItem: RowLayout {
            spacing: 16
            BusyIndicator { running: busyPopup.visible }
            Text { text: vm.busyText; color: page.theme.onSurface; font.pixelSize: 15 }
        }
    }

    AppDialog {
        id: renameDialog
        objectName: "resultsRenameDialog"
        property var info: ({})
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 440)
        title: Tr.t("Klassenname vergeben", "Set class name", "Asignar nombre de clase")
        onOpened: renameField.editor && renameField.editor.forceActiveFocus()
        ColumnLayout {
            width: renameDialog.availableWidth
            spacing: 10
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: page.theme.mutedText
                text: Tr.t("Spielername: ", "Game nickname: ", "Nick del juego: ") + (renameDialog.info.studentName || "") + "\n"
                      + Tr.t("Vergib einen Namen, den du im Unterricht erkennst.", "Choose a name you recognise in class.",
                             "Elige un nombre que reconozcas en clase.")
            }
            Text {
                visible: renameDialog.info.hasClass === true
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: page.theme.mutedText
                text: Tr.t("Nur für dich – gilt für alle Tests dieser Klasse.", "Only for you — applies to all tests of this class.",
                           "Solo para ti — vale para todos los tests de esta clase.")
            }
            AppTextField {
                id: renameField
                objectName: "resultsRenameField"
                Layout.fillWidth: true
                capitalization: AppTextInput.CapitalizationWords
                decoration.labelText: Tr.t("Klassenname", "Class name", "Nombre de clase")
                decoration.hintText: Tr.t("z. B. Max M. oder Tisch 3", "e.g. Max M. or Table 3", "p. ej. Max M. o Mesa 3")
                decoration.border: InputDecoration.Outline
                onSubmitted: renameDialog.save(renameField.text)
            }
        }
        function save(text) {
            renameDialog.close()
            vm.saveClassName(page.currentUid, text)
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: renameDialog.close() }
            Button {
                objectName: "resultsRenameReset"
                visible: renameDialog.info.canReset === true
                text: Tr.t("Zurücksetzen", "Clear", "Restablecer"); flat: true
                onClicked: { renameField.controller.clear(); renameDialog.save("") }
            }
            AppButton {
                objectName: "resultsRenameSave"
                text: Tr.t("Speichern", "Save", "Guardar")
                onClicked: renameDialog.save(renameField.text)
            }
        }
    }

    AppDialog {
        id: pointsDialog
        objectName: "resultsPointsDialog"
        property var rows: []
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 460)
        height: Math.min(page.height - 40, implicitHeight)
        title: "Punkte · " + vm.nameOf(page.currentUid)
        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth
            ColumnLayout {
                id: pointsColumn
                width: 420
                spacing: 8
                // A tap beside the fields takes the keyboard focus away from them.
                TapHandler { onTapped: pointsColumn.forceActiveFocus() }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.pixelSize: 13
                    color: page.theme.onSurface
                    text: "Teilpunkte möglich – maximal die Punkte der Aufgabe. Summe = Prozent / IHK-Note."
                }
                Repeater {
                    id: pointFields
                    model: pointsDialog.rows
                    delegate: ColumnLayout {
                        id: pointRow
                        required property var modelData
                        required property int index
                        property alias field: pointField
                        Layout.fillWidth: true
                        spacing: 10
                        Text { text: pointRow.modelData.title; textFormat: Text.PlainText; font.weight: Font.DemiBold; color: page.theme.onSurface }
                        AppTextField {
                            id: pointField
                            objectName: "resultsPointsField_" + pointRow.index
                            Layout.fillWidth: true
                            keyboardType: AppTextInput.KeyboardNumber
                            decoration.labelText: "Punkte (max. " + pointRow.modelData.max + ")"
                            decoration.border: InputDecoration.Outline
                            Component.onCompleted: controller.text = String(pointRow.modelData.start)
                        }
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: pointsDialog.close() }
            AppButton {
                objectName: "resultsPointsOk"
                text: "OK"
                onClicked: {
                    const texts = {}
                    for (let i = 0; i < pointFields.count; ++i) {
                        const row = pointFields.itemAt(i)
                        texts[row.modelData.taskId] = row.field.text
                    }
                    pointsDialog.close()
                    vm.savePoints(page.currentUid, texts)
                }
            }
        }
    }

    InstructorSchedulePickerDialog {
        id: scheduleDialog
        objectName: "resultsScheduleDialog"
        parent: Overlay.overlay
        function openPicker() {
            scheduleDialog.setUp(vm.scheduleRange())
            scheduleDialog.open()
        }
        onPicked: (day, hour, minute) => vm.changeScheduleTo(day, hour, minute)
    }

    // The sheet lies above every page: while a comparison or a diagram is open on top of this
    // page it steps aside, and it comes back with Back.
    property bool sheetAwayForPage: false
    StackView.onDeactivating: {
        if (detailSheet.opened) {
            page.sheetAwayForPage = true
            detailSheet.stepAside()
        }
    }
    StackView.onActivated: {
        if (page.sheetAwayForPage) {
            page.sheetAwayForPage = false
            detailSheet.comeBack()
        }
    }

    InstructorResultDetailSheet {
        id: detailSheet
        detail: vm.detail
        page: page
        onSendCorrection: (uid) => vm.sendStudentCorrection(uid)
        onEditPoints: (uid) => page.openPoints(uid)
    }
}
