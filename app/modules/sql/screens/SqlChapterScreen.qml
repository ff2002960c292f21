import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// The tasks of one SQL chapter; each opens when the one before it is solved.
AppPage {
    id: page
    objectName: "SqlChapterScreen"

    property alias chapterIndex: vm.chapterIndex
    readonly property alias model: vm

    title: vm.title

    SqlChapterScreenModel { id: vm; objectName: "sqlChapterModel" }

    StackView.onActivated: vm.reload()

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.textsReady
        running: visible
    }

    Flickable {
        id: flick
        objectName: "sqlChapterList"
        visible: vm.textsReady
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: content
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 10

            Repeater {
                model: vm.tasks
                delegate: SqlPathTile {
                    required property var modelData
                    required property int index
                    objectName: "sqlTask" + index
                    Layout.fillWidth: true
                    iconName: modelData.locked ? "lock" : modelData.done ? "check_circle" : "storage"
                    heading: modelData.heading
                    body: modelData.prompt
                    maxTextLines: 3
                    locked: modelData.locked
                    done: modelData.done
                    onClicked: vm.openTask(index)
                }
            }
        }
    }
}
