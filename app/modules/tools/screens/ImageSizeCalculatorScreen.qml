import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro
import Veltaro.Tools

CalculatorPage {
    id: page
    objectName: "ImageSizeCalculatorScreen"
    title: Tr.t("Bildgröße", "Image size", "Tamaño de imagen")
    exerciseScreen: "ImageSizeExerciseScreen"
    exerciseText: Tr.t("Bildgröße-Aufgaben", "Image size tasks", "Tareas de tamaño de imagen")
    onClearRequested: vm.clear()

    ImageSizeCalculatorScreenModel { id: vm }

    readonly property string bitWord: Tr.t(" Bit", " bit", " bits")

    component NumField: ColumnLayout {
        id: nf
        property string label
        property string hint
        property TextController controller
        property string fieldName
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 4
        Text { text: nf.label; font.bold: true; font.pixelSize: 13; color: page.theme.onSurface }
        AppTextField {
            objectName: nf.fieldName
            Layout.fillWidth: true
            controller: nf.controller
            decoration.hintText: nf.hint
            decoration.border: InputDecoration.Outline
            decoration.dense: true
            keyboardType: AppTextInput.KeyboardDecimal
            inputFilters: [AppTextInput.allow("[0-9.,]")]
        }
    }

    Text {
        Layout.fillWidth: true
        text: Tr.t("Länge × Breite (cm), DPI und Farbtiefe → Dateigröße (aufgerundet).",
                   "Length × width (cm), DPI and color depth → file size (rounded up).",
                   "Largo × ancho (cm), DPI y profundidad de color → tamaño (redondeado).")
        wrapMode: Text.Wrap
        color: page.theme.mutedText
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: fraction.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.color: page.theme.outlineVariant
        ColumnLayout {
            id: fraction
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                NumField {
                    fieldName: "imageLength"
                    label: Tr.t("Länge (cm)", "Length (cm)", "Largo (cm)")
                    hint: Tr.t("z.\u202FB. 10", "e.g. 10", "p. ej. 10")
                    controller: vm.length
                }
                NumField {
                    fieldName: "imageWidth"
                    label: Tr.t("Breite (cm)", "Width (cm)", "Ancho (cm)")
                    hint: Tr.t("z.\u202FB. 15", "e.g. 15", "p. ej. 15")
                    controller: vm.width
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                NumField {
                    fieldName: "imageDpi"
                    label: "DPI"
                    hint: Tr.t("z.\u202FB. 300", "e.g. 300", "p. ej. 300")
                    controller: vm.dpi
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 4
                    Text {
                        text: Tr.t("Farbtiefe", "Color depth", "Profundidad de color")
                        font.bold: true
                        font.pixelSize: 13
                        color: page.theme.onSurface
                    }
                    Button {
                        objectName: "imageDepth"
                        Layout.fillWidth: true
                        flat: true
                        contentItem: RowLayout {
                            Text { Layout.fillWidth: true; text: vm.depth + page.bitWord; color: page.theme.onSurface }
                            AppIcon { name: "expand_more"; color: page.theme.mutedText }
                        }
                        background: Rectangle { radius: 6; color: "transparent"; border.color: page.theme.outline }
                        onClicked: depthSheet.open()
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 2; color: page.theme.primary }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "2,54²  ·  8"
                font.bold: true
                color: page.theme.onSurface
            }
            Text {
                text: Tr.t("× 1024ʸ (Ziel-Einheit)", "× 1024ʸ (target unit)", "× 1024ʸ (unidad objetivo)")
                font.pixelSize: 13
                color: page.theme.mutedText
            }
            ComboBox {
                objectName: "imageUnit"
                Layout.fillWidth: true
                model: vm.unitChoices
                currentIndex: vm.unitExp
                onActivated: (index) => vm.unitExp = index
            }
        }
    }

    Text {
        objectName: "imageMessage"
        Layout.fillWidth: true
        visible: vm.message.length > 0
        text: vm.message
        font.weight: Font.DemiBold
        color: page.theme.error
    }
    Text {
        text: Tr.t("Ergebnis", "Result", "Resultado")
        font.bold: true
        font.pixelSize: 16
        color: page.theme.onSurface
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: resultColumn.implicitHeight + 24
        radius: 12
        color: page.theme.card
        border.color: page.theme.outlineVariant
        ColumnLayout {
            id: resultColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            Text {
                visible: !vm.hasResult
                text: Tr.t("Werte eintragen", "Enter values", "Introduce valores")
                color: page.theme.mutedText
            }
            Text {
                objectName: "imageRounded"
                visible: vm.hasResult
                text: vm.rounded
                font.family: "monospace"
                font.pixelSize: 28
                color: page.theme.primaryText
            }
            Text {
                visible: vm.hasResult
                text: Tr.t("aufgerundet", "rounded up", "redondeado")
                color: page.theme.mutedText
            }
            Text {
                objectName: "imageExact"
                visible: vm.hasResult
                text: vm.exactLine
                color: page.theme.onSurface
            }
        }
    }
    Text {
        Layout.fillWidth: true
        text: Tr.t("Formel:\n(Länge · Breite · DPI² · Farbtiefe)\n/ (2,54² · 1024ʸ · 8)\nʸ = Ziel-Einheit · Ergebnis aufgerundet.",
                   "Formula:\n(length · width · DPI² · color depth)\n/ (2.54² · 1024ʸ · 8)\nʸ = target unit · result rounded up.",
                   "Fórmula:\n(largo · ancho · DPI² · profundidad)\n/ (2,54² · 1024ʸ · 8)\nʸ = unidad objetivo · resultado redondeado.")
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: page.theme.mutedText
    }

    AppBottomSheet {
        id: depthSheet
        parent: Overlay.overlay
        ColumnLayout {
            width: parent ? parent.width : 0
            height: 280
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                Text {
                    Layout.fillWidth: true
                    text: Tr.t("Farbtiefe", "Color depth", "Profundidad de color")
                    font.bold: true
                    color: page.theme.onSurface
                }
                Button {
                    flat: true
                    text: Tr.t("Fertig", "Done", "Listo")
                    onClicked: depthSheet.close()
                }
            }
            Tumbler {
                id: wheel
                objectName: "imageDepthWheel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: vm.depths
                visibleItemCount: 5
                delegate: Text {
                    required property var modelData
                    required property int index
                    height: 40
                    text: modelData + page.bitWord
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: page.theme.onSurface
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / 3
                }
                Component.onCompleted: currentIndex = vm.depths.indexOf(vm.depth)
                onCurrentIndexChanged: if (depthSheet.opened) vm.depth = vm.depths[currentIndex]
            }
        }
        onAboutToShow: wheel.currentIndex = vm.depths.indexOf(vm.depth)
    }
}
