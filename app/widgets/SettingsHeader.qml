import QtQuick
import Veltaro

// A section caption of the settings lists.
Text {
    leftPadding: 16
    topPadding: 16
    bottomPadding: 6
    font.pixelSize: 12
    font.bold: true
    font.letterSpacing: 0.6
    color: ThemeProvider.theme.mutedText
}
