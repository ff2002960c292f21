#pragma once

#include "utils/app_singleton.h"

#include "services/exercise_kind.h"
#include "services/synced_store.h"
#include "services/xp_activity.h"

#include <QMap>

#include <optional>

// Scores by kind name. The local scopes hold the 35 kinds; a cloud key that names no kind is
// carried along so that it goes back to the cloud unchanged.
using ExerciseScores = QMap<QString, double>;

// The score of every exercise kind per user scope, locally and in the cloud field
// "exerciseScores" (the larger score per kind wins in both directions).
class ExerciseScoreStore : public SyncedStore<ExerciseScores> {
    Q_OBJECT
public:
    static ExerciseScoreStore &instance();
    friend class AppSingleton<ExerciseScoreStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    // The one entry point of an answer outside an exam: the new score. A correct answer adds 1
    // (4 when the streak after it is a multiple of 5) and earns experience points; a wrong one
    // costs 0.5. Every answer is reported to the achievements, whose new badges are toasted.
    QCoro::Task<double> apply(ExerciseScoreKind kind, bool correct, int streak,
                              std::optional<XpGrade> grade = std::nullopt);
    // What an exercise screen reports for one answer: the score (apply) and the best streak,
    // written to the preferences in one go.
    QCoro::Task<double> recordAnswer(ExerciseScoreKind kind, bool correct, int streak,
                                     std::optional<XpGrade> grade = std::nullopt);
    // Every kind's score in the current scope, zeros included.
    QCoro::Task<QMap<ExerciseScoreKind, double>> allPoints();
    // 40 points are full progress.
    static double normalized(double score);

    // Whether every local score is within 0.001 of the cloud's (false for a cloud value that is
    // not a map).
    static bool scoresEqual(const ExerciseScores &local, const cloud::Value &cloudScores);

protected:
    VELTARO_SYNCED_STORE_PARTS(ExerciseScores)

private:
    ExerciseScoreStore();
};

// The best run of correct answers per kind, in a local preference only (no scope, no cloud).
class ExerciseStreakStore {
public:
    static QString key(ExerciseStreakKind kind);
    // The best streak after the call; a streak below 1 writes nothing.
    static int record(ExerciseStreakKind kind, int streak);
    static int best(ExerciseStreakKind kind);
    static QMap<ExerciseStreakKind, int> allBests();
};
