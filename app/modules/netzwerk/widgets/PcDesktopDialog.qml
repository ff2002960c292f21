import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Netzwerk

// A PC of the network as a small desktop computer: program tiles, the install centre, the
// terminal, the browser, the web server, the mail program and the mail server. Everything a
// user or the network supplies is shown as plain text.
AppDialog {
    id: dialog
    property NetworkBuilderScreenModel builder
    readonly property alias desk: desk
    readonly property color accent: builder ? builder.accent : theme.primary
    readonly property var colors: builder ? builder.runColors : ({})
    objectName: "pcDesktopDialog"
    parent: Overlay.overlay
    width: Math.max(320, Math.min(720, parent ? parent.width : 720))
    height: (parent ? parent.height : 600) * 0.85
    padding: 0
    topPadding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function show(id) {
        desk.openFor(id)
        open()
    }
    // The dialog closes first; the builder then opens the PC's settings.
    function openSettings() {
        close()
        desk.openSettings()
    }

    PcDesktopModel {
        id: desk
        builder: dialog.builder
    }

    header: Rectangle {
        implicitHeight: 60
        radius: 12
        color: Qt.rgba(dialog.accent.r, dialog.accent.g, dialog.accent.b, 0.16)
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            spacing: 4
            ToolButton {
                objectName: "deskHomeButton"
                visible: desk.view !== "home"
                contentItem: AppIcon { name: "home"; size: 22; color: dialog.accent }
                ToolTip.visible: hovered
                ToolTip.text: "Desktop"
                onClicked: desk.showView("home")
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: desk.view === "home" ? 10 : 0
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: desk.pcName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    font.pixelSize: 16
                    color: dialog.theme.onSurface
                }
                Text {
                    objectName: "deskHeaderLine"
                    Layout.fillWidth: true
                    text: desk.headerLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: dialog.theme.mutedText
                }
            }
            ToolButton {
                objectName: "deskCloseButton"
                contentItem: AppIcon { name: "close"; size: 22; color: dialog.theme.onSurface }
                onClicked: dialog.close()
            }
        }
    }

    contentItem: Loader {
        id: viewLoader
        sourceComponent: {
            switch (desk.view) {
            case "install": return installView
            case "terminal": return terminalView
            case "browser": return browserView
            case "webServer": return webServerView
            case "mailClient": return mailClientView
            case "mailServer": return mailServerView
            }
            return homeView
        }
    }

    Component {
        id: homeView
        ColumnLayout {
            spacing: 10
            Text {
                Layout.margins: 14
                Layout.bottomMargin: 0
                text: "Desktop – Doppelklick öffnet Programme"
                color: dialog.theme.mutedText
            }
            GridView {
                id: grid
                objectName: "deskTiles"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 14
                clip: true
                cellWidth: Math.floor(width / 3)
                cellHeight: Math.floor(cellWidth / 0.95)
                model: desk.tiles
                delegate: Item {
                    id: tile
                    required property var modelData
                    objectName: "deskTile_" + modelData.key
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 5
                        radius: 12
                        color: dialog.theme.card
                        border.width: tile.modelData.active ? 2 : 1
                        border.color: tile.modelData.active ? dialog.accent : dialog.theme.outlineVariant
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 16
                            spacing: 4
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: tile.modelData.icon
                                size: 34
                                color: dialog.accent
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.bold: true
                                color: dialog.theme.onSurface
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.subtitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: 11
                                color: dialog.theme.mutedText
                            }
                        }
                        TapHandler {
                            onTapped: {
                                const key = tile.modelData.key
                                if (key === "network")
                                    dialog.openSettings()
                                else
                                    desk.showView(key)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: installView
        Flickable {
            contentHeight: installColumn.implicitHeight + 28
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: installColumn
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 8
                Text {
                    text: "Software-Installation"
                    font.bold: true
                    font.pixelSize: 16
                    color: dialog.theme.onSurface
                }
                Repeater {
                    // Row updates: installing changes its own row, whose button stays.
                    model: RowList { roles: ["key", "title", "subtitle", "button", "installed"]; keyRole: "key"; rows: desk.installRows }
                    delegate: Rectangle {
                        id: row
                        required property var model
                        objectName: "deskInstall_" + model.key
                        Layout.fillWidth: true
                        implicitHeight: rowLayout.implicitHeight + 16
                        radius: 10
                        color: dialog.theme.card
                        border.width: 1
                        border.color: dialog.theme.outlineVariant
                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.margins: 8
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Text {
                                    text: row.model.title
                                    font.bold: true
                                    color: dialog.theme.onSurface
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: row.model.subtitle
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 12
                                    color: dialog.theme.mutedText
                                }
                            }
                            AppButton {
                                objectName: "deskInstallButton_" + row.model.key
                                visible: row.model.button.length > 0
                                look: row.model.installed || row.model.key === "dhcpServer" ? AppButton.Outlined
                                                                                                     : AppButton.Filled
                                text: row.model.button
                                onClicked: {
                                    const key = row.model.key
                                    if (key === "dhcpServer")
                                        dialog.openSettings()
                                    else if (row.model.installed)
                                        desk.showView(key)
                                    else
                                        desk.install(key)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: terminalView
        Rectangle {
            color: dialog.colors.consoleBackground
            radius: 12
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                ListView {
                    id: termLines
                    objectName: "deskTerminalLines"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: desk.terminalLines
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: TextEdit {
                        required property string modelData
                        width: termLines.width
                        text: modelData
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font.family: "monospace"
                        font.pixelSize: 13
                        color: dialog.colors.consoleLine
                    }
                    onCountChanged: Qt.callLater(() => { termLines.positionViewAtEnd(); termInput.forceActiveFocus() })
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        text: desk.prompt
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.pixelSize: 13
                        color: dialog.accent
                    }
                    TextField {
                        id: termInput
                        objectName: "deskTerminalInput"
                        Layout.fillWidth: true
                        placeholderText: "Befehl…"
                        font.family: "monospace"
                        color: dialog.colors.consoleLine
                        focus: true
                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        Component.onCompleted: forceActiveFocus()
                        onAccepted: {
                            const line = text
                            clear()
                            desk.runCommand(line)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: browserView
        ColumnLayout {
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 14
                Layout.bottomMargin: 0
                AppTextField {
                    id: addressField
                    objectName: "deskBrowserAddress"
                    Layout.fillWidth: true
                    decoration.hintText: "http://192.168.1.20/"
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                    Component.onCompleted: controller.text = desk.browserAddress
                    onSubmitted: desk.go(controller.text)
                    Connections {
                        target: desk
                        function onBrowserChanged() {
                            if (addressField.controller.text !== desk.browserAddress)
                                addressField.controller.text = desk.browserAddress
                        }
                    }
                }
                AppButton {
                    objectName: "deskBrowserGo"
                    text: "Go"
                    onClicked: desk.go(addressField.controller.text)
                }
            }
            Text {
                objectName: "deskBrowserStatus"
                visible: desk.browserStatus.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                text: desk.browserStatus
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: dialog.theme.mutedText
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 14
                Layout.topMargin: 0
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: dialog.theme.outlineVariant
                Flickable {
                    id: pageFlick
                    anchors.fill: parent
                    anchors.margins: 10
                    clip: true
                    contentHeight: pageText.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: pageText
                        objectName: "deskBrowserPage"
                        width: pageFlick.width
                        text: desk.browserText
                        // The page is stripped to text and never rendered as markup.
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: desk.browserHasPage ? dialog.theme.onSurface : dialog.theme.mutedText
                    }
                }
            }
        }
    }

    Component {
        id: webServerView
        ColumnLayout {
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 14
                Layout.bottomMargin: 0
                Text {
                    Layout.fillWidth: true
                    text: desk.webRunning ? "Webserver läuft" : "Webserver gestoppt"
                    font.bold: true
                    color: desk.webRunning ? dialog.accent : dialog.theme.onSurface
                }
                Switch {
                    objectName: "deskWebSwitch"
                    checked: desk.webRunning
                    onToggled: {
                        const wanted = checked
                        checked = Qt.binding(() => desk.webRunning)
                        desk.setWebRunning(wanted)
                    }
                }
            }
            AppTextField {
                objectName: "deskWebTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                decoration.labelText: "Titel"
                decoration.border: InputDecoration.Outline
                decoration.dense: true
                Component.onCompleted: controller.text = desk.webTitle
                onChanged: (text) => desk.editWebTitle(text)
            }
            AppTextField {
                objectName: "deskWebPort"
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                decoration.labelText: "Port"
                decoration.border: InputDecoration.Outline
                decoration.dense: true
                keyboardType: AppTextInput.KeyboardNumber
                Component.onCompleted: controller.text = desk.webPort
                onChanged: (text) => desk.editWebPort(text)
            }
            Text {
                Layout.leftMargin: 14
                text: "HTML-Inhalt"
                font.pixelSize: 12
                color: dialog.theme.mutedText
            }
            AppTextField {
                objectName: "deskWebHtml"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                maximumLines: 0
                expands: true
                font.family: "monospace"
                font.pixelSize: 13
                decoration.border: InputDecoration.Outline
                Component.onCompleted: controller.text = desk.webHtml
                onChanged: (text) => desk.editWebHtml(text)
            }
            Text {
                objectName: "deskWebHint"
                Layout.fillWidth: true
                Layout.margins: 14
                Layout.topMargin: 0
                text: desk.webHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: dialog.theme.mutedText
            }
        }
    }

    Component {
        id: mailClientView
        Flickable {
            id: mailFlick
            contentHeight: mailColumn.implicitHeight + 28
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: mailColumn
                x: 14
                y: 14
                width: mailFlick.width - 28
                spacing: 10
                AppTextField {
                    id: ownAddress
                    objectName: "deskMailAddress"
                    Layout.fillWidth: true
                    decoration.labelText: "Eigene Adresse"
                    decoration.hintText: "ich@local"
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                    Component.onCompleted: controller.text = desk.mailAddress
                    onChanged: (text) => desk.editMailAddress(text)
                }
                AppTextField {
                    id: mailTo
                    objectName: "deskMailTo"
                    Layout.fillWidth: true
                    decoration.labelText: "An"
                    decoration.hintText: "kollege@local"
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                }
                AppTextField {
                    id: mailSubject
                    objectName: "deskMailSubject"
                    Layout.fillWidth: true
                    decoration.labelText: "Betreff"
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                }
                AppTextField {
                    id: mailBody
                    objectName: "deskMailBody"
                    Layout.fillWidth: true
                    maximumLines: 6
                    minimumLines: 6
                    decoration.labelText: "Nachricht"
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                }
                AppButton {
                    objectName: "deskMailSend"
                    enabled: desk.networkRunning
                    iconName: "send"
                    text: "Senden"
                    onClicked: {
                        if (desk.sendMail(mailTo.controller.text, mailSubject.controller.text, mailBody.controller.text)) {
                            mailTo.controller.clear()
                            mailSubject.controller.clear()
                            mailBody.controller.clear()
                            ownAddress.controller.text = desk.mailAddress
                        }
                    }
                }
                Text {
                    visible: !desk.networkRunning
                    text: "Netzwerk starten, um Mail zu senden."
                    font.pixelSize: 12
                    color: dialog.theme.mutedText
                }
                Text {
                    objectName: "deskMailResult"
                    visible: desk.mailResult.length > 0
                    Layout.fillWidth: true
                    text: desk.mailResult
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: dialog.theme.onSurface
                }
            }
        }
    }

    Component {
        id: mailServerView
        Flickable {
            id: serverFlick
            contentHeight: serverColumn.implicitHeight + 28
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: serverColumn
                x: 14
                y: 14
                width: serverFlick.width - 28
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: desk.mailServerRunning ? "Mailserver läuft" : "Mailserver gestoppt"
                        font.bold: true
                        color: desk.mailServerRunning ? dialog.accent : dialog.theme.onSurface
                    }
                    Switch {
                        objectName: "deskMailServerSwitch"
                        checked: desk.mailServerRunning
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => desk.mailServerRunning)
                            desk.setMailServerRunning(wanted)
                        }
                    }
                }
                AppTextField {
                    objectName: "deskMailDomain"
                    Layout.fillWidth: true
                    decoration.labelText: "Domain"
                    decoration.hintText: "local"
                    decoration.helperText: "Empfänger wie name@domain"
                    decoration.border: InputDecoration.Outline
                    decoration.dense: true
                    Component.onCompleted: controller.text = desk.mailDomain
                    onChanged: (text) => desk.editMailDomain(text)
                }
                Text {
                    objectName: "deskMailboxCount"
                    text: "Posteingang (" + desk.mailbox.length + ")"
                    font.bold: true
                    color: dialog.theme.onSurface
                }
                Text {
                    visible: desk.mailbox.length === 0
                    text: "Noch keine Mails."
                    color: dialog.theme.mutedText
                }
                Repeater {
                    model: desk.mailbox
                    delegate: ColumnLayout {
                        id: mail
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 2
                        Rectangle {
                            visible: mail.index > 0
                            Layout.fillWidth: true
                            height: 1
                            color: dialog.theme.divider
                        }
                        Text {
                            Layout.fillWidth: true
                            text: mail.modelData.subject
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.bold: true
                            color: dialog.theme.onSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Von " + mail.modelData.from + "\n" + mail.modelData.body
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: dialog.theme.mutedText
                        }
                    }
                }
            }
        }
    }
}
