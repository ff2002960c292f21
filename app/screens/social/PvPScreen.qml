import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

AppPage {
    id: page
    objectName: "PvPScreen"
    title: Tr.t("PvP Herausforderung", "PvP challenge", "Reto PvP")
    backToolTip: Tr.t("Zurück", "Back", "Atrás")

    DuelSetupModel { id: setup }
    FriendsScreenModel {
        id: friendsVm
        onAddDone: addDialog.close()
    }

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 32
        radius: page.theme.cardRadius
        color: page.theme.card
        ColumnLayout {
            id: inner
            x: 16; y: 16
            width: parent.width - 32
            spacing: 8
        }
    }
    component Heading: Text {
        font.bold: true
        font.pixelSize: 16
        color: page.theme.onSurface
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 32, 640)
            x: (flick.width - width) / 2
            y: 16
            spacing: 12

            Card {
                Heading { text: Tr.t("Gegner", "Opponent", "Oponente") }
                ComboBox {
                    id: opponentBox
                    objectName: "pvpOpponent"
                    Layout.fillWidth: true
                    // A list model: the choice changes the options' owner, and a new list
                    // in place would remake the drop-down's rows while it handles the click.
                    model: RowList { id: opponentRows; roles: ["value", "text"]; rows: setup.opponentOptions }
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: opponentRows.count >= 0 ? indexOfValue(setup.opponent) : -1
                    displayText: currentIndex < 0 ? Tr.t("Gegner wählen", "Select opponent", "Seleccionar oponente") : currentText
                    onActivated: setup.opponent = currentValue
                }
                AppButton {
                    objectName: "pvpAddFriend"
                    look: AppButton.Outlined
                    iconName: "person_add"
                    iconSize: 18
                    radius: 20
                    text: Tr.t("Neuen Freund hinzufügen", "Add new friend", "Añadir nuevo amigo")
                    onClicked: { nicknameField.controller.clear(); addDialog.open() }
                }
            }

            Card {
                Heading { text: Tr.t("Quiz Modus", "Quiz mode", "Modo quiz") }
                // Two segments, exactly one selected; choosing the selected one changes nothing.
                RowLayout {
                    spacing: 0
                    Repeater {
                        model: [
                            { mode: "category", name: "pvpModeCategory", icon: "category", text: Tr.t("Kategorie", "Category", "Categoría") },
                            { mode: "exam", name: "pvpModeExam", icon: "school", text: Tr.t("Prüfung", "Exam", "Examen") }
                        ]
                        delegate: AbstractButton {
                            id: segment
                            required property var modelData
                            required property int index
                            objectName: modelData.name
                            Layout.fillWidth: true
                            implicitHeight: 40
                            readonly property bool selected: setup.mode === modelData.mode
                            text: modelData.text
                            contentItem: RowLayout {
                                spacing: 6
                                Item { Layout.fillWidth: true }
                                AppIcon {
                                    name: segment.selected ? "check" : segment.modelData.icon
                                    size: 18
                                    color: page.theme.onSurface
                                }
                                Text { text: segment.text; color: page.theme.onSurface; font.pixelSize: 14 }
                                Item { Layout.fillWidth: true }
                            }
                            background: Rectangle {
                                color: segment.selected ? Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.22) : "transparent"
                                border.color: page.theme.outline
                                border.width: 1
                                radius: 20
                            }
                            onClicked: if (!selected) setup.setMode(modelData.mode)
                        }
                    }
                }
            }

            Card {
                Heading {
                    text: setup.poolLabel
                }
                ComboBox {
                    objectName: "pvpPool"
                    Layout.fillWidth: true
                    model: RowList { id: poolRows; roles: ["value", "text"]; rows: setup.poolOptions }
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: poolRows.count >= 0 ? indexOfValue(setup.poolValue) : -1
                    displayText: currentIndex >= 0 ? currentText : setup.poolPrompt
                    onActivated: setup.choosePool(currentValue)
                }
            }

            Card {
                QuizQuestionCountField {
                    objectName: "pvpCount"
                    Layout.fillWidth: true
                    max: setup.maxQuestions
                    value: setup.countValue
                    enabled: setup.maxQuestions > 0
                    onChange: (count) => setup.setCount(count)
                }
            }

            Card {
                Heading { text: Tr.t("Sekunden pro Frage", "Seconds per question", "Segundos por pregunta") }
                RowLayout {
                    Text { text: Tr.t("Sekunden/Frage:", "Seconds/question:", "Segundos/pregunta:"); color: page.theme.onSurface }
                    Slider {
                        objectName: "pvpSeconds"
                        Layout.fillWidth: true
                        from: 5; to: 60; stepSize: 5; snapMode: Slider.SnapAlways
                        value: setup.secondsPerQuestion
                        onMoved: setup.setSeconds(value)
                    }
                    Text { text: setup.secondsPerQuestion; color: page.theme.onSurface }
                }
            }

            AppButton {
                objectName: "pvpStart"
                Layout.fillWidth: true
                enabled: !setup.starting
                busy: setup.starting
                iconName: "sports_esports"
                font.bold: true
                text: setup.starting ? Tr.t("Wird gestartet...", "Starting…", "Iniciando…")
                                     : Tr.t("Herausforderung starten", "Start challenge", "Iniciar reto")
                onClicked: setup.start()
            }

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Tr.t("Hinweis: Der Gegner wird benachrichtigt, nachdem du das Quiz beendet hast.",
                           "Note: The opponent is notified after you finish the quiz.",
                           "Nota: El oponente se notifica después de que termines el quiz.")
                font.pixelSize: 12
                color: page.theme.mutedText
            }
        }
    }

    AppDialog {
        id: addDialog
        objectName: "pvpAddFriendDialog"
        parent: Overlay.overlay
        width: Math.min(page.width - 40, 420)
        title: Tr.t("Freund hinzufügen", "Add friend", "Añadir amigo")
        AppTextField {
            id: nicknameField
            width: addDialog.availableWidth
            autofocus: true
            decoration.labelText: Tr.t("Nickname", "Nickname", "Apodo")
            decoration.hintText: Tr.t("z. B. NetzAzubi#4821", "e.g. NetzAzubi#4821", "p. ej. NetzAzubi#4821")
            decoration.border: InputDecoration.Outline
            onSubmitted: friendsVm.add(nicknameField.text)
        }
        footer: DialogButtonBox {
            Button { text: Tr.t("Abbrechen", "Cancel", "Cancelar"); flat: true; onClicked: addDialog.close() }
            Button { text: Tr.t("Hinzufügen", "Add", "Añadir"); flat: true; onClicked: friendsVm.add(nicknameField.text) }
        }
    }
}
