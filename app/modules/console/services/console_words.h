#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Splits a console line into words. A quote character opens a quoted part that ends at the
// next occurrence of the same character; quotes are dropped and blanks inside them are kept.
// Only the space character separates words; empty words are never produced.
namespace ConsoleWords {

enum class Quotes { doubleOnly, doubleAndSingle };

QStringList split(const QString &line, Quotes quotes);

// Whether the output of the command last run counts for an output task: a task that names its
// command (`outputCommand`) takes no other command's output, so echo printing the expected text
// solves nothing.
bool outputCounts(const std::optional<QString> &taskCommand, const QString &lastCommand);

// Whether the output holds every expected text.
bool containsAll(const QString &output, const QStringList &expected, Qt::CaseSensitivity cs);

} // namespace ConsoleWords
