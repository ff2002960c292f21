import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// The frame of the device dialogs: shows one working copy, and hands the result to the builder,
// which writes it only on Save. The content exists only while the dialog shows its copy.
AppDialog {
    id: dialog

    property var builder: null
    property var editor: null
    property bool showing: false
    property bool finished: false
    // The dialog's own content, built on `editor`.
    property Component body: null

    readonly property var theme: ThemeProvider.theme

    function show(e) {
        editor = e
        finished = false
        showing = true
        open()
    }
    function finish(result) {
        if (builder.finishEditor(result)) {
            finished = true
            close()
        }
    }

    parent: Overlay.overlay
    width: 380 + leftPadding + rightPadding
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.18) }

    onClosed: {
        // A tap beside the dialog or the back key counts as Cancel.
        if (!finished && builder)
            builder.finishEditor("")
        showing = false
        const released = editor
        editor = null
        if (builder)
            builder.releaseEditor(released)
    }

    contentItem: Item {
        implicitWidth: 380
        implicitHeight: 520
        ColumnLayout {
            anchors.fill: parent
            spacing: 6
            // Why Save was refused (a partly typed address), until the inputs are fixed.
            Text {
                objectName: dialog.objectName + "_problem"
                visible: text.length > 0
                Layout.fillWidth: true
                text: dialog.editor ? dialog.editor.saveProblem : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: true
                color: DeviceEditorStyle.danger
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: dialog.showing && dialog.editor !== null
                sourceComponent: dialog.body
            }
        }
    }

    footer: DialogButtonBox {
        AppButton {
            objectName: dialog.objectName + "_delete"
            look: AppButton.TextOnly
            accent: DeviceEditorStyle.danger
            text: Tr.t("Löschen", "Delete", "Borrar")
            onClicked: dialog.finish("delete")
        }
        AppButton {
            objectName: dialog.objectName + "_cancel"
            look: AppButton.TextOnly
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: dialog.objectName + "_save"
            accent: DeviceEditorStyle.accent
            text: Tr.t("Speichern", "Save", "Guardar")
            onClicked: dialog.finish("save")
        }
    }
}
