/*
 * Plugs the solo course store into the exam runner by adapting it to the runner's attempt
 * interface. Loading, starting and submitting go straight through to SoloCourseStore, while drafts
 * and live watches have nothing behind them here. An adapter is registered during static
 * initialization, and a later install() registers a fresh one.
 */
#include "modules/instructor/screens/solo/solo_attempt_store.h"

#include "modules/instructor/services/solo_course_store.h"
#include "modules/instructor/screens/runner/exam_attempt_store.h"

namespace {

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
    // Reports success without storing anything, so the runner sees no failed save.
    QCoro::Task<bool> saveDraftAnswers(InstructorTest, QString, QStringList) override { co_return true; }
    QCoro::Task<void> submitAttempt(InstructorTest exam, QString studentName, ExamAttemptResult r) override
    {
        // The result is unpacked into single arguments; its parts are moved, so r must not be read
        // afterwards.
        return SoloCourseStore::submitAttempt(std::move(exam), std::move(studentName), std::move(r.answers), r.percent,
                                              r.grade, std::move(r.gradeLabel), std::move(r.errors),
                                              std::move(r.taskPoints));
    }
    InstructorTestStore::SubmissionWatch
    watchMySubmission(QString, std::function<void(const std::optional<InstructorSubmission> &)>) override
    {
        // No subscription exists: the callback is dropped and never called.
        return nullptr;
    }
    InstructorTestStore::TestWatch watchTest(QString, std::function<void(const InstructorTest &)>) override
    {
        return nullptr;
    }
};

// The constant exists for its initializer, which runs install() as a side effect.
const bool installed = [] {
    SoloAttemptStore::install();
    return true;
}();

} // namespace

void SoloAttemptStore::install()
{
    ExamAttemptStores::installSolo(std::make_shared<SoloAttempts>());
}
