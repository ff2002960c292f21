import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The profession filter card at the top of a hub: the switch, what it does, and the button
// that chooses the occupation through the exam-part picker.
Rectangle {
    id: bar

    readonly property var theme: ThemeProvider.theme
    // The picker sheet while it is open.
    property var _sheet: null

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: theme.surfaceContainer

    BerufFilterBarModel {
        id: model
        objectName: "berufFilterBarModel"
        onPickerRequested: currentId => bar.showExamPrepPicker(currentId)
    }

    // Opens the exam-part picker and hands its answer to the model: the chosen part's name,
    // or "" when it was dismissed (also when the application has no picker).
    function showExamPrepPicker(currentId) {
        if (model.pickerUrl.toString().length === 0) {
            model.pickerFinished("")
            return
        }
        const component = Qt.createComponent(model.pickerUrl)
        const sheet = component.status === Component.Ready
                ? component.createObject(bar, { current: currentId, dismissible: true }) : null
        if (!sheet) {
            model.pickerFinished("")
            return
        }
        let answered = false
        const finish = function (id) {
            if (answered)
                return
            answered = true
            model.pickerFinished(id)
            bar._sheet = null
            sheet.destroy()
        }
        sheet.picked.connect(id => finish(id))
        sheet.dismissed.connect(() => finish(""))
        bar._sheet = sheet
        sheet.open()
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: Tr.t("Berufsbezogener Modus", "Occupation mode", "Modo por profesión")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: bar.theme.onSurface
            }
            Switch {
                id: filterSwitch
                objectName: "berufFilterSwitch"
                checked: model.filterEnabled
                onToggled: {
                    model.toggleFilter(checked)
                    // The model decides; the switch shows what the filter is.
                    checked = Qt.binding(() => model.filterEnabled)
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: Tr.t("Nur Themen für deinen Beruf (+ Teil 1 / für alle). Tags bleiben sichtbar.",
                       "Only topics for your track (+ Part 1 / shared). Tags stay visible.",
                       "Solo temas de tu especialidad (+ Parte 1 / comunes). Las etiquetas siguen visibles.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: bar.theme.mutedText
        }
        AppButton {
            objectName: "berufPickButton"
            labelName: "berufPickLabel"
            Layout.topMargin: 4
            look: AppButton.Outlined
            radius: 20
            leftPadding: 14
            rightPadding: 16
            iconName: "school_outlined"
            iconSize: 18
            enabled: !model.picking
            text: model.buttonLabel
            onClicked: model.pickBeruf()
        }
    }
}
