import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

AppPage {
    id: page
    objectName: "ItAbbreviationsScreen"
    title: Tr.t("IT-Abkürzungen", "IT abbreviations", "Abreviaturas IT")

    ItAbbreviationsScreenModel { id: vm }

    actions: [
        Text {
            objectName: "abbrCounter"
            text: vm.counter
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: page.theme.appBarForeground
            rightPadding: 8
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        AppTextField {
            id: search
            objectName: "abbrSearch"
            typedTextIsWork: false
            Layout.fillWidth: true
            controller: TextController { id: searchController }
            decoration.hintText: Tr.t("Suche (z. B. TCP, RAID, DSGVO)…", "Search (e.g. TCP, RAID, GDPR)…",
                                      "Buscar (p. ej. TCP, RAID, RGPD)…")
            decoration.border: InputDecoration.Outline
            decoration.prefixIcon: Component { AppIcon { name: "search"; color: page.theme.mutedText } }
            decoration.suffixIcon: searchController.text.length > 0 ? clearIcon : null
            onChanged: (text) => vm.searchText = text
        }
        Component {
            id: clearIcon
            ToolButton {
                objectName: "abbrClear"
                implicitWidth: 32
                implicitHeight: 32
                contentItem: AppIcon { name: "clear"; size: 20; color: page.theme.mutedText }
                onClicked: { searchController.clear(); vm.searchText = "" }
            }
        }

        Text {
            Layout.fillWidth: true
            text: Tr.t("Nach Themen geordnet – tippe zum Aufklappen.", "Grouped by topic – tap to expand.",
                       "Agrupado por temas – toca para expandir.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: page.theme.mutedText
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                objectName: "abbrNoResults"
                anchors.centerIn: parent
                width: parent.width
                visible: list.count === 0
                horizontalAlignment: Text.AlignHCenter
                text: vm.noResultsText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.mutedText
            }

            ListView {
                id: list
                objectName: "abbrTopics"
                anchors.fill: parent
                clip: true
                spacing: 8
                model: vm.topics
                ScrollBar.vertical: AppScrollBar {}

                delegate: Rectangle {
                    id: card
                    required property var modelData
                    property bool expanded: modelData.expanded
                    objectName: "abbrTopic_" + modelData.id
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Keys.onReturnPressed: { card.expanded = !card.expanded; vm.setExpanded(card.modelData.id, card.expanded) }
                    Keys.onEnterPressed: { card.expanded = !card.expanded; vm.setExpanded(card.modelData.id, card.expanded) }
                    Keys.onSpacePressed: { card.expanded = !card.expanded; vm.setExpanded(card.modelData.id, card.expanded) }
                    FocusRing { cornerRadius: 12 }
                    width: ListView.view.width
                    implicitHeight: cardColumn.implicitHeight + 16
                    radius: 12
                    color: page.theme.card
                    border.color: page.theme.outlineVariant

                    ColumnLayout {
                        id: cardColumn
                        x: 12
                        y: 8
                        width: parent.width - 24
                        spacing: 4

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Rectangle {
                                implicitWidth: 36
                                implicitHeight: 36
                                radius: 18
                                color: page.theme.surfaceVariant
                                Text {
                                    anchors.centerIn: parent
                                    text: card.modelData.count
                                    font.bold: true
                                    color: page.theme.onSurface
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: page.theme.onSurface
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.subtitle
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: page.theme.mutedText
                                    elide: Text.ElideRight
                                }
                            }
                            AppIcon {
                                name: card.expanded ? "expand_less" : "expand_more"
                                color: page.theme.mutedText
                            }
                        }

                        Repeater {
                            model: card.expanded ? card.modelData.entries : []
                            delegate: RowLayout {
                                required property var modelData
                                objectName: "abbrEntry_" + modelData.abbreviation
                                Layout.fillWidth: true
                                spacing: 8
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    implicitWidth: abbr.implicitWidth + 12
                                    implicitHeight: abbr.implicitHeight + 6
                                    radius: 6
                                    color: page.theme.surfaceVariant
                                    Text {
                                        id: abbr
                                        anchors.centerIn: parent
                                        text: modelData.abbreviation
                                        textFormat: Text.PlainText
                                        font.bold: true
                                        font.pixelSize: 13
                                        color: page.theme.brand
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Text {
                                        Layout.fillWidth: true
                                        text: modelData.expansion
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font.pixelSize: 13
                                        color: page.theme.onSurface
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: modelData.note.length > 0
                                        text: modelData.note
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font.pixelSize: 11
                                        color: page.theme.mutedText
                                    }
                                }
                                ToolButton {
                                    objectName: "abbrCopy_" + modelData.abbreviation
                                    implicitWidth: 36
                                    implicitHeight: 36
                                    contentItem: AppIcon { name: "content_copy"; size: 18; color: page.theme.mutedText }
                                    ToolTip.visible: hovered
                                    ToolTip.text: Tr.t("Kopieren", "Copy", "Copiar")
                                    onClicked: vm.copy(modelData.abbreviation, modelData.expansion)
                                }
                            }
                        }
                    }

                    TapHandler {
                        // Only the header row toggles; the copy buttons take their own taps.
                        target: null
                        enabled: true
                        onTapped: (point) => {
                            if (point.position.y < 52) {
                                card.expanded = !card.expanded
                                vm.setExpanded(card.modelData.id, card.expanded)
                            }
                        }
                    }
                }
            }
        }
    }
}
