/*
 * Provides the two kinds of attempt store and picks one per exam by its solo flag. Both classes
 * pass their by-value arguments on to a static store service, except that the solo one answers
 * draft saves and watches itself. The stores in use sit in one process-wide pair, where installing
 * replaces a single slot and reset() replaces both.
 */
#include "modules/instructor/screens/runner/exam_attempt_store.h"

#include "modules/instructor/services/solo_course_store.h"
#include "utils/async_util.h"

#include <QDebug>

// Shared by both stores, as neither overrides it. The id is taken by value so that the coroutine
// still owns it after a suspension. A missing exam and a std::exception both end as an empty list,
// so callers cannot tell them apart; only the exception is logged.
QCoro::Task<QList<InstructorTaskRef>> ExamAttemptStore::loadStartedTasks(QString testId)
{
    try {
        const std::optional<InstructorTest> test = co_await InstructorTestStore::loadTest(testId);
        if (test)
            co_return test->tasks;
    } catch (const std::exception &e) {
        qDebug().noquote() << "exam tasks after the start: " << e.what();
    }
    co_return QList<InstructorTaskRef>{};
}

namespace {

class InstructorAttempts : public ExamAttemptStore {
public:
    QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString testId) override
    {
        return InstructorTestStore::loadMySubmission(std::move(testId));
    }
    QCoro::Task<void> startAttempt(InstructorTest exam, QString studentName) override
    {
        return InstructorTestStore::startAttempt(std::move(exam), std::move(studentName));
    }
    QCoro::Task<bool> saveDraftAnswers(InstructorTest exam, QString studentName, QStringList answers) override
    {
        return InstructorTestStore::saveDraftAnswers(std::move(exam), std::move(studentName), std::move(answers));
    }
    QCoro::Task<void> submitAttempt(InstructorTest exam, QString studentName, ExamAttemptResult r) override
    {
        // The result is unpacked into separate arguments here. It is this call's own copy, so its
        // lists and texts can be moved out.
        return InstructorTestStore::submitAttempt(std::move(exam), std::move(studentName), std::move(r.answers), r.percent,
                                                  r.grade, std::move(r.gradeLabel), std::move(r.errors),
                                                  std::move(r.taskPoints));
    }
    InstructorTestStore::SubmissionWatch
    watchMySubmission(QString testId, std::function<void(const std::optional<InstructorSubmission> &)> listener) override
    {
        return InstructorTestStore::watchMySubmission(std::move(testId), std::move(listener));
    }
    InstructorTestStore::TestWatch watchTest(QString testId, std::function<void(const InstructorTest &)> listener) override
    {
        return InstructorTestStore::watchTest(std::move(testId), std::move(listener));
    }
};

// The learner's own checks: the attempt is reset at every start and written by this client;
// nothing is saved before the submission and nobody else can close or hand it in.
class SoloAttempts : public ExamAttemptStore {
public:
    QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString testId) override
    {
        return SoloCourseStore::loadMySubmission(std::move(testId));
    }
    QCoro::Task<void> startAttempt(InstructorTest exam, QString studentName) override
    {
        return SoloCourseStore::startAttempt(std::move(exam), std::move(studentName));
    }
    // Reports success although nothing is written, because false would tell the runner that the
    // store was unreachable.
    QCoro::Task<bool> saveDraftAnswers(InstructorTest, QString, QStringList) override { co_return true; }
    QCoro::Task<void> submitAttempt(InstructorTest exam, QString studentName, ExamAttemptResult r) override
    {
        return SoloCourseStore::submitAttempt(std::move(exam), std::move(studentName), std::move(r.answers), r.percent, r.grade,
                                              std::move(r.gradeLabel), std::move(r.errors), std::move(r.taskPoints));
    }
    InstructorTestStore::SubmissionWatch
    watchMySubmission(QString, std::function<void(const std::optional<InstructorSubmission> &)>) override
    {
        // There is nothing to poll, so the handle is null and the listener is never called;
        // holders of a watch must accept a null one.
        return nullptr;
    }
    InstructorTestStore::TestWatch watchTest(QString, std::function<void(const InstructorTest &)>) override
    {
        return nullptr;
    }
};

struct Installed {
    std::shared_ptr<ExamAttemptStore> instructor = std::make_shared<InstructorAttempts>();
    std::shared_ptr<ExamAttemptStore> solo = std::make_shared<SoloAttempts>();
};

Installed &installed()
{
    // Built at the first call, so use from other static initialisers does not depend on the order
    // of translation units.
    static Installed stores;
    return stores;
}

} // namespace

std::shared_ptr<ExamAttemptStore> ExamAttemptStores::forTest(const InstructorTest &test)
{
    // The caller gets its own shared pointer: a store installed later does not replace or destroy
    // the one a running exam holds.
    return test.solo ? installed().solo : installed().instructor;
}

void ExamAttemptStores::installSolo(std::shared_ptr<ExamAttemptStore> store)
{
    // Passing null puts the app's own store back, so the slot is never empty and forTest() can
    // always be dereferenced.
    installed().solo = store ? std::move(store) : std::make_shared<SoloAttempts>();
}

void ExamAttemptStores::installInstructor(std::shared_ptr<ExamAttemptStore> store)
{
    installed().instructor = store ? std::move(store) : std::make_shared<InstructorAttempts>();
}

void ExamAttemptStores::reset()
{
    // Both slots get new default objects, whichever of them had been replaced.
    installed() = Installed{};
}
