#pragma once

#include "services/exercise_kind.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

// The progress steps that unlock achievements, reported by the stores and the quiz run. The
// achievements install their reactions here, so they depend on these services and never the
// other way round. A report completes once its reaction (check and toasts) has run; without
// reactions it does nothing.
class ProgressEvents {
public:
    struct Reactions {
        std::function<QCoro::Task<void>(bool correct, ExerciseScoreKind kind)> exerciseResult;
        std::function<QCoro::Task<void>(bool courseComplete, bool joinChapterComplete)> sqlTaskCompleted;
        std::function<QCoro::Task<void>(QString course)> courseCompleted;
        std::function<QCoro::Task<void>(int correctAnswers)> survivalRun;
        std::function<QCoro::Task<void>(double percent)> examSimulation;
    };

    static void install(Reactions reactions);

    static QCoro::Task<void> exerciseResult(bool correct, ExerciseScoreKind kind);
    static QCoro::Task<void> sqlTaskCompleted(bool courseComplete, bool joinChapterComplete);
    static QCoro::Task<void> courseCompleted(QString course);
    static QCoro::Task<void> survivalRun(int correctAnswers);
    static QCoro::Task<void> examSimulation(double percent);
};
