import QtQuick
import Veltaro

// One activity on the canvas, laid out like the exam's node: FAZ and FEZ above the box, SAZ
// and SEZ below, id, name, duration, GP and FP inside. The grips move it; the fields hand
// their six texts to the screen on every edit.
Item {
    id: root

    property var node: ({})
    property bool readOnly: false
    property bool movable: false
    // Set by the page: the text colour of the strips on the canvas background.
    property color stripText: "black"
    // The builder's preview: critical activities red, all others blue, no marks.
    property bool previewStyle: false

    signal timesEdited(var texts)
    signal moveStarted()
    signal movedBy(real dx, real dy)
    signal moveEnded()
    signal fieldSubmitted(string field)

    readonly property bool hasError: node.hasError === true
    readonly property bool highlighted: node.highlighted === true
    readonly property bool endpoint: node.first === true || node.last === true
    readonly property color fill: previewStyle ? "white" : hasError ? "#FFEBEE" : endpoint ? "#E8F5E9" : "white"
    readonly property color frame: previewStyle ? (node.critical === true ? "#C62828" : "#0091FC")
                                   : hasError ? "#C62828" : highlighted ? "#0091FC" : endpoint ? "#2E7D32" : "#0091FC"
    // Marked fields: wrong after a check, or reading as no number while typed.
    readonly property var wrong: (node.wrong || []).concat(node.unreadable || [])

    width: 176
    height: 118

    function field(name) {
        const map = { faz: faz, fez: fez, saz: saz, sez: sez, gp: gp, fp: fp }
        return map[name] ? map[name].input : null
    }
    function emitTimes() {
        root.timesEdited([faz.input.text, fez.input.text, saz.input.text, sez.input.text, gp.input.text, fp.input.text])
    }

    component Grip: MouseArea {
        enabled: root.movable
        preventStealing: true
        cursorShape: root.movable ? Qt.SizeAllCursor : Qt.ArrowCursor
        property point last
        onPressed: (mouse) => {
            last = mapToItem(null, mouse.x, mouse.y)
            root.moveStarted()
        }
        onPositionChanged: (mouse) => {
            const p = mapToItem(null, mouse.x, mouse.y)
            root.movedBy(p.x - last.x, p.y - last.y)
            last = p
        }
        onReleased: root.moveEnded()
        onCanceled: root.moveEnded()
    }

    NetzplanTimeField {
        id: faz
        field: "faz"; x: 0; y: 0; width: root.readOnly ? 52 : 40; height: 22
        value: root.node.faz || ""; wrong: root.wrong.indexOf("FAZ") >= 0; readOnly: root.readOnly
        stripText: root.stripText
        onEdited: root.emitTimes()
        onSubmitted: root.fieldSubmitted("faz")
    }
    NetzplanTimeField {
        id: fez
        field: "fez"; x: root.width - width; y: 0; width: root.readOnly ? 52 : 40; height: 22
        value: root.node.fez || ""; wrong: root.wrong.indexOf("FEZ") >= 0; readOnly: root.readOnly
        stripText: root.stripText
        onEdited: root.emitTimes()
        onSubmitted: root.fieldSubmitted("fez")
    }

    Rectangle {
        id: box
        objectName: "npBox"
        y: 22
        width: root.width
        height: 74
        color: root.fill
        border.width: root.highlighted ? 2.5 : 2
        border.color: root.frame
        radius: 2
        // The glow of an error or of the link source.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: root.hasError ? -5 : -4
            radius: 6
            visible: root.hasError || root.highlighted
            color: "transparent"
            border.width: root.hasError ? 5 : 4
            border.color: root.hasError ? Qt.rgba(0.776, 0.157, 0.157, 0.45) : Qt.rgba(0, 0.569, 0.988, 0.35)
        }

        Item {
            id: upper
            x: 2; y: 2; width: parent.width - 4; height: 35
            Text {
                objectName: "npId"
                width: 50; height: parent.height
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: root.node.id || ""
                textFormat: Text.PlainText
                font.pixelSize: 16; font.bold: true; color: "black"
            }
            Rectangle { x: 50; width: 2; height: parent.height; color: root.frame }
            Text {
                x: 56; width: parent.width - 60; height: parent.height
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: root.node.label || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13; font.bold: true; color: "black"
            }
            Grip { objectName: "npGrip"; anchors.fill: parent }
        }
        Rectangle { x: 2; y: 37; width: parent.width - 4; height: 2; color: root.frame }
        Item {
            x: 2; y: 39; width: parent.width - 4; height: 33
            readonly property real cell: (width - 54) / 2
            Text {
                width: 50; height: parent.height
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: root.node.duration !== undefined ? String(root.node.duration) : ""
                font.pixelSize: 15; font.bold: true; color: "black"
                Grip { anchors.fill: parent }
            }
            Rectangle { x: 50; width: 2; height: parent.height; color: root.frame }
            NetzplanTimeField {
                id: gp
                x: 52; width: parent.cell; height: parent.height
                field: "gp"; inBox: true
                value: root.node.gp || ""; wrong: root.wrong.indexOf("GP") >= 0; readOnly: root.readOnly
                onEdited: root.emitTimes()
                onSubmitted: root.fieldSubmitted("gp")
            }
            Rectangle { x: 52 + parent.cell; width: 2; height: parent.height; color: root.frame }
            NetzplanTimeField {
                id: fp
                x: 54 + parent.cell; width: parent.cell; height: parent.height
                field: "fp"; inBox: true
                value: root.node.fp || ""; wrong: root.wrong.indexOf("FP") >= 0; readOnly: root.readOnly
                onEdited: root.emitTimes()
                onSubmitted: root.fieldSubmitted("fp")
            }
        }
    }

    NetzplanTimeField {
        id: saz
        field: "saz"; x: 0; y: 96; width: root.readOnly ? 52 : 40; height: 22
        value: root.node.saz || ""; wrong: root.wrong.indexOf("SAZ") >= 0; readOnly: root.readOnly
        stripText: root.stripText
        onEdited: root.emitTimes()
        onSubmitted: root.fieldSubmitted("saz")
    }
    NetzplanTimeField {
        id: sez
        field: "sez"; x: root.width - width; y: 96; width: root.readOnly ? 52 : 40; height: 22
        value: root.node.sez || ""; wrong: root.wrong.indexOf("SEZ") >= 0; readOnly: root.readOnly
        stripText: root.stripText
        onEdited: root.emitTimes()
        onSubmitted: root.fieldSubmitted("sez")
    }
}
