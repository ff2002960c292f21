/*
 * Decides which store carries an exam attempt: forTest reads the test's solo flag and hands out
 * one of two stores shared by the whole process. By default the instructor side forwards to
 * InstructorTestStore, and the solo side finds nothing and refuses to start or submit. Either one
 * can be replaced at run time, and installing null puts its default back, so forTest does not
 * return null. Callers share ownership, so a store they already hold stays alive after a
 * replacement.
 */
#include "screens/instructor/runner/exam_attempt_store.h"

#include "engine/services/cloud_value.h"

namespace {

// Holds no state. The methods are not coroutines themselves: they move their by-value parameters
// on and return the store's own task, so awaiting it awaits the store directly.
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
    QCoro::Task<void> saveDraftAnswers(InstructorTest exam, QString studentName, QStringList answers) override
    {
        return InstructorTestStore::saveDraftAnswers(std::move(exam), std::move(studentName), std::move(answers));
    }
    QCoro::Task<void> submitAttempt(InstructorTest exam, QString studentName, ExamAttemptResult r) override
    {
        // The result is unpacked into separate arguments. Each member is moved at most once, so
        // the order in which the arguments are evaluated does not matter.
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

// Until the module of the learner's own checks is there, a solo attempt fails as not its own.
class NoSoloAttempts : public ExamAttemptStore {
    [[noreturn]] static void refuse()
    {
        throw veltaro::cloud::CloudError(veltaro::cloud::CloudError::Code::PermissionDenied, QStringLiteral("solo only"));
    }

public:
    QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString) override { co_return std::nullopt; }
    QCoro::Task<void> startAttempt(InstructorTest, QString) override
    {
        // The co_return below is not reached, but it makes this function a coroutine. The error is
        // therefore kept in the task and appears when the caller awaits it; without it, the call
        // itself would throw.
        refuse();
        co_return;
    }
    // Unlike starting and submitting, saving a draft completes normally and keeps nothing.
    QCoro::Task<void> saveDraftAnswers(InstructorTest, QString, QStringList) override { co_return; }
    QCoro::Task<void> submitAttempt(InstructorTest, QString, ExamAttemptResult) override
    {
        refuse();
        co_return;
    }
    InstructorTestStore::SubmissionWatch
    watchMySubmission(QString, std::function<void(const std::optional<InstructorSubmission> &)>) override
    {
        // There is nothing to watch, so the listener is dropped without a call.
        return nullptr;
    }
    InstructorTestStore::TestWatch watchTest(QString, std::function<void(const InstructorTest &)>) override
    {
        return nullptr;
    }
};

struct Installed {
    std::shared_ptr<ExamAttemptStore> instructor = std::make_shared<InstructorAttempts>();
    std::shared_ptr<ExamAttemptStore> solo = std::make_shared<NoSoloAttempts>();
};

Installed &installed()
{
    // Built on first use, so a module may install its store during static initialisation, whatever
    // the order of the translation units.
    static Installed stores;
    return stores;
}

} // namespace

std::shared_ptr<ExamAttemptStore> ExamAttemptStores::forTest(const InstructorTest &test)
{
    return test.solo ? installed().solo : installed().instructor;
}

void ExamAttemptStores::installSolo(std::shared_ptr<ExamAttemptStore> store)
{
    installed().solo = store ? std::move(store) : std::make_shared<NoSoloAttempts>();
}

void ExamAttemptStores::installInstructor(std::shared_ptr<ExamAttemptStore> store)
{
    installed().instructor = store ? std::move(store) : std::make_shared<InstructorAttempts>();
}

void ExamAttemptStores::reset()
{
    installed() = Installed{};
}
