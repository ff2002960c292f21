import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.ExamSim

// The main menu: level card, exam-preparation slot, the four areas and the community link.
AppPage {
    id: page
    objectName: "ModuleSelectionScreen"

    showBack: false
    appBarName: "menuAppBar"
    appBarDivider: true

    ModuleSelectionScreenModel {
        id: menu
        objectName: "moduleSelectionModel"
        onExamPickerRequested: (dismissible, current) => {
            examPicker.dismissible = dismissible
            examPicker.current = current
            examPicker.open()
        }
    }

    Component.onCompleted: menu.attach(page)

    // An app-bar action: an outlined icon with its tooltip, disabled while its screen is missing.
    component ActionButton: ToolButton {
        id: action
        property string iconName: ""
        property string tip: ""
        property string screen: ""
        enabled: screen.length === 0 || AppNavigator.isRegistered(screen)
        opacity: enabled ? 1 : 0.4
        ToolTip.text: tip
        ToolTip.visible: hovered && tip.length > 0
        ToolTip.delay: 500
        Accessible.name: tip
        contentItem: AppIcon {
            name: action.iconName
            color: page.theme.appBarIcon
        }
    }

    titleDelegate: Component {
        Item {
            AppBarNicknameTitle {
                objectName: "menuTitle"
                width: Math.min(implicitWidth, parent.width)
                height: parent.height
                fallbackText: "Veltaro"
            }
        }
    }
    actions: [
        Row {
            objectName: "accountActions"
            spacing: 4
            AppBarLoginButton {}
            AppBarFriendsButton {}
            AppBarNotificationsButton {}
        },
        ActionButton {
            objectName: "instructorModeButton"
            iconName: "fact_check_outlined"
            tip: Tr.t("Dozentenmodus", "Instructor mode", "Modo docente")
            screen: "InstructorHubScreen"
            onClicked: menu.openInstructorMode()
        },
        ActionButton {
            objectName: "statisticsButton"
            iconName: "bar_chart_outlined"
            tip: Tr.t("Statistiken", "Statistics", "Estadísticas")
            screen: "StatisticsScreen"
            onClicked: menu.openStatistics()
        },
        ActionButton {
            objectName: "achievementsButton"
            iconName: "emoji_events_outlined"
            tip: Tr.t("Achievements", "Achievements", "Logros")
            screen: "AchievementsScreen"
            onClicked: menu.openAchievements()
        },
        ActionButton {
            objectName: "settingsButton"
            iconName: "settings_outlined"
            tip: Tr.t("Einstellungen", "Settings", "Ajustes")
            screen: "AppSettingsScreen"
            onClicked: menu.openSettings()
        }
    ]

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 8 + 16
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 8
            width: flick.width - 40
            spacing: 0

            // Why the app stands signed out, beside "LOGIN", until someone signs in again.
            Text {
                objectName: "menuSignInNotice"
                visible: text.length > 0
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: menu.signInNotice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.error
                font.pixelSize: 14
            }
            Image {
                objectName: "menuLogo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 48
                Layout.preferredWidth: implicitHeight > 0 ? implicitWidth * 48 / implicitHeight : 48
                source: menu.logoSource
                sourceSize.height: 96
                fillMode: Image.PreserveAspectFit
            }
            Item { Layout.preferredHeight: 16 }

            PlayerLevelCard {
                Layout.fillWidth: true
            }
            Item { Layout.preferredHeight: 16 }

            // Empty while the chamber-exam mode is off; the dashboard takes this place when a
            // part is chosen.
            Item {
                objectName: "examPrepSlot"
                Layout.fillWidth: true
                Layout.preferredHeight: slotLoader.item ? slotLoader.item.implicitHeight : 0
                Loader {
                    id: slotLoader
                    width: parent.width
                    sourceComponent: menu.examPrepSlot === ModuleSelectionScreenModel.SlotGap ? gapComponent
                                   : menu.examPrepSlot === ModuleSelectionScreenModel.SlotPrompt ? promptComponent
                                   : menu.examPrepSlot === ModuleSelectionScreenModel.SlotDashboard ? dashboardComponent
                                   : null
                }
            }

            Text {
                objectName: "areaHeading"
                text: Tr.t("Bereich wählen", "Choose an area", "Elige un área")
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: page.theme.onSurface
            }
            Item { Layout.preferredHeight: 12 }

            Repeater {
                model: menu.modules
                delegate: ColumnLayout {
                    id: tileColumn
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 0

                    Rectangle {
                        id: tile
                        objectName: "moduleTile_" + tileColumn.modelData.id
                        readonly property bool available: AppNavigator.isRegistered(tileColumn.modelData.screen)
                        Layout.fillWidth: true
                        Layout.preferredHeight: 80
                        radius: page.theme.cardRadius
                        color: tileArea.containsMouse && available
                               ? Qt.tint(page.theme.card, Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.06))
                               : page.theme.card
                        border.width: 1
                        border.color: page.theme.divider
                        // Unavailable: grey colours, not a faded tile, so the texts stay readable.
                        readonly property color accent: available ? page.theme.primary : page.theme.mutedText
                        enabled: available
                        activeFocusOnTab: available
                        Accessible.role: Accessible.Button
                        Accessible.name: tileColumn.modelData.title
                        Keys.onReturnPressed: menu.openModule(tileColumn.modelData.id)
                        Keys.onEnterPressed: menu.openModule(tileColumn.modelData.id)
                        Keys.onSpacePressed: menu.openModule(tileColumn.modelData.id)
                        FocusRing { cornerRadius: tile.radius }

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 12
                            spacing: 16

                            Rectangle {
                                Layout.preferredWidth: 48
                                Layout.preferredHeight: 48
                                radius: 12
                                color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.12)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: tileColumn.modelData.icon
                                    size: 26
                                    color: tile.accent
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "moduleTitle_" + tileColumn.modelData.id
                                    Layout.fillWidth: true
                                    text: tileColumn.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 17
                                    font.weight: Font.DemiBold
                                    color: tile.available ? page.theme.onSurface : page.theme.mutedText
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: tileColumn.modelData.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    color: page.theme.mutedText
                                }
                            }
                            AppIcon {
                                name: "chevron_right"
                                color: page.theme.mutedText
                            }
                        }

                        MouseArea {
                            id: tileArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: tile.available ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: menu.openModule(tileColumn.modelData.id)
                        }
                    }
                    Item { Layout.preferredHeight: 12 }
                }
            }

            AppButton {
                objectName: "communityButton"
                visible: menu.communityVisible
                Layout.alignment: Qt.AlignHCenter
                look: AppButton.TextOnly
                iconName: "forum"
                // The community service's own brand colour.
                accent: "#5865f2"
                font.pixelSize: 14
                font.weight: Font.DemiBold
                text: Tr.t("Discord Community - Zusammen lernen", "Discord Community – Learn together",
                           "Comunidad de Discord – Aprender juntos")
                onClicked: menu.openCommunity()
            }
        }
    }

    Component {
        id: gapComponent
        Item { implicitHeight: 8 }
    }

    Component {
        id: dashboardComponent
        Item {
            implicitHeight: dashboardCard.implicitHeight > 0 ? dashboardCard.implicitHeight + 16 : 0
            ExamPrepDashboard {
                id: dashboardCard
                width: parent.width
            }
        }
    }

    Component {
        id: promptComponent
        Item {
            implicitHeight: card.implicitHeight + 16
            Rectangle {
                id: card
                objectName: "examPrepPromptCard"
                width: parent.width
                implicitHeight: promptRow.implicitHeight + 28
                radius: page.theme.cardRadius
                color: Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.08)
                border.width: 1
                border.color: Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.4)
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: menu.pickExam()
                Keys.onEnterPressed: menu.pickExam()
                Keys.onSpacePressed: menu.pickExam()
                FocusRing { cornerRadius: card.radius }

                RowLayout {
                    id: promptRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 16
                    anchors.rightMargin: 12
                    spacing: 14
                    AppIcon {
                        name: "school"
                        size: 28
                        color: page.theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: Tr.t("Auf welche Prüfung bereitest du dich vor?", "Which exam are you preparing for?",
                                       "¿Para qué examen te preparas?")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: Tr.t("Das speichern wir lokal – du kannst es jederzeit ändern.",
                                       "Saved on this device – you can change it anytime.",
                                       "Se guarda en este dispositivo – puedes cambiarlo cuando quieras.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: page.theme.mutedText
                        }
                    }
                    AppIcon {
                        name: "chevron_right"
                        color: page.theme.mutedText
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: menu.pickExam()
                }
            }
        }
    }

    ExamPrepPicker {
        id: examPicker
        onPicked: (id) => menu.examPickerFinished(id)
        onDismissed: menu.examPickerFinished("")
    }
}
