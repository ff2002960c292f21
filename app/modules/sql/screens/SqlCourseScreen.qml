import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// The SQL course's chapter list; chapters open in order. The success card's way back to the
// SQL menu stops at this page.
AppPage {
    id: page
    objectName: "SqlCourseScreen"

    readonly property string routeName: "sql_hub"
    readonly property alias model: vm

    title: Tr.t("Kurs", "Course", "Curso")

    SqlCourseScreenModel { id: vm; objectName: "sqlCourseModel" }

    // Back from a chapter: its progress may have changed.
    StackView.onActivated: vm.reload()

    Flickable {
        id: flick
        objectName: "sqlCourseList"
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

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: schema.implicitHeight + 24
                radius: 12
                color: page.theme.surfaceVariant
                border.color: page.theme.outlineVariant
                Text {
                    id: schema
                    objectName: "sqlCourseSchema"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: vm.schemaText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: page.theme.onSurface
                }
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
                delegate: SqlPathTile {
                    required property var modelData
                    required property int index
                    objectName: "sqlChapter" + index
                    Layout.fillWidth: true
                    iconName: modelData.done ? "check_circle" : "storage"
                    heading: modelData.title
                    body: modelData.subtitle
                    locked: modelData.locked
                    done: modelData.done
                    onClicked: vm.openChapter(index)
                }
            }
        }
    }
}
