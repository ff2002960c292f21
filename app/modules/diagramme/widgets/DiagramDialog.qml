import QtQuick
import QtQuick.Controls
import Veltaro

// The frame of every diagram editor dialog, so their keys agree: each time it opens the first
// field takes the focus with its text selected, so typing replaces it (Tab goes on from
// there), Enter runs confirm() (in a one-line field, on a switch or a closed drop-down; a
// button in the content is pressed instead), Escape and a tap outside cancel; a tap outside
// never drops text typed into a field of the dialog, which stays open with it. A dialog puts
// its controls in as children and names its first field and its OK button.
AppDialog {
    id: dialog

    property Item firstField: null
    property Button confirmButton: null

    function confirm() {
        if (dialog.opened && dialog.confirmButton && dialog.confirmButton.enabled && dialog.confirmButton.visible)
            dialog.confirmButton.clicked()
    }
    // Without a named field: the first stop of the content, never a button of the footer.
    function focusFirstField() {
        let target = dialog.firstField && dialog.firstField.editor ? dialog.firstField.editor : dialog.firstField
        if (!target && dialog.contentItem) {
            const next = dialog.contentItem.nextItemInFocusChain(true)
            for (let p = next; p && !target; p = p.parent)
                if (p === dialog.contentItem)
                    target = next
        }
        if (!target)
            return
        target.forceActiveFocus(Qt.TabFocusReason)
        dialog.lastFocused = target
        if (target instanceof TextInput || target instanceof TextEdit)
            target.selectAll()
    }
    function enterPressed(event) {
        event.accepted = true
        const w = dialog.contentItem ? dialog.contentItem.Window.window : null
        const focused = w ? w.activeFocusItem : null
        if (focused instanceof Button)
            focused.clicked()
        else
            dialog.confirm()
    }

    parent: Overlay.overlay
    // The second click of the double-click that opened the dialog lands outside it: for a
    // double-click's time after opening, a press outside leaves the dialog open.
    property bool settling: false
    // True once a field of the dialog holds text the user typed: a tap outside keeps it then.
    property bool holdsTypedText: false
    closePolicy: dialog.settling || dialog.holdsTypedText ? Popup.CloseOnEscape
                                                          : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: { dialog.settling = true; dialog.holdsTypedText = false; dialog.lastFocused = null; settle.restart() }
    // Typing goes to the field that holds the focus; each change asks the leave rule again.
    Connections {
        target: dialog.opened ? scope.Window.activeFocusItem : null
        ignoreUnknownSignals: true
        function onTextChanged() { dialog.holdsTypedText = LeaveRule.holdsTypedText(scope) }
    }
    // A press outside that leaves the dialog open puts the keys on its frame: they go back to
    // the control that had them, so Enter and typing carry on there. Only while they still rest
    // on the frame: a press on a button of the footer passes them on to it, and taken away the
    // button would drop its press (OK would need a second click).
    property Item lastFocused: null
    function focusMoved() {
        const focused = scope.Window.activeFocusItem
        if (focused === scope) {
            if (dialog.lastFocused && dialog.lastFocused.visible && dialog.lastFocused.enabled)
                Qt.callLater(() => {
                    if (dialog.opened && dialog.lastFocused && scope.Window.activeFocusItem === scope)
                        dialog.lastFocused.forceActiveFocus()
                })
            return
        }
        // Only controls count: while the focus passes on, it rests on their frames a moment.
        for (let up = focused && focused.activeFocusOnTab ? focused : null; up; up = up.parent) {
            if (up === scope) {
                dialog.lastFocused = focused
                return
            }
        }
    }
    Connections {
        target: dialog.opened ? scope.Window.window : null
        function onActiveFocusItemChanged() { dialog.focusMoved() }
    }
    onOpened: dialog.focusFirstField()

    Timer {
        id: settle
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: dialog.settling = false
    }

    // Keys a control inside leaves unhandled come up to here: a one-line field passes Enter on
    // (after its own submit), a text area keeps it for its line break.
    contentItem: FocusScope {
        id: scope
        Keys.onReturnPressed: (event) => dialog.enterPressed(event)
        Keys.onEnterPressed: (event) => dialog.enterPressed(event)

        // A closed drop-down keeps Enter for itself, so it never comes up to the handlers above.
        Shortcut {
            readonly property Item focused: scope.Window.activeFocusItem
            sequences: ["Return", "Enter"]
            enabled: dialog.opened && focused instanceof ComboBox && !focused.editable && !focused.popup.visible
            onActivated: dialog.confirm()
        }
    }
}
