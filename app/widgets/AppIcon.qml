import QtQuick
import Veltaro

// A Material icon by its name ("school", "school_outlined", "arrow_back"), drawn from the
// installed Material Icons font through its ligatures. The font has one style, so the
// "_outlined", "_rounded" and "_sharp" variants draw the base icon.
Text {
    id: icon
    property string name: ""
    property int size: 24

    readonly property string glyph: name.replace(/_(outlined|rounded|sharp)$/, "")

    text: glyph
    textFormat: Text.PlainText
    font.family: "Material Icons"
    font.pixelSize: size
    color: ThemeProvider.theme.onSurface
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
}
