import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

// The two-level category list of the category quiz. Reports the catalogue's own names:
// ("ALL", "") for all questions, (main, "") for a main category, (main, sub) for a subcategory.
Column {
    id: picker
    signal picked(string main, string sub)

    readonly property var theme: ThemeProvider.theme
    readonly property alias rowCount: rows.count
    width: 360

    HierarchicalCategoryPickerModel { id: pickerModel }

    function toggle(main) { pickerModel.toggle(main) }

    Repeater {
        id: rows
        model: pickerModel.rows
        delegate: ItemDelegate {
            focusPolicy: Qt.StrongFocus
            FocusRing { anchors.margins: 1; cornerRadius: 4 }
            id: row
            required property var modelData
            required property int index
            objectName: modelData.kind === "sub" ? "sub_" + modelData.main + "/" + modelData.sub
                                                 : "cat_" + modelData.main
            width: picker.width
            highlighted: modelData.kind === "all"
            leftPadding: modelData.kind === "sub" ? 32 + 16 : 16
            onClicked: picker.picked(modelData.main, modelData.sub)
            onPressAndHold: if (modelData.hasSub) picker.toggle(modelData.main)
            contentItem: RowLayout {
                spacing: 12
                AppIcon {
                    name: row.modelData.icon
                    size: row.modelData.kind === "sub" ? 16 : 24
                    color: row.modelData.kind === "all" ? picker.theme.brand : picker.theme.listTileIcon
                }
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.kind === "all" ? Tr.t("🌍 Alle Fragen", "🌍 All questions", "🌍 Todas las preguntas")
                                                       : row.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: row.modelData.kind === "sub" ? 14 : 15
                    font.bold: row.modelData.kind === "all"
                    color: picker.theme.onSurface
                }
                Text {
                    text: row.modelData.count
                    font.pixelSize: row.modelData.kind === "sub" ? 11 : 12
                    color: picker.theme.mutedText
                }
                ToolButton {
                    objectName: "expand_" + row.modelData.main
                    visible: row.modelData.kind === "main" && row.modelData.hasSub
                    contentItem: AppIcon { name: row.modelData.expanded ? "expand_less" : "expand_more"; color: picker.theme.mutedText }
                    onClicked: picker.toggle(row.modelData.main)
                }
            }
        }
    }
}
