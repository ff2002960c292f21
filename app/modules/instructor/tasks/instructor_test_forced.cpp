// Forced submissions: the owner ends attempts that are still open with what they saved. The
// scorer builds on the exercise checkers, so this part of the store lives in this module.
#include "modules/instructor/services/instructor_test_store.h"

#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_store_paths.h"
#include "services/cloud/cloud_store.h"

#include <QDebug>

namespace cloud = veltaro::cloud;
using namespace instructor_store;

namespace {

QString k(const char *utf8) { return QString::fromUtf8(utf8); }

QCoro::Task<std::optional<InstructorSubmission>> readAttempt(QString testId, QString studentUid)
{
    const QString path = submissionPath(testId, studentUid);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    if (!doc.exists)
        co_return std::nullopt;
    co_return InstructorSubmission::fromDoc(doc);
}

} // namespace

QCoro::Task<void> InstructorTestStore::finalizeForceSubmitSubmission(const AppLocalizations *texts, QString fallbackName,
                                                                     QString studentUid, InstructorTest test)
{
    const QString uid = ownerUid(test.instructorUid);
    const std::optional<InstructorSubmission> current = co_await readAttempt(test.testId, studentUid);
    // A submission that arrived meanwhile (the student's own) stands.
    if (!current || current->submittedAt)
        co_return;
    const QList<InstructorTaskRef> tasks = InstructorPoints::ensure(test.tasks);
    QStringList answers;
    for (qsizetype i = 0; i < tasks.size(); ++i)
        answers.append(i < current->answers.size() ? current->answers.at(i) : QString());
    const InstructorScoreResult score = InstructorExamScorer::score(answers, *texts, tasks);

    cloud::Array compacted;
    for (const QString &a : answers)
        compacted.push_back(compactAnswerForFirestore(a));
    cloud::Array rows;
    for (const InstructorErrorRow &row : score.errors)
        rows.push_back(compactErrorForFirestore(row));
    const QString name = current->studentName.trimmed().isEmpty() ? fallbackName : current->studentName;
    cloud::Map data{{k("studentName"), name},
                    {k("answers"), compacted},
                    {k("percent"), score.percent},
                    {k("grade"), test.singleTask ? cloud::Value() : cloud::Value(score.grade.grade())},
                    {k("gradeLabel"), test.singleTask ? cloud::Value() : cloud::Value(score.grade.label(k("de")))},
                    {k("errors"), rows},
                    {k("forceSubmitted"), true},
                    {k("forceSubmittedBy"), uid},
                    {k("forceSubmitRequested"), true}};
    if (!score.taskPoints.empty()) {
        cloud::Map points;
        for (const auto &[id, p] : score.taskPoints)
            points[id] = p;
        data[k("taskPoints")] = points;
    }
    data = firestoreSafeMap(data);
    data[k("submittedAt")] = cloud::Value::serverTimestamp();
    if (!current->startedAt)
        data[k("startedAt")] = cloud::Value::serverTimestamp();
    const QString target = submissionPath(test.testId, studentUid);
    co_await CloudStore::instance().merge(target, std::move(data));
    co_await refreshResultSummary(std::move(test));
}

QCoro::Task<void> InstructorTestStore::forceSubmitSubmission(const AppLocalizations *texts, InstructorSubmission submission,
                                                             InstructorTest test)
{
    if (submission.submittedAt)
        co_return;
    co_await requestForceSubmitSubmission(submission.studentUid, test);
    // The student's runner sees the flag within seconds and submits by itself.
    co_await waitBeforeFinalizing(kForceSubmitWaitMs);
    co_await finalizeForceSubmitSubmission(texts, submission.studentName, submission.studentUid, std::move(test));
}

QCoro::Task<void> InstructorTestStore::forceSubmitAllOpen(const AppLocalizations *texts, InstructorTest test)
{
    ownerUid(test.instructorUid);
    cloud::Query query = cloud::Query::of(submissionsPath(test.testId));
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(query));
    QList<InstructorSubmission> open;
    for (const cloud::DocSnapshot &doc : snap.docs) {
        InstructorSubmission s = InstructorSubmission::fromDoc(doc);
        if (!s.submittedAt)
            open.append(std::move(s));
    }
    for (const InstructorSubmission &s : open)
        co_await requestForceSubmitSubmission(s.studentUid, test);
    // The runners hand in by themselves while the exam is still open: a closed exam takes no
    // more answers, so it closes only before the rest is finalised with what was stored.
    if (!open.isEmpty())
        co_await waitBeforeFinalizing(kForceSubmitAllWaitMs);
    if (test.isOpen())
        co_await closeTest(test.testId);
    if (open.isEmpty())
        co_return;
    for (const InstructorSubmission &s : open)
        co_await finalizeForceSubmitSubmission(texts, s.studentName, s.studentUid, test);
    co_await refreshResultSummary(std::move(test));
}
