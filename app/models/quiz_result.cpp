/*
 * Gives each quiz mode its fixed text; a value outside the enum yields a null string.
 */
#include "models/quiz_result.h"

QString quizModeText(QuizMode mode)
{
    switch (mode) {
    case QuizMode::category:
        return QStringLiteral("QuizMode.category");
    case QuizMode::exam:
        return QStringLiteral("QuizMode.exam");
    }
    return {};
}
