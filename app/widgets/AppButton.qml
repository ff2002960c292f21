import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltaro

// The application's button: filled, tonal, outlined or text, with an optional leading icon.
// It draws its own fill and label, in the theme's colours, so the text stays readable on every
// fill.
Button {
    id: control

    enum Look { Filled, Tonal, Outlined, TextOnly }
    property int look: AppButton.Filled

    // A Material icon name shown before the text; none when empty.
    property string iconName: ""
    property int iconSize: 20
    // A spinner in place of the icon while the button's action runs.
    property bool busy: false
    // The fill of a filled button, and the label of the other looks.
    property color accent: theme.buttonBackground
    // The label on a filled button (not named "on…": QML reads such a name as a signal handler).
    property color labelOnFill: theme.buttonForeground
    property int radius: theme.buttonRadius
    // The border of an outlined button.
    property color outlineColor: theme.outline
    // The label's object name, for tests that read the shown text.
    property string labelName: ""

    readonly property var theme: ThemeProvider.theme
    readonly property bool filled: look === AppButton.Filled
    // Without a fill the accent is the text: kept readable on the page in either theme.
    readonly property color labelColor: filled ? (enabled ? labelOnFill : theme.buttonForegroundDisabled)
                                               : (enabled ? ContrastColors.readableOn(accent, theme.background)
                                                          : theme.mutedText)

    // Tab reaches every button (Enter and Space press it, see KeyboardActivation).
    focusPolicy: Qt.StrongFocus

    leftPadding: look === AppButton.TextOnly ? 12 : 20
    rightPadding: leftPadding

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: control.radius
        color: control.filled ? (control.enabled ? control.accent : control.theme.buttonBackgroundDisabled)
             : control.look === AppButton.Tonal ? Qt.rgba(control.accent.r, control.accent.g, control.accent.b,
                                                          control.enabled ? 0.14 : 0.06)
             : "transparent"
        border.width: control.look === AppButton.Outlined ? 1 : 0
        border.color: control.enabled ? control.outlineColor : control.theme.divider

        FocusRing { shown: control.visualFocus; cornerRadius: control.radius }

        // Hover and press feedback, in place of the style's ripple.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.filled ? control.labelOnFill : control.accent
            opacity: !control.enabled ? 0 : control.down ? 0.16 : control.hovered ? 0.08 : 0
        }
    }

    contentItem: Item {
        id: content
        // From the label's natural width: the row's own width follows the elided label.
        readonly property bool iconShown: control.busy || glyph.visible
        implicitWidth: (iconShown ? control.iconSize : 0) + (iconShown && label.visible ? row.spacing : 0)
                       + (label.visible ? label.implicitWidth : 0)
        implicitHeight: Math.max(row.implicitHeight, 24)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            // Made only while busy: most buttons never show it.
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: control.busy
                visible: active
                sourceComponent: BusyIndicator {
                    running: true
                    implicitWidth: control.iconSize
                    implicitHeight: control.iconSize
                    Material.accent: control.labelColor
                }
            }
            AppIcon {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName.length > 0 && !control.busy
                name: control.iconName
                size: control.iconSize
                color: control.labelColor
            }
            Text {
                id: label
                objectName: control.labelName
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth,
                                Math.max(0, control.availableWidth - (content.iconShown ? control.iconSize + row.spacing : 0)))
                visible: text.length > 0
                text: control.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: control.font
                color: control.labelColor
            }
        }
    }
}
