#pragma once

// The editing rules of the programming code editor, as plain functions over a text and its
// selection so that the editor control only applies their results.

#include <QString>
#include <QStringList>

#include <optional>

class SeededRandom;

struct EditorValue {
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;
    bool operator==(const EditorValue &) const = default;
};

// A rewrite the editor applies: the new text with a collapsed caret.
struct EditorRewrite {
    QString text;
    int caret = 0;
    bool operator==(const EditorRewrite &) const = default;
};

// The one span in which two texts differ: `inserted` in place of [start, start + removed).
struct EditorSplice {
    int start = 0;
    int removed = 0;
    QString inserted;
    bool operator==(const EditorSplice &) const = default;
};

namespace CodeEditorRules {

// The splice that turns `before` into `after`, so an editor changes only that span (and lays
// out and highlights only its lines) instead of taking a whole new text.
EditorSplice spliceBetween(const QString &before, const QString &after);

// "// Hier dein Code" (or the English or Spanish form) at the start of a line.
bool isPlaceholderLine(const QString &line);
// The line around an offset (clamped to the text).
QString lineAt(const QString &text, int offset);
// When the caret or the selection's other end stands on a placeholder line: every placeholder
// comment removed (their indentation stays), the caret at the end of what remains of the first.
std::optional<EditorRewrite> stripPlaceholders(const EditorValue &value);
// Whether two codes are the same once placeholder comments and blanks are left out: what the
// learner would lose when the editor's code goes.
bool sameCode(const QString &a, const QString &b);
// Undoes the text input's "two blanks after a word become a period and a blank".
std::optional<EditorRewrite> undoPeriodSubstitution(const EditorValue &previous, const EditorValue &current);

// Keyboard aids: Tab inserts two blanks; a line break keeps the indentation (two more after an
// open "{"); a "}" typed after only blanks takes two of them back.
EditorRewrite insertTab(const QString &text, int selectionStart, int selectionEnd);
EditorRewrite insertLineBreak(const QString &text, int selectionStart, int selectionEnd);
EditorRewrite insertClosingBrace(const QString &text, int selectionStart, int selectionEnd);

} // namespace CodeEditorRules

namespace PseudocodeOrder {

// A shuffled copy of the solution order that is never the solution itself when it holds at
// least two blocks.
QStringList shuffled(const QStringList &solution, SeededRandom &random);
// Moves the entry at `from` to the drop position `to`, counted in the list before the entry was
// lifted out.
QStringList moved(const QStringList &order, int from, int to);

} // namespace PseudocodeOrder
