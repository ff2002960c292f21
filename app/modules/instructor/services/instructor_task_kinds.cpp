/*
 * Answers questions about a task from the record its content() returns, and questions about a bare
 * kind from a fixed list and the kind's name.
 */
#include "modules/instructor/services/instructor_task_kinds.h"

using K = InstructorGeneratedKind;

std::optional<InstructorGeneratedKind> InstructorExamLauncher::kindOf(const InstructorTaskRef &task)
{
    return task.content().generatedKind;
}

InstructorDifficulty InstructorExamLauncher::difficultyOf(const InstructorTaskRef &task)
{
    return task.content().difficulty;
}

bool InstructorExamLauncher::isDiagramKind(InstructorGeneratedKind kind)
{
    switch (kind) {
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::bpmn:
    case K::epk: case K::umlState: case K::erDiagram: case K::relModel:
        return true;
    // A kind added to the enum lands here, without a compiler warning, until it is listed above.
    default:
        return false;
    }
}

bool InstructorExamLauncher::isDiagramTask(const InstructorTaskRef &task)
{
    return task.content().diagram;
}

QString InstructorExamLauncher::pageKey(InstructorGeneratedKind kind, int seed, bool reviewMode)
{
    // The flag gives the same exercise a separate key in review mode.
    return QStringLiteral("exam_") + instructorGeneratedKindName(kind) + u'_' + QString::number(seed)
        + (reviewMode ? QStringLiteral("true") : QStringLiteral("false"));
}
