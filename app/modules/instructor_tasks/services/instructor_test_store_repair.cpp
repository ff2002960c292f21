// The exam store's repair of diagram model solutions: it regenerates diagram exercises, so it
// is built here, above the exercise modules.
#include "modules/instructor/services/instructor_test_store.h"

#include "modules/instructor_tasks/services/instructor_diagram_recovery.h"

#include <QDebug>

#include <algorithm>

// Both parameters are taken by value, so they live in the coroutine frame and stay valid across
// the co_await below.
QCoro::Task<InstructorTest> InstructorTestStore::repairDiagramSnapshotsFromSubmissions(QList<InstructorSubmission> submissions,
                                                                                      InstructorTest test)
{
    if (test.tasks.isEmpty() || submissions.isEmpty())
        co_return test;
    if (std::none_of(test.tasks.begin(), test.tasks.end(), InstructorDiagramRecovery::needsFreeze))
        co_return test;
    QList<QStringList> answers;
    for (const InstructorSubmission &submission : submissions)
        answers.append(submission.answers);
    const QList<InstructorTaskRef> repaired = InstructorDiagramRecovery::repairTasks(answers, test.tasks);
    bool changed = false;
    // The size test comes first, so test.tasks.at(i) is not reached past its end. An extra
    // repaired task counts as a change, and the loop ends at the first difference.
    for (qsizetype i = 0; i < repaired.size() && !changed; ++i)
        changed = i >= test.tasks.size() || repaired.at(i).snapshot != test.tasks.at(i).snapshot;
    if (!changed)
        co_return test;
    // A failed write is only logged; the returned test carries the repaired tasks either way.
    try {
        co_await persistRepairedDiagramTasks(test, repaired);
    } catch (const std::exception &e) {
        qDebug().noquote() << "repairDiagramSnapshots persist failed: " << e.what();
    }
    InstructorTest::Changes change;
    change.tasks = repaired;
    co_return test.copyWith(change);
}
