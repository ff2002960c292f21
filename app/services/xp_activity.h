#pragma once

#include "services/exercise_kind.h"

#include <QString>

#include <array>
#include <optional>

// The activities that earn experience points, in their fixed order: the 35 exercise kinds under
// their own names and the programming tasks, the quiz and the diagram practice. The names are
// the keys of the local preferences and of the cloud field.
#define VELTARO_XP_ACTIVITIES(X)                                                                    \
    VELTARO_EXERCISE_KINDS_FIRST(X) X(programming) X(quiz) X(networkFault) X(diagram) VELTARO_EXERCISE_KINDS_LAST(X)

#define VELTARO_ENUM_VALUE(name) name,
enum class XpActivity { VELTARO_XP_ACTIVITIES(VELTARO_ENUM_VALUE) };
#undef VELTARO_ENUM_VALUE

enum class XpGrade { easy, medium, hard };

// The base points of an activity at the three grades.
struct XpBand {
    int easy = 0;
    int medium = 0;
    int hard = 0;

    // No grade counts as medium.
    int at(std::optional<XpGrade> grade) const;
};

namespace XpActivityX {

inline constexpr int kCount = 38;

const std::array<XpActivity, kCount> &all();
QString nameOf(XpActivity activity);
std::optional<XpActivity> fromName(const QString &name);
// The activity of the same name as the exercise kind.
XpActivity of(ExerciseScoreKind kind);

XpBand band(XpActivity activity);
int xpFor(XpActivity activity, std::optional<XpGrade> grade);
// Whether the grade changes the points at all.
bool isGraded(XpActivity activity);

} // namespace XpActivityX
