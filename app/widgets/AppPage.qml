import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltaro

// The frame of every page: the app bar with the back action, the title and the page's actions,
// over the theme's background. The page's own items go into its body.
Page {
    id: page

    // Off where the page is embedded in another one (an exercise inside an exam).
    property bool showAppBar: true
    // Shown left of the title; off on pages that are the root of the stack.
    property bool showBack: true
    // The back button's object name, for tests that drive a particular page.
    property string backButtonName: "appBarBackButton"
    // The back button's tooltip; none when empty.
    property string backToolTip: ""
    // The plain title's and the app bar's object names.
    property string titleName: "appBarTitle"
    property string appBarName: "appBar"
    // A hairline under the app bar, for pages whose body starts with the same colour.
    property bool appBarDivider: false
    // Where the page's toasts stand: along the bottom of this item, which holds no control there
    // (a board); none: along the bottom of the window.
    property Item toastArea: null
    // App-bar actions, right of the title.
    property alias actions: actionRow.data
    // Replaces the plain title text (for a title with its own behaviour).
    property Component titleDelegate: null

    // A caller that waits for the page to close (pushScreenAndWait) hands a handle; the page
    // reports `pageResult` to it when it goes away.
    property QtObject closeHandle: null
    property var pageResult: undefined
    Component.onDestruction: if (page.closeHandle) page.closeHandle.finish(page.pageResult)

    // Back pops the page; a page that has to ask first sets this to false and handles back().
    property bool popOnBack: true
    signal back()

    readonly property var theme: ThemeProvider.theme

    // The one rule before typed work goes (back, Escape, Alt+Left, the window's close, an action
    // that replaces the work): when the page holds work, "Änderungen verwerfen?" asks first.
    // A page whose work lives in its model gives a function answering whether it holds unsaved
    // work; without one, the page holds work while one of its fields holds typed text
    // (LeaveRule). With `leaveCanSave` the question on leaving offers "Speichern", which emits
    // saveAndLeaveRequested(); the page leaves itself once saved.
    property var leaveGuard: null
    property bool leaveCanSave: false
    signal saveAndLeaveRequested()
    // False for a page whose fields hold no work of the user's (a calculator, a search).
    property bool typedTextIsWork: true

    function holdsWork() {
        if (page.leaveGuard)
            return page.leaveGuard()
        return page.typedTextIsWork && LeaveRule.holdsTypedText(page)
    }

    // Runs `proceed` at once, or after "Verwerfen" when the page holds work. False while the
    // question is open. `offerSave`: the question offers "Speichern" where the page can save.
    function askBeforeDropping(proceed, leaving, offerSave) {
        if (!page.holdsWork()) {
            proceed()
            return true
        }
        const question = leaveQuestion.createObject(page, { canSave: offerSave === true && page.leaveCanSave,
                                                             leavingPage: leaving,
                                                             returnFocusTo: page.Window.activeFocusItem })
        if (!question) {
            proceed()
            return true
        }
        // After the button's handler has returned: leaving destroys the page and the question.
        question.discardRequested.connect(() => Qt.callLater(proceed))
        question.open()
        return false
    }

    // The back action of the app bar, of Escape and of the system back key.
    function leave() { page.askBeforeDropping(page.leaveWithoutAsking, true, true) }
    // For a chip or button that puts something else in place of the typed work.
    function replaceWork(action) { page.askBeforeDropping(action, false) }
    function leaveWithoutAsking() {
        page.back()
        if (page.popOnBack)
            AppNavigator.pop()
    }

    // Made when asked, so a page without unsaved work carries no dialog.
    Component {
        id: leaveQuestion
        DiscardChangesDialog {
            onSaveRequested: page.saveAndLeaveRequested()
            onClosed: destroy()
        }
    }

    // The page takes the keyboard focus so that Escape leaves it.
    focus: true
    Keys.onEscapePressed: (event) => { event.accepted = page.showBack && page.showAppBar; if (event.accepted) page.leave() }
    Keys.onBackPressed: (event) => { event.accepted = page.showBack && page.showAppBar; if (event.accepted) page.leave() }
    // Alt+Left goes back as well, as in a browser.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier) && page.showBack && page.showAppBar) {
            event.accepted = true
            page.leave()
        }
    }

    background: Rectangle { color: page.theme.background }

    header: ToolBar {
        objectName: page.appBarName
        visible: page.showAppBar
        Material.foreground: page.theme.appBarForeground
        Material.elevation: 0
        height: 56
        // Drawn here: the style's own bar colour follows its primary, not the theme's role.
        background: Rectangle {
            color: page.theme.appBarBackground
            Rectangle {
                visible: page.appBarDivider
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: page.theme.divider
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.showBack ? 4 : 16
            anchors.rightMargin: 8
            spacing: 4
            ToolButton {
                objectName: page.backButtonName
                visible: page.showBack
                contentItem: AppIcon { name: "arrow_back"; color: page.theme.appBarIcon }
                ToolTip.visible: hovered && page.backToolTip.length > 0
                ToolTip.text: page.backToolTip
                Accessible.name: page.backToolTip.length > 0 ? page.backToolTip : Tr.t("Zurück", "Back", "Atrás")
                onClicked: page.leave()
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: page.titleDelegate ? page.titleDelegate : plainTitle
            }
            Row {
                id: actionRow
                Layout.alignment: Qt.AlignVCenter
                spacing: 4
            }
        }
    }

    Component {
        id: plainTitle
        Text {
            objectName: page.titleName
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 20
            font.weight: Font.Medium
            color: page.theme.appBarForeground
        }
    }
}
