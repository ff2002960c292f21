import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Console

// A console course's chapter list; chapters open in order.
AppPage {
    id: page

    property alias course: vm.course

    title: vm.title

    ConsoleCourseScreenModel { id: vm; objectName: "consoleCourseModel" }

    // Back from a chapter: its progress may have changed.
    StackView.onActivated: vm.reload()

    BusyIndicator {
        anchors.centerIn: parent
        visible: !vm.textsReady
        running: visible
    }

    Flickable {
        id: flick
        objectName: "consoleCourseList"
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

            Text {
                Layout.fillWidth: true
                text: vm.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Der Reihe nach: erst 1.1, dann 1.2, … danach das nächste Kapitel.",
                           "Tasks in order: 1.1, then 1.2, … then the next chapter.",
                           "En orden: primero 1.1, luego 1.2, … después el siguiente capítulo.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            Repeater {
                model: vm.chapters
                delegate: ConsoleListTile {
                    required property var modelData
                    required property int index
                    objectName: "consoleChapter" + index
                    Layout.fillWidth: true
                    heading: modelData.title
                    body: modelData.subtitle
                    locked: modelData.locked
                    done: modelData.done
                    symbol: vm.symbol
                    onClicked: vm.openChapter(index)
                }
            }
        }
    }
}
