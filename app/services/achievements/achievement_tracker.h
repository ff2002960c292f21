#pragma once

#include "models/exam_prep_status.h"
#include "services/achievements/achievement_catalog.h"
#include "services/achievements/achievement_stats.h"
#include "services/exercise_kind.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <QCoro/QCoroTask>

#include <optional>

// Where results of the whole application turn into achievements. Every entry point changes the
// statistics of AchievementStore once and gives the badges it newly unlocked, in unlock order;
// the caller shows them with AchievementToast::showMany.
class AchievementTracker {
public:
    using Unlocked = QCoro::Task<QList<AchievementDef>>;

    // A correct answer counts for the streak, the kind, today's counter and the kind's area;
    // a wrong one only breaks the current streak.
    static Unlocked onExerciseResult(bool correct, ExerciseScoreKind kind);
    static Unlocked onSqlTaskCompleted(bool courseComplete, bool joinChapterComplete);
    static Unlocked onCourseCompleted(const QString &course);
    static Unlocked onDiagramSolved(const QString &diagramKind);
    static Unlocked onDeskCheckCorrect();
    static Unlocked onExamSimulation(double percent);
    static Unlocked onSurvivalRun(int correctAnswers);
    static Unlocked onPvpWin();
    static Unlocked onDiscordOpened();
    static Unlocked onExamPrepStatuses(QMap<QString, ExamPrepStatus> statuses);

    // The learning area of an exercise kind.
    static QString areaForKind(ExerciseScoreKind kind);
    // The areas that badge 8 needs.
    static const QStringList &requiredAreas();

    // The numbers of all badges whose condition holds, in rule order (badge 45 aside).
    static QList<int> conditionsMet(const AchievementStats &stats, std::optional<int> hour);
    // What an evaluation unlocks: the badges whose condition holds and that are not unlocked
    // yet, then 45 when another secret badge is or becomes unlocked.
    static QList<int> toUnlock(const AchievementStats &stats, const QSet<QString> &unlocked, std::optional<int> hour);
};
