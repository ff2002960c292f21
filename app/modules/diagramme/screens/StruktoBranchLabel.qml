import QtQuick
import Veltaro

// The heading of one column of a structogram branch: its yes or no word.
Rectangle {
    id: label
    property string word: ""
    readonly property bool isDark: ThemeProvider.isDarkMode

    height: wordText.implicitHeight + 8
    color: isDark ? "#212121" : "#F5F5F5"
    Text {
        id: wordText
        x: 8
        y: 4
        width: parent.width - 16
        text: label.word
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.bold: true
        color: label.isDark ? "#BDBDBD" : "#616161"
    }
}
