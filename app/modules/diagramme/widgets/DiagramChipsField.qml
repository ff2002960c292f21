import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Diagramme

// A dialog's text field under the suggestions that fill it, spaced like the dialog's rows.
ColumnLayout {
    id: root

    property alias suggestions: chips.suggestions
    property alias heading: chips.heading
    property alias chipsName: chips.objectName
    property alias fieldName: field.objectName
    property alias autofocus: field.autofocus
    property string labelText: ""
    property string hintText: ""
    readonly property alias controller: field.controller
    readonly property alias text: field.text
    // The input inside, for the dialog's first-field focus.
    readonly property alias editor: field.editor

    spacing: 8

    DiagramSuggestionChips {
        id: chips
        Layout.fillWidth: true
        controller: field.controller
    }
    AppTextField {
        id: field
        Layout.fillWidth: true
        decoration.labelText: root.labelText
        decoration.hintText: root.hintText
    }
}
