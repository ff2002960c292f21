import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The standard text input on a TextController: one line by default, a text area for more
// lines, with the application's decoration and fixed input-method settings. A press outside
// the field takes the keyboard focus away.
FocusScope {
    id: root

    property TextController controller: TextController {}
    readonly property InputDecoration decoration: InputDecoration {}
    property font font: Qt.font({ pixelSize: 16 })
    property color textColor: theme.onSurface
    property int horizontalAlignment: Text.AlignLeft
    property int verticalAlignment: Text.AlignTop
    property int keyboardType: AppTextInput.KeyboardUnset
    property int inputAction: Qt.EnterKeyDefault
    property int capitalization: AppTextInput.CapitalizationNone
    property bool autofocus: false
    property bool readOnly: false
    // 0 is unlimited.
    property int maximumLines: 1
    property int minimumLines: 1
    property bool expands: false
    // -1 takes the cap of the field's kind (AppTextInput.effectiveLimit): one line, a number
    // or more lines.
    property int maximumLength: -1
    readonly property int limit: fieldModel.limit
    // False for a field whose text is no work of the user's (a search, a filter): leaving then
    // drops it without asking.
    property bool typedTextIsWork: true
    // Read by LeaveRule: the user typed text that differs from what the screen last set.
    readonly property bool holdsTypedText: typedTextIsWork && !readOnly && fieldModel.holdsTypedText
    // textInputFilter values, e.g. AppTextInput.hexInputFormatters.
    property var inputFilters: []
    property color cursorColor: theme.primary
    property bool interactiveSelection: true
    property bool showCursor: !readOnly

    readonly property string text: controller ? controller.text : ""
    readonly property Item editor: loader.item ? loader.item.editor : null
    readonly property bool multiLine: maximumLines !== 1 || expands
    readonly property int resolvedKeyboardType: fieldModel.resolvedKeyboardType

    // A user edit changed the text.
    signal changed(string text)
    signal submitted(string text)
    signal tapped()

    readonly property var theme: ThemeProvider.theme
    readonly property bool editorFocused: editor !== null && editor.activeFocus
    readonly property bool hasLabel: decoration.labelText.length > 0
    readonly property bool labelFloats: hasLabel && (editorFocused || text.length > 0)
    readonly property bool hasError: decoration.errorText.length > 0
    readonly property bool outlined: decoration.border === InputDecoration.Outline
    readonly property bool underlined: decoration.border === InputDecoration.Underline
    readonly property color borderColor: hasError ? theme.error
        : editorFocused ? (decoration.focusedBorderColor.a > 0 ? decoration.focusedBorderColor : theme.textFieldFocusedBorder)
        : (decoration.borderColor.a > 0 ? decoration.borderColor : theme.textFieldBorder)
    readonly property real textPixelSize: font.pixelSize > 0 ? font.pixelSize : 16

    readonly property real padH: 12
    readonly property real padTop: outlined ? (decoration.dense ? 10 : 16)
        : (hasLabel ? (decoration.dense ? 18 : 24) : (decoration.dense ? 8 : 12))
    readonly property real padBottom: outlined ? (decoration.dense ? 10 : 16) : (decoration.dense ? 6 : 10)
    readonly property bool affixesShown: !hasLabel || labelFloats
    readonly property real editorLeft: padH + (prefixIcon.item ? prefixIcon.width + 8 : 0)
        + (prefixLabel.visible ? prefixLabel.implicitWidth + 2 : 0)
    readonly property real editorRight: padH + (suffixIcon.item ? suffixIcon.width + 8 : 0)
        + (suffixLabel.visible ? suffixLabel.implicitWidth + 2 : 0)

    implicitWidth: 200
    implicitHeight: box.implicitHeight + bottomArea.height

    function submit() {
        root.submitted(root.text)
        const move = fieldModel.focusMoveAfterSubmit(root.inputAction)
        switch (move) {
        case AppTextInput.FocusNext:
        case AppTextInput.FocusPrevious: {
            const next = root.nextItemInFocusChain(move === AppTextInput.FocusNext)
            if (next)
                next.forceActiveFocus()
            break
        }
        case AppTextInput.FocusCleared: fieldModel.removeFocus(); break
        }
    }

    AppTextFieldModel {
        id: fieldModel
        controller: root.controller
        editor: root.editor
        field: root
        inputFilters: root.inputFilters
        maximumLength: root.maximumLength
        multiLine: root.multiLine
        keyboardType: root.keyboardType
        maximumLines: root.maximumLines
        capitalization: root.capitalization
        onEdited: (text) => root.changed(text)
    }

    Rectangle {
        id: box
        width: root.width
        height: root.expands ? Math.max(0, root.height - bottomArea.height) : implicitHeight
        implicitHeight: root.padTop + loader.implicitHeight + root.padBottom
        radius: root.theme.textFieldRadius
        color: !root.decoration.filled ? "transparent"
            : root.decoration.fillColor.a > 0 ? root.decoration.fillColor
            : Qt.rgba(root.theme.onSurface.r, root.theme.onSurface.g, root.theme.onSurface.b, 0.06)

        // The outline leaves a gap in its top edge for the floating label. It is one bordered
        // rectangle shown through up to three clipped strips (left of the gap, right of it, and
        // the part below it); plain rectangles render reliably where path shapes did not.
        Item {
            id: outline
            anchors.fill: parent
            visible: root.outlined
            readonly property real bw: root.editorFocused ? 2 : 1
            readonly property bool notched: root.labelFloats
            readonly property real gapStart: Math.max(0, label.x - 4)
            readonly property real gapEnd: Math.min(width, label.x + label.width + 4)

            Item {
                clip: outline.notched
                width: outline.notched ? outline.gapStart : outline.width
                height: outline.height
                OutlineFrame { x: 0 }
            }
            Item {
                visible: outline.notched
                clip: true
                x: outline.gapEnd
                width: Math.max(0, outline.width - x)
                height: outline.height
                OutlineFrame { x: -outline.gapEnd }
            }
            Item {
                visible: outline.notched
                clip: true
                x: outline.gapStart
                y: outline.bw
                width: Math.max(0, outline.gapEnd - outline.gapStart)
                height: Math.max(0, outline.height - y)
                OutlineFrame { x: -outline.gapStart; y: -outline.bw }
            }

            component OutlineFrame: Rectangle {
                width: outline.width
                height: outline.height
                radius: root.theme.textFieldRadius
                antialiasing: true
                color: "transparent"
                border.width: outline.bw
                border.color: root.borderColor
            }
        }

        Rectangle {
            visible: root.underlined
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: root.editorFocused ? 2 : 1
            color: root.borderColor
        }

        Loader {
            id: prefixIcon
            active: root.decoration.prefixIcon !== null
            sourceComponent: root.decoration.prefixIcon
            x: root.padH
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: prefixLabel
            visible: root.decoration.prefixText.length > 0 && root.affixesShown
            text: root.decoration.prefixText
            textFormat: Text.PlainText
            x: root.padH + (prefixIcon.item ? prefixIcon.width + 8 : 0)
            y: root.padTop
            font: root.font
            color: root.theme.textFieldHint
        }

        // A press on the box's padding, around the editor, puts the cursor in as well.
        MouseArea {
            anchors.fill: parent
            enabled: !root.readOnly
            cursorShape: Qt.IBeamCursor
            onPressed: if (root.editor) root.editor.forceActiveFocus()
        }

        Loader {
            id: loader
            focus: true
            x: root.editorLeft
            y: root.padTop
            width: Math.max(0, box.width - root.editorLeft - root.editorRight)
            height: Math.max(0, box.height - root.padTop - root.padBottom)
            sourceComponent: root.multiLine ? multiLineEditor : singleLineEditor
            onLoaded: if (root.autofocus) root.forceActiveFocus()
        }

        Text {
            id: suffixLabel
            visible: root.decoration.suffixText.length > 0 && root.affixesShown
            text: root.decoration.suffixText
            textFormat: Text.PlainText
            x: box.width - root.padH - (suffixIcon.item ? suffixIcon.width + 8 : 0) - implicitWidth
            y: root.padTop
            font: root.font
            color: root.theme.textFieldHint
        }
        Loader {
            id: suffixIcon
            active: root.decoration.suffixIcon !== null
            sourceComponent: root.decoration.suffixIcon
            x: box.width - root.padH - width
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            id: label
            visible: root.hasLabel
            text: root.decoration.labelText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: Math.min(implicitWidth, Math.max(0, box.width - x - root.padH))
            x: root.labelFloats && root.outlined ? root.padH : root.editorLeft
            y: !root.labelFloats ? root.padTop
                : root.outlined ? -height / 2
                : (root.decoration.dense ? 4 : 6)
            font.family: root.font.family
            font.pixelSize: root.labelFloats ? 12 : root.textPixelSize
            color: root.hasError ? root.theme.error
                : root.editorFocused ? root.borderColor : root.theme.textFieldLabel
            Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
    }

    Item {
        id: bottomArea
        y: box.height
        width: root.width
        readonly property string message: root.hasError ? root.decoration.errorText : root.decoration.helperText
        visible: message.length > 0 || root.decoration.counterText.length > 0
        height: visible ? Math.max(messageText.implicitHeight, counter.implicitHeight) + 4 : 0
        Text {
            id: messageText
            y: 4
            x: root.padH
            width: Math.max(0, counter.x - x - 8)
            text: bottomArea.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.hasError ? root.theme.error : root.theme.textFieldHint
        }
        Text {
            id: counter
            y: 4
            x: root.width - root.padH - implicitWidth
            text: root.decoration.counterText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.theme.textFieldHint
        }
    }

    Component {
        id: caret
        Rectangle {
            id: cursor
            width: 2
            color: root.cursorColor
            visible: root.showCursor && parent.activeFocus && parent.selectionStart === parent.selectionEnd
            Connections {
                target: cursor.parent
                function onCursorPositionChanged() { cursor.opacity = 1; blink.restart() }
            }
            Timer {
                id: blink
                running: cursor.visible
                repeat: true
                interval: Math.max(100, Qt.styleHints.cursorFlashTime / 2)
                onTriggered: cursor.opacity = cursor.opacity > 0 ? 0 : 1
                onRunningChanged: cursor.opacity = 1
            }
        }
    }

    // Cut, copy, paste and select all on a right click; it never takes the focus, so the
    // selection survives until an entry acts on it. Built at the first right click: a menu in
    // every field made a form of many fields slow to open.
    property Menu contextMenu: null
    function openContextMenu() {
        if (!root.contextMenu)
            root.contextMenu = contextMenuComponent.createObject(root)
        root.contextMenu.popup()
    }
    Component {
        id: contextMenuComponent
        Menu {
            objectName: "textFieldContextMenu"
            focus: false
            MenuItem {
                readonly property bool keepsTextFocus: true
                focusPolicy: Qt.NoFocus
                text: Tr.t("Ausschneiden", "Cut", "Cortar")
                enabled: root.editor !== null && !root.readOnly && root.editor.selectedText.length > 0
                onTriggered: root.editor.cut()
            }
            MenuItem {
                readonly property bool keepsTextFocus: true
                focusPolicy: Qt.NoFocus
                text: Tr.t("Kopieren", "Copy", "Copiar")
                enabled: root.editor !== null && root.editor.selectedText.length > 0
                onTriggered: root.editor.copy()
            }
            MenuItem {
                readonly property bool keepsTextFocus: true
                focusPolicy: Qt.NoFocus
                text: Tr.t("Einfügen", "Paste", "Pegar")
                enabled: root.editor !== null && !root.readOnly && root.editor.canPaste
                onTriggered: fieldModel.paste()
            }
            MenuItem {
                readonly property bool keepsTextFocus: true
                focusPolicy: Qt.NoFocus
                text: Tr.t("Alles auswählen", "Select all", "Seleccionar todo")
                enabled: root.editor !== null && root.editor.length > 0
                onTriggered: root.editor.selectAll()
            }
        }
    }

    Component {
        id: singleLineEditor
        TextField {
            id: input
            readonly property Item editor: input
            focus: true
            leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
            leftInset: 0; rightInset: 0; topInset: 0; bottomInset: 0
            background: null
            font: root.font
            color: root.textColor
            horizontalAlignment: root.horizontalAlignment
            verticalAlignment: root.verticalAlignment
            readOnly: root.readOnly
            selectByMouse: root.interactiveSelection
            inputMethodHints: fieldModel.inputMethodHints
            EnterKey.type: root.inputAction
            placeholderText: root.affixesShown ? root.decoration.hintText : ""
            placeholderTextColor: root.theme.textFieldHint
            cursorDelegate: caret
            onAccepted: root.submit()
            onReleased: root.tapped()
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: root.openContextMenu()
            }
        }
    }

    Component {
        id: multiLineEditor
        Flickable {
            id: flick
            readonly property Item editor: area
            readonly property real lineHeight: area.lineCount > 0 ? area.contentHeight / area.lineCount : metrics.height
            implicitHeight: fieldModel.visibleLineCount(area.lineCount, root.minimumLines, root.maximumLines) * lineHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            FontMetrics { id: metrics; font: root.font }

            TextArea.flickable: TextArea {
                id: area
                focus: true
                leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
                leftInset: 0; rightInset: 0; topInset: 0; bottomInset: 0
                background: null
                wrapMode: TextEdit.Wrap
                font: root.font
                color: root.textColor
                horizontalAlignment: root.horizontalAlignment
                verticalAlignment: root.verticalAlignment
                readOnly: root.readOnly
                selectByMouse: root.interactiveSelection
                inputMethodHints: fieldModel.inputMethodHints
                EnterKey.type: root.inputAction
                placeholderText: root.affixesShown ? root.decoration.hintText : ""
                placeholderTextColor: root.theme.textFieldHint
                cursorDelegate: caret
                onReleased: root.tapped()
                Keys.onReturnPressed: (event) => area.enterPressed(event)
                Keys.onEnterPressed: (event) => area.enterPressed(event)
                function enterPressed(event) {
                    event.accepted = fieldModel.enterSubmits(true, root.inputAction)
                    if (event.accepted)
                        root.submit()
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: root.openContextMenu()
                }
            }
        }
    }
}
