import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One exam template: its tasks, and a fresh exam generated from it for a class.
AppPage {
    id: page
    objectName: "InstructorTemplateDetailScreen"
    property string templateId: ""
    title: vm.hasTemplate ? vm.name : Tr.t("Meine erstellten Klausuren", "My exam templates", "Mis plantillas de examen")
    backButtonName: "templateDetailBack"

    InstructorTemplateDetailScreenModel {
        id: vm
        templateId: page.templateId
        onCloseRequested: AppNavigator.pop()
        onGenerateDialogReady: page.openGenerateDialog()
    }
    Component.onCompleted: vm.reload()
    StackView.onActivated: vm.shownAgain()

    actions: [
        ToolButton {
            objectName: "templateEdit"
            visible: vm.hasTemplate
            contentItem: AppIcon { name: "edit"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Vorlage bearbeiten", "Edit template", "Editar plantilla")
            onClicked: vm.edit()
        },
        ToolButton {
            objectName: "templateDelete"
            visible: vm.hasTemplate
            contentItem: AppIcon { name: "delete"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Vorlage löschen", "Delete template", "Borrar plantilla")
            onClicked: deleteDialog.open()
        }
    ]

    BusyIndicator {
        objectName: "templateLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    Text {
        objectName: "templateNotFound"
        anchors.centerIn: parent
        visible: !vm.loading && !vm.hasTemplate
        text: Tr.t("Vorlage nicht gefunden.", "Template not found.", "Plantilla no encontrada.")
        font.pixelSize: 15
        color: page.theme.onSurface
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !vm.loading && vm.hasTemplate
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 16
            Layout.bottomMargin: 8
            spacing: 8
            Text {
                objectName: "templateDetailSummary"
                text: vm.summary
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Beim Generieren entstehen neue Varianten der generierten Aufgaben (gleiche Art & Schwierigkeit).",
                           "Generating creates new variants of generated tasks (same type & difficulty).",
                           "Al generar se crean nuevas variantes (mismo tipo y dificultad).")
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            AppButton {
                objectName: "templateGenerate"
                Layout.fillWidth: true
                enabled: !vm.generating
                busy: vm.generating
                iconName: "play_arrow"
                iconSize: 18
                text: Tr.t("Klausur generieren", "Generate exam", "Generar examen")
                onClicked: vm.prepareGenerate()
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: page.theme.divider }

        ListView {
            objectName: "templateTasks"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: vm.tasks
            topMargin: 8
            bottomMargin: 24
            clip: true
            ScrollBar.vertical: AppScrollBar {}
            delegate: Item {
                id: row
                required property int index
                required property int position
                required property string title
                required property string subtitle
                objectName: "templateTask_" + index
                x: 12
                width: ListView.view.width - 24
                height: 60
                RowLayout {
                    anchors.fill: parent
                    spacing: 16
                    Rectangle {
                        width: 32; height: 32; radius: 16
                        color: page.theme.surfaceVariant
                        Text {
                            anchors.centerIn: parent
                            text: row.position
                            font.pixelSize: 12
                            font.bold: true
                            color: page.theme.onSurface
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: page.theme.listTileText
                        }
                        Text {
                            objectName: "templateTaskSubtitle_" + row.index
                            Layout.fillWidth: true
                            text: row.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: page.theme.mutedText
                        }
                    }
                }
                Rectangle {
                    visible: row.index > 0
                    anchors.top: parent.top
                    width: parent.width
                    height: 1
                    color: page.theme.divider
                }
            }
        }
    }

    function openGenerateDialog() {
        titleField.controller.text = vm.name
        // Set here, not bound: a bound model could change after this handler and reset the choice.
        classChoice.model = vm.classOptions
        classChoice.currentIndex = vm.preselectedClass
        generateDialog.open()
    }

    AppDialog {
        id: generateDialog
        objectName: "generateDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 460)
        title: Tr.t("Klausur generieren", "Generate exam", "Generar examen")
        ColumnLayout {
            width: generateDialog.availableWidth
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: Tr.t("Erstellt einen neuen Test mit Code. Generierte Aufgaben bekommen neue Zahlen.",
                           "Creates a new test with a join code. Generated tasks get new numbers.",
                           "Crea un test nuevo con código. Las tareas generadas reciben números nuevos.")
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            AppTextField {
                id: titleField
                objectName: "generateTitle"
                Layout.fillWidth: true
                decoration.labelText: Tr.t("Titel", "Title", "Título")
                decoration.border: InputDecoration.Outline
            }
            Text {
                text: Tr.t("Klasse zuordnen", "Assign class", "Asignar clase")
                font.pixelSize: 12
                color: page.theme.textFieldLabel
            }
            ComboBox {
                id: classChoice
                objectName: "generateClass"
                Layout.fillWidth: true
                textRole: "text"
                Accessible.name: Tr.t("Klasse zuordnen", "Assign class", "Asignar clase")
            }
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: generateDialog.close() }
            AppButton {
                objectName: "generateConfirm"
                text: Tr.t("Klausur generieren", "Generate exam", "Generar examen")
                onClicked: {
                    const title = titleField.text
                    const option = classChoice.currentIndex
                    generateDialog.close()
                    vm.generate(option, title)
                }
            }
        }
    }

    AppDialog {
        id: deleteDialog
        objectName: "deleteTemplateDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Vorlage löschen", "Delete template", "Borrar plantilla")
        Text {
            width: deleteDialog.availableWidth
            text: Tr.t("Vorlage „", "Delete template “", "¿Borrar plantilla “") + vm.name
                  + Tr.t("“ löschen? Laufende Tests bleiben erhalten.", "”? Live tests stay.", "”? Los tests activos se mantienen.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            color: page.theme.onSurface
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: deleteDialog.close() }
            AppButton {
                objectName: "deleteTemplateConfirm"
                text: Tr.t("Vorlage löschen", "Delete template", "Borrar plantilla")
                onClicked: { deleteDialog.close(); vm.deleteTemplate() }
            }
        }
    }
}
