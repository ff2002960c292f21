import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Diagramme

// A member's visibility: its symbol in bold in a small outlined box; a press opens the four
// choices as a pop-up menu, the current one marked.
AbstractButton {
    id: picker

    // [{name, symbol, text}] in menu order (ClassDiagramScreenModel.visibilityEntries).
    property var entries: []
    // The current visibility by its stored name ("public_"...).
    property string visibility: ""

    signal chosen(string visibility)

    readonly property var theme: ThemeProvider.theme
    readonly property int currentIndex: {
        for (let i = 0; i < entries.length; ++i)
            if (entries[i].name === visibility)
                return i
        return -1
    }

    implicitWidth: 48
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: "Sichtbarkeit"

    background: Rectangle {
        radius: 4
        color: picker.down || menu.visible ? picker.theme.surfaceVariant : "transparent"
        border.width: picker.visualFocus || menu.visible ? 2 : 1
        border.color: picker.visualFocus || menu.visible ? picker.theme.textFieldFocusedBorder
                                                         : picker.theme.textFieldBorder
    }
    contentItem: Label {
        objectName: "visibilitySymbol"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: 16
        color: picker.theme.onSurface
        text: picker.currentIndex >= 0 ? picker.entries[picker.currentIndex].symbol : ""
    }

    onClicked: menu.popup(picker, 0, picker.height)

    Menu {
        id: menu
        objectName: "visibilityMenu"
        Instantiator {
            model: picker.entries
            delegate: MenuItem {
                required property var modelData
                required property int index
                objectName: "visibilityEntry_" + index
                height: 48
                checkable: true
                checked: index === picker.currentIndex
                text: modelData.text
                font.family: "monospace"
                // The current entry carries a check mark in place of a check box.
                indicator: AppIcon {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 20
                    color: DiagramStyle.accent
                    visible: parent.checked
                }
                leftPadding: 44
                contentItem: Label {
                    text: parent.text
                    font: parent.font
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    color: picker.theme.onSurface
                }
                background: Rectangle {
                    color: parent.highlighted ? DiagramStyle.accentAlpha(0.12) : "transparent"
                }
                onTriggered: {
                    // Choosing toggles the mark; the current visibility alone decides it.
                    checked = Qt.binding(() => index === picker.currentIndex)
                    picker.chosen(modelData.name)
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
