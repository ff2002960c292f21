/*
 * Routes progress reports to one process-wide set of replaceable callbacks. Each report takes its
 * own callback from the set and awaits it, so the reporter resumes after the reaction has
 * finished.
 */
#include "services/progress_events.h"

namespace {

ProgressEvents::Reactions &installed()
{
    static ProgressEvents::Reactions reactions;
    return reactions;
}

} // namespace

void ProgressEvents::install(Reactions reactions)
{
    // Replaces the whole set: a member left empty in the new one turns that report into a no-op.
    installed() = std::move(reactions);
}

// Each report copies its reaction first: a reinstall while it runs leaves it intact.

QCoro::Task<void> ProgressEvents::exerciseResult(bool correct, ExerciseScoreKind kind)
{
    // The copy lives in the coroutine frame, so a lambda's captures last until the awaited task
    // ends.
    const auto react = installed().exerciseResult;
    if (react)
        co_await react(correct, kind);
}

QCoro::Task<void> ProgressEvents::sqlTaskCompleted(bool courseComplete, bool joinChapterComplete)
{
    const auto react = installed().sqlTaskCompleted;
    if (react)
        co_await react(courseComplete, joinChapterComplete);
}

QCoro::Task<void> ProgressEvents::courseCompleted(QString course)
{
    const auto react = installed().courseCompleted;
    if (react)
        co_await react(course);
}

QCoro::Task<void> ProgressEvents::survivalRun(int correctAnswers)
{
    const auto react = installed().survivalRun;
    if (react)
        co_await react(correctAnswers);
}

QCoro::Task<void> ProgressEvents::examSimulation(double percent)
{
    const auto react = installed().examSimulation;
    if (react)
        co_await react(percent);
}
