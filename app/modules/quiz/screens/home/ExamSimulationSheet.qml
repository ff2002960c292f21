import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Veltaro
import Veltaro.Quiz

// The exam-simulation sheet: exam label, question count, start.
AppBottomSheet {
    id: sheet
    property var homeModel: null
    sideMargin: 32
    // Popups do not inherit the root frame's accent.
    Material.accent: ThemeProvider.theme.primary
    showGrabber: false

    readonly property var theme: ThemeProvider.theme
    readonly property var m: homeModel

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 16

        Item { Layout.preferredHeight: 8 }
        Text {
            text: Tr.t("Prüfungssimulation", "Exam simulation", "Simulación de examen")
            font.pixelSize: 20
            font.bold: true
            color: sheet.theme.onSurface
        }
        Label {
            text: Tr.t("Prüfung", "Exam", "Examen")
            color: sheet.theme.mutedText
            font.pixelSize: 12
        }
        ComboBox {
            id: examBox
            objectName: "examDropdown"
            Layout.fillWidth: true
            model: sheet.m ? sheet.m.examLabels.map(l => Tr.exam(l)) : []
            currentIndex: sheet.m ? sheet.m.examIndex : -1
            onActivated: (index) => sheet.m.chooseExam(index)
        }
        QuizQuestionCountField {
            id: countField
            objectName: "examCountField"
            Layout.fillWidth: true
            value: sheet.m ? sheet.m.examCount : 0
            max: sheet.m ? sheet.m.examPoolSize : 0
            onChange: (count) => sheet.m.setExamCount(count)
        }
        AppButton {
            objectName: "examStart"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            text: Tr.t("Prüfung starten", "Start exam", "Iniciar examen")
            font.bold: true
            enabled: sheet.m ? sheet.m.examCanStart : false
            onClicked: {
                sheet.close()
                sheet.m.startExam()
            }
        }
        AppButton {
            objectName: "examCancel"
            Layout.fillWidth: true
            look: AppButton.TextOnly
            accent: sheet.theme.error
            text: Tr.t("Abbrechen", "Cancel", "Cancelar")
            onClicked: sheet.close()
        }
        Item { Layout.preferredHeight: 8 }
    }
}
