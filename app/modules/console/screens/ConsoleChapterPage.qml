import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Console

// The tasks of one console chapter; each opens when the one before it is solved.
AppPage {
    id: page

    property alias course: vm.course
    property alias chapterIndex: vm.chapterIndex

    title: vm.title

    ConsoleChapterScreenModel { id: vm; objectName: "consoleChapterModel" }

    StackView.onActivated: vm.reload()

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.textsReady
        running: visible
    }

    Flickable {
        id: flick
        objectName: "consoleChapterList"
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
            spacing: 12

            Repeater {
                model: vm.tasks
                delegate: ConsoleListTile {
                    required property var modelData
                    required property int index
                    objectName: "consoleTask" + index
                    Layout.fillWidth: true
                    heading: modelData.heading
                    body: modelData.prompt
                    maxTextLines: 2
                    locked: modelData.locked
                    done: modelData.done
                    dimWhenLocked: true
                    symbol: vm.symbol
                    onClicked: vm.openTask(index)
                }
            }
        }
    }
}
