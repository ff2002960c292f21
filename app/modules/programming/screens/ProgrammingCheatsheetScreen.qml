import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// The C# cheat sheet delivered with the program, its pages drawn one below the other. The
// system's PDF viewer opens the same file for printing and sharing.
AppPage {
    id: page
    objectName: "ProgrammingCheatsheetScreen"

    readonly property string fileName: "CSharp_CheatSheet_IHK.pdf"
    readonly property url fileUrl: AppAssets.url("programming/" + fileName)

    title: "CheatSheet / Beiblatt (C#)"

    actions: [
        ToolButton {
            objectName: "cheatsheetOpenExternally"
            contentItem: AppIcon { name: "open_in_new"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Im PDF-Programm öffnen (Drucken, Teilen)", "Open in PDF app (print, share)",
                               "Abrir en la aplicación PDF (imprimir, compartir)")
            onClicked: Qt.openUrlExternally(page.fileUrl)
        }
    ]

    ProgrammingPdfPage {
        id: probe
        visible: false
        source: page.fileUrl
    }

    Text {
        objectName: "cheatsheetMissing"
        anchors.centerIn: parent
        visible: !probe.loaded
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        text: Tr.t("Das Beiblatt konnte nicht geladen werden.", "The handout could not be loaded.",
                   "No se pudo cargar la hoja.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }

    Flickable {
        id: flick
        objectName: "cheatsheetPages"
        anchors.fill: parent
        visible: probe.loaded
        contentWidth: width
        contentHeight: pages.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        Column {
            id: pages
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12
            Repeater {
                model: probe.pageCount
                delegate: ProgrammingPdfPage {
                    required property int index
                    objectName: "cheatsheetPage"
                    width: pages.width
                    height: width * aspect
                    source: page.fileUrl
                    pageIndex: index
                }
            }
        }
    }
}
