import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

AppPage {
    id: page
    objectName: "MiniDbScreen"
    title: Tr.t("Mini-Datenbank", "Mini database", "Mini base de datos")

    readonly property alias model: vm
    MiniDbScreenModel { id: vm }
    Component.onCompleted: vm.start()

    readonly property string mono: "monospace"

    actions: [
        ToolButton {
            objectName: "miniDbSave"
            contentItem: AppIcon { name: "save"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Als .db speichern", "Save as .db", "Guardar como .db")
            onClicked: saveDialog.open()
        },
        ToolButton {
            objectName: "miniDbLoad"
            contentItem: AppIcon { name: "folder_open"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Datenbank laden", "Load database", "Cargar base de datos")
            onClicked: loadConfirm.open()
        },
        ToolButton {
            objectName: "miniDbCreate"
            contentItem: AppIcon { name: "add_box"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Tabelle anlegen", "Create table", "Crear tabla")
            onClicked: page.openForm()
        },
        ToolButton {
            objectName: "miniDbClear"
            contentItem: AppIcon { name: "delete_sweep"; color: page.theme.appBarIcon }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Leeren", "Clear", "Borrar")
            onClicked: clearConfirm.open()
        }
    ]

    function openForm() {
        vm.resetForm()
        tableNameField.controller.text = ""
        formSheet.open()
    }

    // A result as a bordered grid: header row, then every row; "—" cells when there are none.
    component ResultTable: Rectangle {
        id: grid
        property var result: ({})
        readonly property var theme: ThemeProvider.theme
        readonly property real charWidth: gridMetrics.averageCharacterWidth
        readonly property var columns: result.columns || []
        readonly property var rows: result.rows || []
        readonly property var widths: result.widths || []
        Layout.fillWidth: true
        implicitHeight: columns.length === 0 ? emptyText.implicitHeight : flick.height
        color: "transparent"
        border.color: columns.length === 0 ? "transparent" : grid.theme.outline
        radius: 6
        FontMetrics { id: gridMetrics; font.family: "monospace" }
        Text {
            id: emptyText
            visible: grid.columns.length === 0
            text: Tr.t("(leer)", "(empty)", "(vacío)")
            color: grid.theme.mutedText
        }
        Flickable {
            id: flick
            visible: grid.columns.length > 0
            width: parent.width
            height: Math.min(tableColumn.implicitHeight, 420)
            contentWidth: tableColumn.implicitWidth
            contentHeight: tableColumn.implicitHeight
            clip: true
            ScrollBar.horizontal: ScrollBar {}
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: tableColumn
                Row {
                    Repeater {
                        model: grid.columns
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            width: Math.max(4, grid.widths[index] || 0) * grid.charWidth + 20
                            height: 30
                            color: grid.theme.surfaceVariant
                            border.color: grid.theme.divider
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 10
                                text: parent.modelData
                                textFormat: Text.PlainText
                                font.family: "monospace"
                                font.bold: true
                                color: grid.theme.onSurface
                            }
                        }
                    }
                }
                Repeater {
                    model: grid.rows.length > 0 ? grid.rows : [grid.columns.map(() => "—")]
                    delegate: Row {
                        id: rowItem
                        required property var modelData
                        Repeater {
                            model: rowItem.modelData
                            delegate: Rectangle {
                                required property string modelData
                                required property int index
                                width: Math.max(4, grid.widths[index] || 0) * grid.charWidth + 20
                                height: 28
                                color: "transparent"
                                border.color: grid.theme.divider
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: 10
                                    width: parent.width - 20
                                    elide: Text.ElideRight
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    font.family: "monospace"
                                    color: grid.theme.onSurface
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            objectName: "miniDbTabs"
            Layout.fillWidth: true
            currentIndex: vm.tabIndex
            onCurrentIndexChanged: if (currentIndex !== vm.tabIndex) vm.showTab(currentIndex)
            Connections {
                target: vm
                function onChanged() {
                    if (tabs.currentIndex !== vm.tabIndex)
                        tabs.currentIndex = vm.tabIndex
                }
            }
            TabButton { objectName: "miniDbTablesTab"; text: Tr.t("Tabellen", "Tables", "Tablas") }
            TabButton { objectName: "miniDbSqlTab"; text: "SQL" }
        }

        BusyIndicator {
            visible: vm.busy
            running: vm.busy
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 40
        }

        StackLayout {
            visible: !vm.busy
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            // Tables tab.
            Flickable {
                contentHeight: tablesColumn.implicitHeight + 32
                clip: true
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: tablesColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: page.theme.onSurface
                        text: Tr.t("Echte SQLite-Datei – als .db speichern und wieder laden. Zum Üben von CREATE / INSERT / SELECT.",
                                   "Real SQLite file – save and load as .db. Practice CREATE / INSERT / SELECT.",
                                   "Archivo SQLite real – guardar y cargar como .db. Practica CREATE / INSERT / SELECT.")
                    }
                    AppButton {
                        objectName: "miniDbSqlCourse"
                        Layout.fillWidth: true
                        look: AppButton.Tonal
                        iconName: "school"
                        text: "SQL"
                        visible: AppNavigator.isRegistered("SqlHubScreen")
                        onClicked: AppNavigator.push("SqlHubScreen")
                    }
                    Rectangle {
                        visible: vm.tableNames.length === 0
                        Layout.fillWidth: true
                        implicitHeight: emptyBox.implicitHeight + 32
                        radius: 12
                        color: "transparent"
                        border.color: page.theme.outline
                        ColumnLayout {
                            id: emptyBox
                            anchors.centerIn: parent
                            spacing: 10
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: Tr.t("Noch keine Tabellen.", "No tables yet.", "Aún no hay tablas.")
                                color: page.theme.mutedText
                            }
                            AppButton {
                                objectName: "miniDbCreateFirst"
                                Layout.alignment: Qt.AlignHCenter
                                iconName: "add"
                                text: Tr.t("Erste Tabelle anlegen", "Create first table", "Crear primera tabla")
                                onClicked: page.openForm()
                            }
                        }
                    }
                    Text {
                        visible: vm.tableNames.length > 0
                        text: Tr.t("Tabelle", "Table", "Tabla")
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Flow {
                        visible: vm.tableNames.length > 0
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: vm.tableNames
                            delegate: AppButton {
                                required property string modelData
                                objectName: "miniDbTable_" + modelData
                                look: modelData === vm.selectedTable ? AppButton.Filled : AppButton.Outlined
                                text: modelData
                                onClicked: vm.selectTable(modelData)
                            }
                        }
                    }
                    Text {
                        visible: vm.tableNames.length > 0
                        text: "Schema"
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Flow {
                        visible: vm.tableNames.length > 0
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: vm.columnChips
                            delegate: Rectangle {
                                required property string modelData
                                width: chipText.implicitWidth + 20
                                height: 28
                                radius: 14
                                color: page.theme.surfaceVariant
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    font.family: page.mono
                                    color: page.theme.onSurface
                                }
                            }
                        }
                    }
                    RowLayout {
                        visible: vm.tableNames.length > 0
                        Layout.fillWidth: true
                        Text {
                            text: "Inhalt"
                            font.bold: true
                            color: page.theme.onSurface
                            Layout.fillWidth: true
                        }
                        AppButton {
                            objectName: "miniDbRefresh"
                            look: AppButton.TextOnly
                            iconName: "refresh"
                            enabled: vm.selectedTable.length > 0
                            text: Tr.t("Aktualisieren", "Refresh", "Actualizar")
                            onClicked: vm.refreshPreview()
                        }
                    }
                    Text {
                        visible: vm.preview.message !== undefined
                        text: vm.preview.message || ""
                        color: page.theme.mutedText
                    }
                    ResultTable {
                        objectName: "miniDbPreview"
                        visible: vm.preview.columns !== undefined
                        result: vm.preview
                    }
                }
            }

            // SQL tab.
            Flickable {
                contentHeight: sqlColumn.implicitHeight + 32
                clip: true
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: sqlColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: page.theme.onSurface
                        text: "Eine Anweisung (SELECT, CREATE, INSERT, UPDATE, DELETE, DROP …)."
                    }
                    AppTextField {
                        id: sqlField
                        objectName: "miniDbSqlField"
                        Layout.fillWidth: true
                        minimumLines: 5
                        maximumLines: 10
                        font.family: page.mono
                        decoration.border: InputDecoration.Outline
                        Component.onCompleted: controller.text = vm.sqlText
                        onTextChanged: vm.sqlText = text
                        Connections {
                            target: vm
                            function onSqlTextChanged() {
                                if (sqlField.controller.text !== vm.sqlText)
                                    sqlField.controller.text = vm.sqlText
                            }
                        }
                    }
                    AppButton {
                        objectName: "miniDbRun"
                        iconName: "play_arrow"
                        text: Tr.t("Ausführen", "Run", "Ejecutar")
                        onClicked: vm.runSql()
                    }
                    Text {
                        objectName: "miniDbError"
                        visible: vm.errorText.length > 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: vm.errorText
                        textFormat: Text.PlainText
                        color: page.theme.error
                    }
                    Text {
                        objectName: "miniDbResultMessage"
                        visible: vm.sqlResult.message !== undefined
                        text: vm.sqlResult.message || ""
                        textFormat: Text.PlainText
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    ResultTable {
                        objectName: "miniDbResult"
                        visible: vm.sqlResult.columns !== undefined
                        result: vm.sqlResult
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: cheat.implicitHeight + 24
                        radius: 12
                        color: page.theme.card
                        border.color: page.theme.outline
                        ColumnLayout {
                            id: cheat
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 6
                            Text {
                                text: Tr.t("SQL-Spickzettel", "SQL cheat sheet", "Chuleta SQL")
                                font.bold: true
                                color: page.theme.onSurface
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: Tr.t("Tippen fügt das Beispiel ins SQL-Feld ein.", "Tap a snippet to put it in the SQL field.",
                                           "Toca un ejemplo para insertarlo en el campo SQL.")
                                color: page.theme.mutedText
                            }
                            Repeater {
                                model: vm.examples
                                delegate: ItemDelegate {
                                    required property var modelData
                                    required property int index
                                    objectName: "miniDbExample" + index
                                    Layout.fillWidth: true
                                    onClicked: vm.sqlText = modelData.sql
                                    contentItem: Column {
                                        spacing: 2
                                        Text { text: modelData.label; font.bold: true; color: page.theme.primaryText }
                                        Text {
                                            text: modelData.sql
                                            textFormat: Text.PlainText
                                            font.family: page.mono
                                            color: page.theme.onSurface
                                        }
                                    }
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: 1
                                        color: page.theme.divider
                                        visible: index < vm.examples.length - 1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AppBottomSheet {
        id: formSheet
        objectName: "miniDbFormSheet"
        maxFraction: 1.0
        // Scrolls when the form is taller than the page.
        Flickable {
            width: formSheet.availableWidth
            height: Math.min(formColumn.implicitHeight, page.height * 0.8)
            contentHeight: formColumn.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: formColumn
            width: parent.width
            spacing: 10
            Text {
                text: Tr.t("Tabelle anlegen", "Create table", "Crear tabla")
                font.bold: true
                font.pixelSize: 20
                color: page.theme.onSurface
            }
            AppTextField {
                id: tableNameField
                objectName: "miniDbFormTableName"
                Layout.fillWidth: true
                decoration.labelText: Tr.t("Tabellenname", "Table name", "Nombre de la tabla")
                decoration.border: InputDecoration.Outline
            }
            Text {
                text: Tr.t("Spalten", "Columns", "Columnas")
                font.bold: true
                color: page.theme.onSurface
            }
            Repeater {
                // Row updates: a choice in a row's drop-down or check box keeps the row.
                model: RowList { roles: ["name", "type", "notNull", "primaryKey"]; rows: vm.formColumns }
                delegate: ColumnLayout {
                    id: columnRow
                    required property var model
                    required property int index
                    Layout.fillWidth: true
                    RowLayout {
                        Layout.fillWidth: true
                        AppTextField {
                            objectName: "miniDbFormColumnName" + columnRow.index
                            Layout.fillWidth: true
                            decoration.labelText: "Name"
                            decoration.border: InputDecoration.Outline
                            // A removed row above hands this row the next column's name.
                            readonly property string columnName: columnRow.model.name
                            onColumnNameChanged: if (text !== columnName) controller.text = columnName
                            Component.onCompleted: controller.text = columnName
                            onTextChanged: vm.setFormColumnName(columnRow.index, text)
                        }
                        ComboBox {
                            objectName: "miniDbFormColumnType" + columnRow.index
                            model: ["INTEGER", "TEXT", "REAL"]
                            currentIndex: columnRow.model.type
                            onActivated: (i) => vm.setFormColumnType(columnRow.index, i)
                            ToolTip.visible: hovered
                            ToolTip.text: "Typ"
                        }
                        ToolButton {
                            objectName: "miniDbFormRemove" + columnRow.index
                            visible: vm.formColumns.length > 1
                            contentItem: AppIcon { name: "delete"; color: page.theme.iconButton }
                            onClicked: vm.removeFormColumn(columnRow.index)
                        }
                    }
                    RowLayout {
                        CheckBox {
                            objectName: "miniDbFormPk" + columnRow.index
                            text: "PK"
                            checkable: false
                            checked: columnRow.model.primaryKey
                            onClicked: vm.setFormColumnPrimaryKey(columnRow.index, !columnRow.model.primaryKey)
                        }
                        CheckBox {
                            objectName: "miniDbFormNotNull" + columnRow.index
                            text: "NOT NULL"
                            enabled: !columnRow.model.primaryKey
                            checkable: false
                            checked: columnRow.model.notNull
                            onClicked: vm.setFormColumnNotNull(columnRow.index, !columnRow.model.notNull)
                        }
                    }
                }
            }
            AppButton {
                objectName: "miniDbFormAddColumn"
                look: AppButton.Outlined
                iconName: "add"
                text: Tr.t("Spalte", "Column", "Columna")
                onClicked: vm.addFormColumn()
            }
            Text {
                objectName: "miniDbFormError"
                visible: vm.formError.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: vm.formError
                textFormat: Text.PlainText
                color: page.theme.error
            }
            AppButton {
                objectName: "miniDbFormCreate"
                Layout.fillWidth: true
                enabled: !vm.formBusy
                text: Tr.t("Anlegen", "Create", "Crear")
                onClicked: if (vm.createFromForm(tableNameField.text)) formSheet.close()
            }
        }
    }
    }

    AppDialog {
        id: clearConfirm
        objectName: "miniDbClearDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Leeren", "Clear", "Borrar")
        Text {
            width: clearConfirm.availableWidth
            wrapMode: Text.Wrap
            color: page.theme.onSurface
            text: Tr.t("Alle Tabellen und Daten in dieser Spiel-Datenbank werden gelöscht.",
                       "All tables and data in this practice database will be deleted.",
                       "Se borrarán todas las tablas y datos de esta base de datos de práctica.")
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: clearConfirm.close() }
            Button {
                objectName: "miniDbClearConfirm"
                text: Tr.t("Leeren", "Clear", "Borrar")
                flat: true
                onClicked: { clearConfirm.close(); vm.clearDatabase() }
            }
        }
    }

    AppDialog {
        id: loadConfirm
        objectName: "miniDbLoadDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Datenbank laden", "Load database", "Cargar base de datos")
        Text {
            width: loadConfirm.availableWidth
            wrapMode: Text.Wrap
            color: page.theme.onSurface
            text: Tr.t("Die aktuelle Mini-Datenbank wird durch die geladene Datei ersetzt.",
                       "The current mini database will be replaced by the loaded file.",
                       "La mini base de datos actual se sustituirá por el archivo cargado.")
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: loadConfirm.close() }
            Button {
                text: Tr.t("Datenbank laden", "Load database", "Cargar base de datos")
                flat: true
                onClicked: { loadConfirm.close(); openDialog.open() }
            }
        }
    }

    FileDialog {
        id: openDialog
        title: Tr.t("Datenbank laden", "Load database", "Cargar base de datos")
        fileMode: FileDialog.OpenFile
        nameFilters: ["SQLite (*.db *.sqlite *.sqlite3)"]
        onAccepted: vm.importFile(selectedFile)
    }

    FileDialog {
        id: saveDialog
        title: Tr.t("Als .db speichern", "Save as .db", "Guardar como .db")
        fileMode: FileDialog.SaveFile
        nameFilters: ["SQLite (*.db)"]
        onAccepted: vm.exportTo(selectedFile)
    }
}
