import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The task picker: custom question, generated exercises, quiz questions and catalogue tasks.
AppPage {
    id: page
    objectName: "InstructorTaskPickerScreen"

    property alias initialSelection: vm.initialSelection
    property alias singleTask: vm.singleTask
    property alias maxTasks: vm.maxTasks
    readonly property alias model: vm
    // The chosen tasks, handed to the page that opened the picker.
    signal picked(var tasks)

    title: vm.pageTitle
    readonly property var keyedRows: vm.rows.map((r) => ({ rowKey: r.rowKey, row: r }))

    actions: [
        AppButton {
            objectName: "pickerTakeOver"
            visible: !vm.singleTask
            look: AppButton.TextOnly
            enabled: vm.selectedCount > 0
            text: vm.takeOverLabel
            onClicked: vm.takeOver()
        }
    ]

    InstructorTaskPickerModel {
        id: vm
        onFinished: (tasks) => { page.picked(tasks); AppNavigator.pop() }
    }

    function createCustom() {
        const view = page.StackView.view
        if (!view)
            return
        const editor = view.push(Qt.resolvedUrl("InstructorCustomTaskScreen.qml"))
        if (editor)
            editor.created.connect((task) => vm.takeCustom(task))
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        TextField {
            objectName: "pickerSearch"
            // A search is no work to keep.
            property bool typedTextIsWork: false
            Layout.fillWidth: true
            placeholderText: Tr.t("Suchen", "Search", "Buscar")
            leftPadding: 36
            onTextChanged: vm.query = text
            AppIcon { name: "search"; anchors.verticalCenter: parent.verticalCenter; x: 8; color: ThemeProvider.theme.mutedText }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: width > 700 ? 2 : 1
            columnSpacing: 8
            rowSpacing: 0
            PickerSwitchRow { name: "pickerTeil1"; title: "Teil 1"; subtitle: "Gemeinsame Inhalte der ersten 18 Monate"; checked: vm.teil1; onToggled: (on) => vm.teil1 = on }
            PickerSwitchRow { name: "pickerTeil2Fisi"; title: "Teil 2 FiSi"; subtitle: "Systemintegration (Netz, RAID, Linux/CMD …)"; checked: vm.teil2Fisi; onToggled: (on) => vm.teil2Fisi = on }
            PickerSwitchRow { name: "pickerTeil2Ae"; title: "Teil 2 AE"; subtitle: "Anwendungsentwicklung (UML, ER, Prog, Git …)"; checked: vm.teil2Ae; onToggled: (on) => vm.teil2Ae = on }
            PickerSwitchRow { name: "pickerTeil2Fidp"; title: "Teil 2 FiDP"; subtitle: "Daten- und Prozessanalyse (BPMN, SQL, Datenqualität …)"; checked: vm.teil2Fidp; onToggled: (on) => vm.teil2Fidp = on }
        }

        // Selection box
        Rectangle {
            objectName: "pickerSelection"
            visible: vm.selectedCount > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(selectionColumn.implicitHeight + 16, 180)
            radius: 10
            color: ThemeProvider.theme.surfaceVariant
            Flickable {
                anchors.fill: parent
                anchors.margins: 8
                contentHeight: selectionColumn.implicitHeight
                clip: true
                ColumnLayout {
                    id: selectionColumn
                    width: parent.width
                    spacing: 2
                    Text { text: vm.selectionHeader; font.bold: true; color: ThemeProvider.theme.onSurface }
                    Repeater {
                        model: vm.selection
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Text { Layout.fillWidth: true; text: modelData.label; textFormat: Text.PlainText; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight; color: ThemeProvider.theme.onSurface }
                            Text { visible: !vm.singleTask; text: modelData.points; font.bold: true; color: ThemeProvider.theme.onSurface }
                            ToolButton {
                                objectName: "pickerRemove_" + modelData.index
                                implicitWidth: 28; implicitHeight: 28
                                contentItem: AppIcon { name: "close"; size: 16 }
                                ToolTip.visible: hovered
                                ToolTip.text: Tr.t("Entfernen", "Remove", "Quitar")
                                onClicked: { const i = modelData.index; Qt.callLater(() => vm.removeSelected(i)) }
                            }
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "pickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 6
            // Row updates, not a new model: opening a section keeps the list where it is.
            model: RowList { id: pickerRows; roles: ["rowKey", "row"]; keyRole: "rowKey"; rows: page.keyedRows }
            ScrollBar.vertical: AppScrollBar {}
            delegate: PickerRow {
                required property var model
                width: ListView.view.width - 12
                row: model.row
                onCustomTapped: page.createCustom()
                onCardTapped: (key) => Qt.callLater(() => vm.toggleCard(key))
                onSectionTapped: (key) => Qt.callLater(() => vm.toggleSection(key))
                onTileToggled: (i) => Qt.callLater(() => vm.toggleTile(i))
                onChipTapped: (kind) => Qt.callLater(() => vm.addGenerated(kind))
            }
        }
    }
}
