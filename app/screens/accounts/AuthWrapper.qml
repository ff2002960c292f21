import QtQuick
import QtQuick.Controls
import Veltaro

// The quiz entry: the quiz home, or the notification opt-in first for a signed-in user who
// was not asked yet. A progress indicator until the sign-in state is known.
Page {
    id: page
    objectName: "AuthWrapper"

    AuthWrapperModel { id: model }

    background: Rectangle { color: ThemeProvider.theme.background }

    BusyIndicator {
        objectName: "authWrapperProgress"
        anchors.centerIn: parent
        visible: model.view === AuthWrapperModel.Waiting
        running: visible
    }

    Loader {
        id: optIn
        objectName: "authWrapperOptIn"
        anchors.fill: parent
        // The page inside takes the keys (Escape and Alt+Left go back from it).
        focus: active
        active: model.view === AuthWrapperModel.OptIn
        sourceComponent: NotificationOptInScreen {
            onAnswered: model.recheck()
        }
    }

    // The quiz home is its own screen; while it is not built there is nothing to show here.
    Loader {
        id: home
        objectName: "authWrapperHome"
        anchors.fill: parent
        focus: active
        active: model.view === AuthWrapperModel.Home && model.homeScreenUrl.toString().length > 0
        source: active ? model.homeScreenUrl : ""
    }
}
