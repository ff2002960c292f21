import QtQuick
import QtQuick.Layouts
import Veltaro.Diagramme

// A name inside an element's box: wrapped at word boundaries on at most two lines, and set
// smaller where a word would not fit the box's width, so that no word breaks inside ("…" only
// where even the smallest size leaves the name too long).
Text {
    id: root

    // The size where every word fits, and the font's weight.
    property real largestPixelSize: 12
    property int weight: Font.DemiBold

    objectName: "diagramNodeName"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    maximumLineCount: 2
    elide: Text.ElideRight
    font.weight: root.weight
    font.pixelSize: DiagramStyle.namePixelSize(root.text, root.width, root.largestPixelSize, root.weight)
    // In a layout a height rounded down would drop the last line for "…".
    Layout.preferredHeight: Math.ceil(root.implicitHeight)
}
