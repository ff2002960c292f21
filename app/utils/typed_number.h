#pragma once

#include <QString>

#include <optional>

// Numbers as learners type them into exercises: German input ("1.250,5", "0,27", "1.250.000")
// and the plain forms ("270.85", "1250", ",5"), with an optional sign and blanks around them.
// A comma is always the decimal separator. A text that means two numbers is not read at all:
// "1.250" is 1250 in German and 1.25 in plain notation, and guessing either turns a wrong
// answer into a right one. Units and inner blanks are the caller's to remove first.
namespace TypedNumber {

// A decimal number, or none when the text is empty, unreadable or ambiguous.
std::optional<double> read(const QString &text);

// A whole number. A decimal part is taken only when it lies within `tolerance` of a whole
// number; without a tolerance a text with a decimal part is no whole number ("62.0"). Only
// readings that give a whole number count, so "1.250" reads as 1250 here, while "600.000"
// (600 or 600000) stays ambiguous once a tolerance admits decimals.
std::optional<qint64> readWhole(const QString &text, std::optional<double> tolerance = std::nullopt);

} // namespace TypedNumber
