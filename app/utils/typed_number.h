#pragma once

#include "l10n/localized_text.h"

#include <QString>
#include <QStringList>

#include <optional>

// Numbers as learners type them into exercises: German input ("1.250,5", "0,27", "1.250.000")
// and the plain forms ("270.85", "1250", ",5"), with an optional sign and blanks around them.
// A comma is always the decimal separator. A point before exactly three digits, after a first
// group of one to three digits that does not start with 0, groups thousands: "2.375" is 2375,
// as a German trainee writes a whole amount, while "49.68", "0.250" and "1234.567" keep their
// decimals. A blank or narrow blank groups thousands the same way ("1 234,56"), and a dash
// after the comma stands for no cents ("1.000,-", "25,– €"). So every text means at most one
// number.
//
// `unit` is the unit the field asks for ("€", "GB", "mA", "Mbit/s"): the number may carry it,
// in its usual spellings and any letter case, after it with or without a blank ("500gb",
// "83,3 mA"); a currency sign may also stand before it ("€ 12,50"). Any other unit makes the
// text unreadable, as does any unit where the field asks for the number alone.
namespace TypedNumber {

// A decimal number, or none when the text is empty or unreadable.
std::optional<double> read(const QString &text, const QString &unit = {});

// A whole number. A decimal part is taken only when it lies within `tolerance` of a whole
// number; without a tolerance a text with a decimal part is no whole number ("62.0").
std::optional<qint64> readWhole(const QString &text, std::optional<double> tolerance = std::nullopt, const QString &unit = {});

// Why a text that is not empty cannot be read as a number, said to the learner at the field
// before anything is scored; empty when the text reads (or is empty). A field that holds no
// number beyond `largest` (in size) says so of a larger one.
LocalizedText problem(const QString &text, const QString &unit = {}, std::optional<double> largest = std::nullopt);

} // namespace TypedNumber

// What a number field holds: its text, the unit its task asks for, and the largest number it
// takes (none: any).
struct TypedNumberText {
    QString text;
    QString unit = {};
    std::optional<double> largest = std::nullopt;
};

// The screens whose fields take typed numbers, each registered beside its view model
// (static const TypedNumberScreen registration("RaidExerciseScreen");), so that one test
// types into every such field.
struct TypedNumberScreen {
    explicit TypedNumberScreen(const char *screen);
    static QStringList all();
};
