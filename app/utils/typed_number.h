#pragma once

#include "l10n/localized_text.h"

#include <QString>

#include <optional>

// Numbers as learners type them into exercises: German input ("1.250,5", "0,27", "1.250.000")
// and the plain forms ("270.85", "1250", ",5"), with an optional sign and blanks around them.
// A comma is always the decimal separator. A point before exactly three digits, after a first
// group of one to three digits that does not start with 0, groups thousands: "2.375" is 2375,
// as a German trainee writes a whole amount, while "49.68", "0.250" and "1234.567" keep their
// decimals. So every text means at most one number. Units and inner blanks are the caller's to
// remove first.
namespace TypedNumber {

// A decimal number, or none when the text is empty or unreadable.
std::optional<double> read(const QString &text);

// A whole number. A decimal part is taken only when it lies within `tolerance` of a whole
// number; without a tolerance a text with a decimal part is no whole number ("62.0").
std::optional<qint64> readWhole(const QString &text, std::optional<double> tolerance = std::nullopt);

// Why a text that is not empty cannot be read as a number, said to the learner at the field
// before anything is scored; empty when the text reads (or is empty).
LocalizedText problem(const QString &text);

} // namespace TypedNumber
