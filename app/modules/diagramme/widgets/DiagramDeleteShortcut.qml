import QtQuick
import Veltaro.Diagramme

// The editor keys while the focus lies within: Delete or Backspace delete (when
// deleteEnabled), Ctrl/Meta+Z undo, Ctrl/Meta+Shift+Z and Ctrl/Meta+Y redo, each with exactly
// these modifiers. Nothing acts while a text field has the focus. It takes the focus itself
// when shown (DiagramBoardFocus gives it back after a dialog or a tap on a button).
FocusScope {
    id: root

    property bool deleteEnabled: true
    // Off: it never takes the focus by itself.
    property bool takesFocus: true

    signal deleteRequested()
    signal undoRequested()
    signal redoRequested()

    focus: true
    // No stop of its own: Tab goes through the controls inside from the first, instead of
    // back to the one that had the focus last.
    activeFocusOnTab: false
    Component.onCompleted: if (takesFocus) forceActiveFocus()
    // An editor shows it only once its document is ready, after the open dialog.
    onVisibleChanged: if (visible && takesFocus) forceActiveFocus()

    DiagramShortcutModel { id: shortcuts }

    Keys.onPressed: (event) => {
        switch (shortcuts.action(event.key, event.modifiers, root.deleteEnabled)) {
        case DiagramShortcutModel.Delete: root.deleteRequested(); break
        case DiagramShortcutModel.Undo: root.undoRequested(); break
        case DiagramShortcutModel.Redo: root.redoRequested(); break
        default: return
        }
        event.accepted = true
    }
}
