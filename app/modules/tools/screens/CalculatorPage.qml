import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The frame of the unit calculators: the app bar with its clear button, a scrolling column, and
// at the end the button to the matching practice exercise (disabled while it does not exist).
AppPage {
    id: page

    default property alias content: column.data
    property string exerciseScreen: ""
    property string exerciseText: ""
    signal clearRequested()
    // A calculator's inputs are no work to keep: leaving drops them without asking.
    typedTextIsWork: false

    actions: [
        ToolButton {
            objectName: "calculatorClear"
            text: Tr.t("Löschen", "Clear", "Borrar")
            onClicked: page.clearRequested()
        }
    ]

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + exerciseButton.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: Math.min(flick.width - 32, 720)
            spacing: 12
        }
        AppButton {
            id: exerciseButton
            objectName: "calculatorExercise"
            x: 16
            y: column.y + column.implicitHeight + 20
            width: column.width
            look: AppButton.Outlined
            iconName: "quiz"
            text: page.exerciseText
            enabled: AppNavigator.isRegistered(page.exerciseScreen)
            onClicked: AppNavigator.push(page.exerciseScreen)
        }
    }
}
