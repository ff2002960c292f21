import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// The world's tables, for the home and the quest page.
AppDialog {
    id: dialog
    objectName: "vizirirSchemaDialog"

    property string text: ""

    parent: Overlay.overlay
    width: Math.min((parent ? parent.width : 480) - 40, 480)
    height: Math.min((parent ? parent.height : 520) - 80, 520)
    title: Tr.t("Tabellen Vizirirs", "Vizirir tables", "Tablas de Vizirir")

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: schema.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}
        Text {
            id: schema
            objectName: "vizirirSchemaText"
            width: flick.width
            text: dialog.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "monospace"
            font.pixelSize: 13
            color: dialog.theme.onSurface
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "vizirirSchemaOk"; text: "OK"; flat: true; onClicked: dialog.close() }
    }
}
