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

    PdfDocumentView {
        objectName: "cheatsheetPages"
        anchors.fill: parent
        source: page.fileUrl
        pageName: "cheatsheetPage"
        missingText: Tr.t("Das Beiblatt konnte nicht geladen werden.", "The handout could not be loaded.",
                          "No se pudo cargar la hoja.")
    }
}
