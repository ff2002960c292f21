import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzplan

// The network-plan builder: the activity table, the plan preview, named plans, PDF and Gantt.
AppPage {
    id: page
    objectName: "NetzplanBuilderScreen"
    title: vm.appBarTitle

    readonly property color blue: "#0091FC"

    NetzplanBuilderScreenModel { id: vm; page: page }

    Component.onDestruction: vm.persist()

    actions: [
        ToolButton {
            objectName: "builderLoad"
            visible: vm.loaded
            contentItem: AppIcon { name: "folder_open"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Netzplan laden", "Load network plan", "Cargar diagrama")
            onClicked: vm.listSaved()
        },
        ToolButton {
            objectName: "builderSave"
            visible: vm.loaded
            contentItem: AppIcon { name: "save"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: vm.hasOpenFile ? Tr.t("Speichern", "Save", "Guardar") : Tr.t("Netzplan speichern", "Save network plan", "Guardar diagrama")
            onClicked: vm.hasOpenFile ? vm.saveNamed(vm.planTitle, false) : saveDialog.ask(false)
            onPressAndHold: saveDialog.ask(true)
        },
        ToolButton {
            id: pdfButton
            objectName: "builderPdf"
            visible: vm.loaded
            enabled: vm.pdfEnabled
            contentItem: AppIcon { name: "picture_as_pdf"; color: page.theme.appBarIcon; opacity: pdfButton.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Als PDF exportieren", "Export as PDF", "Exportar como PDF")
            onClicked: vm.exportPdf()
        },
        ToolButton {
            objectName: "builderReset"
            visible: vm.loaded
            contentItem: AppIcon { name: "delete"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Leeren", "Clear", "Borrar")
            onClicked: vm.reset()
        }
    ]

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.loaded
        running: visible
    }

    Flickable {
        id: flick
        objectName: "builderList"
        visible: vm.loaded
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 32, 900)
            x: (flick.width - width) / 2
            y: 16
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: Tr.t("Zwei Modi: Komplett (Struktur + Zeiten selbst) oder Nur Vorgänge (Tabelle → Netzplan wird berechnet). Entwurf wird lokal gespeichert.",
                           "Two modes: Complete (structure + times yourself) or Activities only (table → plan is calculated). Draft is saved on this device.",
                           "Dos modos: Completo (estructura + tiempos) o Solo actividades (tabla → se calcula el diagrama). El borrador se guarda en este dispositivo.")
                wrapMode: Text.Wrap
                color: page.theme.mutedText
            }
            AppButton {
                objectName: "builderExercise"
                Layout.fillWidth: true
                look: AppButton.Outlined
                iconName: "quiz"
                text: Tr.t("Netzplan", "Network plan", "Diagrama de red")
                onClicked: AppNavigator.push("NetzplanExerciseScreen")
            }
            // The mode selector.
            Row {
                spacing: 0
                Repeater {
                    model: [{ value: "complete", label: Tr.t("Komplett", "Complete", "Completo") },
                            { value: "activitiesOnly", label: Tr.t("Nur Vorgänge", "Activities only", "Solo actividades") }]
                    delegate: Rectangle {
                        id: segment
                        required property var modelData
                        required property int index
                        readonly property bool selected: vm.mode === modelData.value
                        objectName: "builderMode_" + modelData.value
                        width: segmentText.implicitWidth + 36
                        height: 38
                        radius: 19
                        color: selected ? Qt.rgba(page.blue.r, page.blue.g, page.blue.b, 0.16) : "transparent"
                        border.width: 1
                        border.color: page.theme.outline
                        Text {
                            id: segmentText
                            anchors.centerIn: parent
                            text: (segment.selected ? "✓ " : "") + segment.modelData.label
                            font.bold: segment.selected
                            color: page.theme.onSurface
                        }
                        MouseArea { anchors.fill: parent; onClicked: vm.setMode(segment.modelData.value) }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: vm.mode === "complete"
                      ? Tr.t("Vorgänge und Vorgänger eintragen, Zeiten an den Knoten tippen – oder „Zeiten berechnen“.",
                             "Enter activities and predecessors, tap nodes to set times – or use “Calculate times”.",
                             "Introduce actividades y predecesores; toca nodos para tiempos – o «Calcular tiempos».")
                      : Tr.t("Nur Vorgangstabelle ausfüllen – „Netzplan erzeugen“ berechnet FAZ/FEZ/SAZ/SEZ/GP/FP und den kritischen Pfad.",
                             "Fill the activity table only – “Generate plan” computes FAZ/FEZ/SAZ/SEZ/GP/FP and the critical path.",
                             "Solo la tabla de actividades – «Generar diagrama» calcula FAZ/FEZ/SAZ/SEZ/GP/FP y la ruta crítica.")
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: page.theme.mutedText
            }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Vorgänge", "Activities", "Actividades")
                    font.bold: true
                    font.pixelSize: 16
                    color: page.theme.onSurface
                }
                AppButton {
                    objectName: "builderAddRow"
                    look: AppButton.TextOnly
                    iconName: "add"
                    text: Tr.t("Vorgang", "Activity", "Actividad")
                    onClicked: vm.addRow()
                }
            }
            Repeater {
                model: RowList { roles: ["key", "id", "label", "duration", "durationProblem", "predecessors"]; keyRole: "key"; rows: vm.rows }
                delegate: Rectangle {
                    id: card
                    required property var model
                    required property int index
                    objectName: "builderRow" + index
                    Layout.fillWidth: true
                    implicitHeight: cardColumn.implicitHeight + 16
                    radius: 10
                    color: page.theme.card
                    border.width: 1
                    border.color: page.theme.outlineVariant
                    component RowField: AppTextField {
                        property string role
                        property string initial
                        decoration.dense: true
                        decoration.border: InputDecoration.Outline
                        controller: TextController {}
                        Component.onCompleted: controller.text = initial
                        onChanged: (text) => vm.setRowField(card.index, role, text)
                    }
                    ColumnLayout {
                        id: cardColumn
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            RowField {
                                objectName: "builderId"
                                role: "id"
                                initial: card.model.id
                                Layout.preferredWidth: 76
                                decoration.labelText: Tr.t("Vorgang", "Activity", "Actividad")
                                maximumLength: 3
                                inputFilters: [AppTextInput.allow("[A-Za-z0-9]")]
                                capitalization: AppTextInput.CapitalizationCharacters
                            }
                            RowField {
                                objectName: "builderLabel"
                                role: "label"
                                initial: card.model.label
                                Layout.fillWidth: true
                                decoration.labelText: Tr.t("Bezeichnung", "Name", "Nombre")
                            }
                            ToolButton {
                                objectName: "builderRemoveRow"
                                enabled: vm.canRemoveRow
                                contentItem: AppIcon { name: "close"; color: page.theme.mutedText; opacity: parent.enabled ? 1 : 0.4 }
                                ToolTip.visible: hovered
                                ToolTip.text: Tr.t("Leeren", "Clear", "Borrar")
                                onClicked: vm.removeRow(card.index)
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            RowField {
                                objectName: "builderDuration"
                                role: "duration"
                                initial: card.model.duration
                                Layout.preferredWidth: 96
                                decoration.labelText: Tr.t("Dauer", "Duration", "Duración")
                                decoration.borderColor: card.model.durationProblem.length > 0 ? page.theme.error : "transparent"
                                keyboardType: AppTextInput.KeyboardNumber
                                maximumLength: 100
                            }
                            RowField {
                                objectName: "builderPredecessors"
                                role: "predecessors"
                                initial: card.model.predecessors
                                Layout.fillWidth: true
                                decoration.labelText: Tr.t("Vorgänger", "Predecessors", "Predecesoras")
                                decoration.hintText: "A, B"
                                capitalization: AppTextInput.CapitalizationCharacters
                            }
                        }
                        Text {
                            objectName: "builderDurationProblem"
                            visible: text.length > 0
                            Layout.fillWidth: true
                            text: card.model.durationProblem
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: page.theme.error
                        }
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                AppButton {
                    objectName: "builderGenerate"
                    look: AppButton.Filled
                    iconName: vm.mode === "complete" ? "refresh" : "account_tree"
                    text: vm.mode === "complete" ? Tr.t("Struktur anwenden", "Apply structure", "Aplicar estructura")
                                                 : Tr.t("Netzplan erzeugen", "Generate plan", "Generar diagrama")
                    onClicked: vm.generate()
                }
                AppButton {
                    objectName: "builderFillTimes"
                    visible: vm.mode === "complete"
                    look: AppButton.Outlined
                    iconName: "calculate"
                    text: Tr.t("Zeiten berechnen", "Calculate times", "Calcular tiempos")
                    onClicked: vm.fillSolutionTimes()
                }
                AppButton {
                    objectName: "builderGantt"
                    visible: vm.hasPlan
                    look: AppButton.Outlined
                    iconName: "timeline"
                    text: Tr.t("Als Gantt zeigen", "Show as Gantt", "Ver como Gantt")
                    onClicked: AppNavigator.push("NetzplanGanttScreen", { activities: vm.planActivities() })
                }
            }
            Text {
                objectName: "builderError"
                visible: vm.errorText.length > 0
                Layout.fillWidth: true
                text: vm.errorText
                wrapMode: Text.Wrap
                color: page.theme.error
            }
            Text {
                visible: vm.hasPlan
                text: Tr.t("Netzplan", "Network plan", "Diagrama de red")
                font.bold: true
                font.pixelSize: 16
                color: page.theme.onSurface
            }
            Text {
                objectName: "builderCriticalPath"
                visible: vm.hasPlan
                text: vm.criticalPathText
                color: page.theme.onSurface
            }
            // The plan preview.
            Rectangle {
                objectName: "builderPreview"
                visible: vm.hasPlan
                Layout.fillWidth: true
                Layout.preferredHeight: vm.panelHeight
                radius: 12
                color: ThemeProvider.isDarkMode ? page.theme.surfaceContainer : "white"
                border.width: 1
                border.color: page.theme.outline
                clip: true
                Flickable {
                    anchors.fill: parent
                    anchors.margins: 1
                    contentWidth: vm.previewSize.width
                    contentHeight: vm.previewSize.height
                    clip: true
                    ScrollBar.horizontal: AppScrollBar {}
                    ScrollBar.vertical: AppScrollBar {}
                    Item {
                        width: vm.previewSize.width
                        height: vm.previewSize.height
                        NetzplanPreviewLayer {
                            anchors.fill: parent
                            builder: vm
                            dark: ThemeProvider.isDarkMode
                        }
                        Repeater {
                            model: RowList {
                                roles: ["id", "label", "duration", "x", "y", "critical", "faz", "fez", "saz", "sez", "gp", "fp"]
                                keyRole: "id"
                                rows: vm.previewNodes
                            }
                            delegate: NetzplanNodeBox {
                                id: previewNode
                                required property var model
                                objectName: "builderNode_" + model.id
                                x: model.x
                                y: model.y
                                node: model
                                readOnly: true
                                previewStyle: true
                                stripText: ThemeProvider.isDarkMode ? "white" : "black"
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: vm.mode === "complete"
                                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                    onClicked: timesDialog.edit(previewNode.model.id)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AppDialog {
        id: saveDialog
        parent: Overlay.overlay
        objectName: "builderSaveDialog"
        title: Tr.t("Netzplan speichern", "Save network plan", "Guardar diagrama")
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        property bool saveAs: false
        function ask(saveAs) {
            saveDialog.saveAs = saveAs
            nameField.controller.text = vm.planTitle
            saveDialog.open()
            nameField.forceActiveFocus()
        }
        AppTextField {
            id: nameField
            objectName: "builderSaveName"
            width: saveDialog.availableWidth
            decoration.labelText: Tr.t("Name", "Name", "Nombre")
            decoration.border: InputDecoration.Outline
            controller: TextController {}
        }
        footer: DialogButtonBox {
            Button {
                flat: true
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: saveDialog.close()
            }
            Button {
                objectName: "builderSaveConfirm"
                flat: true
                text: Tr.t("Speichern", "Save", "Guardar")
                onClicked: {
                    saveDialog.close()
                    vm.saveNamed(nameField.text, saveDialog.saveAs)
                }
            }
        }
    }

    Connections {
        target: vm
        function onSavedPlansListed(plans) {
            loadDialog.plans = plans
            if (plans.length > 0)
                loadDialog.open()
            else
                loadDialog.close()
        }
    }
    AppDialog {
        id: loadDialog
        parent: Overlay.overlay
        objectName: "builderLoadDialog"
        title: Tr.t("Netzplan laden", "Load network plan", "Cargar diagrama")
        width: Math.min(460, (parent ? parent.width : 460) - 32)
        property var plans: []
        ListView {
            width: loadDialog.availableWidth
            implicitHeight: Math.min(contentHeight, 360)
            clip: true
            model: loadDialog.plans
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                objectName: "builderSaved_" + modelData.id
                width: ListView.view.width
                contentItem: RowLayout {
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text { text: entry.modelData.name; textFormat: Text.PlainText; font.bold: true; color: page.theme.onSurface }
                        Text { text: entry.modelData.date; font.pixelSize: 12; color: page.theme.mutedText }
                    }
                    ToolButton {
                        objectName: "builderDelete_" + entry.modelData.id
                        contentItem: AppIcon { name: "delete"; color: page.theme.mutedText }
                        onClicked: vm.deleteSaved(entry.modelData.id)
                    }
                }
                onClicked: {
                    loadDialog.close()
                    vm.loadNamed(entry.modelData.id, entry.modelData.name)
                }
            }
        }
    }

    AppDialog {
        id: timesDialog
        parent: Overlay.overlay
        objectName: "builderTimesDialog"
        width: Math.min(360, (parent ? parent.width : 360) - 32)
        property string activityId: ""
        readonly property var fieldNames: ["faz", "fez", "saz", "sez", "gp", "fp"]
        function edit(id) {
            const current = vm.nodeTimes(id)
            timesDialog.activityId = id
            timesDialog.title = current.title
            for (let i = 0; i < 6; ++i)
                timeFields.itemAt(i).controller.text = current[fieldNames[i]]
            timesDialog.open()
        }
        Flickable {
            width: timesDialog.availableWidth
            implicitHeight: Math.min(timesColumn.implicitHeight, 360)
            contentHeight: timesColumn.implicitHeight
            clip: true
            Column {
                id: timesColumn
                width: parent.width
                spacing: 8
                Repeater {
                    id: timeFields
                    model: ["FAZ", "FEZ", "SAZ", "SEZ", "GP", "FP"]
                    delegate: AppTextField {
                        required property string modelData
                        objectName: "builderTime_" + modelData
                        width: timesColumn.width
                        decoration.labelText: modelData
                        decoration.dense: true
                        decoration.border: InputDecoration.Outline
                        keyboardType: AppTextInput.KeyboardNumber
                        decoration.errorText: vm.timeProblem(text)
                        controller: TextController {}
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button {
                flat: true
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                onClicked: timesDialog.close()
            }
            Button {
                objectName: "builderTimesOk"
                flat: true
                text: "OK"
                // Only times that read: a field that reads as no number says why.
                enabled: {
                    for (let i = 0; i < timeFields.count; ++i) {
                        const field = timeFields.itemAt(i)
                        if (field && vm.timeProblem(field.text).length > 0)
                            return false
                    }
                    return true
                }
                onClicked: {
                    const texts = []
                    for (let i = 0; i < 6; ++i)
                        texts.push(timeFields.itemAt(i).text)
                    timesDialog.close()
                    vm.setNodeTimes(timesDialog.activityId, texts)
                }
            }
        }
    }
}
