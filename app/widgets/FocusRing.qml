import QtQuick
import Veltaro

// The ring around the control that has the keyboard focus, put inside it: a control's focus
// from the keyboard (not from a click), or the focus of an item that only the keyboard focuses.
Rectangle {
    objectName: "focusRing"
    property bool shown: !parent ? false : parent.visualFocus !== undefined ? parent.visualFocus : parent.activeFocus
    property real cornerRadius: 8
    anchors.fill: parent
    anchors.margins: -3
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: ThemeProvider.theme.primary
    visible: shown
    z: 100
}
