/*
 * Keeps one score per exercise kind in the preferences and joins it with the cloud by taking the
 * larger value. An answer goes through recordAnswer() to apply(), which waits for loading and for
 * the cloud to be idle, changes the stored score, awards experience for a correct answer, starts a
 * push and reports to the achievements; the best streak is recorded last. The merge methods work
 * on plain maps keyed by kind name and touch no preferences.
 */
#include "services/exercise_score_store.h"

#include "services/player_xp_store.h"
#include "services/progress_events.h"
#include "services/preferences.h"

#include <algorithm>
#include <cmath>

namespace {

QString scoreKey(const QString &kindName)
{
    return QStringLiteral("exercise_score_") + kindName;
}

// Raises local scores to the cloud's larger ones; true when any rose. A value that is not a
// number throws when strict and is passed over otherwise; null counts as 0.
bool raiseToCloud(ExerciseScores &scores, const cloud::Value &cloudScores, bool strict)
{
    bool raised = false;
    for (const auto &[key, value] : cloudScores.toMap()) {
        double v = 0.0;
        if (value.isNumber()) {
            v = value.toDouble();
        } else if (!value.isNull()) {
            if (strict)
                throw cloud::CloudError(cloud::CloudError::Code::InvalidArgument, QStringLiteral("score is no number"));
            continue;
        }
        // A key missing locally counts as 0, so a cloud key that names no kind is taken over only
        // with a score above 0.
        if (v > scores.value(key, 0.0)) {
            scores.insert(key, v);
            raised = true;
        }
    }
    return raised;
}

} // namespace

ExerciseScoreStore::ExerciseScoreStore()
    : SyncedStore(Mode::PrefsOnly, QStringLiteral("exerciseScores"), QStringLiteral("guest"))
{
}

ExerciseScoreStore &ExerciseScoreStore::instance()
{
    return AppSingleton<ExerciseScoreStore>::instance();
}

void ExerciseScoreStore::resetState()
{
    resetStore();
}

void ExerciseScoreStore::resetForTests()
{
    AppSingleton<ExerciseScoreStore>::reset();
}

double ExerciseScoreStore::normalized(double score)
{
    // 10 points give 0.25, and 60 points are capped at 1.
    return std::clamp(score / 40.0, 0.0, 1.0);
}

bool ExerciseScoreStore::scoresEqual(const ExerciseScores &local, const cloud::Value &cloudScores)
{
    if (!cloudScores.isMap())
        return false;
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        // Only local keys are compared, and one the cloud lacks is read as 0: a local zero needs
        // no cloud entry.
        if (std::abs(it.value() - cloudScores[it.key()].toDouble(0.0)) > 0.001)
            return false;
    }
    return true;
}

ExerciseScores ExerciseScoreStore::readScope(const QString &scope) const
{
    // The legacy key without scope is the guest's fallback (readDouble).
    ExerciseScores scores;
    for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds()) {
        const QString name = ExerciseKinds::nameOf(kind);
        scores.insert(name, readDouble(scoreKey(name), scope).value_or(0.0));
    }
    return scores;
}

void ExerciseScoreStore::writeScope(const QString &scope, const ExerciseScores &values)
{
    // Walks the kinds, not the map: a missing kind is written as 0, and a key that names no kind
    // is not written here.
    for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds()) {
        const QString name = ExerciseKinds::nameOf(kind);
        writeDouble(scoreKey(name), scope, values.value(name, 0.0));
    }
}

ExerciseScores ExerciseScoreStore::mergeGuest(const ExerciseScores &user, const ExerciseScores &guest) const
{
    // The larger score counts, not the sum: 12 for the user and 7 for the guest give 12, so
    // merging the same guest again changes nothing.
    ExerciseScores merged = user;
    for (auto it = guest.cbegin(); it != guest.cend(); ++it)
        merged.insert(it.key(), std::max(merged.value(it.key(), 0.0), it.value()));
    return merged;
}

CloudMergeOutcome ExerciseScoreStore::mergeFromCloud(ExerciseScores &local, const cloud::Value &field,
                                                     const QString &) const
{
    const cloud::Value &cloudScores = field[QStringLiteral("scores")];
    bool changed = false;
    // Strict here: a score that is no number throws out of the merge, whereas mergeWithCloud()
    // passes over it.
    if (field.isMap() && cloudScores.isMap())
        changed = raiseToCloud(local, cloudScores, true);
    // The second result is true when a score was raised, when the field or its scores are no map,
    // or when a local score is still more than 0.001 away from the cloud's.
    const bool inSync = field.isMap() && !changed && scoresEqual(local, cloudScores);
    return {changed, !inSync};
}

ExerciseScores ExerciseScoreStore::mergeWithCloud(const ExerciseScores &snapshot, const cloud::Value &field) const
{
    ExerciseScores merged = snapshot;
    raiseToCloud(merged, field[QStringLiteral("scores")], false);
    return merged;
}

cloud::Map ExerciseScoreStore::toCloud(const ExerciseScores &values) const
{
    cloud::Map scores;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        scores[it.key()] = cloud::Value(it.value());
    cloud::Map field;
    field[QStringLiteral("scores")] = cloud::Value(std::move(scores));
    return field;
}

QCoro::Task<double> ExerciseScoreStore::apply(ExerciseScoreKind kind, bool correct, int streak,
                                              std::optional<XpGrade> grade)
{
    // Both waits come before the scope is copied and the score is read, so that the read sees what
    // loading and a cloud exchange leave behind.
    co_await ensureLoaded();
    co_await awaitCloudIdle();
    // The score belongs to the scope it was read from, even if the sign-in changes meanwhile.
    const QString scope = m_scope;
    // Score, experience and achievement keys reach the file in one write.
    const Preferences::Batch batch;
    const QString name = ExerciseKinds::nameOf(kind);
    double score = readDouble(scoreKey(name), scope).value_or(0.0);
    if (correct) {
        score += 1.0;
        // With 7 points, a correct answer at streak 10 gives 7 + 1 + 3 = 11, at streak 9 only 8.
        // Streak 0 is also a multiple of 5 and has to be excluded.
        if (streak > 0 && streak % 5 == 0)
            score += 3.0;
        co_await PlayerXpStore::instance().award(XpActivityX::of(kind), grade);
    } else {
        score -= 0.5;
    }
    // A wrong answer at 0.25 points would give -0.25; the score stops at 0.
    score = std::max(score, 0.0);
    writeDouble(scoreKey(name), scope, score);
    startPush();
    co_await ProgressEvents::exerciseResult(correct, kind);
    co_return score;
}

QCoro::Task<double> ExerciseScoreStore::recordAnswer(ExerciseScoreKind kind, bool correct, int streak,
                                                     std::optional<XpGrade> grade)
{
    // This batch encloses the one in apply(), so that the streak recorded afterwards joins the
    // same write.
    const Preferences::Batch batch;
    const double score = co_await apply(kind, correct, streak, grade);
    ExerciseStreakStore::record(ExerciseKinds::streakKindOf(kind), streak);
    co_return score;
}

QCoro::Task<QMap<ExerciseScoreKind, double>> ExerciseScoreStore::allPoints()
{
    co_await ensureLoaded();
    const ExerciseScores scores = current();
    QMap<ExerciseScoreKind, double> points;
    // Walking the kinds fills in zeros and leaves out cloud keys that name no kind.
    for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds())
        points.insert(kind, scores.value(ExerciseKinds::nameOf(kind), 0.0));
    co_return points;
}

QString ExerciseStreakStore::key(ExerciseStreakKind kind)
{
    return QStringLiteral("exercise_best_streak_") + ExerciseKinds::nameOf(kind);
}

int ExerciseStreakStore::best(ExerciseStreakKind kind)
{
    return int(Preferences::instance().getInt(key(kind)).value_or(0));
}

int ExerciseStreakStore::record(ExerciseStreakKind kind, int streak)
{
    const int stored = best(kind);
    // With 8 stored, a streak of 8 writes nothing and a streak of 9 replaces it.
    if (streak < 1 || streak <= stored)
        return stored;
    Preferences::instance().setInt(key(kind), streak);
    return streak;
}

QMap<ExerciseStreakKind, int> ExerciseStreakStore::allBests()
{
    QMap<ExerciseStreakKind, int> bests;
    for (ExerciseStreakKind kind : ExerciseKinds::allStreakKinds())
        bests.insert(kind, best(kind));
    return bests;
}
