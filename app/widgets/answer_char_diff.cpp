/*
 * Compares an answer with its solution position by position, counting just letters and digits, and
 * renders the result as spans or as HTML with the wrong characters coloured. flags decides, spans
 * joins its marks to the characters, and richText formats a shortened answer. The model's setters
 * signal real changes only.
 */
#include "widgets/answer_char_diff.h"

#include "utils/answer_normalizer.h"

#include <algorithm>

namespace {

// The characters of a text, a surrogate pair counting as one.
QStringList characters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An unpaired surrogate falls through and becomes an entry of its own.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(QString(text.at(i)));
        }
    }
    return out;
}

// Expects a lowercased character. Only ASCII counts, so "ä" is left unmarked.
bool compared(QChar lower)
{
    return (lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9');
}

} // namespace

QList<std::optional<bool>> AnswerCharDiff::flags(const QString &answer, const QString &solution)
{
    const QString normalized = AnswerNormalizer::lettersAndDigits(solution);
    QList<std::optional<bool>> out;
    // Moves on compared characters alone. With normalized "ab1", the answer "A-b2" gives true,
    // nullopt, true, false. There is no realignment: "ac" against "abc" marks c wrong.
    qsizetype position = 0;
    for (const QString &c : characters(answer)) {
        const QChar lower = c.size() == 1 ? c.at(0).toLower() : QChar();
        if (c.size() != 1 || !compared(lower)) {
            out.append(std::nullopt);
            continue;
        }
        if (position < normalized.size())
            out.append(lower == normalized.at(position++));
        else
            out.append(false);
    }
    return out;
}

QList<AnswerCharSpan> AnswerCharDiff::spans(const QString &answer, const QString &solution)
{
    const QStringList chars = characters(answer);
    const QList<std::optional<bool>> marks = flags(answer, solution);
    QList<AnswerCharSpan> out;
    // Both lists come from characters(answer), so the indexes match. An empty optional does not
    // equal false, so unmarked characters are not wrong.
    for (qsizetype i = 0; i < chars.size(); ++i)
        out.append(AnswerCharSpan{chars.at(i), marks.at(i) == false});
    return out;
}

QString AnswerCharDiff::richText(const QString &answer, const QString &solution)
{
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    qsizetype cut = std::min(answer.size(), kShownCharacters);
    // Steps back rather than split a surrogate pair.
    if (cut > 0 && cut < answer.size() && answer.at(cut - 1).isHighSurrogate())
        --cut;
    // Shortening the answer does not alter the marks shown, since each depends only on the
    // characters before it and the full solution.
    for (const AnswerCharSpan &span : spans(answer.left(cut), solution)) {
        // Escaped so that "<" in an answer appears as text.
        const QString escaped = span.text.toHtmlEscaped();
        if (span.wrong)
            html += QStringLiteral("<span style=\"color:%1; font-weight:900\">").arg(QLatin1String(kWrongColor)) + escaped
                    + QStringLiteral("</span>");
        else
            html += escaped;
    }
    if (cut < answer.size())
        html += QStringLiteral(" …");
    return html + QStringLiteral("</span>");
}

void AnswerCharDiffModel::setAnswer(const QString &answer)
{
    if (answer == m_answer)
        return;
    m_answer = answer;
    Q_EMIT changed();
}

void AnswerCharDiffModel::setSolution(const QString &solution)
{
    if (solution == m_solution)
        return;
    m_solution = solution;
    Q_EMIT changed();
}
