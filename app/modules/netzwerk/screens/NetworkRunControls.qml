import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The simulation block of the build tab: the speed chips, the note for the chosen speed, the
// start/stop button and, while the run is on, the line of what is moving.
ColumnLayout {
    id: controls
    property NetworkBuilderScreenModel builder
    readonly property var theme: ThemeProvider.theme
    spacing: 8

    Text {
        text: Tr.t("Simulation", "Simulation", "Simulación")
        font.bold: true
        color: controls.theme.onSurface
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: [Tr.t("Langsam", "Slow", "Lento"), Tr.t("Mittel", "Medium", "Medio"),
                    Tr.t("Schnell", "Fast", "Rápido"), Tr.t("Sofort", "Instant", "Instantáneo")]
            delegate: AppButton {
                required property string modelData
                required property int index
                objectName: "runSpeedChip" + index
                enabled: !controls.builder.running
                look: controls.builder.runSpeed === index ? AppButton.Tonal : AppButton.Outlined
                iconName: controls.builder.runSpeed === index ? "check" : ""
                iconSize: 16
                text: modelData
                onClicked: controls.builder.runSpeed = index
            }
        }
    }
    Text {
        objectName: "runSpeedNote"
        text: controls.builder.speedNote
        font.pixelSize: 12
        color: controls.theme.mutedText
    }
    AppButton {
        objectName: "runStartButton"
        Layout.fillWidth: true
        enabled: !controls.builder.simPlaying && !controls.builder.locked
        iconName: controls.builder.running ? "stop" : "play_arrow"
        text: controls.builder.running ? Tr.t("Stoppen", "Stop", "Detener")
                                       : Tr.t("Netzwerk starten", "Start network", "Iniciar red")
        onClicked: controls.builder.running ? controls.builder.stopNetworkRun() : controls.builder.startNetworkRun()
    }
    Rectangle {
        objectName: "runActivityLine"
        visible: controls.builder.running && controls.builder.activityLine.length > 0
        Layout.fillWidth: true
        implicitHeight: activityRow.implicitHeight + 16
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: controls.builder.accent
        RowLayout {
            id: activityRow
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            AppIcon { name: "settings_input_antenna"; size: 18; color: controls.builder.accent }
            Text {
                Layout.fillWidth: true
                text: controls.builder.activityLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: controls.theme.onSurface
            }
        }
    }
}
