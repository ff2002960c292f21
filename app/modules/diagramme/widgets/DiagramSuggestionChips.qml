import QtQuick
import Veltaro
import Veltaro.Diagramme

// Tappable labels under a text field: a tap puts the label into the field (cursor at its end)
// and reports it. Nothing at all without suggestions.
Column {
    id: root

    property var suggestions: []
    property TextController controller: null
    property string heading: ""
    property bool isDark: ThemeProvider.isDarkMode

    signal picked(string text)

    visible: suggestions.length > 0
    spacing: 8

    Text {
        width: parent.width
        text: root.heading.length > 0 ? root.heading : "Vorschlag antippen (statt tippen):"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: DiagramStyle.color("chipsHeading", root.isDark)
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: root.suggestions
            delegate: Rectangle {
                id: chip
                objectName: "diagramSuggestionChip"
                required property string modelData
                width: chipText.implicitWidth + 24
                height: chipText.implicitHeight + 14
                radius: 8
                color: DiagramStyle.accentAlpha(0.12)
                border.width: 1
                border.color: DiagramStyle.accentAlpha(0.45)

                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: ThemeProvider.theme.onSurface
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if (root.controller) {
                            root.controller.text = chip.modelData
                            root.controller.setSelection(chip.modelData.length, chip.modelData.length)
                        }
                        root.picked(chip.modelData)
                    }
                }
            }
        }
    }
}
