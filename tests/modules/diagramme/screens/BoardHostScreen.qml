import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme
import Veltaro.BoardHost

AppPage {
    id: page
    objectName: "BoardHostScreen"
    title: "Board"

    property string lastLabel: "<none>"

    BoardHostModel { id: host; objectName: "boardHostModel" }
    DiagramLineSet { id: lineSet }

    function boxById(id) {
        for (const b of host.boxes)
            if (b.id === id)
                return b
        return null
    }
    function linkEnds(link) {
        const a = boxById(link.from), b = boxById(link.to)
        return [Qt.point(a.x + a.w, a.y + a.h / 2), Qt.point(b.x, b.y + b.h / 2)]
    }
    function rebuildLines() {
        lineSet.clear()
        for (const l of host.links)
            lineSet.add(l.id, linkEnds(l))
    }
    Connections { target: host; function onChanged() { page.rebuildLines() } }
    Component.onCompleted: rebuildLines()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DiagramEditorToolbar {
            Layout.fillWidth: true
            DiagramPaletteButton {
                objectName: "paletteBox"
                text: "Box"
                iconName: "crop_square"
                dragData: "box"
                onClicked: host.addBox("box", Qt.point(48, 48))
            }
            AppButton {
                objectName: "askLabel"
                text: "Name"
                onClicked: prompt.ask("Klasse benennen", ["Konto", " konto", "Kunde"], "  ", "")
            }
            AppTextField {
                objectName: "toolbarField"
                width: 160
            }
        }

        DiagramExercisePromptCard {
            objectName: "taskCard"
            Layout.fillWidth: true
            text: "Modelliere ein Konto."
        }

        DiagramDeleteShortcut {
            id: keys
            objectName: "boardKeys"
            Layout.fillWidth: true
            Layout.fillHeight: true
            deleteEnabled: host.selectedLink.length > 0
            onDeleteRequested: host.deleteSelection()
            onUndoRequested: host.undo()
            onRedoRequested: host.redo()

            DiagramBoard {
                id: board
                objectName: "board"
                anchors.fill: parent
                dropEnabled: true
                onDropped: (data, point) => host.addBox(data, point)

                Repeater {
                    model: host.boxes
                    delegate: DiagramTapEdit {
                        required property var modelData
                        objectName: "box_" + modelData.id
                        x: modelData.x
                        y: modelData.y
                        width: modelData.w
                        height: modelData.h
                        Rectangle {
                            anchors.fill: parent
                            color: "white"
                            border.color: "black"
                        }
                    }
                }

                // One chip that stays while its link does, so a drag keeps its pointer grab.
                DiagramLineLabelChip {
                    id: chip
                    readonly property var link: host.links.length > 0 ? host.links[0] : null
                    readonly property var ends: link ? page.linkEnds(link) : [Qt.point(0, 0), Qt.point(0, 0)]
                    objectName: "label_l1"
                    visible: link !== null
                    start: ends[0]
                    end: ends[1]
                    placeAt: link ? host.labelPlace(ends[0], ends[1], link.t, link.side) : Qt.point(0, 0)
                    text: link ? link.label : ""
                    draggable: true
                    selected: link !== null && host.selectedLink === link.id
                    onDragStarted: host.beginLabelDrag()
                    onMoved: (t, side) => host.moveLabel(link.id, t, side)
                }

                DiagramLineHitLayer {
                    objectName: "lineHits"
                    width: board.boardWidth
                    height: board.boardHeight
                    z: -0.5
                    lines: lineSet
                    tolerance: 8
                    onTapped: (id) => host.tapLink(id)
                    onDoubleTapped: (id) => host.selectLink(id)
                }
            }
        }
    }

    DiagramLabelPrompt {
        id: prompt
        parent: page
        focusTarget: keys
        onAnswered: (text) => page.lastLabel = text
    }
}
