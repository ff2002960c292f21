import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Instructor

// One task of a submitted exam: the student's answer beside the model solution (as tabs on a
// narrow window). Diagrams show their differences, exercises replay in review mode, anything
// else is plain text.
AppPage {
    id: page
    objectName: "InstructorTaskReviewPage"

    // The route's inputs; the task as its stored map or that map's JSON text.
    property var task: null
    property string given: ""
    property string expected: ""
    property string rawAnswer: ""
    property string studentName: ""
    property string resultSummary: ""
    property string pointsLabel: ""
    property string prompt: ""

    readonly property alias model: vm
    readonly property bool wide: vm.isWide(page.Window.window ? page.Window.window.width : page.width)

    readonly property color studentColor: "#EF6C00"
    readonly property color solutionColor: "#2E7D32"

    title: vm.title

    property bool inputsComplete: false
    Component.onCompleted: page.inputsComplete = true

    // The page's frame is drawn first, then each pane after a frame of its own: the page and
    // both embedded screens built in one go held the window for a fifth of a second.
    property int panesBuilt: 0
    function buildNextPane() {
        if (page.panesBuilt < 2 && !page.leaving)
            ++page.panesBuilt
    }
    Connections {
        target: page.inputsComplete && page.panesBuilt < 2 && !page.leaving ? page.Window.window : null
        function onAfterAnimating() { Qt.callLater(page.buildNextPane) }
    }
    // Popped: no pane is begun any more, and the diagrams under way are finished before the
    // page goes.
    property bool leaving: false
    StackView.onDeactivating: if (StackView.view && StackView.view.depth <= StackView.index) page.leaving = true

    InstructorTaskReviewPageModel {
        id: vm
        task: page.task
        given: page.given
        expected: page.expected
        rawAnswer: page.rawAnswer
        studentName: page.studentName
        resultSummary: page.resultSummary
        pointsLabel: page.pointsLabel
        prompt: page.prompt
    }

    function headingText(code) {
        return code === "solution" ? Tr.t("Lösung", "Solution", "Solución") : Tr.t("Antwort", "Answer", "Respuesta")
    }
    function messageText(code) {
        if (code === "noAnswer")
            return Tr.t("Keine gespeicherte Schülerantwort (z. B. ältere Abgabe ohne Zustandsdaten).",
                        "No stored student answer (e.g. older submission without state data).",
                        "No hay respuesta guardada del alumno (p. ej. entrega antigua sin estado).")
        if (code === "notShown")
            return Tr.t("Die gespeicherte Aufgabe lässt sich hier nicht als Übung anzeigen; oben steht, was gespeichert ist.",
                        "The stored task cannot be shown as an exercise here; what was stored is shown above.",
                        "La tarea guardada no se puede mostrar aquí como ejercicio; arriba está lo guardado.")
        if (code === "unreadable")
            return Tr.t("Die gespeicherte Aufgabe konnte nicht gelesen werden.", "The stored task could not be read.",
                        "No se pudo leer la tarea guardada.")
        return Tr.t("Diagramm konnte nicht angezeigt werden.", "Could not display the diagram.", "No se pudo mostrar el diagrama.")
    }
    readonly property string studentTitle: Tr.t("Schülerantwort", "Student answer", "Respuesta del alumno")
    readonly property string solutionTitle: Tr.t("Musterlösung", "Model solution", "Solución modelo")

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "reviewHeader"
            visible: vm.showHeader
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 20
            color: page.theme.surfaceContainer
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                Text {
                    objectName: "reviewHeaderText"
                    Layout.fillWidth: true
                    text: vm.headerText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 15
                    font.bold: true
                    color: page.theme.onSurface
                }
                Text {
                    objectName: "reviewPointsLabel"
                    visible: vm.pointsText.length > 0
                    text: vm.pointsText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: page.theme.primary
                }
            }
        }

        Rectangle {
            objectName: "reviewPromptBand"
            visible: vm.promptText.length > 0
            Layout.fillWidth: true
            implicitHeight: promptColumn.implicitHeight + 20
            color: page.theme.background
            ColumnLayout {
                id: promptColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 4
                Text {
                    text: Tr.t("Aufgabenstellung", "Task prompt", "Enunciado")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: page.theme.mutedText
                }
                // A long prompt scrolls within a few lines, so the panes keep their room.
                Flickable {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(promptText.implicitHeight, 160)
                    contentWidth: width
                    contentHeight: promptText.implicitHeight
                    clip: true
                    interactive: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: promptText
                        objectName: "reviewPromptText"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: vm.promptText
                        font.pixelSize: 14
                        color: page.theme.onSurface
                    }
                }
            }
        }

        Text {
            objectName: "reviewLayoutHint"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: page.theme.mutedText
            text: page.wide
                  ? Tr.t("Links: was der Schüler eingetragen hat. Rechts: die vollständige Musterlösung.",
                         "Left: what the student entered. Right: the full model solution.",
                         "Izquierda: lo que escribió el alumno. Derecha: la solución completa.")
                  : Tr.t("Reiter: Schülerantwort · Musterlösung (volle Höhe je Ansicht).",
                         "Tabs: student answer · model solution (full height each).",
                         "Pestañas: respuesta del alumno · solución (altura completa cada una).")
        }

        // A switch between the layouts builds the panes anew. They wait for the route's
        // inputs, which are all in once the page is complete.
        Loader {
            objectName: "reviewPanes"
            active: page.inputsComplete
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: page.wide ? splitLayout : tabLayout
        }
    }

    Component {
        id: splitLayout
        HorizontalSplitView {
            objectName: "reviewSplit"
            initialLeftShare: 0.5
            minimumLeftShare: 0.2
            maximumLeftShare: 0.8
            handleWidth: 12
            leftPane: PaneShell {
                objectName: "reviewStudentPane"
                order: 0
                paneTitle: page.studentTitle
                paneColor: page.studentColor
                pane: vm.studentPane
            }
            rightPane: PaneShell {
                objectName: "reviewSolutionPane"
                order: 1
                paneTitle: page.solutionTitle
                paneColor: page.solutionColor
                pane: vm.solutionPane
            }
        }
    }

    Component {
        id: tabLayout
        ColumnLayout {
            objectName: "reviewTabs"
            spacing: 0
            TabBar {
                id: tabs
                objectName: "reviewTabBar"
                Layout.fillWidth: true
                TabButton { objectName: "reviewStudentTab"; text: page.studentTitle }
                TabButton { objectName: "reviewSolutionTab"; text: page.solutionTitle }
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex
                PaneShell {
                    objectName: "reviewStudentPane"
                    order: 0
                    paneTitle: page.studentTitle
                    paneColor: page.studentColor
                    pane: vm.studentPane
                }
                PaneShell {
                    objectName: "reviewSolutionPane"
                    order: 1
                    paneTitle: page.solutionTitle
                    paneColor: page.solutionColor
                    pane: vm.solutionPane
                }
            }
        }
    }

    // A pane: its tinted title band (with the zoom hint when it zooms) over its body.
    component PaneShell: Item {
        id: shell
        property string paneTitle: ""
        property color paneColor: "black"
        property var pane: ({})
        // Its place in the order the panes are built in.
        property int order: 0
        readonly property bool zoomable: shell.pane.zoomable === true
        clip: true

        Rectangle {
            id: band
            width: parent.width
            height: 36
            color: Qt.rgba(shell.paneColor.r, shell.paneColor.g, shell.paneColor.b, 0.12)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                Text {
                    Layout.fillWidth: true
                    text: shell.paneTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.weight: Font.ExtraBold
                    color: shell.paneColor
                }
                Text {
                    objectName: "reviewZoomHint"
                    visible: shell.zoomable
                    text: Tr.t("Zoomen: Pinch / Buttons", "Zoom: pinch / buttons", "Zoom: pellizcar / botones")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Qt.rgba(shell.paneColor.r, shell.paneColor.g, shell.paneColor.b, 0.85)
                }
            }
        }

        Loader {
            active: page.panesBuilt > shell.order
            anchors.top: band.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            sourceComponent: shell.zoomable ? zoomedBody : plainBody
        }

        Component {
            id: plainBody
            PaneBody { pane: shell.pane }
        }
        Component {
            id: zoomedBody
            InstructorZoomableReviewPane {
                PaneBody { pane: shell.pane }
            }
        }
    }

    // What a pane shows, by the kind the model gives.
    component PaneBody: Item {
        id: body
        property var pane: ({})
        readonly property string kind: body.pane.kind !== undefined ? body.pane.kind : ""

        Loader {
            anchors.fill: parent
            sourceComponent: body.kind === "diagram" ? diagramBody
                           : body.kind === "exercise" ? exerciseBody
                           : body.kind === "text" ? textBody
                           : body.kind === "message" ? messageBody : null
        }

        Component {
            id: diagramBody
            ColumnLayout {
                spacing: 0
                Rectangle {
                    objectName: body.pane.band === "solution" ? "reviewMissingBand" : "reviewExtraBand"
                    visible: body.pane.band !== ""
                    Layout.fillWidth: true
                    implicitHeight: bandText.implicitHeight + 12
                    color: body.pane.band === "solution" ? "#FFEBEE" : "#FFF3E0"
                    Text {
                        id: bandText
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        width: parent.width - 24
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: body.pane.band === "solution" ? "#B71C1C" : "#E65100"
                        text: body.pane.band === "solution" ? "Rot: fehlt in der Schülerantwort"
                                                            : "Orange/Rot: zu viel oder abweichend"
                    }
                }
                DiagramSolutionView {
                    objectName: "reviewDiagram"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    view: body.pane.view
                    leaving: page.leaving
                }
            }
        }

        Component {
            id: exerciseBody
            ColumnLayout {
                spacing: 0
                Rectangle {
                    objectName: "reviewBanner"
                    Layout.fillWidth: true
                    implicitHeight: bannerText.implicitHeight + 16
                    color: page.theme.surfaceVariant
                    Text {
                        id: bannerText
                        objectName: "reviewBannerText"
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        width: parent.width - 24
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: page.theme.onSurface
                        text: page.headingText(body.pane.banner) + ": " + body.pane.bannerText
                    }
                }
                InstructorReviewExerciseHost {
                    objectName: body.pane.exercise !== undefined ? body.pane.exercise.key : ""
                    visible: body.pane.exercise !== undefined
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    exercise: body.pane.exercise !== undefined ? body.pane.exercise : ({})
                }
                Loader {
                    active: body.pane.exercise === undefined
                    visible: active
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    sourceComponent: messageBody
                }
            }
        }

        Component {
            id: textBody
            Flickable {
                objectName: "reviewTextFallback"
                contentWidth: width
                contentHeight: textColumn.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar {}
                ColumnLayout {
                    id: textColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8
                    Text {
                        text: page.headingText(body.pane.heading)
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    TextEdit {
                        objectName: "reviewTextValue"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.pixelSize: 15
                        color: page.theme.onSurface
                        text: body.pane.text
                    }
                }
            }
        }

        Component {
            id: messageBody
            Item {
                objectName: "reviewEmptyMessage"
                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 8
                    Text {
                        objectName: "reviewEmptyMessageText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: body.pane.error ? Font.DemiBold : Font.Normal
                        color: body.pane.error ? page.theme.error : page.theme.onSurface
                        text: page.messageText(body.pane.message)
                    }
                    Text {
                        visible: body.pane.givenText !== undefined && body.pane.givenText.length > 0
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        font.bold: true
                        color: page.theme.onSurface
                        text: page.headingText(body.pane.textHeading !== undefined ? body.pane.textHeading : "answer") + ":"
                    }
                    TextEdit {
                        objectName: "reviewEmptyGivenText"
                        visible: body.pane.givenText !== undefined && body.pane.givenText.length > 0
                        Layout.fillWidth: true
                        horizontalAlignment: TextEdit.AlignHCenter
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        color: page.theme.onSurface
                        text: body.pane.givenText !== undefined ? body.pane.givenText : ""
                    }
                }
            }
        }
    }
}
