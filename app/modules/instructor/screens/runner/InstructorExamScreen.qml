import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One attempt at an exam: the task pages under a clock, the page chips, the forward button
// and the runner's dialogs. The embedded exercise screens are placed into the workspace by
// the model and kept alive while the student is on other pages.
AppPage {
    id: page
    objectName: "InstructorExamScreen"

    property var test
    property string studentName: ""
    readonly property alias model: vm

    title: vm.title
    popOnBack: false
    showBack: false
    onBack: vm.goBack()
    // Once handed in, the answers are stored: leaving or closing the window loses nothing.
    leaveGuard: function() { return !vm.handedIn && LeaveRule.holdsTypedText(page) }

    InstructorExamScreenModel {
        id: vm
        page: page
        workspace: workspace
        test: page.test
        studentName: page.studentName
        embeddedTop: embeddedIntro.visible ? embeddedIntro.height + 8 : 0
        onChipScrollRequested: (index) => chipRow.scrollTo(index)
    }

    titleDelegate: RowLayout {
        spacing: 4
        ToolButton {
            objectName: "examBack"
            enabled: !vm.blocked
            contentItem: AppIcon { name: "arrow_back"; color: page.theme.appBarIcon; opacity: parent.enabled ? 1 : 0.4 }
            ToolTip.visible: hovered
            ToolTip.text: Tr.t("Zurück", "Back", "Atrás")
            Accessible.name: Tr.t("Zurück", "Back", "Atrás")
            onClicked: vm.goBack()
        }
        Text {
            objectName: "appBarTitle"
            Layout.fillWidth: true
            text: vm.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 20
            font.weight: Font.Medium
            color: page.theme.appBarForeground
        }
    }

    actions: [
        Text {
            objectName: "examPoints"
            visible: vm.hasTasks && vm.pointsText.length > 0 && vm.handedInText.length === 0
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: vm.pointsText
            font.bold: true
            font.pixelSize: 16
            rightPadding: 12
            color: page.theme.appBarForeground
        },
        Text {
            objectName: "examClock"
            visible: vm.hasTasks && vm.handedInText.length === 0
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: vm.clockText
            font.bold: true
            font.pixelSize: 16
            rightPadding: 8
            color: vm.clockWarns ? "#D32F2F" : page.theme.appBarForeground
        }
    ]

    // The system back and Escape go through the runner's own back.
    Keys.onEscapePressed: (event) => { event.accepted = true; if (!vm.blocked) vm.goBack() }
    Keys.onBackPressed: (event) => { event.accepted = true; if (!vm.blocked) vm.goBack() }

    Text {
        objectName: "examNoTasks"
        visible: !vm.hasTasks
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: vm.noTasksText
        color: page.theme.error
        font.pixelSize: 16
    }

    // Over the page's top edge: a banner that comes and goes with the connection must not
    // move the page under a pointer about to press. It takes no input itself.
    Rectangle {
        objectName: "examConnectionBanner"
        visible: vm.hasTasks && vm.connectionText.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 2
        height: connectionRow.implicitHeight + 16
        color: page.theme.error
        RowLayout {
            id: connectionRow
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            AppIcon { name: "cloud_off"; color: "white" }
            Text {
                objectName: "examConnectionText"
                Layout.fillWidth: true
                text: vm.connectionText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }

    Text {
        objectName: "examHandedIn"
        visible: vm.handedInText.length > 0
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Tr.t("Du hast diesen Test bereits abgegeben.", "You have already submitted this test.",
                   "Ya has entregado este examen.") + "\n" + vm.handedInText
        color: page.theme.onSurface
        font.pixelSize: 16
    }

    ColumnLayout {
        anchors.fill: parent
        visible: vm.hasTasks && vm.handedInText.length === 0
        spacing: 0

        Rectangle {
            objectName: "examSituation"
            visible: vm.situationText.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: situationColumn.implicitHeight + 20
            color: Qt.alpha(page.theme.primary, 0.08)
            ColumnLayout {
                id: situationColumn
                anchors.fill: parent
                anchors.margins: 10
                spacing: 4
                Text {
                    text: "Ausgangssituation"
                    font.bold: true
                    color: page.theme.primary
                }
                Text {
                    Layout.fillWidth: true
                    text: vm.situationText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: page.theme.onSurface
                }
            }
        }

        ColumnLayout {
            visible: vm.showNavigator
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            spacing: 6
            Text {
                text: Tr.t("Tippe auf eine Nummer, um zur Aufgabe zu springen.", "Tap a number to jump to that task.",
                           "Toca un número para saltar a esa tarea.")
                font.pixelSize: 12
                color: page.theme.mutedText
            }
            ListView {
                id: chipRow
                objectName: "examChips"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: RowList { roles: ["index", "label", "tooltip", "current", "filled"]; keyRole: "index"; rows: vm.chips }

                function scrollTo(index) {
                    const item = itemAtIndex(index)
                    if (!item)
                        return
                    const target = Math.max(0, Math.min(item.x + item.width / 2 - width * 0.45, contentWidth - width))
                    scrollAnim.to = target
                    scrollAnim.restart()
                }
                NumberAnimation { id: scrollAnim; target: chipRow; property: "contentX"; duration: 220; easing.type: Easing.OutCubic }

                delegate: Rectangle {
                    required property var model
                    objectName: "examChip" + model.index
                    height: 40
                    width: vm.wideChips ? Math.max(40, chipLabel.implicitWidth + 20) : 40
                    radius: 20
                    color: model.current ? page.theme.primary
                         : model.filled ? Qt.alpha(page.theme.primary, 0.18) : "transparent"
                    border.width: model.current ? 0 : 1
                    border.color: model.filled ? page.theme.primary : page.theme.outline
                    Text {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: model.label
                        font.bold: true
                        color: model.current ? page.theme.onPrimary : model.filled ? page.theme.primary : page.theme.onSurface
                    }
                    MouseArea {
                        id: chipArea
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: vm.inputEnabled
                        onClicked: vm.goToPage(model.index)
                    }
                    ToolTip.visible: chipArea.containsMouse
                    ToolTip.text: model.tooltip
                }
            }
        }

        Item {
            id: workspace
            objectName: "examWorkspace"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            clip: true
            enabled: vm.inputEnabled
            opacity: vm.dimmed ? 0.55 : 1

            // The action-step intro above an embedded screen, which the model places below it.
            Rectangle {
                id: embeddedIntro
                objectName: "examEmbeddedIntro"
                visible: vm.pageKind === "embedded" && vm.introText.length > 0
                x: 12
                width: parent.width - 24
                height: embeddedIntroLabel.implicitHeight + 20
                radius: 8
                color: "transparent"
                border.color: page.theme.outline
                Text {
                    id: embeddedIntroLabel
                    anchors.fill: parent
                    anchors.margins: 10
                    text: vm.introText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: page.theme.onSurface
                }
            }

            // The runner's own page of a task; embedded screens lie below it.
            Rectangle {
                objectName: "examOwnPage"
                anchors.fill: parent
                z: 1000
                visible: vm.pageKind !== "embedded"
                color: page.theme.background

                Flickable {
                    id: ownFlick
                    anchors.fill: parent
                    contentHeight: ownColumn.implicitHeight + 32
                    clip: true
                    ScrollBar.vertical: AppScrollBar {}

                    ColumnLayout {
                        id: ownColumn
                        x: 16
                        y: 16
                        width: ownFlick.width - 32
                        spacing: 10

                        Rectangle {
                            visible: vm.introText.length > 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: introLabel.implicitHeight + 20
                            radius: 8
                            color: "transparent"
                            border.color: page.theme.outline
                            Text {
                                id: introLabel
                                anchors.fill: parent
                                anchors.margins: 10
                                text: vm.introText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 13
                                color: page.theme.onSurface
                            }
                        }
                        Text {
                            objectName: "examTaskTitle"
                            Layout.fillWidth: true
                            text: vm.taskTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 20
                            font.bold: true
                            color: page.theme.onSurface
                        }
                        Text {
                            visible: vm.pageKind !== "diagramFallback" && text.length > 0
                            Layout.fillWidth: true
                            text: vm.taskGroup
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.theme.mutedText
                        }
                        Rectangle {
                            objectName: "examPromptCard"
                            visible: vm.promptCard.length > 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: promptLabel.implicitHeight + 24
                            radius: 8
                            color: Qt.alpha(page.theme.primary, 0.06)
                            border.color: Qt.alpha(page.theme.primary, 0.3)
                            Text {
                                id: promptLabel
                                anchors.fill: parent
                                anchors.margins: 12
                                text: vm.promptCard
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: page.theme.onSurface
                            }
                        }
                        Text {
                            objectName: "examQuestion"
                            visible: text.length > 0
                            Layout.fillWidth: true
                            text: vm.question
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: vm.pageKind === "choice" ? 18 : 15
                            color: page.theme.onSurface
                        }
                        Repeater {
                            model: RowList { roles: ["index", "text"]; keyRole: "index"; rows: vm.options }
                            delegate: RadioButton {
                                required property var model
                                objectName: "examOption" + model.index
                                Layout.fillWidth: true
                                checked: vm.selectedOption === model.index
                                text: model.text
                                onClicked: vm.chooseOption(model.index)
                                contentItem: Text {
                                    leftPadding: parent.indicator.width + parent.spacing
                                    text: parent.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    verticalAlignment: Text.AlignVCenter
                                    color: page.theme.onSurface
                                }
                            }
                        }
                        AppTextField {
                            objectName: "examAnswerField"
                            visible: vm.fieldShown
                            Layout.fillWidth: true
                            controller: vm.answerField
                            minimumLines: vm.fieldMinLines
                            maximumLines: vm.fieldMaxLines
                            font: vm.fieldMonospace ? Qt.font({ family: "monospace", pixelSize: 15 }) : Qt.font({ pixelSize: 16 })
                            decoration.hintText: vm.fieldHint
                            decoration.border: InputDecoration.Outline
                        }
                        Text {
                            objectName: "examError"
                            visible: text.length > 0
                            Layout.fillWidth: true
                            text: vm.errorText
                            wrapMode: Text.Wrap
                            color: page.theme.error
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12
            Text {
                objectName: "examPosition"
                text: vm.positionText
                font.bold: true
                color: "grey"
            }
            AppButton {
                objectName: "examForward"
                Layout.fillWidth: true
                enabled: vm.inputEnabled
                busy: vm.submitting
                text: vm.submitting ? "" : vm.forwardText
                onClicked: vm.next()
            }
        }
    }

    AppDialog {
        id: dialog
        objectName: "examDialog"
        title: vm.dialogTitle
        width: Math.min(page.width - 48, 440)
        closePolicy: vm.dialogDismissable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
        onClosed: if (vm.dialogOpen) vm.answerDialog(false)

        Text {
            objectName: "examDialogMessage"
            width: dialog.availableWidth
            visible: text.length > 0 && text !== vm.dialogTitle
            text: vm.dialogMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: page.theme.onSurface
        }

        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "examDialogNo"
                visible: vm.dialogNo.length > 0
                look: AppButton.TextOnly
                text: vm.dialogNo
                Layout.bottomMargin: 12
                onClicked: vm.answerDialog(false)
            }
            AppButton {
                objectName: "examDialogYes"
                text: vm.dialogYes
                Layout.bottomMargin: 12
                Layout.rightMargin: 16
                onClicked: vm.answerDialog(true)
            }
        }

        Connections {
            target: vm
            function onDialogChanged() {
                if (vm.dialogOpen)
                    dialog.open()
                else
                    dialog.close()
            }
        }
    }
}
