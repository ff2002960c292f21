import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The main menu's title: the nickname with a copy icon (tap copies it, a long press opens the
// change dialog), a small progress indicator while it is being fetched, else the fallback text.
Item {
    id: root
    objectName: "AppBarNicknameTitle"
    activeFocusOnTab: model.shownName.length > 0
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: model.copyName()
    Keys.onEnterPressed: model.copyName()
    Keys.onSpacePressed: model.copyName()
    FocusRing { }

    property string fallbackText: "Veltaro"
    readonly property var theme: ThemeProvider.theme
    readonly property string shownName: model.shownName

    // From the texts' natural widths only: the name's own width follows the width given to
    // the title, so taking the row's width here would keep a title that started small small.
    implicitWidth: model.shownName.length > 0 ? nameText.implicitWidth + nameRow.spacing + copyIcon.width
                 : spinner.visible ? spinner.width : fallback.implicitWidth
    implicitHeight: 40

    AppBarNicknameTitleModel {
        id: model
        objectName: "nicknameTitleModel"
        context: root
    }

    BusyIndicator {
        id: spinner
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        visible: model.loading && model.signedIn && model.shownName.length === 0
        running: visible
    }

    Text {
        id: fallback
        objectName: "nicknameTitleFallback"
        anchors.verticalCenter: parent.verticalCenter
        visible: !spinner.visible && model.shownName.length === 0
        text: root.fallbackText
        textFormat: Text.PlainText
        font.pixelSize: 20
        color: root.theme.appBarForeground
    }

    Row {
        id: nameRow
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width)
        spacing: 6
        visible: model.shownName.length > 0

        Text {
            id: nameText
            objectName: "nicknameTitleText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - copyIcon.width - nameRow.spacing))
            text: model.shownName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            color: ThemeProvider.isDarkMode ? root.theme.onSurface : root.theme.primaryText
        }
        AppIcon {
            id: copyIcon
            objectName: "nicknameTitleCopyIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: "content_copy"
            size: 16
            color: ThemeProvider.isDarkMode ? root.theme.onSurface : root.theme.primary
        }
    }

    TapHandler {
        enabled: model.shownName.length > 0
        onTapped: model.copyName()
        onLongPressed: model.openChangeDialog()
    }
}
