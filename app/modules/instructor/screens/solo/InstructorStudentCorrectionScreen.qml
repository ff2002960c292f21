import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The own corrected attempt at a test or knowledge check.
AppPage {
    id: page
    objectName: "InstructorStudentCorrectionScreen"
    property string testId: ""
    property bool solo: false
    title: vm.appBarTitle
    backToolTip: Tr.t("Zurück", "Back", "Atrás")

    StudentCorrectionScreenModel {
        id: vm
        testId: page.testId
        solo: page.solo
    }

    BusyIndicator {
        objectName: "correctionLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    Text {
        objectName: "correctionFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !vm.loading && vm.failureText.length > 0
        text: vm.failureText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: page.theme.onSurface
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: !vm.loading && vm.failureText.length === 0
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 12

            Text {
                objectName: "correctionTitle"
                Layout.fillWidth: true
                text: vm.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.weight: Font.ExtraBold
                color: page.theme.onSurface
            }
            Text {
                objectName: "correctionResult"
                text: vm.resultLine
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: page.theme.primary
            }
            Text {
                objectName: "correctionPercent"
                visible: vm.percentLine.length > 0
                text: vm.percentLine
                font.pixelSize: 16
                color: page.theme.onSurface
            }
            AppButton {
                objectName: "correctionRestart"
                visible: vm.canRestart
                look: AppButton.Outlined
                iconName: "refresh"
                text: Tr.t("Starten", "Start", "Empezar")
                onClicked: vm.restart()
            }

            Repeater {
                model: vm.cards
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "correctionCard_" + index
                    readonly property color tone: modelData.ok ? page.theme.success : page.theme.error
                    Layout.fillWidth: true
                    implicitHeight: cardColumn.implicitHeight + 28
                    radius: 12
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.08)
                    border.width: 1
                    border.color: tone

                    ColumnLayout {
                        id: cardColumn
                        x: 14
                        y: 14
                        width: card.width - 28
                        spacing: 6

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            AppIcon { name: card.modelData.ok ? "check_circle" : "cancel"; color: card.tone }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.heading
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.bold: true
                                font.pixelSize: 15
                                color: page.theme.onSurface
                            }
                            Text {
                                objectName: "correctionPoints_" + card.index
                                visible: card.modelData.pointsText.length > 0
                                text: card.modelData.pointsText
                                font.bold: true
                                font.pixelSize: 15
                                color: card.tone
                            }
                        }
                        Text {
                            objectName: "correctionGiven_" + card.index
                            Layout.fillWidth: true
                            text: Tr.t("Antwort", "Answer", "Respuesta") + ": " + card.modelData.given
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                        Text {
                            objectName: "correctionExpected_" + card.index
                            Layout.fillWidth: true
                            text: Tr.t("Lösung", "Solution", "Solución") + ": " + card.modelData.expected
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: page.theme.onSurface
                        }
                        Text {
                            objectName: "correctionNote_" + card.index
                            Layout.fillWidth: true
                            visible: card.modelData.note.length > 0
                            text: card.modelData.note
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: card.tone
                        }
                        AppButton {
                            objectName: "correctionCompare_" + card.index
                            Layout.alignment: Qt.AlignRight
                            visible: card.modelData.canCompare
                            look: AppButton.TextOnly
                            iconName: "compare"
                            text: Tr.t("Vergleich öffnen (Schüler | Lösung)", "Open comparison (student | solution)",
                                       "Abrir comparación (alumno | solución)")
                            onClicked: vm.compare(card.index)
                        }
                    }
                }
            }
        }
    }
}
