import QtQuick
import QtQuick.Controls
import Veltaro
import Veltaro.Programming

// The code input of a programming task: a highlighted text field with line numbers. It strips
// the placeholder comments when the caret enters one, keeps Tab, line breaks and "}" in the
// code's indentation, and reports every change through edited().
Rectangle {
    id: editor
    objectName: "programmingCodeEditor"

    // A language value name ("csharp", "php", "java", "pseudocode").
    property string language: "csharp"
    // The text the screen gives; taken over whenever `revision` changes.
    property string source: ""
    property int revision: 0
    property bool dark: ThemeProvider.isDarkMode
    readonly property alias text: area.text
    readonly property alias field: area

    signal edited(string text)
    // The caret moved while the field has the focus (editor coordinates): the page keeps it in view.
    signal caretMoved(rect caret)

    readonly property var theme: ThemeProvider.theme
    readonly property real lineHeight: fontMetrics.height * rules.lineHeight

    radius: 12
    // No clip: a clipping item as tall as the code would be the field's viewport, and the field
    // would then build its scene for every line instead of those the page shows.
    color: dark ? "#1E1E1E" : "#F7F7F9"
    border.color: dark ? "#3A3A3A" : "#DADCE0"
    implicitHeight: Math.max(area.implicitHeight, lineHeight * 14 + area.topPadding + area.bottomPadding)

    FontMetrics { id: fontMetrics; font: area.font }

    ProgrammingCodeEditorModel {
        id: rules
        document: area.textDocument
        language: editor.language
        dark: editor.dark
    }

    property bool _rewriting: false
    property string _shownLanguage: language
    // A rule changed the text in place: the caret goes where it says.
    function _apply(rewrite) {
        if (rewrite.caret === undefined)
            return false
        area.cursorPosition = Math.max(0, Math.min(rewrite.caret, area.length))
        editor.edited(area.text)
        return true
    }
    function _notify() {
        if (_rewriting)
            return
        if (!_apply(rules.changed(area.text, area.selectionStart, area.selectionEnd)))
            editor.edited(area.text)
    }
    function _placeholderTest() {
        if (!_rewriting)
            _apply(rules.placeholderTest(area.text, area.selectionStart, area.selectionEnd))
    }
    // The band of the editor the page shows (editor coordinates); the gutter numbers only its lines.
    property real viewTop: 0
    property real viewHeight: height
    // The screen's text: a new language keeps the caret where it was; a new text of the same
    // language starts at the top; the same text changes nothing.
    function _takeSource() {
        const languageChanged = editor._shownLanguage !== editor.language
        editor._shownLanguage = editor.language
        if (!languageChanged && editor.source === area.text)
            return
        const caret = area.cursorPosition
        const before = area.text
        _rewriting = true
        area.text = editor.source
        const at = languageChanged ? Math.min(caret, area.length) : 0
        rules.textReplaced(area.text, at, at)
        area.cursorPosition = at
        // A field that held a long text draws a new one only once its caret moves after a
        // frame (it showed the line numbers and no text until a click).
        if (before.length > 10000)
            editor._redrawPending = true
        _rewriting = false
        if (area.text !== before)
            editor.edited(area.text)
    }
    onRevisionChanged: _takeSource()
    // After the next frame, not after a time: on a busy machine a frame can take longer.
    property bool _redrawPending: false
    Connections {
        target: editor.Window.window
        enabled: editor._redrawPending
        function onFrameSwapped() {
            editor._redrawPending = false
            const at = area.cursorPosition
            editor._rewriting = true
            area.cursorPosition = at === 0 ? area.length : 0
            area.cursorPosition = at
            editor._rewriting = false
        }
    }
    Component.onCompleted: {
        _rewriting = true
        area.text = editor.source
        area.cursorPosition = 0
        rules.textReplaced(area.text, area.selectionStart, area.selectionEnd)
        _rewriting = false
    }

    // Line numbers, each at the top of its line as the field lays it out, for the lines in view.
    Item {
        id: gutter
        width: 44
        height: parent.height
        // The layout moves the lines when the text, the line count or the width changes.
        function lines(top, height, lineCount, contentHeight, fieldWidth) {
            return rules.visibleLines(top, height)
        }
        Repeater {
            model: gutter.lines(editor.viewTop - area.topPadding, editor.viewHeight, rules.lineCount,
                                area.contentHeight, area.width)
            delegate: Text {
                required property var modelData
                x: 0
                width: 44 - 10
                y: area.y + area.topPadding + modelData.y
                height: fontMetrics.height
                text: modelData.number
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                font.family: area.font.family
                color: "#8A8A8A"
            }
        }
    }

    TextArea {
        id: area
        objectName: "programmingCodeField"
        x: gutter.width
        width: parent.width - gutter.width
        height: parent.height
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        selectByMouse: true
        persistentSelection: false
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhMultiLine
        font.family: ThemeProvider.monospaceFamily
        font.pixelSize: 13.5 * 4 / 3
        color: editor.dark ? "#E6E6E6" : "#1F2328"
        selectionColor: editor.dark ? "#264F78" : "#B4D5FE"
        background: null
        leftPadding: 8
        rightPadding: 10
        topPadding: 10
        bottomPadding: 10
        Accessible.name: Tr.t("Code-Editor", "Code editor", "Editor de código")

        onTextChanged: Qt.callLater(editor._notify)
        onCursorPositionChanged: Qt.callLater(editor._notify)
        onCursorRectangleChanged: {
            if (activeFocus)
                editor.caretMoved(Qt.rect(x + cursorRectangle.x, y + cursorRectangle.y,
                                          cursorRectangle.width, cursorRectangle.height))
        }
        onSelectionStartChanged: Qt.callLater(editor._notify)
        onSelectionEndChanged: Qt.callLater(editor._notify)
        onPressed: Qt.callLater(editor._placeholderTest)

        Keys.onPressed: (event) => {
            // Tab types blanks here: Ctrl+Tab and Shift+Tab leave the field.
            if ((event.key === Qt.Key_Tab && (event.modifiers & Qt.ControlModifier)) || event.key === Qt.Key_Backtab) {
                const next = area.nextItemInFocusChain(event.key !== Qt.Key_Backtab)
                if (next)
                    next.forceActiveFocus(event.key === Qt.Key_Backtab ? Qt.BacktabFocusReason : Qt.TabFocusReason)
                event.accepted = true
                return
            }
            const plain = (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier
                          || event.modifiers === Qt.ShiftModifier
            let key = -1
            if (event.key === Qt.Key_Tab && event.modifiers === Qt.NoModifier)
                key = Qt.Key_Tab
            else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && plain && event.modifiers !== Qt.ShiftModifier)
                key = Qt.Key_Return
            else if (event.text === "}")
                key = Qt.Key_BraceRight
            else if (event.key === Qt.Key_Space && event.modifiers === Qt.NoModifier) {
                // A blank, never a shortcut of the page around.
                const at = area.selectionStart
                area.remove(at, area.selectionEnd)
                area.insert(at, " ")
                event.accepted = true
                return
            }
            if (key < 0)
                return
            event.accepted = true
            editor._apply(rules.keyEdit(key, area.text, area.selectionStart, area.selectionEnd))
        }
    }
}
