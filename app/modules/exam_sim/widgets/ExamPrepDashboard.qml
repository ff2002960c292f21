import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.ExamSim

// The exam-preparation card of the main menu: header with the part (tap to change it), the
// hatched overall bar with its percentage, the part's simulation and today's topics. Empty
// while no part is chosen.
Item {
    id: card
    objectName: "examPrepDashboard"
    readonly property var theme: ThemeProvider.theme
    readonly property alias model: dashboard

    implicitHeight: dashboard.shown ? box.implicitHeight : 0

    ExamPrepDashboardModel { id: dashboard; objectName: "examPrepDashboardModel" }

    Rectangle {
        id: box
        visible: dashboard.shown
        width: parent.width
        implicitHeight: content.implicitHeight + 28
        radius: 14
        color: card.theme.dark ? card.theme.card : Qt.darker(card.theme.surface, 1.04)
        border.width: 1
        border.color: card.theme.divider

        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 10

            Item {
                id: header
                objectName: "examPrepHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: dashboard.header
                Keys.onReturnPressed: picker.openFor(dashboard.selectedId)
                Keys.onEnterPressed: picker.openFor(dashboard.selectedId)
                Keys.onSpacePressed: picker.openFor(dashboard.selectedId)
                FocusRing { cornerRadius: 8 }

                RowLayout {
                    id: headerRow
                    width: parent.width
                    spacing: 8
                    Text {
                        objectName: "examPrepHeaderText"
                        Layout.fillWidth: true
                        text: dashboard.header
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.bold: true
                        color: card.theme.onSurface
                    }
                    AppIcon {
                        name: "edit"
                        size: 18
                        color: card.theme.mutedText
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: picker.openFor(dashboard.selectedId)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                SegmentedProgressPainter {
                    objectName: "examPrepProgressBar"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 8
                    value: dashboard.overall
                    fillColor: dashboard.fillColor
                    trackColor: dashboard.trackColor
                    hatchColor: dashboard.hatchColor
                }
                Text {
                    objectName: "examPrepPercent"
                    text: dashboard.percentText
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.bold: true
                    color: card.theme.onSurface
                }
            }

            AppButton {
                objectName: "examPrepSimulationButton"
                visible: dashboard.simulationText.length > 0
                enabled: dashboard.simulationAvailable
                Layout.fillWidth: true
                look: AppButton.Tonal
                iconName: "school"
                text: dashboard.simulationText
                onClicked: dashboard.openSimulation()
            }

            ColumnLayout {
                objectName: "examPrepToday"
                visible: dashboard.recommendations.length > 0
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "examPrepCaption"
                    text: dashboard.caption
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: card.theme.mutedText
                    bottomPadding: 2
                }

                Repeater {
                    model: dashboard.recommendations
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        readonly property bool available: modelData.available
                        objectName: "examPrepTopic_" + index
                        Layout.fillWidth: true
                        implicitHeight: 40
                        radius: 8
                        color: rowArea.containsMouse && available
                               ? Qt.rgba(card.theme.primary.r, card.theme.primary.g, card.theme.primary.b, 0.06)
                               : "transparent"
                        enabled: available
                        activeFocusOnTab: available
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.text
                        Keys.onReturnPressed: dashboard.openTopic(modelData.key)
                        Keys.onEnterPressed: dashboard.openTopic(modelData.key)
                        Keys.onSpacePressed: dashboard.openTopic(modelData.key)
                        FocusRing { cornerRadius: row.radius }

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 6
                            anchors.rightMargin: 2
                            spacing: 10
                            Rectangle {
                                Layout.preferredWidth: 10
                                Layout.preferredHeight: 10
                                radius: 5
                                color: row.modelData.color
                            }
                            Text {
                                objectName: "examPrepTopicText_" + row.index
                                Layout.fillWidth: true
                                text: row.modelData.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 14
                                // A topic whose exercises are not in this version yet stays grey.
                                color: row.available ? card.theme.onSurface : card.theme.mutedText
                            }
                            AppIcon {
                                visible: row.available
                                name: "chevron_right"
                                color: card.theme.mutedText
                            }
                        }
                        MouseArea {
                            id: rowArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: row.available ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: dashboard.openTopic(row.modelData.key)
                        }
                    }
                }
            }
        }
    }

    ExamPrepPicker {
        id: picker
        function openFor(id) {
            current = id
            open()
        }
        onPicked: (id) => dashboard.choose(id)
    }
}
