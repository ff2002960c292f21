import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.ExamSim

// The start page of an exam simulation: the written exam's conditions and one start button.
AppPage {
    id: page
    property alias exam: vm.exam
    property alias track: vm.track
    title: vm.appBarTitle
    backToolTip: "Zurück"

    ExamSimScreenModel {
        id: vm
        onLoginRequested: Accounts.showAppLoginDialog(page, function () { vm.loginDialogClosed() })
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: Math.min(flick.width - 40, 760)
            spacing: 12

            Text {
                objectName: "examSimHeading"
                Layout.fillWidth: true
                text: vm.heading
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: vm.lead
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: page.theme.mutedText
            }
            Repeater {
                model: vm.facts
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    Text {
                        Layout.preferredWidth: 110
                        text: modelData.label
                        font.pixelSize: 15
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.value
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        color: page.theme.onSurface
                    }
                }
            }
            Text {
                Layout.topMargin: 8
                text: vm.listHeading
                font.pixelSize: 13
                font.bold: true
                color: page.theme.mutedText
            }
            Repeater {
                model: vm.listItems
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: page.theme.onSurface
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: vm.closing
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: page.theme.mutedText
            }
            AppButton {
                objectName: "examSimStart"
                labelName: "examSimStartLabel"
                Layout.topMargin: 8
                iconName: vm.preparing ? "" : "play_arrow"
                busy: vm.preparing
                enabled: !vm.preparing
                text: vm.preparing ? "Wird vorbereitet…" : "Simulation starten"
                onClicked: vm.start()
            }
        }
    }
}
