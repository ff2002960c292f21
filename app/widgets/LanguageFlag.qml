import QtQuick
import Veltaro

// A small round flag for a language mode ("system", "de", "en", "es").
Item {
    id: flag
    property string code: "system"
    property real diameter: 18

    implicitWidth: diameter
    implicitHeight: diameter
    width: diameter
    height: diameter

    // Soft shadow one pixel below.
    Rectangle {
        width: flag.diameter + 2
        height: flag.diameter + 2
        x: -1
        y: 0
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.08)
    }
    LanguageFlagPainter {
        objectName: "flagPainter"
        anchors.fill: parent
        code: flag.code
    }
    AppIcon {
        anchors.centerIn: parent
        visible: flag.code === "system"
        name: "public"
        size: Math.round(flag.diameter * 0.55)
        color: Qt.rgba(1, 1, 1, 0.95)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(ThemeProvider.theme.divider.r, ThemeProvider.theme.divider.g, ThemeProvider.theme.divider.b, 0.55)
    }
}
