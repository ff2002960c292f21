import QtQuick
import QtQuick.Controls
import Veltaro

// The frame of every diagram editor dialog, so their keys agree: each time it opens the first
// field takes the focus (Tab goes on from there), Enter runs confirm() (in a one-line field, on
// a switch or a closed drop-down; a button in the content is pressed instead), Escape and a
// tap outside cancel. A dialog puts its controls in as children and names its first field and
// its OK button.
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
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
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

    // A closed drop-down keeps Enter for itself, so the keys below never see it: confirm from here.
    readonly property Item focusedItem: dialog.contentItem ? dialog.contentItem.Window.activeFocusItem : null
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened && dialog.focusedItem instanceof ComboBox && !dialog.focusedItem.popup.visible
        onActivated: dialog.confirm()
    }

    parent: Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: dialog.focusFirstField()

    // Keys a control inside leaves unhandled come up to here: a one-line field passes Enter on
    // (after its own submit), a text area keeps it for its line break.
    contentItem: FocusScope {
        Keys.onReturnPressed: (event) => dialog.enterPressed(event)
        Keys.onEnterPressed: (event) => dialog.enterPressed(event)
    }
}
