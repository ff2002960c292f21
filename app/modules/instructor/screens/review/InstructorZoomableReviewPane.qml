import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One pane of the task review on a large canvas that pans and zooms by pointer, pinch or the
// button strip in its bottom right corner. A pane built anew starts at 100 %.
Item {
    id: pane

    // The content; it fills the canvas.
    default property Item content: null
    readonly property alias zoom: zoomModel

    readonly property var theme: ThemeProvider.theme

    TransformationController { id: transform }
    InstructorReviewZoomModel {
        id: zoomModel
        controller: transform
        paneSize: Qt.size(pane.width, pane.height)
    }

    AppInteractiveViewer {
        id: viewer
        objectName: "reviewPaneViewer"
        anchors.fill: parent
        controller: transform
        alignment: Qt.AlignLeft | Qt.AlignTop
        constrained: false
        boundaryMargin: 0
        minimumScale: 0.15
        maximumScale: 6
        panEnabled: true
        zoomEnabled: true
        child: canvas
    }

    Item {
        id: canvas
        objectName: "reviewPaneCanvas"
        width: zoomModel.canvasSize.width
        height: zoomModel.canvasSize.height
    }

    Binding { target: pane.content; property: "parent"; value: canvas; when: pane.content !== null }
    Binding { target: pane.content; property: "width"; value: canvas.width; when: pane.content !== null }
    Binding { target: pane.content; property: "height"; value: canvas.height; when: pane.content !== null }

    Pane {
        objectName: "reviewZoomStrip"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        padding: 2
        Material.elevation: 2
        background: Rectangle {
            radius: 10
            color: Qt.rgba(pane.theme.surface.r, pane.theme.surface.g, pane.theme.surface.b, 0.95)
            border.width: 1
            border.color: pane.theme.outlineVariant
        }

        RowLayout {
            spacing: 0
            ToolButton {
                objectName: "reviewZoomOut"
                enabled: zoomModel.canZoomOut
                contentItem: AppIcon { name: "remove"; size: 20; opacity: parent.enabled ? 1 : 0.38 }
                ToolTip.visible: hovered
                ToolTip.text: "\u2212"
                Accessible.name: ToolTip.text
                onClicked: zoomModel.zoomOut()
            }
            Text {
                objectName: "reviewZoomLevel"
                text: zoomModel.levelText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: pane.theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                Layout.minimumWidth: 40
            }
            ToolButton {
                objectName: "reviewZoomIn"
                enabled: zoomModel.canZoomIn
                contentItem: AppIcon { name: "add"; size: 20; opacity: parent.enabled ? 1 : 0.38 }
                ToolTip.visible: hovered
                ToolTip.text: "+"
                Accessible.name: ToolTip.text
                onClicked: zoomModel.zoomIn()
            }
            ToolButton {
                objectName: "reviewZoomReset"
                enabled: zoomModel.canReset
                contentItem: AppIcon { name: "center_focus_strong"; size: 20; opacity: parent.enabled ? 1 : 0.38 }
                ToolTip.visible: hovered
                ToolTip.text: "1:1"
                Accessible.name: ToolTip.text
                onClicked: zoomModel.reset()
            }
        }
    }
}
