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

    actions: [
        AppButton {
            objectName: "ownCourseButton"
            visible: page.wide
            look: AppButton.TextOnly
            accent: page.theme.appBarIcon
            iconName: "checklist"
            enabled: model.ownCourseAvailable
            opacity: enabled ? 1 : 0.45
            text: model.ownCourseLabel
            onClicked: model.openOwnCourse()
        },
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
    ]
}
