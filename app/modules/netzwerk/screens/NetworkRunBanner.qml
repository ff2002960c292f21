import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The strip above panel and canvas while the network runs, with a stop button that always works.
Rectangle {
    id: banner
    property NetworkBuilderScreenModel builder
    readonly property var theme: ThemeProvider.theme
    objectName: "runBanner"
    implicitHeight: 48
    height: implicitHeight
    radius: 10
    color: Qt.rgba(builder.accent.r, builder.accent.g, builder.accent.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(builder.accent.r, builder.accent.g, builder.accent.b, 0.4)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        spacing: 8
        AppIcon { name: "play_circle_filled"; size: 22; color: banner.builder.accent }
        Text {
            objectName: "runBannerText"
            Layout.fillWidth: true
            text: banner.builder.runBannerText
            elide: Text.ElideRight
            font.weight: Font.DemiBold
            color: banner.theme.onSurface
        }
        AppButton {
            objectName: "runBannerStop"
            look: AppButton.TextOnly
            iconName: "stop"
            text: Tr.t("Stoppen", "Stop", "Detener")
            onClicked: banner.builder.stopNetworkRun()
        }
    }
}
