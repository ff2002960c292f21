#pragma once

#include "services/exercise_kind.h"

#include <QString>

// Texts of the statistics page that depend on data.
namespace StatisticsTexts {

// The shown name of an exercise kind in the language ("es", "en", else German).
QString exerciseLabel(const QString &language, ExerciseStreakKind kind);
// "win", "lose", anything else a draw.
QString resultLabel(const QString &language, const QString &result);
// An ISO 8601 date and time as local "dd.MM.yyyy"; empty for an empty or unreadable text.
QString formatDate(const QString &timestamp);

} // namespace StatisticsTexts
