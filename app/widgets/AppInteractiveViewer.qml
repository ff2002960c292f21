import QtQuick
import QtQuick.Window
import Veltaro

// A pan-and-zoom view around one child: dragging pans, pinching zooms, the wheel pans, and
// Control or Meta with the wheel zooms around the pointer. It clips hard at its edges.
Item {
    id: root

    default property Item child: null
    // Optional; without one the viewer keeps its own for as long as it lives.
    property TransformationController controller: null
    readonly property TransformationController transformation: viewer.effectiveController
    property int alignment: Qt.AlignLeft | Qt.AlignTop
    // Whether the child is laid out within the viewport; otherwise it keeps its own size.
    property bool constrained: true
    property real boundaryMargin: 0
    // The wheel pans within the boundary too.
    property bool wheelHeld: false
    property real minimumScale: 0.8
    property real maximumScale: 2.5
    property bool panEnabled: true
    property bool zoomEnabled: true
    // While the view pans, an image of the child around the view moves instead of the child.
    property bool cachesPan: false
    // The child grows to fill the view at any scale: zooming out stops once it fits one way.
    property bool childFillsView: false
    // An image of the child moves in its place (a pan under way).
    readonly property bool panCached: viewer.panCached

    clip: true
    implicitWidth: constrained ? 0 : holder.width
    implicitHeight: constrained ? 0 : holder.height

    InteractiveViewerModel {
        id: viewer
        controller: root.controller
        panEnabled: root.panEnabled
        zoomEnabled: root.zoomEnabled
        minimumScale: root.minimumScale
        maximumScale: root.maximumScale
        boundaryMargin: root.boundaryMargin
        wheelHeld: root.wheelHeld
        cachesPan: root.cachesPan
        childFillsView: root.childFillsView
        devicePixelRatio: Screen.devicePixelRatio
        viewportSize: Qt.size(root.width, root.height)
        childRect: Qt.rect(holder.x, holder.y, holder.width, holder.height)
    }

    // Beneath the content, so a child that scrolls by itself gets the wheel first.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            wheel.accepted = viewer.wheel(wheel.angleDelta, wheel.pixelDelta, wheel.modifiers, Qt.point(wheel.x, wheel.y))
        }
    }

    InteractiveViewerStage {
        id: stage
        onPressed: viewer.dropPanCache()
        width: root.width
        height: root.height
        transform: Matrix4x4 { matrix: viewer.effectiveController.matrix }

        Item {
            id: holder
            readonly property size childSize: root.constrained ? Qt.size(root.width, root.height)
                : Qt.size(root.child ? root.child.width : 0, root.child ? root.child.height : 0)
            readonly property point offset: viewer.alignedOffset(root.alignment, Qt.size(root.width, root.height), childSize)
            x: offset.x
            y: offset.y
            width: childSize.width
            height: childSize.height
        }
        // The image of the cached part stands where that part is, at its own size: drawn at the
        // view's scale, it shows the child as the child itself would. Pixel for pixel, it needs
        // no filtering (the software renderer's smooth drawing nearly doubled a pan step's cost).
        ShaderEffectSource {
            objectName: "panImage"
            visible: viewer.panCached
            sourceItem: viewer.panCached ? holder : null
            hideSource: viewer.panCached
            x: holder.x + viewer.panCacheRect.x
            y: holder.y + viewer.panCacheRect.y
            width: viewer.panCacheRect.width
            height: viewer.panCacheRect.height
            sourceRect: viewer.panCacheRect
            textureSize: viewer.panCacheSize
            smooth: false
        }
    }

    Connections {
        target: viewer.effectiveController
        function onChanged() { viewer.noteTransform() }
    }

    Binding { target: root.child; property: "parent"; value: holder; when: root.child !== null }
    Binding { target: root.child; property: "width"; value: root.width; when: root.child !== null && root.constrained }
    Binding { target: root.child; property: "height"; value: root.height; when: root.child !== null && root.constrained }

    DragHandler {
        id: drag
        target: null
        enabled: root.panEnabled
        property vector2d last: Qt.vector2d(0, 0)
        onActiveChanged: last = Qt.vector2d(0, 0)
        onTranslationChanged: {
            if (!active)
                return
            viewer.pan(Qt.point(translation.x - last.x, translation.y - last.y))
            last = translation
        }
    }

    PinchHandler {
        id: pinch
        target: null
        enabled: root.zoomEnabled
        property real lastScale: 1
        property point lastCentroid: Qt.point(0, 0)
        onActiveChanged: {
            lastScale = 1
            lastCentroid = centroid.position
        }
        onUpdated: {
            if (!active)
                return
            viewer.zoom(activeScale / lastScale, centroid.position)
            viewer.pan(Qt.point(centroid.position.x - lastCentroid.x, centroid.position.y - lastCentroid.y))
            lastScale = activeScale
            lastCentroid = centroid.position
        }
    }
}
