import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// The tasks of one track and difficulty with their completion marks, read again whenever a
// task page closes.
AppPage {
    id: page
    objectName: "ProgrammingTaskListScreen"

    property alias track: vm.track
    property alias difficulty: vm.difficulty
    readonly property alias model: vm

    title: vm.title

    ProgrammingTaskListModel { id: vm }

    // Back from a task: its mark shows at once.
    StackView.onActivated: vm.reload()

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.ready
        running: visible
    }
    Text {
        anchors.centerIn: parent
        visible: vm.ready && vm.tasks.length === 0
        text: Tr.t("Hier kommen bald weitere Aufgaben hin.", "More tasks will appear here soon.",
                   "Pronto habrá más tareas aquí.")
        textFormat: Text.PlainText
        color: page.theme.mutedText
    }

    ListView {
        id: list
        objectName: "programmingTaskList"
        anchors.fill: parent
        anchors.margins: 16
        anchors.rightMargin: 24
        visible: vm.ready
        spacing: 10
        clip: true
        model: vm.tasks
        ScrollBar.vertical: AppScrollBar {}
        delegate: ItemDelegate {
            id: card
            required property var modelData
            required property int index
            objectName: "programmingTask_" + modelData.id
            // Clear of the scroll bar at the view's right edge.
            width: ListView.view.width - 12
            padding: 14
            background: Rectangle {
                radius: 12
                color: card.hovered || card.visualFocus ? page.theme.surfaceVariant : page.theme.surface
                border.width: card.visualFocus ? 2 : 1.5
                border.color: card.modelData.color
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle { width: 10; height: 10; radius: 5; color: card.modelData.color }
                Text {
                    Layout.fillWidth: true
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.bold: true
                    color: page.theme.onSurface
                }
                AppIcon {
                    objectName: "programmingTaskDone"
                    visible: card.modelData.done
                    name: "check_circle"
                    color: "#2E7D32"
                }
            }
            onClicked: vm.openTask(modelData.id)
        }
    }
}
