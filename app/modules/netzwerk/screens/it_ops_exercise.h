#pragma once

#include "l10n/localized_text.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QString>
#include <QVariantMap>

// What the parity, backup, permission, RAID, image-size, download-time and number-system
// exercises say alike.
namespace ItOpsText {

QString language();
QString in(const LocalizedText &text);
// The banner's verdict: the shared right text, or the exercise's own not-yet text.
ExerciseVerdict verdict(bool ok, const LocalizedText &notYet);
// "Erwartet: " in the active language.
QString expectedPrefix();
// {label, value} for a given row.
QVariantMap givenRow(const QString &label, const QString &value);
// "" without a verdict, else "ok" or "wrong": the field and cell marks.
QString mark(const std::optional<bool> &ok);

} // namespace ItOpsText
