import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Instructor

// The agreement document delivered with the program; the system's PDF program opens it for
// printing and saving.
AppPage {
    id: page
    objectName: "InstructorAvvPdfScreen"
    title: "AVV Fassung 1.2 (2026-09-23)"

    InstructorAvvFormModel { id: vm }

    actions: [
        ToolButton {
            objectName: "avvPdfOpenExternally"
            contentItem: AppIcon { name: "open_in_new"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: "Im PDF-Programm öffnen (Drucken, Speichern)"
            onClicked: Qt.openUrlExternally(vm.pdfUrl)
        }
    ]

    PdfDocumentView {
        anchors.fill: parent
        source: vm.pdfUrl
        pageName: "avvPdfPage"
        missingText: "Der AVV konnte nicht geladen werden."
    }
}
