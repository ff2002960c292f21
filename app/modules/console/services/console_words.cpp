/*
 * Cuts a typed line into words in one pass over its characters and compares a command's output
 * with what a task asks for; nothing is kept between calls.
 */
#include "modules/console/services/console_words.h"

#include <algorithm>

namespace ConsoleWords {

QStringList split(const QString &line, Quotes quotes)
{
    QStringList words;
    QString current;
    QChar openQuote;  // null outside quotes
    for (const QChar c : line) {
        if (openQuote.isNull()) {
            // A quote does not end the word it stands in: a"b c"d gives the one word ab cd.
            if (c == u'"' || (quotes == Quotes::doubleAndSingle && c == u'\'')) {
                openQuote = c;
            } else if (c == u' ') {
                if (!current.isEmpty())
                    words << current;
                current.clear();
            } else {
                current += c;
            }
        } else if (c == openQuote) {
            openQuote = QChar();
        } else {
            current += c;
        }
    }
    // Text after a quote that was never closed still becomes the last word.
    if (!current.isEmpty())
        words << current;
    return words;
}

bool outputCounts(const std::optional<QString> &taskCommand, const QString &lastCommand)
{
    return !taskCommand || *taskCommand == lastCommand;
}

bool containsAll(const QString &output, const QStringList &expected, Qt::CaseSensitivity cs)
{
    // An empty list of expected texts holds for every output.
    return std::all_of(expected.begin(), expected.end(), [&](const QString &text) { return output.contains(text, cs); });
}

} // namespace ConsoleWords
