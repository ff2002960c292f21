import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

AppPage {
    id: page
    objectName: "UriPuiConverterScreen"
    // A tool's inputs are no work to keep: leaving drops them without asking.
    typedTextIsWork: false
    title: "URI / PUI"

    UriPuiConverterScreenModel { id: vm }

    actions: [
        ToolButton {
            objectName: "calculatorClear"
            text: Tr.t("Löschen", "Clear", "Borrar")
            onClicked: vm.clear()
        }
    ]

    readonly property bool wide: width >= 720

    component ValueField: ColumnLayout {
        id: vf
        property string key
        property TextController controller
        readonly property bool computed: vm.computedKey === key
        Layout.fillWidth: true
        spacing: 2
        AppTextField {
            objectName: "uriField_" + vf.key
            Layout.fillWidth: true
            controller: vf.controller
            decoration.labelText: vm.fields[vf.key].label
            decoration.suffixText: vm.fields[vf.key].unit
            decoration.border: InputDecoration.Outline
            decoration.borderColor: vf.computed ? page.theme.primary : "transparent"
            decoration.filled: vf.computed
            decoration.fillColor: Qt.rgba(page.theme.primary.r, page.theme.primary.g, page.theme.primary.b, 0.08)
            textColor: vf.computed ? page.theme.primaryText : page.theme.onSurface
            keyboardType: AppTextInput.KeyboardDecimal
            inputFilters: [AppTextInput.allow("[0-9.,]")]
        }
        Text {
            visible: vf.computed
            text: Tr.t("Berechnet", "Calculated", "Calculado")
            font.pixelSize: 12
            color: page.theme.primaryText
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: layout.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        GridLayout {
            id: layout
            x: 16
            y: 16
            width: flick.width - 32
            columns: page.wide ? 2 : 1
            columnSpacing: 20
            rowSpacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 5
                Layout.alignment: Qt.AlignTop
                spacing: 12
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Zwei Werte eingeben – der dritte wird berechnet.", "Enter two values – the third is calculated.",
                               "Introduce dos valores: el tercero se calcula.")
                    wrapMode: Text.Wrap
                    color: page.theme.mutedText
                }
                Row {
                    Repeater {
                        model: [{ value: "uri", label: "URI", icon: "bolt" }, { value: "pui", label: "PUI", icon: "power" }]
                        delegate: AppButton {
                            required property var modelData
                            objectName: "uriMode_" + modelData.value
                            text: modelData.label
                            iconName: modelData.icon
                            look: vm.mode === modelData.value ? AppButton.Filled : AppButton.Outlined
                            onClicked: vm.mode = modelData.value
                        }
                    }
                }
                ValueField { key: "a"; controller: vm.a }
                ValueField { key: "b"; controller: vm.b }
                ValueField { key: "c"; controller: vm.c }
                Text {
                    objectName: "uriError"
                    Layout.fillWidth: true
                    visible: vm.error.length > 0
                    text: vm.error
                    color: page.theme.error
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredWidth: 4
                Layout.alignment: Qt.AlignTop
                implicitHeight: card.implicitHeight + 24
                radius: 12
                color: page.theme.card
                border.color: page.theme.outlineVariant
                ColumnLayout {
                    id: card
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Text {
                        text: Tr.t("Merksatz-Dreieck", "Memory triangle", "Triángulo mnemotécnico")
                        font.bold: true
                        color: page.theme.onSurface
                    }
                    Canvas {
                        id: triangle
                        objectName: "uriTriangle"
                        Layout.fillWidth: true
                        Layout.preferredHeight: width / 1.15
                        readonly property var symbols: [vm.fields.a.symbol, vm.fields.b.symbol, vm.fields.c.symbol]
                        readonly property int highlighted: ["a", "b", "c"].indexOf(vm.computedKey)
                        readonly property color accent: page.theme.primary
                        readonly property color line: page.theme.mutedText
                        readonly property color ink: page.theme.onSurface
                        onSymbolsChanged: requestPaint()
                        onHighlightedChanged: requestPaint()
                        onAccentChanged: requestPaint()
                        onInkChanged: requestPaint()
                        onWidthChanged: requestPaint()
                        onPaint: {
                            const ctx = getContext("2d")
                            const w = width, h = height
                            ctx.reset()
                            ctx.beginPath()
                            ctx.moveTo(w / 2, 16); ctx.lineTo(16, h - 16); ctx.lineTo(w - 16, h - 16); ctx.closePath()
                            ctx.fillStyle = Qt.rgba(accent.r, accent.g, accent.b, 0.1)
                            ctx.fill()
                            ctx.lineWidth = 2.2
                            ctx.strokeStyle = line
                            ctx.stroke()
                            const y = 0.62 * h
                            const t = (y - 16) / (h - 32)
                            const left = w / 2 - t * (w / 2 - 16), right = w / 2 + t * (w / 2 - 16)
                            ctx.lineWidth = 2
                            ctx.beginPath()
                            ctx.moveTo(left, y); ctx.lineTo(right, y)
                            ctx.moveTo(w / 2, y); ctx.lineTo(w / 2, h - 16)
                            ctx.stroke()
                            ctx.textAlign = "center"
                            ctx.textBaseline = "middle"
                            ctx.fillStyle = Qt.rgba(ink.r, ink.g, ink.b, 0.55)
                            ctx.font = "bold 18px sans-serif"
                            ctx.fillText("×", w / 2, (y + h - 16) / 2)
                            const places = [[w / 2, 44], [52, h - 44], [w - 52, h - 44]]
                            for (let i = 0; i < 3; ++i) {
                                const big = i === highlighted
                                ctx.font = "bold " + (big ? 34 : 30) + "px monospace"
                                ctx.fillStyle = big ? accent : ink
                                ctx.fillText(symbols[i], places[i][0], places[i][1])
                                if (big) {
                                    ctx.beginPath()
                                    ctx.lineWidth = 2
                                    ctx.strokeStyle = Qt.rgba(accent.r, accent.g, accent.b, 0.55)
                                    ctx.arc(places[i][0], places[i][1], 0.72 * 34, 0, 2 * Math.PI)
                                    ctx.stroke()
                                }
                            }
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: vm.formulaLine
                        font.family: "monospace"
                        wrapMode: Text.Wrap
                        color: page.theme.onSurface
                    }
                }
            }
        }
    }
}
