import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The builder's console: a header with the clear button over a dark box of time-stamped
// lines, newest first and highlighted.
ColumnLayout {
    id: panel
    property NetworkBuilderScreenModel builder
    // A short screen gets the lower box.
    property bool compact: false
    readonly property var theme: ThemeProvider.theme
    readonly property var colors: builder ? builder.runColors : ({})
    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: Tr.t("Konsole", "Console", "Consola")
            font.bold: true
            color: panel.theme.onSurface
        }
        AppButton {
            objectName: "consoleClearButton"
            look: AppButton.TextOnly
            enabled: panel.builder && panel.builder.consoleLines.length > 0
            text: Tr.t("Leeren", "Clear", "Borrar")
            onClicked: panel.builder.clearConsole()
        }
    }

    Rectangle {
        objectName: "consolePanel"
        Layout.fillWidth: true
        Layout.preferredHeight: panel.compact ? 120 : 168
        radius: 8
        color: panel.colors.consoleBackground
        clip: true

        ListView {
            id: lines
            objectName: "consoleLines"
            anchors.fill: parent
            anchors.margins: 8
            visible: count > 0
            model: panel.builder ? panel.builder.consoleLines : []
            boundsBehavior: Flickable.StopAtBounds
            delegate: Text {
                required property string modelData
                required property int index
                width: lines.width
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "monospace"
                font.pixelSize: 12
                color: index === 0 ? panel.colors.consoleNewest : panel.colors.consoleLine
            }
        }
        Column {
            anchors.fill: parent
            anchors.margins: 8
            visible: lines.count === 0
            spacing: 2
            Text {
                width: parent.width
                text: Tr.t("Noch keine Ausgaben.", "No output yet.", "Aún no hay salida.")
                wrapMode: Text.Wrap
                font.family: "monospace"
                font.pixelSize: 12
                color: panel.colors.consoleEmpty
            }
            Text {
                width: parent.width
                text: Tr.t("Netzwerk starten oder Ping (PC antippen) schreibt hierhin.",
                           "Start the network or ping (tap a PC) to write here.",
                           "Inicia la red o haz ping (toca un PC) para escribir aquí.")
                wrapMode: Text.Wrap
                font.family: "monospace"
                font.pixelSize: 12
                color: panel.colors.consoleEmpty
            }
        }
    }
}
