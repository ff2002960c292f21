// The exam store's repair of diagram tasks stored without a model solution. It needs the
// diagram recovery, which builds on the exercise generators, so it lives in this module.
#include "modules/instructor/services/instructor_test_store.h"

#include "modules/instructor/services/instructor_store_paths.h"
#include "modules/instructor/tasks/instructor_diagram_recovery.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"

#include <QDebug>

#include <algorithm>

namespace cloud = veltaro::cloud;

// Returns the exam with recovered diagram solutions, using the answers of all submissions as the
// source. Each early exit hands back the exam as it came, so without a task to repair, a
// submission or a real change nothing is written.
QCoro::Task<InstructorTest> InstructorTestStore::repairDiagramSnapshotsFromSubmissions(QList<InstructorSubmission> submissions,
                                                                                      InstructorTest test)
{
    if (test.tasks.isEmpty() || submissions.isEmpty())
        co_return test;
    if (std::none_of(test.tasks.cbegin(), test.tasks.cend(), InstructorDiagramRecovery::needsFreeze))
        co_return test;
    QList<QStringList> answers;
    for (const InstructorSubmission &s : submissions)
        answers.append(s.answers);
    const QList<InstructorTaskRef> repaired = InstructorDiagramRecovery::repairTasks(answers, test.tasks);
    // A list that still shares its data with the input was never modified, which spares the
    // comparison of the snapshots.
    if (repaired.isSharedWith(test.tasks))
        co_return test;
    // A different length already counts as a change and keeps the loop from running, so the index
    // stays within both lists.
    bool changed = repaired.size() != test.tasks.size();
    for (qsizetype i = 0; !changed && i < repaired.size(); ++i)
        changed = !(repaired.at(i).snapshot() == test.tasks.at(i).snapshot());
    if (!changed)
        co_return test;
    try {
        co_await persistRepairedDiagramTasks(test, repaired);
    } catch (const std::exception &e) {
        // The caller still gets the repaired solutions for what it is doing now.
        qDebug().noquote().nospace() << "repairDiagramSnapshots persist failed: " << e.what();
    }
    InstructorTest::Changes changes;
    changes.tasks = repaired;
    co_return test.copyWith(changes);
}

QCoro::Task<void> InstructorTestStore::persistRepairedDiagramTasks(InstructorTest test, QList<InstructorTaskRef> tasks)
{
    // Ownership is settled before the first write: signed out, an empty uid or another
    // instructor's exam throws.
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty() || *uid != test.instructorUid)
        throw instructor_store::notOwner();
    QList<cloud::Map> maps;
    for (const InstructorTaskRef &task : tasks)
        maps.append(firestoreSafeTask(task));
    // External tasks go out through writeExternalTasks alone; the exam document gets no update
    // here.
    if (test.tasksExternal) {
        co_await writeExternalTasks(test.testId, maps);
        co_return;
    }
    cloud::Array list;
    for (const cloud::Map &m : maps)
        list.push_back(m);
    // The count is written in the same update as the list, so the two cannot drift apart.
    cloud::Map fields{{QStringLiteral("tasks"), list}, {QStringLiteral("taskCount"), qint64(maps.size())}};
    const QString target = instructor_store::examPath(test.testId);
    co_await CloudStore::instance().update(target, std::move(fields));
}
