import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// The ER editor in Chen notation: entities as rectangles with attribute ovals (keys
// underlined) and relationships as diamonds with their cardinalities, on the shared board. Free
// editing with save and reopen, practice with generated exercises, one exam task, or a fixed
// diagram shown read-only (fixedJson) with highlighted elements.
DiagramExercisePage {
    id: page
    objectName: "ErDiagramScreen"
    editorModel: editor
    practiceTitle: Tr.t("ER-Diagramm-Aufgabe", "ER diagram exercise", "Ejercicio de diagrama ER")
    hint: Tr.t("Über Element fahren → Punkte am Rand → zu anderem Element ziehen. Linie antippen = Name, Richtung, Kardinalität. Doppelklick zum Bearbeiten.",
               "Hover an entity → edge dots appear → drag to another entity. Tap a line to edit name, direction, cardinalities. Double-click to edit.",
               "Pasa el ratón por una entidad → puntos en el borde → arrastra a otra. Toca una línea para editar. Doble toque para editar.")
    onDropped: (data, point) => { if (data === "entity") editor.addEntity(point) }

    property var highlightNodeIds: []
    property var highlightLinkIds: []
    modelName: "erDiagramModel"

    ErDiagramScreenModel {
        id: editor
        objectName: page.modelName
        page: page
        highlightEntityIds: page.highlightNodeIds
        highlightRelationIds: page.highlightLinkIds
        hoveredId: hover.hoveredId
        onCloseRequested: AppNavigator.pop()
    }
    DiagramPortHoverModel { id: hover }
    Component.onDestruction: hover.dispose()

    readonly property bool relationSelected: editor.selectedRelationId.length > 0
    readonly property bool entitySelected: editor.selectedEntityId.length > 0
    // The colours of an item's outline and label: highlight, selection, or the theme's.
    function strokeColor(highlighted, selected) {
        if (highlighted)
            return page.highlightColor
        if (selected)
            return DiagramStyle.accent
        return page.isDark ? "#BDBDBD" : Qt.rgba(0, 0, 0, 0.87)
    }

    toolbarItems: [
        DiagramPaletteButton {
            objectName: "paletteEntity"
            text: Tr.t("Entität", "Entity", "Entidad")
            iconName: "crop_square"
            dragData: "entity"
            onClicked: editor.addEntity()
        },
        AppButton {
            id: relationButton
            objectName: "relationButton"
            look: AppButton.Tonal
            text: Tr.t("Relation", "Relationship", "Relación")
            onClicked: relationDialog.openNew({})
            contentItem: Row {
                spacing: 8
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "crop_square"
                    size: 14
                    rotation: 45
                    color: relationButton.labelColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: relationButton.text
                    textFormat: Text.PlainText
                    font: relationButton.font
                    color: relationButton.labelColor
                }
            }
        },
        DiagramArrangeButton {
            editor: editor
            enabled: editor.entityModel.count > 0
        },
        DiagramReverseToolButton {
            visible: page.relationSelected
            onClicked: editor.reverseSelected()
        },
        AppButton {
            objectName: "editRelationButton"
            visible: page.relationSelected
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Relation", "Relationship", "Relación")
            onClicked: relationDialog.openFor(editor.selectedRelationId)
        },
        AppButton {
            objectName: "editButton"
            visible: page.entitySelected && !page.relationSelected
            look: AppButton.Outlined
            iconName: "edit"
            text: Tr.t("Bearbeiten", "Edit", "Editar")
            onClicked: entityDialog.openFor(editor.selectedEntityId)
        },
        DiagramDeleteButton {
            editor: editor
            visible: page.entitySelected || page.relationSelected
            linkSelected: page.relationSelected
        }
    ]

    solutionBoard: Component {
        DiagramSolutionBoard {
            source: Qt.resolvedUrl("ErDiagramScreen.qml")
            json: editor.solutionJson
            nodeIds: editor.missingEntityIds
            linkIds: editor.missingRelationIds
        }
    }

    // The elements come as list models whose rows change in place: a drag step or a hover
    // updates its own delegates and never rebuilds the one under the pointer. Elements far off
    // screen are hidden, so the renderer does not walk them on every frame.
    boardLayers: [
        ErDiagramLineLayer {
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
        },
        Repeater {
            model: editor.attributeModel
            delegate: DiagramTapEdit {
                id: oval
                readonly property var attribute: model
                readonly property color textColor: page.isDark ? "#F5F5F5" : Qt.rgba(0, 0, 0, 0.87)
                objectName: "attribute_" + attribute.id
                visible: attribute.shown
                x: attribute.x
                y: attribute.y
                width: attribute.w
                height: attribute.h
                draggable: true
                onDragStarted: editor.beginDrag()
                onDragUpdated: (delta) => editor.moveAttribute(attribute.entityId, attribute.index, delta)
                onDragEnded: editor.endDrag()

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: page.isDark ? "#252525" : "white"
                    border.width: Math.max(1.3, DiagramPixel.size)
                    border.color: page.isDark ? "#9E9E9E" : "#616161"
                }
                Text {
                    id: ovalName
                    visible: !ovalFace.active
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: oval.attribute.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: oval.textColor
                }
                // A key is underlined.
                Rectangle {
                    id: keyUnderline
                    objectName: "keyUnderline"
                    visible: oval.attribute.key && !ovalFace.active
                    x: 12
                    width: parent.width - 24
                    height: 1.2
                    y: parent.height - 0.28 * parent.height - height
                    color: oval.textColor
                }
                // Under the software renderer the name and its rule in one node, while the
                // name shows whole.
                ErTextFace {
                    id: ovalFace
                    objectName: "ovalFace"
                    anchors.fill: parent
                    painting: !ovalName.truncated
                    text: ovalName.text
                    font: ovalName.font
                    color: ovalName.color
                    textBox: Qt.rect(ovalName.x, ovalName.y, ovalName.width, ovalName.height)
                    rule: oval.attribute.key ? Qt.rect(keyUnderline.x, keyUnderline.y, keyUnderline.width, keyUnderline.height)
                                             : Qt.rect(0, 0, 0, 0)
                    ruleColor: keyUnderline.color
                }
            }
        },
        Repeater {
            model: editor.entityModel
            delegate: DiagramTapEdit {
                id: box
                readonly property var entity: model
                readonly property color stroke: page.strokeColor(entity.highlighted, entity.selected)
                objectName: "entity_" + entity.id
                visible: entity.shown
                x: entity.x
                y: entity.y
                width: 130
                height: 48
                enabled: !editor.viewOnly
                selected: editor.selectedEntityId === entity.id
                draggable: !editor.linking
                onSelect: editor.selectEntity(entity.id)
                onEdit: if (editor.beginEntityEdit(entity.id)) entityDialog.openFor(entity.id)
                onDragStarted: editor.beginDrag()
                onDragUpdated: (delta) => editor.moveEntity(entity.id, delta)
                onDragEnded: editor.endDrag()

                HoverHandler {
                    id: boxHover
                    onHoveredChanged: hovered ? hover.enter(box.entity.id, boxHover) : hover.exit(boxHover)
                }

                Rectangle {
                    anchors.fill: parent
                    color: page.isDark ? "#1E1E1E" : "white"
                    border.width: Math.max(box.entity.highlighted ? 3.4 : box.entity.selected ? 2.4 : 1.6, DiagramPixel.size)
                    border.color: box.stroke
                }
                DiagramNodeName {
                    id: entityName
                    visible: !entityFace.active
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    text: box.entity.name
                    largestPixelSize: 13
                    weight: Font.Bold
                    color: box.entity.highlighted || box.entity.selected ? box.stroke : page.theme.onSurface
                }
                ErTextFace {
                    id: entityFace
                    objectName: "entityFace"
                    anchors.fill: parent
                    painting: entityName.lineCount === 1 && !entityName.truncated
                    text: entityName.text
                    font: entityName.font
                    color: entityName.color
                    textBox: Qt.rect(entityName.x, entityName.y, entityName.width, entityName.height)
                }
            }
        },
        // Presses near a line reach it, except on an element.
        DiagramLineHitLayer {
            objectName: "relationHits"
            visible: !editor.viewOnly
            width: page.board.boardWidth
            height: page.board.boardHeight
            hitTest: (p) => editor.hitRelation(p)
            isBlocked: (p) => editor.onElement(p)
            doubleTapOnly: false
            onTapped: (id) => editor.selectRelation(id)
            onDoubleTapped: (id) => { editor.selectRelation(id, true); relationDialog.openFor(id) }
        },
        Repeater {
            model: editor.diamondModel
            delegate: DiagramTapEdit {
                id: diamond
                readonly property var relation: model
                readonly property color stroke: page.strokeColor(relation.highlighted, relation.selected)
                objectName: "diamond_" + relation.id
                visible: relation.shown
                x: relation.x
                y: relation.y
                width: 100
                height: 58
                enabled: !editor.viewOnly
                selected: editor.selectedRelationId === relation.id
                draggable: !editor.linking
                onSelect: editor.selectRelation(relation.id)
                onEdit: { editor.selectRelation(relation.id, true); relationDialog.openFor(relation.id) }
                onDragStarted: editor.beginDiamondDrag(relation.id)
                onDragUpdated: (delta) => editor.moveDiamond(relation.id, delta)
                onDragEnded: editor.endDrag()

                HoverHandler { cursorShape: Qt.OpenHandCursor }

                DiagramDiamond {
                    anchors.fill: parent
                    fillColor: page.isDark ? "#1E1E1E" : "white"
                    strokeColor: diamond.stroke
                    strokeWidth: diamond.relation.highlighted ? 3.4 : diamond.relation.selected ? 2.4 : 1.6
                }
                DiagramNodeName {
                    id: diamondName
                    visible: !diamondFace.active
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    verticalAlignment: Text.AlignVCenter
                    text: diamond.relation.label
                    largestPixelSize: 11
                    weight: Font.DemiBold
                    color: diamond.relation.highlighted || diamond.relation.selected ? diamond.stroke : page.theme.onSurface
                }
                ErTextFace {
                    id: diamondFace
                    objectName: "diamondFace"
                    anchors.fill: parent
                    painting: diamondName.lineCount === 1 && !diamondName.truncated
                    text: diamondName.text
                    font: diamondName.font
                    color: diamondName.color
                    textBox: Qt.rect(diamondName.x, diamondName.y, diamondName.width, diamondName.height)
                }
            }
        },
        Repeater {
            model: editor.portModel
            delegate: DiagramLinkPort {
                readonly property var port: model
                objectName: "port_" + port.entityId + "_" + port.side
                editorPage: page
                hoverModel: hover
                elementId: port.entityId
                side: port.side
                along: 0.5
                atX: port.x
                atY: port.y
                active: port.active
            }
        },
        Repeater {
            model: editor.markerModel
            delegate: DiagramPortHandle {
                readonly property var marker: model
                x: marker.x - 19
                y: marker.y - 19
                enabled: false
            }
        },
        Repeater {
            model: editor.viewOnly ? null : editor.endModel
            delegate: DiagramPortHandle {
                readonly property var end: model
                objectName: "relationEnd_" + end.id
                x: end.x - 13
                y: end.y - 13
                width: 26
                height: 26
                active: end.active
                onDragStarted: { page.dragAt = Qt.point(end.x, end.y); editor.startRewire(end.fromEnd) }
                onDragUpdated: (delta) => page.dragBy(delta)
                onDragEnded: editor.endRewire(page.dragAt)
            }
        },
        ErDiagramLineLayer {
            width: page.board.boardWidth
            height: page.board.boardHeight
            model: editor
            isDark: page.isDark
            cardsOnly: true
        },
        // A fixed document that could not be read leaves the board empty, and says why.
        Label {
            objectName: "cannotDisplayNote"
            visible: editor.loadFailed
            x: 24
            y: 24
            width: Math.min(page.board.boardWidth, page.width) - 48
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: page.theme.mutedText
            text: Tr.t("Dieses Diagramm kann nicht angezeigt werden.", "This diagram cannot be displayed.",
                       "Este diagrama no se puede mostrar.")
        }
    ]

    // A port drag dropped onto another entity asks for the new relationship.
    onPortDropped: (link) => relationDialog.openNew(link)

    // The editor keys (and Escape) work again once a dialog is closed.
    ErDiagramEntityDialog { id: entityDialog; editor: editor; onClosed: page.restoreFocus() }
    ErDiagramRelationDialog { id: relationDialog; editor: editor; onClosed: page.restoreFocus() }
}
