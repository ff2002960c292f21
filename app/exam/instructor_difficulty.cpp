/*
 * Turns difficulties into their stored names and back; reading searches the names that writing
 * produces, so both directions agree.
 */
#include "exam/instructor_difficulty.h"

QString instructorDifficultyName(InstructorDifficulty difficulty)
{
    switch (difficulty) {
    case InstructorDifficulty::easy:
        return QStringLiteral("easy");
    case InstructorDifficulty::medium:
        return QStringLiteral("medium");
    case InstructorDifficulty::hard:
        return QStringLiteral("hard");
    }
    // Reached only by a value outside the enum, such as one cast from 7.
    return QStringLiteral("easy");
}

std::optional<InstructorDifficulty> instructorDifficultyFromName(const QString &name)
{
    for (InstructorDifficulty d : kInstructorDifficulties) {
        if (instructorDifficultyName(d) == name)
            return d;
    }
    return std::nullopt;
}
