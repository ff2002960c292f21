import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The result banner of the last ping and the timeline of its packets.
ColumnLayout {
    id: views
    property NetworkBuilderScreenModel builder
    readonly property var theme: ThemeProvider.theme
    spacing: 8

    Rectangle {
        objectName: "pingBanner"
        visible: views.builder.hasPingResult
        Layout.fillWidth: true
        implicitHeight: bannerText.implicitHeight + 20
        radius: 10
        color: Qt.rgba(views.builder.pingColor.r, views.builder.pingColor.g, views.builder.pingColor.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(views.builder.pingColor.r, views.builder.pingColor.g, views.builder.pingColor.b, 0.4)
        Text {
            id: bannerText
            anchors.fill: parent
            anchors.margins: 10
            text: views.builder.pingMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.weight: Font.DemiBold
            color: views.builder.pingColor
        }
    }

    Rectangle {
        objectName: "packetTimeline"
        visible: views.builder.timeline.length > 0
        Layout.fillWidth: true
        implicitHeight: Math.min(140, timelineTitle.implicitHeight + eventList.contentHeight + 24)
        radius: 10
        color: views.theme.card
        border.width: 1
        border.color: views.theme.outlineVariant
        Text {
            id: timelineTitle
            x: 10
            y: 8
            text: views.builder.simPlaying ? "Paket-Simulation läuft…" : "Paket-Timeline"
            font.bold: true
            font.pixelSize: 12
            color: views.theme.onSurface
        }
        ListView {
            id: eventList
            anchors.top: timelineTitle.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: views.builder.timeline
            currentIndex: views.builder.simStep
            delegate: RowLayout {
                required property var modelData
                width: eventList.width
                spacing: 6
                Text {
                    Layout.preferredWidth: 44
                    text: modelData.at
                    font.family: "monospace"
                    font.pixelSize: 10
                    font.weight: modelData.current ? Font.ExtraBold : Font.Medium
                    color: modelData.current ? modelData.color : views.theme.mutedText
                }
                Rectangle {
                    width: 8
                    height: 8
                    radius: 4
                    color: modelData.played ? modelData.color : views.theme.outlineVariant
                }
                Text {
                    Layout.fillWidth: true
                    text: modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: modelData.current ? Font.Bold : Font.Normal
                    color: modelData.current ? views.theme.onSurface : views.theme.mutedText
                }
            }
        }
    }
}
