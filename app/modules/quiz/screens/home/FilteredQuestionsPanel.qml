import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Quiz

// The expandable panel with the three filtered question lists; collapsed when it opens.
Rectangle {
    id: panel
    signal picked(string which)
    property bool expanded: false

    readonly property var theme: ThemeProvider.theme
    implicitHeight: column.implicitHeight
    radius: 14
    color: theme.surfaceVariant
    border.width: 1
    border.color: theme.divider
    clip: true
    opacity: enabled ? 1 : 0.45

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        ItemDelegate {
            focusPolicy: Qt.StrongFocus
            FocusRing { anchors.margins: 1; cornerRadius: 4 }
            objectName: "filteredHeader"
            Layout.fillWidth: true
            onClicked: panel.expanded = !panel.expanded
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    radius: 8
                    color: Qt.rgba(panel.theme.brand.r, panel.theme.brand.g, panel.theme.brand.b, 0.12)
                    AppIcon { anchors.centerIn: parent; name: "filter_list"; size: 20; color: panel.theme.brand }
                }
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Gefilterte Fragen", "Filtered questions", "Preguntas filtradas")
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: panel.theme.onSurface
                }
                AppIcon { name: panel.expanded ? "expand_less" : "expand_more"; color: panel.theme.mutedText }
            }
        }

        Repeater {
            model: panel.expanded ? [
                { key: "wrong", icon: "error_outline", color: panel.theme.error, text: Tr.t("Fehlerhafte Fragen", "Faulty questions", "Preguntas falladas") },
                { key: "favorites", icon: "star_outline", color: panel.theme.gold, text: Tr.t("Favoriten", "Favorites", "Favoritos") },
                { key: "banned", icon: "block_outlined", color: panel.theme.error, text: Tr.t("Verbannte Fragen", "Banned questions", "Preguntas bloqueadas") }
            ] : []
            delegate: ItemDelegate {
                focusPolicy: Qt.StrongFocus
                FocusRing { anchors.margins: 1; cornerRadius: 4 }
                required property var modelData
                objectName: "filtered_" + modelData.key
                Layout.fillWidth: true
                onClicked: panel.picked(modelData.key)
                contentItem: RowLayout {
                    spacing: 16
                    AppIcon { name: modelData.icon; color: modelData.color; Layout.leftMargin: 8 }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.text
                        font.pixelSize: 15
                        color: panel.theme.onSurface
                    }
                }
            }
        }
    }
}
