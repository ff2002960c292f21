import QtQuick
import Veltaro

// The viewer preset of the play canvases: the child top-left at its own size, a margin of
// 160 around it, zoom from 0.35 to 3; panning and zooming stop while the interaction is
// locked (for example while an element is dragged).
AppInteractiveViewer {
    property bool interactionLocked: false

    alignment: Qt.AlignLeft | Qt.AlignTop
    constrained: false
    boundaryMargin: 160
    minimumScale: 0.35
    maximumScale: 3
    cachesPan: true
    panEnabled: !interactionLocked
    zoomEnabled: !interactionLocked
}
