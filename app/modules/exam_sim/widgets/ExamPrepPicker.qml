import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.ExamSim

// The exam-part sheet: one option per exam part. Choosing one closes the sheet and reports it
// through `picked`; closing it otherwise (possible only when `dismissible`) reports `dismissed`.
// The sheet itself changes no state.
AppBottomSheet {
    id: picker
    objectName: "examPrepPicker"

    // The selected part's name, or empty.
    property string current: ""
    property string _choice: ""

    signal picked(string id)
    signal dismissed()

    sideMargin: 20

    function choose(id) {
        _choice = id
        close()
    }

    onAboutToShow: _choice = ""
    onClosed: {
        if (_choice.length > 0)
            picked(_choice)
        else
            dismissed()
    }

    ExamPrepPickerModel { id: texts }

    Column {
        width: parent.width
        spacing: 10
        bottomPadding: 20

        Text {
            objectName: "examPrepPickerTitle"
            width: parent.width
            text: texts.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.bold: true
            color: picker.theme.onSurface
        }
        Text {
            width: parent.width
            text: texts.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: picker.theme.mutedText
        }
        Item { width: 1; height: 4 }

        Repeater {
            model: texts.options
            delegate: Rectangle {
                id: tile
                required property var modelData
                readonly property bool selected: modelData.id === picker.current
                objectName: "examOption_" + modelData.id
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: picker.choose(tile.modelData.id)
                Keys.onEnterPressed: picker.choose(tile.modelData.id)
                Keys.onSpacePressed: picker.choose(tile.modelData.id)
                FocusRing { cornerRadius: 12 }
                width: parent ? parent.width : 0
                height: optionRow.implicitHeight + 24
                radius: 12
                border.width: selected ? 2 : 1
                border.color: selected ? picker.theme.primary : picker.theme.divider
                color: selected ? Qt.rgba(picker.theme.primary.r, picker.theme.primary.g, picker.theme.primary.b, 0.08)
                                : (optionArea.containsMouse ? Qt.rgba(picker.theme.primary.r, picker.theme.primary.g, picker.theme.primary.b, 0.04)
                                                            : "transparent")

                Row {
                    id: optionRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 12

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: tile.selected ? "radio_button_checked" : "radio_button_unchecked"
                        color: tile.selected ? picker.theme.primary : picker.theme.mutedText
                    }
                    Column {
                        width: optionRow.width - 36
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: tile.modelData.fullLabel
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            font.bold: true
                            color: picker.theme.onSurface
                        }
                        Text {
                            width: parent.width
                            text: tile.modelData.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: picker.theme.mutedText
                        }
                    }
                }

                MouseArea {
                    id: optionArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: picker.choose(tile.modelData.id)
                }
            }
        }
    }
}
