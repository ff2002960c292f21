import QtQuick
import QtQuick.Controls
import Veltaro

// Opens the friends page.
ToolButton {
    id: root
    objectName: "AppBarFriendsButton"
    readonly property var theme: ThemeProvider.theme
    enabled: AppNavigator.isRegistered("FriendsScreen")
    contentItem: AppIcon { name: "people"; color: root.theme.appBarIcon }
    ToolTip.visible: hovered
    ToolTip.text: Tr.t("Freunde", "Friends", "Amigos")
    onClicked: AppNavigator.push("FriendsScreen")
}
