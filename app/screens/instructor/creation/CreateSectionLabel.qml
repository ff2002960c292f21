import QtQuick
import Veltaro

// A small bold caption above a section.
Text {
    font.pixelSize: 13
    font.bold: true
    color: ThemeProvider.theme.onSurface
    textFormat: Text.PlainText
}
