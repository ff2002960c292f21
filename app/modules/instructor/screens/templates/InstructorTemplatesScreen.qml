import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The instructor's exam templates, live, newest change first.
AppPage {
    id: page
    objectName: "InstructorTemplatesScreen"
    title: Tr.t("Meine erstellten Klausuren", "My exam templates", "Mis plantillas de examen")
    backButtonName: "templatesBack"

    InstructorTemplatesScreenModel { id: vm }

    BusyIndicator {
        objectName: "templatesLoading"
        anchors.centerIn: parent
        visible: vm.loading
        running: visible
    }

    Text {
        objectName: "templatesEmpty"
        anchors.fill: parent
        anchors.margins: 24
        visible: !vm.loading && vm.templates.count === 0
        text: Tr.t("Noch keine Vorlage. Lege z. B. „Subnetting“ an und speichere die Aufgaben als Blaupause.",
                   "No template yet. Create e.g. “Subnetting” and save the tasks as a blueprint.",
                   "Aún no hay plantilla. Crea p. ej. “Subnetting” y guarda las tareas como modelo.")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 15
        color: page.theme.mutedText
    }

    ListView {
        objectName: "templatesList"
        anchors.fill: parent
        visible: !vm.loading && vm.templates.count > 0
        model: vm.templates
        spacing: 8
        topMargin: 12
        bottomMargin: 88
        clip: true
        ScrollBar.vertical: AppScrollBar {}
        delegate: ItemDelegate {
            id: tile
            objectName: "templateTile_" + index
            required property int index
            required property string id
            required property string name
            required property string summary
            x: 16
            width: ListView.view.width - 32
            background: Rectangle {
                color: "transparent"
                radius: page.theme.cardRadius
                border.width: 1
                border.color: page.theme.outlineVariant
            }
            Accessible.name: name
            onClicked: vm.openTemplate(tile.id)
            FocusRing { cornerRadius: page.theme.cardRadius }
            contentItem: RowLayout {
                spacing: 16
                AppIcon { name: "description"; color: page.theme.listTileIcon }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: tile.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        font.bold: true
                        color: page.theme.listTileText
                    }
                    Text {
                        objectName: "templateSummary_" + tile.index
                        text: tile.summary
                        font.pixelSize: 13
                        color: page.theme.mutedText
                    }
                }
                AppIcon { name: "chevron_right"; color: page.theme.mutedText }
            }
        }
    }

    AppButton {
        objectName: "templatesCreate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 56
        radius: 16
        iconName: "add"
        text: Tr.t("Klausurvorlage anlegen", "Create exam template", "Crear plantilla")
        onClicked: vm.createTemplate()
    }
}
