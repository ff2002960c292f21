import QtQuick
import QtQuick.Layouts
import Veltaro

// The mission's title and brief, the price of the build against the budget, and its bar.
Rectangle {
    id: banner
    objectName: "pcMissionBanner"
    property string title: ""
    property string brief: ""
    property int total: 0
    property int budget: 0
    readonly property bool over: total > budget
    readonly property color accent: over ? "#C62828" : "#0091FC"
    readonly property var theme: ThemeProvider.theme
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.5)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 4
        Text { text: banner.title; font.bold: true; font.pixelSize: 15; color: banner.accent }
        Text { Layout.fillWidth: true; text: banner.brief; wrapMode: Text.Wrap; color: banner.theme.onSurface }
        RowLayout {
            Layout.fillWidth: true
            AppIcon { name: "euro"; size: 18; color: banner.accent }
            Text {
                objectName: "pcBudgetAmount"
                text: banner.total + " / " + banner.budget + " €"
                font.bold: true
                color: banner.accent
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "pcOverBudget"
                visible: banner.over
                text: Tr.t("Über Budget", "Over budget", "Sobre presupuesto")
                font.bold: true
                color: "#C62828"
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: banner.theme.outlineVariant
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, banner.budget > 0 ? banner.total / banner.budget : 0))
                height: parent.height
                radius: 3
                color: banner.accent
            }
        }
    }
}
