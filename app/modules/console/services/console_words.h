#pragma once

#include <QString>
#include <QStringList>

// Splits a console line into words. A quote character opens a quoted part that ends at the
// next occurrence of the same character; quotes are dropped and blanks inside them are kept.
// Only the space character separates words; empty words are never produced.
namespace ConsoleWords {

enum class Quotes { doubleOnly, doubleAndSingle };

QStringList split(const QString &line, Quotes quotes);

} // namespace ConsoleWords
