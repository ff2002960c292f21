import QtQuick
import Veltaro
import Veltaro.Instructor

// A small bold caption above a section.
Text {
    font.pixelSize: 13
    font.bold: true
    color: ThemeProvider.theme.onSurface
    textFormat: Text.PlainText
}
