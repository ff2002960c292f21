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
        // Row updates: opening a category keeps the row (and its button) that did it.
        model: RowList { roles: ["kind", "main", "sub", "icon", "label", "count", "hasSub", "expanded"]; rows: pickerModel.rows }
        delegate: ItemDelegate {
            focusPolicy: Qt.StrongFocus
            FocusRing { anchors.margins: 1; cornerRadius: 4 }
            id: row
            required property var model
            required property int index
            objectName: model.kind === "sub" ? "sub_" + model.main + "/" + model.sub
                                             : "cat_" + model.main
            width: picker.width
            highlighted: model.kind === "all"
            leftPadding: model.kind === "sub" ? 32 + 16 : 16
            onClicked: picker.picked(row.model.main, row.model.sub)
            onPressAndHold: if (row.model.hasSub) picker.toggle(row.model.main)
            contentItem: RowLayout {
                spacing: 12
                AppIcon {
                    name: row.model.icon
                    size: row.model.kind === "sub" ? 16 : 24
                    color: row.model.kind === "all" ? picker.theme.brand : picker.theme.listTileIcon
                }
                Text {
                    Layout.fillWidth: true
                    text: row.model.kind === "all" ? Tr.t("🌍 Alle Fragen", "🌍 All questions", "🌍 Todas las preguntas")
                                                       : row.model.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: row.model.kind === "sub" ? 14 : 15
                    font.bold: row.model.kind === "all"
                    color: picker.theme.onSurface
                }
                Text {
                    text: row.model.count
                    font.pixelSize: row.model.kind === "sub" ? 11 : 12
                    color: picker.theme.mutedText
                }
                ToolButton {
                    objectName: "expand_" + row.model.main
                    visible: row.model.kind === "main" && row.model.hasSub
                    contentItem: AppIcon { name: row.model.expanded ? "expand_less" : "expand_more"; color: picker.theme.mutedText }
                    onClicked: picker.toggle(row.model.main)
                }
            }
        }
    }
}
