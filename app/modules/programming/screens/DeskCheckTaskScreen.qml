import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Programming

// One desk check: the code and its call, the trace table, the question cards and the check.
// Inside an exam it only collects the answer; in review it shows the stored one, locked.
AppPage {
    id: page
    objectName: "DeskCheckTaskScreen"

    property alias taskId: vm.taskId
    property alias embedded: vm.embedded
    property alias reviewState: vm.reviewState
    property alias revealSolution: vm.revealSolution
    readonly property alias model: vm

    readonly property color rightColor: "#2E7D32"
    readonly property color wrongColor: "#C62828"
    function markColor(mark) {
        return mark === "ok" ? page.rightColor : mark === "wrong" ? page.wrongColor : page.theme.outlineVariant
    }

    title: vm.title
    showAppBar: !vm.embedded

    DeskCheckTaskScreenModel {
        id: vm
        objectName: "deskCheckModel"
        onShowSuccess: successOverlay.open()
    }

    Flickable {
        id: flick
        objectName: "deskCheckPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: vm.story
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.onSurface
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: codeText.implicitHeight + 24
                radius: 8
                color: page.theme.surfaceVariant
                border.width: 1
                border.color: page.theme.outlineVariant
                Text {
                    id: codeText
                    objectName: "deskCheckCode"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: vm.code
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: page.theme.onSurface
                }
            }
            Text {
                Layout.fillWidth: true
                text: Tr.t("Aufruf", "Call", "Llamada") + ": " + vm.call
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "monospace"
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: vm.hasTable
                      ? Tr.t("Jede Zeile ist ein Durchlauf. Trage die Werte ein, die die Variablen am Ende des Schleifenkörpers haben (nach i = i + 1). wahr/falsch gelten auch als true/false.",
                             "Each row is one loop pass. Enter the values at the end of the loop body (after i = i + 1). wahr/falsch also count as true/false.",
                             "Cada fila es una pasada del bucle. Escribe los valores al final del cuerpo del bucle (después de i = i + 1). wahr/falsch también cuentan como true/false.")
                      : Tr.t("Wahr/falsch und ja/nein zählen auch als true/false.",
                             "True/false and yes/no also count as wahr/falsch.",
                             "Verdadero/falso y sí/no también cuentan.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: page.theme.mutedText
            }

            // ---- trace table ------------------------------------------------------------
            Flickable {
                id: tableFlick
                objectName: "deskCheckTable"
                visible: vm.hasTable
                Layout.fillWidth: true
                // Room for the scroll bar under the last row when the table is wider.
                implicitHeight: table.implicitHeight + (tableFlick.contentWidth > tableFlick.width ? 12 : 0)
                contentWidth: table.implicitWidth
                contentHeight: table.implicitHeight
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.horizontal: AppScrollBar { visible: tableFlick.contentWidth > tableFlick.width }

                Column {
                    id: table
                    spacing: 4
                    readonly property int columns: vm.tableHeaders.length
                    Row {
                        spacing: 4
                        Repeater {
                            model: vm.tableHeaders
                            delegate: Text {
                                required property string modelData
                                required property int index
                                width: vm.columnWidths[index] || 72
                                text: modelData
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                font.family: "monospace"
                                font.bold: true
                                color: page.theme.onSurface
                            }
                        }
                    }
                    Repeater {
                        model: vm.tableRowCount
                        delegate: Row {
                            id: tableRow
                            required property int index
                            readonly property int row: index
                            spacing: 4
                            Repeater {
                                model: table.columns
                                delegate: Item {
                                    id: cell
                                    required property int index
                                    readonly property int flat: tableRow.row * table.columns + index
                                    readonly property var input: vm.cellInputs[flat] || null
                                    readonly property string mark: vm.cellMarks[flat] || ""
                                    readonly property color tone: page.markColor(mark)
                                    width: vm.columnWidths[index] || 72
                                    height: 40
                                    Text {
                                        anchors.centerIn: parent
                                        visible: cell.input === null
                                        text: vm.givenCells[cell.flat] || ""
                                        textFormat: Text.PlainText
                                        font.family: "monospace"
                                        font.bold: true
                                        color: page.theme.onSurface
                                    }
                                    AppTextField {
                                        objectName: "deskCheckCell_" + tableRow.row + "_" + cell.index
                                        anchors.fill: parent
                                        visible: cell.input !== null
                                        controller: cell.input
                                        readOnly: vm.locked
                                        showCursor: !vm.locked
                                        horizontalAlignment: Text.AlignHCenter
                                        font: Qt.font({ family: "monospace", pixelSize: 14 })
                                        inputAction: Qt.EnterKeyNext
                                        decoration.border: InputDecoration.Outline
                                        decoration.dense: true
                                        decoration.filled: cell.mark !== ""
                                        decoration.fillColor: Qt.rgba(cell.tone.r, cell.tone.g, cell.tone.b, 0.12)
                                        decoration.borderColor: cell.mark !== "" ? cell.tone : "transparent"
                                        decoration.focusedBorderColor: cell.mark !== "" ? cell.tone : "transparent"
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // ---- questions --------------------------------------------------------------
            Repeater {
                model: vm.items
                delegate: Rectangle {
                    id: itemCard
                    required property var modelData
                    required property int index
                    readonly property string mark: vm.itemMarks[index] || ""
                    objectName: "deskCheckItem_" + index
                    Layout.fillWidth: true
                    implicitHeight: itemColumn.implicitHeight + 24
                    radius: 10
                    color: page.theme.surface
                    border.width: mark === "" ? 1 : 2
                    border.color: page.markColor(mark)

                    ColumnLayout {
                        id: itemColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            text: (itemCard.index + 1) + ". " + itemCard.modelData.prompt
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Flow {
                            visible: itemCard.modelData.isChoice
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: itemCard.modelData.choices
                                delegate: ItemDelegate {
                                    id: chip
                                    required property string modelData
                                    readonly property bool selected: vm.selectedChoices[itemCard.index] === modelData
                                    objectName: "deskCheckChoice_" + itemCard.index + "_" + modelData
                                    enabled: !vm.locked
                                    padding: 8
                                    leftPadding: 14
                                    rightPadding: 14
                                    background: Rectangle {
                                        radius: height / 2
                                        color: chip.selected ? Qt.rgba(page.theme.primary.r, page.theme.primary.g,
                                                                       page.theme.primary.b, 0.18)
                                                             : chip.hovered ? page.theme.surfaceVariant : "transparent"
                                        border.width: chip.selected || chip.visualFocus ? 2 : 1
                                        border.color: chip.selected ? page.theme.primary : page.theme.outline
                                    }
                                    contentItem: Text {
                                        text: chip.modelData
                                        textFormat: Text.PlainText
                                        font.bold: chip.selected
                                        color: page.theme.onSurface
                                    }
                                    onClicked: vm.choose(itemCard.index, modelData)
                                }
                            }
                        }
                        AppTextField {
                            objectName: "deskCheckAnswer_" + itemCard.index
                            visible: !itemCard.modelData.isChoice
                            Layout.fillWidth: true
                            controller: vm.itemInputs[itemCard.index] || null
                            readOnly: vm.locked
                            showCursor: !vm.locked
                            font: Qt.font({ family: "monospace", pixelSize: 14 })
                            inputAction: Qt.EnterKeyDone
                            decoration.border: InputDecoration.Outline
                            decoration.dense: true
                            onSubmitted: vm.check()
                        }
                    }
                }
            }

            Text {
                objectName: "deskCheckResult"
                visible: text.length > 0
                Layout.fillWidth: true
                text: vm.resultLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: true
                color: page.wrongColor
            }
            AppButton {
                objectName: "deskCheckButton"
                visible: vm.practice
                Layout.fillWidth: true
                text: Tr.t("Prüfen", "Check", "Comprobar")
                onClicked: vm.check()
            }
        }
    }

    SqlSuccessOverlay {
        id: successOverlay
        title: Tr.t("Schreibtischtest bestanden!", "Desk check passed!", "¡Prueba de escritorio superada!")
        message: Tr.t("Alle Tests bestanden – weiter so.", "All tests passed – keep going.", "Todas las pruebas superadas – sigue así.")
        continueLabel: Tr.t("Zur Aufgabenauswahl", "Back to task list", "Volver a la lista de tareas")
        stayLabel: "OK"
        onContinueChosen: vm.backToTaskList()
    }
}
