import QtQuick
import QtQuick.Controls
import Veltaro

ModuleHubPage {
    id: page
    objectName: "AufgabenHubScreen"
    hub: model

    AufgabenHubScreenModel {
        id: model
        onLoginRequested: page.showAppLoginDialog()
    }

    // The sign-in dialog; the model goes on once it has closed, however it closed.
    function showAppLoginDialog() {
        Accounts.showAppLoginDialog(page, function () { model.loginDialogClosed() })
    }

    readonly property bool wide: width >= model.wideFrom

    Button {
        objectName: "ownCourseButton"
        visible: page.wide
        flat: true
        enabled: model.ownCourseAvailable
        opacity: enabled ? 1 : 0.45
        onClicked: model.openOwnCourse()
        contentItem: Row {
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "checklist"
                size: 20
                color: ThemeProvider.theme.appBarIcon
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: model.ownCourseLabel
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                color: ThemeProvider.theme.appBarIcon
            }
        }
    }
    ToolButton {
        objectName: "ownCourseIconButton"
        visible: !page.wide
        enabled: model.ownCourseAvailable
        opacity: enabled ? 1 : 0.45
        onClicked: model.openOwnCourse()
        contentItem: AppIcon { name: "checklist"; color: ThemeProvider.theme.appBarIcon }
        ToolTip.visible: hovered
        ToolTip.text: model.ownCourseTooltip
    }
}
