#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the instructor's results page decides about the attempts it shows: their order, and the
// background upkeep that runs while it is open (summary refreshes, finalising attempts whose
// time ran out, keeping repaired model solutions). Pure functions; the page does the calls.
class InstructorResultsUpkeep {
public:
    // Exams with points: best grade first, attempts without a grade (running ones) last; single
    // task exams: fewest error rows first. Ties by the shown name, lower-cased, code units.
    static QList<InstructorSubmission> sorted(QList<InstructorSubmission> attempts, bool singleTask,
                                              const QHash<QString, QString> &classLabels);

    // Keeps model solutions the page repaired when a copy of the tasks arrives without them.
    static QList<InstructorTaskRef> mergePreservingDiagramRepairs(const QList<InstructorTaskRef> &current,
                                                                  const QList<InstructorTaskRef> &incoming);

    // Changes when the set of graded attempts, their whole percent or their grade changes.
    static qint64 summaryFingerprint(const QList<InstructorSubmission> &attempts);

    // An attempt is finalised once its time has been up for this long.
    static constexpr int kOverdueGraceSec = 20;
    // The overdue check does its work at most this often.
    static constexpr int kOverdueCheckIntervalMs = 5000;
    // The page's wait between flagging an overdue attempt and finalising it.
    static constexpr int kOverdueFinalizeWaitMs = 8000;
    // Whether the overdue check runs now: no check yet, or the last one 5 s ago or more.
    static bool overdueCheckDue(const std::optional<QDateTime> &lastCheck, const QDateTime &now);
    // The students whose attempts are to be finalised now, in list order: not submitted,
    // started, not already being finalised, and time up at least 20 s ago.
    static QStringList overdueStudents(const QList<InstructorSubmission> &attempts, int timeLimitSec,
                                       const QSet<QString> &finalising, const QDateTime &now);
};
