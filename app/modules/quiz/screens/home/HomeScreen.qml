import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Veltaro
import Veltaro.Quiz

AppPage {
    id: page
    objectName: "HomeScreen"

    backButtonName: "homeBack"
    backToolTip: Tr.t("Module", "Modules", "Módulos")
    // Back leads to the module selection, which may not be the page below.
    popOnBack: false
    onBack: vm.openModuleSelection()
    readonly property color brand: theme.brand
    readonly property bool quizAvailable: AppNavigator.isRegistered("QuizScreen")
    readonly property string pageSubtitle: Tr.t("Fragen, Prüfungssimulation & Challenges",
                                                "Questions, exam simulation & challenges",
                                                "Preguntas, simulación de examen y retos")

    HomeScreenModel {
        id: vm
        onExamSheetRequested: examSheet.open()
        onCategorySheetRequested: categorySheet.open()
        onSignInRequested: loginDialog.openFresh()
    }

    function openSettings() { optionsSheet.open() }

    titleDelegate: Component {
        Item {
            BusyIndicator {
                objectName: "nicknameSpinner"
                visible: vm.loading
                running: visible
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "nicknamePlaceholder"
                visible: !vm.loading && vm.loadFailed
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.t("Nickname …", "Nickname…", "Apodo…")
                color: page.theme.mutedText
                font.pixelSize: 18
            }
            MouseArea {
                objectName: "nicknameTitle"
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: vm.copyNickname()
                Keys.onEnterPressed: vm.copyNickname()
                Keys.onSpacePressed: vm.copyNickname()
                FocusRing { }
                visible: !vm.loading && !vm.loadFailed && vm.nickname.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(parent.width, nickRow.implicitWidth)
                height: nickRow.implicitHeight
                cursorShape: Qt.PointingHandCursor
                onClicked: vm.copyNickname()
                Row {
                    id: nickRow
                    spacing: 6
                    Text {
                        width: Math.min(implicitWidth, page.width - 320)
                        text: vm.nickname
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: page.theme.appBarForeground
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                    }
                    AppIcon { name: "content_copy"; size: 18; color: page.theme.appBarIcon; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }
    actions: [
        AppBarFriendsButton { objectName: "friendsButtonSlot" },
        AppBarNotificationsButton { objectName: "notificationsButtonSlot" },
        ToolButton {
            objectName: "quizSettingsButton"
            contentItem: AppIcon { name: "settings"; color: page.brand }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Quiz-Einstellungen", "Quiz settings", "Ajustes del quiz")
            onClicked: page.openSettings()
        }
    ]

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: body.implicitHeight + 40
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: body
            width: Math.min(flick.width - 40, 720)
            x: (flick.width - width) / 2
            y: 20
            spacing: 12

            Image {
                objectName: "homeLogo"
                Layout.alignment: Qt.AlignHCenter
                source: vm.logoSource
                Layout.preferredHeight: 56
                Layout.preferredWidth: 56 * (sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1)
                fillMode: Image.PreserveAspectFit
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Tr.t("Lerne IT Schritt für Bit", "Learn IT bit by bit", "Aprende IT poco a poco")
                font.bold: true
                font.pixelSize: 18
                color: page.theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: page.pageSubtitle
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            Item { Layout.preferredHeight: 4 }

            Repeater {
                // Each mode says in a line what it does.
                model: [
                    { key: "exam", icon: "school_outlined", title: Tr.t("Prüfungssimulation", "Exam simulation", "Simulación de examen"),
                      subtitle: Tr.t("Eine Prüfung auf Zeit, mit so vielen Fragen, wie du willst",
                                     "One exam against the clock, with as many questions as you choose",
                                     "Un examen contra reloj, con las preguntas que elijas") },
                    { key: "duel", icon: "sports_esports_outlined", title: Tr.t("PvP Modus", "PvP mode", "Modo PvP"),
                      subtitle: Tr.t("Im Duell gegen Freunde antreten", "Take on friends in a duel",
                                     "Enfréntate a tus amigos en un duelo") },
                    { key: "survival", icon: "local_fire_department_outlined", title: Tr.t("Survival Mode", "Survival mode", "Modo supervivencia"),
                      subtitle: Tr.t("Gegen die Uhr bis zur ersten falschen Antwort",
                                     "Against the clock until the first wrong answer",
                                     "Contra reloj hasta la primera respuesta incorrecta") },
                    { key: "category", icon: "category_outlined", title: Tr.t("Kategorie", "Category", "Categoría"),
                      subtitle: Tr.t("Fragen zu einem Thema deiner Wahl", "Questions on a topic you choose",
                                     "Preguntas sobre un tema que elijas") },
                    { key: "random", icon: "shuffle", title: Tr.t("Zufälliges Quiz", "Random quiz", "Quiz aleatorio"),
                      subtitle: Tr.t("Alle Fragen in zufälliger Reihenfolge", "All questions in random order",
                                     "Todas las preguntas en orden aleatorio") }
                ]
                delegate: ModuleHubTile {
                    required property var modelData
                    objectName: "tile_" + modelData.key
                    Layout.fillWidth: true
                    icon: modelData.icon
                    title: modelData.title
                    subtitle: modelData.subtitle
                    enabled: vm.canRun(modelData.key)
                    opacity: enabled ? 1 : 0.45
                    onClicked: page.runMode(modelData.key)
                }
            }

            FilteredQuestionsPanel {
                id: filtered
                objectName: "filteredPanel"
                Layout.fillWidth: true
                enabled: page.quizAvailable
                onPicked: (which) => vm.openFiltered(which)
            }
        }
    }

    function runMode(key) { vm.runMode(key) }

    AppBottomSheet {
        id: optionsSheet
        objectName: "optionsSheet"
        Material.accent: ThemeProvider.theme.primary
        Item {
            width: parent ? parent.width : 0
            height: 520
            OptionsScreen {
                objectName: "optionsScreen"
                anchors.fill: parent
            }
        }
    }

    ExamSimulationSheet {
        id: examSheet
        objectName: "examSheet"
        homeModel: vm
    }

    CategorySheet {
        id: categorySheet
        objectName: "categorySheet"
        onPicked: (main, sub) => vm.startCategory(main, sub)
    }

    HomeLoginDialog {
        id: loginDialog
        objectName: "loginDialog"
        homeModel: vm
    }
}
