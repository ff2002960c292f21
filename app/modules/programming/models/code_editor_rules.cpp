/*
 * Computes the text edits of the code editor and the reordering of pseudocode blocks without
 * touching any control or keeping state between calls. Each editing rule takes the text with its
 * selection and returns the whole new text plus a caret, or nothing when the rule does not apply.
 * The three keyboard aids share one replace helper that clamps the selection, and the placeholder
 * rules share one pattern. Offsets count UTF-16 units, as QString does.
 */
#include "models/code_editor_rules.h"

#include "utils/seeded_random.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace CodeEditorRules {

namespace {

const QRegularExpression &placeholder()
{
    // Only blanks may stand before the slashes, so "x = 1; // Hier dein Code" is not a placeholder
    // line. Text after the words does not matter.
    static const QRegularExpression pattern(uR"(^\s*//\s*(Hier dein Code|Your code here|Tu código aquí))"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isIdentifierChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The end is clamped to at least the start, so a reversed range deletes nothing and the text is
// inserted at start. The caret lands right behind the insertion.
EditorRewrite replaceSelection(const QString &text, int start, int end, const QString &insert)
{
    start = qBound(0, start, int(text.size()));
    end = qBound(start, end, int(text.size()));
    return {text.left(start) + insert + text.mid(end), start + int(insert.size())};
}

QString currentLineBefore(const QString &text, int offset)
{
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), offset - 1) + 1;
    return text.mid(lineStart, offset - lineStart);
}

} // namespace

EditorSplice spliceBetween(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may only use what the prefix left over, otherwise the two would overlap on
    // repeated characters. From "aa" to "aaa" the prefix takes 2, the suffix gets 0, and the
    // splice inserts one "a" at 2.
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return {int(prefix), int(before.size() - prefix - suffix), after.mid(prefix, after.size() - prefix - suffix)};
}

bool isPlaceholderLine(const QString &line)
{
    return placeholder().match(line).hasMatch();
}

QString lineAt(const QString &text, int offset)
{
    offset = qBound(0, offset, int(text.size()));
    // At offset 0 the search would start from -1, which lastIndexOf() reads as the last character,
    // so the first line needs its own case. An offset on a line break belongs to the line which
    // that break ends.
    const qsizetype start = offset == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), offset - 1) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), offset);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

std::optional<EditorRewrite> stripPlaceholders(const EditorValue &value)
{
    // A negative offset means there is no selection.
    if (value.selectionBase < 0 || value.selectionExtent < 0)
        return std::nullopt;
    if (!isPlaceholderLine(lineAt(value.text, value.selectionBase)) && !isPlaceholderLine(lineAt(value.text, value.selectionExtent)))
        return std::nullopt;
    QStringList lines = value.text.split(QLatin1Char('\n'));
    std::optional<int> caret;
    // Counts the characters of the rewritten lines with their line breaks, so the caret fits the
    // new text. In "a\n  // Hier dein Code" the first line counts 2, the second shrinks to two
    // blanks, and the caret becomes 4.
    int produced = 0;
    for (QString &line : lines) {
        if (isPlaceholderLine(line)) {
            line = line.left(line.indexOf(u"//"_s));
            if (!caret)
                caret = produced + int(line.size());
        }
        produced += int(line.size()) + 1;
    }
    const QString stripped = lines.join(QLatin1Char('\n'));
    if (stripped == value.text)
        return std::nullopt;
    return EditorRewrite{stripped, qBound(0, caret.value_or(0), int(stripped.size()))};
}

bool sameCode(const QString &a, const QString &b)
{
    const auto essence = [](const QString &code) {
        QString kept;
        for (const QStringView line : QStringView(code).split(u'\n')) {
            const QString text = line.toString();
            kept += isPlaceholderLine(text) ? text.left(text.indexOf(u"//"_s)) : text;
        }
        // White space goes everywhere, also between words and inside string literals: "int x" and
        // "intx" compare equal.
        kept.removeIf([](QChar c) { return c.isSpace(); });
        return kept;
    };
    return essence(a) == essence(b);
}

// Compares the text before and after one input step and acts only if the sole change is a ". "
// that ends at a collapsed caret.
std::optional<EditorRewrite> undoPeriodSubstitution(const EditorValue &previous, const EditorValue &current)
{
    const int caret = current.selectionBase;
    if (caret != current.selectionExtent || caret < 2 || caret > current.text.size())
        return std::nullopt;
    if (current.text.mid(caret - 2, 2) != u". ")
        return std::nullopt;
    const QString before = current.text.left(caret - 2);
    const QString after = current.text.mid(caret);
    const qsizetype grown = current.text.size() - previous.text.size();
    QString blanks;
    // The first blank was already in the text: "int " became "int. ", and the result is "int" with
    // two blanks and the caret at 5. In the other case both characters arrived at once at the end
    // of the text, and one blank is put back.
    if (grown == 1 && previous.text == before + u" "_s + after)
        blanks = u"  "_s;
    else if (grown == 2 && previous.text == before + after && caret == current.text.size())
        blanks = u" "_s;
    else
        return std::nullopt;
    // The substitution is undone only after an ASCII letter, digit or underscore, or at the start
    // of the text.
    if (!before.isEmpty() && !isIdentifierChar(before.back()))
        return std::nullopt;
    return EditorRewrite{before + blanks + after, int(before.size() + blanks.size())};
}

EditorRewrite insertTab(const QString &text, int selectionStart, int selectionEnd)
{
    return replaceSelection(text, selectionStart, selectionEnd, u"  "_s);
}

EditorRewrite insertLineBreak(const QString &text, int selectionStart, int selectionEnd)
{
    const QString line = currentLineBefore(text, qBound(0, selectionStart, int(text.size())));
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == u' ')
        ++indent;
    // Only the line's text left of the caret counts. After "  if (x) {" the indent grows from 2 to
    // 4, while a pair closed on the same line adds nothing.
    if (line.count(u'{') > line.count(u'}'))
        indent += 2;
    return replaceSelection(text, selectionStart, selectionEnd, u"\n"_s + QString(indent, u' '));
}

EditorRewrite insertClosingBrace(const QString &text, int selectionStart, int selectionEnd)
{
    const int start = qBound(0, selectionStart, int(text.size()));
    const QString line = currentLineBefore(text, start);
    // At least two characters are required so that start - 2 stays on this line, and a tab rules
    // the step back out because two characters would then not be two blanks. With four blanks
    // before the caret, the brace lands at column 2.
    if (line.size() >= 2 && line.trimmed().isEmpty() && !line.contains(u'\t'))
        return replaceSelection(text, start - 2, selectionEnd, u"}"_s);
    return replaceSelection(text, start, selectionEnd, u"}"_s);
}

} // namespace CodeEditorRules

namespace PseudocodeOrder {

QStringList shuffled(const QStringList &solution, SeededRandom &random)
{
    QStringList order = solution;
    random.shuffle(order);
    // Swapping the first two settles it without another draw from random.
    if (order.size() >= 2 && order == solution)
        order.swapItemsAt(0, 1);
    return order;
}

QStringList moved(const QStringList &order, int from, int to)
{
    if (from < 0 || from >= order.size())
        return order;
    QStringList result = order;
    const QString id = result.takeAt(from);
    // Lifting the entry out moves everything behind it down by one. Moving A in [A, B, C] from 0
    // to 2 inserts at 1 and gives [B, A, C]; a drop at 0 or 1 changes nothing.
    if (to > from)
        --to;
    result.insert(qBound(0, to, int(result.size())), id);
    return result;
}

} // namespace PseudocodeOrder
