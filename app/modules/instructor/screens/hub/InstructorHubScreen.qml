import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// The instructor mode's entry page: join a test, start invitations, and (after the agreement)
// create tests, templates and classes and follow the own tests.
AppPage {
    id: page
    objectName: "InstructorHubScreen"
    title: Tr.t("Dozentenmodus", "Instructor mode", "Modo docente")
    backButtonName: "instructorHubBack"
    backToolTip: Tr.t("Zurück", "Back", "Atrás")
    // A join code is looked up, not work: leaving with one in the field loses nothing.
    typedTextIsWork: false

    // A test named by a notification.
    property string testId: ""

    InstructorHubScreenModel {
        id: vm
        page: page
        onConfirmDeleteTest: (id, title) => {
            deleteTestDialog.testId = id
            deleteTestDialog.testTitle = title
            deleteTestDialog.open()
        }
        onConfirmDeleteGroup: (index, title, count) => {
            deleteGroupDialog.groupIndex = index
            deleteGroupDialog.groupTitle = title
            deleteGroupDialog.count = count
            deleteGroupDialog.open()
        }
        onDeletingChanged: (deleting) => deleting ? progressDialog.open() : progressDialog.close()
    }
    Timer {
        interval: 0
        running: true
        onTriggered: vm.start(page.testId)
    }
    StackView.onActivated: vm.shownAgain()

    BusyIndicator {
        objectName: "instructorHubLoading"
        anchors.centerIn: parent
        visible: !vm.ready
        running: visible
    }

    component Heading: Text {
        Layout.fillWidth: true
        font.pixelSize: 18
        font.bold: true
        wrapMode: Text.Wrap
        color: page.theme.onSurface
    }
    component Hint: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }

    Flickable {
        id: flick
        objectName: "instructorHubBody"
        anchors.fill: parent
        visible: vm.ready
        contentWidth: width
        contentHeight: body.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: body
            x: 20
            y: 20
            width: flick.width - 40
            spacing: 12

            Hint {
                text: Tr.t("Dozent legt Aufgaben und Zeit fest. Die ganze Klasse bekommt dieselben Aufgaben. Schüler lösen ohne Zwischenkontrolle. Danach IHK-Note und Fehler-PDF.",
                           "The instructor picks tasks and a time limit. The whole class gets the same tasks. Students work without feedback. Afterwards: IHK grade and an error PDF.",
                           "El docente elige tareas y un tiempo. Toda la clase recibe las mismas tareas. El alumnado trabaja sin corrección. Después: nota IHK y PDF de errores.")
            }

            Heading { text: Tr.t("Test beitreten", "Join a test", "Unirse a un examen") }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AppTextField {
                    id: codeField
                    objectName: "instructorJoinCode"
                    Layout.fillWidth: true
                    decoration.hintText: Tr.t("Beitrittscode", "Join code", "Código")
                    decoration.border: InputDecoration.Outline
                    capitalization: AppTextInput.CapitalizationCharacters
                }
                AppButton {
                    objectName: "instructorJoinButton"
                    text: Tr.t("Beitreten", "Join", "Unirse")
                    enabled: !vm.joining
                    onClicked: vm.join(codeField.text)
                }
            }

            ColumnLayout {
                objectName: "instructorInvites"
                Layout.fillWidth: true
                visible: vm.signedIn
                spacing: 10
                Heading { text: Tr.t("Einladungen & offene Prüfungen", "Invitations & open exams", "Invitaciones y exámenes abiertos") }
                Hint {
                    font.pixelSize: 12
                    text: Tr.t("Tests, zu denen du eingeladen wurdest – antippen zum Starten.", "Tests you were invited to – tap to start.",
                               "Exámenes a los que te invitaron: toca para empezar.")
                }
                BusyIndicator {
                    visible: !vm.invitesLoaded
                    running: visible
                    Layout.preferredHeight: 28
                    Layout.preferredWidth: 28
                }
                Hint {
                    objectName: "instructorNoInvites"
                    visible: vm.invitesLoaded && vm.invites.length === 0
                    text: Tr.t("Keine offenen Einladungen.", "No open invitations.", "No hay invitaciones abiertas.")
                }
                Repeater {
                    model: vm.invites
                    delegate: ItemDelegate {
                        id: invite
                        required property var modelData
                        required property int index
                        objectName: "instructorInvite_" + index
                        Layout.fillWidth: true
                        readonly property bool handedIn: modelData.submitted === true
                        background: Rectangle { color: page.theme.card; radius: page.theme.cardRadius }
                        onClicked: if (!invite.handedIn) vm.openInvite(modelData.testId)
                        contentItem: RowLayout {
                            spacing: 12
                            AppIcon { name: "assignment"; color: page.theme.brand }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: invite.modelData.title
                                    textFormat: Text.PlainText
                                    font.bold: true
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    color: page.theme.onSurface
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: invite.modelData.line
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                    color: page.theme.mutedText
                                }
                            }
                            AppButton {
                                objectName: "instructorInviteStart_" + invite.index
                                visible: !invite.handedIn
                                text: Tr.t("Prüfung starten", "Start exam", "Empezar examen")
                                onClicked: vm.openInvite(invite.modelData.testId)
                            }
                        }
                    }
                }
            }

            Rectangle { Layout.fillWidth: true; height: 1; color: page.theme.divider }
            Heading { text: "Für Dozentinnen und Dozenten" }

            Rectangle {
                objectName: "instructorAvvBanner"
                Layout.fillWidth: true
                visible: !vm.avvAccepted
                radius: page.theme.cardRadius
                color: Qt.rgba(page.theme.brand.r, page.theme.brand.g, page.theme.brand.b, 0.10)
                implicitHeight: banner.implicitHeight + 24
                RowLayout {
                    id: banner
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12
                    AppIcon { name: "description"; color: page.theme.brand }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: "AVV erforderlich"; font.bold: true; color: page.theme.onSurface }
                        Text {
                            Layout.fillWidth: true
                            text: "Vor dem Anlegen von Klassen und Tests bitte den AVV (Fassung 1.2) abschließen."
                            wrapMode: Text.Wrap
                            color: page.theme.onSurface
                        }
                    }
                    AppButton {
                        objectName: "instructorAvvButton"
                        text: "AVV"
                        onClicked: vm.requestAvv()
                    }
                }
            }

            GridLayout {
                objectName: "instructorTiles"
                Layout.fillWidth: true
                columns: body.width >= 640 ? 2 : 1
                rowSpacing: 12
                columnSpacing: 12
                ModuleHubTile {
                    objectName: "tileCreateTest"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "add_task"
                    title: Tr.t("Klassentest anlegen", "Create class test", "Crear examen de clase")
                    subtitle: Tr.t("Mehrere Aufgaben, Termin, Zeit setzen, Code teilen", "Multiple tasks, schedule, set time, share the code",
                                   "Varias tareas, horario, tiempo y compartir el código")
                    onClicked: vm.create()
                }
                ModuleHubTile {
                    objectName: "tileTemplates"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "description"
                    title: Tr.t("Meine erstellten Klausuren", "My exam templates", "Mis plantillas de examen")
                    subtitle: Tr.t("Vorlagen speichern und pro Klasse neu starten", "Save blueprints and start per class",
                                   "Guardar plantillas y lanzar por clase")
                    onClicked: vm.openTemplates()
                }
                ModuleHubTile {
                    objectName: "tileSingleTask"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "share"
                    title: Tr.t("Einzelaufgabe verteilen", "Share a single task", "Distribuir una sola tarea")
                    subtitle: Tr.t("Eine Aufgabe für die ganze Klasse – gleicher Inhalt für alle", "One task for the whole class – identical for everyone",
                                   "Una tarea para toda la clase – idéntica para todos")
                    onClicked: vm.createSingle()
                }
                ModuleHubTile {
                    objectName: "tileClasses"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "groups"
                    title: Tr.t("Klassen", "Classes", "Clases")
                    subtitle: Tr.t("Klassen anlegen und wiederverwenden", "Create and reuse class rosters", "Crear y reutilizar listas de clase")
                    onClicked: vm.openClasses()
                }
            }

            ColumnLayout {
                objectName: "instructorOwnTests"
                Layout.fillWidth: true
                visible: vm.signedIn
                spacing: 8
                Heading { text: Tr.t("Meine Tests", "My tests", "Mis exámenes") }
                Hint {
                    objectName: "instructorNoTests"
                    visible: vm.groups.length === 0
                    text: Tr.t("Noch kein Test angelegt.", "No tests yet.", "Aún no hay exámenes.")
                }
                Repeater {
                    model: vm.groups
                    delegate: ColumnLayout {
                        id: group
                        required property var modelData
                        required property int index
                        objectName: "instructorGroup_" + index
                        Layout.fillWidth: true
                        Layout.topMargin: index > 0 ? 12 : 0
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            AppIcon { name: "groups"; color: page.theme.brand }
                            Text {
                                Layout.fillWidth: true
                                text: group.modelData.title
                                textFormat: Text.PlainText
                                font.bold: true
                                elide: Text.ElideRight
                                color: page.theme.onSurface
                            }
                            Text {
                                objectName: "instructorGroupAverage"
                                text: group.modelData.averageText.length > 0
                                      ? Tr.t("Ø Note ", "Avg. grade ", "Nota media ") + group.modelData.averageText
                                      : Tr.t("noch keine Noten", "no grades yet", "aún sin notas")
                                color: group.modelData.averageText.length > 0 ? page.theme.brand : page.theme.mutedText
                            }
                            ToolButton {
                                objectName: "instructorGroupDelete"
                                contentItem: AppIcon { name: "delete_sweep"; color: page.theme.iconButton }
                                ToolTip.visible: hovered
                                ToolTip.text: Tr.t("Alle Klausuren dieser Gruppe löschen", "Delete all exams in this group",
                                                   "Eliminar todos los exámenes de este grupo")
                                onClicked: vm.askDeleteGroup(group.index)
                            }
                        }
                        Repeater {
                            model: group.modelData.tests
                            delegate: ItemDelegate {
                                id: tile
                                required property var modelData
                                objectName: "instructorOwnTest_" + modelData.testId
                                Layout.fillWidth: true
                                background: Rectangle { color: page.theme.card; radius: page.theme.cardRadius }
                                onClicked: vm.openOwnTest(modelData.testId)
                                contentItem: RowLayout {
                                    spacing: 8
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            text: tile.modelData.scheduleText
                                            font.pixelSize: 12
                                            color: page.theme.mutedText
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: tile.modelData.title
                                            textFormat: Text.PlainText
                                            font.bold: true
                                            elide: Text.ElideRight
                                            color: page.theme.onSurface
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: tile.modelData.line
                                            textFormat: Text.PlainText
                                            font.pixelSize: 12
                                            elide: Text.ElideRight
                                            color: tile.modelData.closed ? page.theme.error : page.theme.mutedText
                                        }
                                    }
                                    ToolButton {
                                        objectName: "instructorOwnTestDelete"
                                        contentItem: AppIcon { name: "delete"; color: page.theme.iconButton }
                                        ToolTip.visible: hovered
                                        ToolTip.text: Tr.t("Test löschen", "Delete test", "Eliminar examen")
                                        onClicked: vm.askDeleteTest(tile.modelData.testId)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AppDialog {
        id: deleteTestDialog
        objectName: "deleteTestDialog"
        property string testId: ""
        property string testTitle: ""
        parent: Overlay.overlay
        width: Math.min(page.width - 48, 460)
        title: Tr.t("Test löschen", "Delete test", "Eliminar examen")
        Text {
            width: deleteTestDialog.availableWidth
            text: Tr.t("„" + deleteTestDialog.testTitle + "“ und alle Abgaben unwiderruflich löschen?",
                       "Delete “" + deleteTestDialog.testTitle + "” and all submissions permanently?",
                       "¿Eliminar “" + deleteTestDialog.testTitle + "” y todas las entregas de forma permanente?")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: deleteTestDialog.theme.onSurface
        }
        footer: DialogButtonBox {
            AppButton {
                look: AppButton.TextOnly
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            AppButton {
                objectName: "deleteTestConfirm"
                text: Tr.t("Löschen", "Delete", "Borrar")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: vm.deleteTest(testId)
    }

    AppDialog {
        id: deleteGroupDialog
        objectName: "deleteGroupDialog"
        property int groupIndex: -1
        property string groupTitle: ""
        property int count: 0
        parent: Overlay.overlay
        width: Math.min(page.width - 48, 460)
        title: Tr.t("Alle Klausuren löschen", "Delete all exams", "Eliminar todos los exámenes")
        Text {
            width: deleteGroupDialog.availableWidth
            text: Tr.t("Alle " + deleteGroupDialog.count + " Klausuren von „" + deleteGroupDialog.groupTitle + "“ und alle Abgaben unwiderruflich löschen?",
                       "Permanently delete all " + deleteGroupDialog.count + " exams for “" + deleteGroupDialog.groupTitle + "” and every submission?",
                       "¿Eliminar permanentemente los " + deleteGroupDialog.count + " exámenes de “" + deleteGroupDialog.groupTitle + "” y todas las entregas?")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: deleteGroupDialog.theme.onSurface
        }
        footer: DialogButtonBox {
            AppButton {
                look: AppButton.TextOnly
                text: Tr.t("Abbrechen", "Cancel", "Cancelar")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            AppButton {
                objectName: "deleteGroupConfirm"
                text: Tr.t("Löschen", "Delete", "Borrar")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: vm.deleteGroup(groupIndex)
    }

    AppDialog {
        id: progressDialog
        objectName: "deleteProgressDialog"
        parent: Overlay.overlay
        closePolicy: Popup.NoAutoClose
        BusyIndicator { running: progressDialog.visible }
    }
}
