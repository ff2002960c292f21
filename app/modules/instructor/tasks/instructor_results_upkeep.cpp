/*
 * Works only on the attempts, tasks and times passed in and keeps nothing between calls. The
 * caller therefore has to hold the last check time, the set of students being finalised and the
 * fingerprint it compares with. overdueCheckDue limits how often overdueStudents needs to run.
 */
#include "modules/instructor/tasks/instructor_results_upkeep.h"

#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/tasks/instructor_diagram_recovery.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace cloud = veltaro::cloud;

QList<InstructorSubmission> InstructorResultsUpkeep::sorted(QList<InstructorSubmission> attempts, bool singleTask,
                                                            const QHash<QString, QString> &classLabels)
{
    const auto rank = [singleTask](const InstructorSubmission &s) {
        // A lower rank comes first. A missing grade counts as 9, which puts it behind every grade
        // below that.
        return singleTask ? qsizetype(s.errors.size()) : qsizetype(s.grade.value_or(9));
    };
    std::stable_sort(attempts.begin(), attempts.end(), [&](const InstructorSubmission &a, const InstructorSubmission &b) {
        const qsizetype ra = rank(a);
        const qsizetype rb = rank(b);
        if (ra != rb)
            return ra < rb;
        return a.displayNameForClass(classLabels).toLower() < b.displayNameForClass(classLabels).toLower();
    });
    return attempts;
}

QList<InstructorTaskRef> InstructorResultsUpkeep::mergePreservingDiagramRepairs(const QList<InstructorTaskRef> &current,
                                                                                const QList<InstructorTaskRef> &incoming)
{
    // An empty list on either side counts as nothing to merge, so an empty incoming copy does not
    // wipe the tasks already held.
    if (current.isEmpty())
        return incoming;
    if (incoming.isEmpty())
        return current;
    // The pointers lead into `current`, which stays unchanged here. If an id occurs twice, the
    // later task wins.
    QHash<QString, const InstructorTaskRef *> byId;
    for (const InstructorTaskRef &t : current)
        byId.insert(t.id, &t);
    QList<InstructorTaskRef> merged;
    merged.reserve(incoming.size());
    for (const InstructorTaskRef &in : incoming) {
        const InstructorTaskRef *have = byId.value(in.id);
        // The held copy matters only if the incoming task still needs freezing and the held one
        // does not. Order and length follow `incoming`, so tasks found only in `current` drop out.
        if (!have || !InstructorDiagramRecovery::needsFreeze(in) || InstructorDiagramRecovery::needsFreeze(*have)) {
            merged.append(in);
            continue;
        }
        cloud::Map snapshot = in.snapshot();
        const cloud::Map &kept = have->snapshot();
        for (const char *key : {"expectedJson", "scenarioTitle"}) {
            const auto it = kept.find(QString::fromLatin1(key));
            if (it != kept.end())
                snapshot[it->first] = it->second;
        }
        const InstructorTaskSnapshot &keptContent = have->content();
        const QString prompt = keptContent.prompt;
        // A prompt ending in an ellipsis (U+2026) counts as cut short and does not replace the
        // incoming one.
        if (!prompt.isEmpty() && !prompt.endsWith(QChar(0x2026)))
            snapshot[QStringLiteral("prompt")] = prompt;
        const QString expected = keptContent.expected;
        if (!expected.isEmpty())
            snapshot[QStringLiteral("expected")] = expected;
        InstructorTaskRef::Changes change;
        change.snapshot = std::move(snapshot);
        merged.append(in.copyWith(change));
    }
    return merged;
}

qint64 InstructorResultsUpkeep::summaryFingerprint(const QList<InstructorSubmission> &attempts)
{
    qint64 sum = 0;
    qint64 count = 0;
    for (const InstructorSubmission &s : attempts) {
        if (!s.submittedAt || !s.percent)
            continue;
        ++count;
        const qint64 grade = s.grade.value_or(0);
        // Grade 2 at 80.4 percent gives 34 ^ 80 = 114, and with one counted attempt the result is
        // 10121. Terms are added up, so the order of the attempts has no effect.
        sum += (grade * 17) ^ qint64(std::round(*s.percent));
    }
    return sum + count * 10007;
}

bool InstructorResultsUpkeep::overdueCheckDue(const std::optional<QDateTime> &lastCheck, const QDateTime &now)
{
    return !lastCheck || lastCheck->msecsTo(now) >= kOverdueCheckIntervalMs;
}

QStringList InstructorResultsUpkeep::overdueStudents(const QList<InstructorSubmission> &attempts, int timeLimitSec,
                                                     const QSet<QString> &finalising, const QDateTime &now)
{
    QStringList out;
    if (timeLimitSec <= 0)
        return out;
    for (const InstructorSubmission &s : attempts) {
        if (s.submittedAt || !s.startedAt || finalising.contains(s.studentUid))
            continue;
        if (instructorAttemptSecondsLeft(s.startedAt, timeLimitSec, now) >= 1)
            continue;
        // With a limit of 2700 s, an attempt started at 10:00:00 is listed from 10:45:20 on, that
        // second included.
        if (s.startedAt->addSecs(timeLimitSec + kOverdueGraceSec) <= now)
            out.append(s.studentUid);
    }
    return out;
}
