import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

AppPage {
    id: page
    objectName: "Sha1GeneratorScreen"
    // A tool's inputs are no work to keep: leaving drops them without asking.
    typedTextIsWork: false
    title: Tr.t("SHA-1 Generator", "SHA-1 generator", "Generador SHA-1")

    readonly property alias model: vm
    Sha1GeneratorScreenModel { id: vm }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: page.theme.onSurface
                text: Tr.t("Prüfsumme für Text oder Datei erzeugen (Hex, Kleinbuchstaben).",
                           "Create a checksum for text or a file (hex, lowercase).",
                           "Genera una suma de comprobación para texto o archivo (hex, minúsculas).")
            }

            RowLayout {
                spacing: 0
                AppButton {
                    objectName: "sha1SourceText"
                    look: vm.source === "text" ? AppButton.Filled : AppButton.Outlined
                    iconName: "text_fields"
                    text: Tr.t("Text", "Text", "Texto")
                    onClicked: vm.setSource("text")
                }
                AppButton {
                    objectName: "sha1SourceFile"
                    look: vm.source === "file" ? AppButton.Filled : AppButton.Outlined
                    iconName: "insert_drive_file"
                    text: Tr.t("Datei", "File", "Archivo")
                    onClicked: vm.setSource("file")
                }
            }

            AppTextField {
                id: input
                objectName: "sha1TextField"
                visible: vm.source === "text"
                Layout.fillWidth: true
                minimumLines: 4
                maximumLines: 10
                font.family: "monospace"
                decoration.labelText: Tr.t("Text", "Text", "Texto")
                decoration.hintText: Tr.t("Text eingeben …", "Enter text…", "Introduce texto…")
                decoration.border: InputDecoration.Outline
                onTextChanged: vm.setText(text)
            }

            Rectangle {
                objectName: "sha1FileBox"
                activeFocusOnTab: !vm.busy
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: if (!vm.busy) { vm.beginChoose(); fileDialog.open() }
                Keys.onEnterPressed: if (!vm.busy) { vm.beginChoose(); fileDialog.open() }
                Keys.onSpacePressed: if (!vm.busy) { vm.beginChoose(); fileDialog.open() }
                FocusRing { cornerRadius: 12 }
                visible: vm.source === "file"
                Layout.fillWidth: true
                implicitHeight: fileRow.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.color: page.theme.outline
                RowLayout {
                    id: fileRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12
                    AppIcon { name: "folder_open"; color: page.theme.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "sha1FileName"
                            Layout.fillWidth: true
                            elide: Text.ElideMiddle
                            textFormat: Text.PlainText
                            font.bold: true
                            color: page.theme.onSurface
                            text: vm.fileName.length > 0 ? vm.fileName : Tr.t("Datei auswählen", "Choose file", "Elegir archivo")
                        }
                        Text {
                            objectName: "sha1FileSize"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                            text: vm.fileName.length > 0 ? vm.fileSize
                                  : Tr.t("Beliebige Datei – SHA-1 wird gestreamt berechnet",
                                         "Any file – SHA-1 is calculated by streaming",
                                         "Cualquier archivo: SHA-1 se calcula por streaming")
                        }
                    }
                    BusyIndicator { visible: vm.busy; running: vm.busy; implicitWidth: 32; implicitHeight: 32 }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !vm.busy
                    cursorShape: Qt.PointingHandCursor
                    onClicked: { vm.beginChoose(); fileDialog.open() }
                }
            }

            Text {
                objectName: "sha1Error"
                visible: vm.errorText.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: page.theme.error
                text: vm.errorText
            }

            Text { text: "SHA-1"; font.bold: true; color: page.theme.onSurface }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: hashText.implicitHeight + 24
                radius: 12
                color: page.theme.card
                border.width: vm.hash.length > 0 ? 2 : 1
                border.color: vm.hash.length > 0 ? page.theme.primary : page.theme.outline
                TextEdit {
                    id: hashText
                    objectName: "sha1Hash"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    font.family: "monospace"
                    color: page.theme.onSurface
                    text: vm.hash.length > 0 ? vm.hash : "—"
                }
            }
            AppButton {
                objectName: "sha1Copy"
                iconName: "content_copy"
                enabled: vm.hash.length > 0
                text: Tr.t("Kopieren", "Copy", "Copiar")
                onClicked: vm.copy()
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: page.theme.mutedText
                text: Tr.t("Hinweis: SHA-1 ist für kryptografische Sicherheit veraltet, wird in Prüfungen und für Prüfsummen aber noch oft genutzt.",
                           "Note: SHA-1 is outdated for cryptographic security, but still often used in exams and for checksums.",
                           "Nota: SHA-1 está obsoleto para seguridad criptográfica, pero aún se usa en exámenes y sumas de comprobación.")
            }
        }
    }

    FileDialog {
        id: fileDialog
        fileMode: FileDialog.OpenFile
        onAccepted: vm.chooseFile(selectedFile)
        onRejected: vm.cancelChoose()
    }
}
