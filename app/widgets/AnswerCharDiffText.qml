import QtQuick
import Veltaro

// A typed answer against its solution, the wrong letters and digits in red.
Text {
    id: root

    property string answer: ""
    property string solution: ""

    AnswerCharDiffModel {
        id: diff
        answer: root.answer
        solution: root.solution
    }

    // Rich text only for the escaped characters the model builds; a blank answer is a dash.
    textFormat: diff.blank ? Text.PlainText : Text.RichText
    text: diff.blank ? "—" : diff.richText
    wrapMode: Text.Wrap
    color: ThemeProvider.theme.onSurface
}
