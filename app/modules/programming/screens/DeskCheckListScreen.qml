import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// The desk checks of one difficulty with their completion marks, read again whenever a task
// page closes.
AppPage {
    id: page
    objectName: "DeskCheckListScreen"

    property alias difficulty: vm.difficulty
    readonly property alias model: vm

    title: vm.title

    DeskCheckListModel { id: vm }

    // Back from a task: its mark shows at once.
    StackView.onActivated: vm.reload()

    ListView {
        id: list
        objectName: "deskCheckList"
        anchors.fill: parent
        anchors.margins: 16
        anchors.rightMargin: 24
        spacing: 8
        clip: true
        model: vm.tasks
        ScrollBar.vertical: AppScrollBar {}
        delegate: ItemDelegate {
            id: card
            required property var modelData
            readonly property color tone: modelData.color
            objectName: "deskCheckTask_" + modelData.id
            // Clear of the scroll bar at the view's right edge.
            width: ListView.view.width - 12
            padding: 14
            background: Rectangle {
                radius: 12
                color: card.hovered || card.visualFocus ? page.theme.surfaceVariant : page.theme.surface
                border.width: card.visualFocus ? 2 : 1.5
                border.color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, card.modelData.done ? 0.55 : 0.45)
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle { width: 10; height: 10; radius: 5; color: card.tone }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Text {
                        visible: card.modelData.hasTable
                        text: Tr.t("Durchlauf-Tabelle", "Trace table", "Tabla de pasadas")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: page.theme.mutedText
                    }
                }
                AppIcon {
                    objectName: "deskCheckTaskDone"
                    visible: card.modelData.done
                    name: "check_circle"
                    color: "#2E7D32"
                }
            }
            onClicked: vm.openTask(modelData.id)
        }
    }
}
