import QtQuick
import QtQuick.Controls
import Veltaro

// A PDF document's pages one below the other, scrolling; a note when it cannot be read.
Item {
    id: view

    // A local path or a file URL.
    property string source: ""
    property string missingText: Tr.t("Das Dokument konnte nicht geladen werden.", "The document could not be loaded.",
                                      "No se pudo cargar el documento.")
    property string pageName: "pdfPage"
    readonly property bool loaded: probe.loaded
    readonly property int pageCount: probe.pageCount
    readonly property var theme: ThemeProvider.theme

    PdfPageView {
        id: probe
        visible: false
        source: view.source
    }

    Text {
        objectName: "pdfMissing"
        anchors.centerIn: parent
        visible: !probe.loaded
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        text: view.missingText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: view.theme.mutedText
    }

    Flickable {
        id: flick
        objectName: "pdfPages"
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
                delegate: PdfPageView {
                    required property int index
                    objectName: view.pageName
                    width: pages.width
                    height: width * aspect
                    source: view.source
                    pageIndex: index
                }
            }
        }
    }
}
