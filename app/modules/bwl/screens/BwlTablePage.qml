import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Bwl

// The page of a calculation table: the difficulty picker in practice, then the formula line
// and the table of given and asked rows, on the shared exercise frame.
ExerciseFrame {
    id: page
    property BwlTableScreenModel table: null
    model: table
    title: table ? table.title : ""
    choosing: table !== null && table.picking
    showRevealButton: true
    chipText: ""

    extraActions: ToolButton {
        objectName: "bwlChangeDifficulty"
        visible: page.table !== null && page.practice && !page.table.picking
        text: Tr.t("Stufe", "Level", "Nivel")
        onClicked: page.table.changeDifficulty()
    }

    // ---- difficulty picker ---------------------------------------------------------------------
    ColumnLayout {
        visible: page.choosing
        Layout.fillWidth: true
        spacing: 10
        Text {
            text: page.title
            font.pixelSize: 22
            font.bold: true
            color: page.theme.onSurface
        }
        Text {
            Layout.fillWidth: true
            text: page.table ? page.table.intro : ""
            wrapMode: Text.Wrap
            color: page.theme.mutedText
        }
        Repeater {
            model: page.table ? page.table.pickerTiles : []
            delegate: Rectangle {
                id: tile
                required property var modelData
                required property int index
                objectName: "bwlDifficulty" + index
                Layout.fillWidth: true
                implicitHeight: tileRow.implicitHeight + 24
                radius: 12
                color: tileArea.containsMouse ? page.theme.surfaceVariant : page.theme.card
                border.width: 1
                border.color: page.theme.outlineVariant
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title
                Keys.onReturnPressed: page.table.startDifficulty(index)
                Keys.onEnterPressed: page.table.startDifficulty(index)
                FocusRing {}
                RowLayout {
                    id: tileRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    AppIcon { name: page.table.icon; color: page.table.accent; size: 28 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: tile.modelData.title; font.bold: true; font.pixelSize: 16; color: page.theme.onSurface }
                        Text {
                            Layout.fillWidth: true
                            text: tile.modelData.description
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                        }
                    }
                    Text {
                        objectName: "bwlDifficultyXp" + tile.index
                        text: "+" + tile.modelData.xp + " XP"
                        font.bold: true
                        color: page.table.accent
                    }
                }
                MouseArea {
                    id: tileArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.table.startDifficulty(tile.index)
                }
            }
        }
    }

    // ---- the table -----------------------------------------------------------------------------
    RowLayout {
        visible: !page.choosing && page.practice
        Layout.fillWidth: true
        XpChip { activity: page.table ? page.table.activity : ""; grade: page.table ? page.table.grade : "medium" }
    }
    Text {
        visible: !page.choosing
        Layout.fillWidth: true
        text: page.table ? page.table.formula : ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }
    ColumnLayout {
        objectName: "bwlTable"
        visible: !page.choosing
        Layout.fillWidth: true
        Layout.maximumWidth: page.table && page.table.hasPercentColumn ? 640 : 560
        Layout.alignment: Qt.AlignHCenter
        spacing: 2

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 12
            radius: 6
            color: page.table ? Qt.rgba(page.table.accent.r, page.table.accent.g, page.table.accent.b, 0.14) : "transparent"
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8
                Item { implicitWidth: 18 }
                Text { Layout.fillWidth: true; text: page.table ? page.table.headers[0] : ""; font.bold: true; color: page.theme.onSurface }
                Text {
                    Layout.preferredWidth: 150
                    horizontalAlignment: Text.AlignRight
                    text: page.table ? page.table.headers[1] : ""
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    visible: page.table !== null && page.table.hasPercentColumn
                    Layout.preferredWidth: 70
                    horizontalAlignment: Text.AlignRight
                    text: "%"
                    font.bold: true
                    color: page.theme.onSurface
                }
            }
        }

        Repeater {
            // Row updates keep the delegates (and the field being typed in).
            model: RowList {
                roles: ["key", "op", "title", "strong", "amountAsked", "amount", "percentCell", "percent", "whole", "suffix", "tint",
                        "problem"]
                keyRole: "key"
                rows: page.table ? page.table.rows : []
            }
            delegate: Rectangle {
                id: row
                required property var model
                objectName: "bwlRow_" + model.key
                Layout.fillWidth: true
                implicitHeight: Math.max(40, cells.implicitHeight + 8) + (problemText.visible ? problemText.implicitHeight + 4 : 0)
                radius: 6
                color: model.tint === "ok" ? Qt.rgba(page.rightColor.r, page.rightColor.g, page.rightColor.b, 0.16)
                     : model.tint === "wrong" ? Qt.rgba(page.wrongColor.r, page.wrongColor.g, page.wrongColor.b, 0.16)
                     : model.tint === "given" ? page.theme.surfaceVariant : "transparent"
                readonly property bool methodLine: model.op === "method"
                readonly property bool editable: page.model !== null && page.model.inputsEnabled

                RowLayout {
                    id: cells
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: Math.max(40, implicitHeight + 8)
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 8
                    Text {
                        visible: !row.methodLine
                        Layout.preferredWidth: 18
                        text: row.model.op
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.methodLine ? row.model.title + ": " + (row.model.amount ? row.model.amount.text : "")
                                             : row.model.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.weight: row.methodLine ? Font.Bold : row.model.strong ? Font.DemiBold : Font.Normal
                        color: page.theme.onSurface
                    }
                    AppTextField {
                        objectName: "bwlField_" + row.model.key
                        visible: !row.methodLine && row.model.amountAsked
                        Layout.preferredWidth: 150
                        controller: row.model.amount
                        enabled: row.editable
                        readOnly: !row.editable
                        horizontalAlignment: Text.AlignRight
                        decoration.dense: true
                        decoration.border: InputDecoration.Outline
                        decoration.suffixText: row.model.suffix
                        decoration.borderColor: row.model.problem.length > 0 ? page.wrongColor : "transparent"
                        keyboardType: row.model.whole ? AppTextInput.KeyboardNumber : AppTextInput.KeyboardDecimal
                        maximumLength: 40
                    }
                    Text {
                        visible: !row.methodLine && !row.model.amountAsked
                        Layout.preferredWidth: 150
                        horizontalAlignment: Text.AlignRight
                        text: row.model.amount ? row.model.amount.text + (row.model.suffix.length > 0 && row.model.amount.text.length > 0
                                                                        ? " " + row.model.suffix : "") : ""
                        textFormat: Text.PlainText
                        font.weight: Font.DemiBold
                        color: page.theme.onSurface
                    }
                    Item {
                        visible: page.table !== null && page.table.hasPercentColumn
                        Layout.preferredWidth: 70
                        implicitHeight: percentField.visible ? percentField.implicitHeight : percentText.implicitHeight
                        AppTextField {
                            id: percentField
                            objectName: "bwlPercent_" + row.model.key
                            anchors.left: parent.left
                            anchors.right: parent.right
                            visible: row.model.percentCell === "asked"
                            controller: row.model.percent
                            enabled: row.editable
                            readOnly: !row.editable
                            horizontalAlignment: Text.AlignRight
                            decoration.dense: true
                            decoration.border: InputDecoration.Outline
                            decoration.suffixText: "%"
                            decoration.borderColor: row.model.problem.length > 0 ? page.wrongColor : "transparent"
                            keyboardType: AppTextInput.KeyboardDecimal
                            maximumLength: 40
                        }
                        Text {
                            id: percentText
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.model.percentCell === "given"
                            text: row.model.percent ? row.model.percent.text + " %" : ""
                            font.weight: Font.DemiBold
                            color: page.theme.onSurface
                        }
                    }
                }
                // Why the row's field reads as no number, across the whole row.
                Text {
                    id: problemText
                    objectName: "bwlProblem_" + row.model.key
                    visible: text.length > 0
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: cells.bottom
                    anchors.leftMargin: 34
                    anchors.rightMargin: 8
                    text: row.model.problem
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: page.wrongColor
                }
            }
        }
    }
}
