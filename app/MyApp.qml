import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Veltaro

// The root frame: themes, language and the one navigator of the application. A focus scope:
// the window's focus passes on to the page on top, so its keys work before any click.
FocusScope {
    id: root
    objectName: "MyApp"

    readonly property var theme: ThemeProvider.theme

    Material.theme: ThemeProvider.isDarkMode ? Material.Dark : Material.Light
    Material.primary: theme.primary
    Material.accent: theme.primary
    Material.background: theme.background
    Material.foreground: theme.onSurface

    Rectangle {
        anchors.fill: parent
        color: root.theme.background
    }

    // The level-up card can appear over any page.
    XpLevelUpHost {
        anchors.fill: parent

        StackView {
            id: navigator
            objectName: "navigator"
            anchors.fill: parent
            focus: true
            initialItem: splashPage

            property int replaceFadeMs: 0

            replaceEnter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.replaceFadeMs }
            }
            replaceExit: Transition {
                PauseAnimation { duration: navigator.replaceFadeMs }
            }
        }
    }

    // Toasts at the bottom of whatever page is on top, one after another. A dialog's own failure
    // shows over the dialog and its grey backdrop: beside the popups' overlay and above it (the
    // overlay stacks at a z of about a million); every other toast stays beneath the dialogs.
    SnackBarQueue {
        id: snackBars
        objectName: "snackBars"
        pageArea: navigator.currentItem && navigator.currentItem.toastArea !== undefined ? navigator.currentItem.toastArea : null
        parent: snackBars.aboveDialogs && root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        z: snackBars.aboveDialogs ? 2000000 : 1
    }

    // The update check's interface. Its dialog, shown over whatever page is on top, is compiled
    // and made when the check first asks for it: the start builds none of its controls.
    UpdateDialogModel {
        id: updateModel
        objectName: "updateDialogModel"
        onOpenRequested: {
            if (!root.updateDialog)
                root.updateDialog = Qt.createComponent("screens/UpdateDialog.qml").createObject(root, {updateModel: updateModel})
            root.updateDialog.show()
        }
    }
    property QtObject updateDialog: null

    Component {
        id: splashPage
        SplashScreen {}
    }

    Connections {
        target: AppNavigator
        function onPushRequested(url, properties) { navigator.push(url, properties) }
        function onReplaceRequested(url, properties, transition, durationMs) {
            navigator.replaceFadeMs = transition === AppNavigator.Fade ? durationMs : 0
            navigator.replace(null, url, properties)
        }
        // The page below takes the keys, also when a dialog had them (a question left by
        // discarding): that dialog hands them to no page once it has closed.
        function onPopRequested() {
            if (navigator.depth <= 1)
                return
            navigator.pop()
            if (navigator.currentItem)
                navigator.currentItem.forceActiveFocus()
        }
        function onToastRequested(toast) { snackBars.enqueue(toast) }
    }

    // Closing the window asks as leaving a page does, for the topmost page that holds work.
    property bool closeApproved: false
    Connections {
        target: root.Window.window
        function onClosing(close) {
            if (root.closeApproved)
                return
            for (let i = navigator.depth - 1; i >= 0; --i) {
                const page = navigator.get(i, StackView.DontLoad)
                if (page && typeof page.holdsWork === "function" && page.holdsWork()) {
                    close.accepted = false
                    page.askBeforeDropping(() => { root.closeApproved = true; root.Window.window.close() }, true, false)
                    return
                }
            }
        }
    }

    // The application title, the same in every language.
    Binding {
        target: root.Window.window
        property: "title"
        value: AppL10n.appTitle
        when: root.Window.window !== null
    }

    Component.onCompleted: AppNavigator.install(navigator)
}
