#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_test_store.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// What the exam runner sends when it hands an attempt in.
struct ExamAttemptResult {
    QStringList answers;
    double percent = 0;
    std::optional<int> grade;
    std::optional<QString> gradeLabel;
    QList<InstructorErrorRow> errors;
    std::map<QString, qint64> taskPoints;
};

// Where the runner keeps one kind of attempt: an instructor's exam, or a learner's own check.
class ExamAttemptStore {
public:
    virtual ~ExamAttemptStore() = default;

    virtual QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString testId) = 0;
    virtual QCoro::Task<void> startAttempt(InstructorTest exam, QString studentName) = 0;
    // Never fails; writes nothing over a submitted attempt. False when the store could not be
    // reached and the draft is not saved.
    virtual QCoro::Task<bool> saveDraftAnswers(InstructorTest exam, QString studentName, QStringList answers) = 0;
    virtual QCoro::Task<void> submitAttempt(InstructorTest exam, QString studentName, ExamAttemptResult result) = 0;
    // Polled; the handles stop their polls when destroyed.
    virtual InstructorTestStore::SubmissionWatch
    watchMySubmission(QString testId, std::function<void(const std::optional<InstructorSubmission> &)> listener) = 0;
    virtual InstructorTestStore::TestWatch watchTest(QString testId, std::function<void(const InstructorTest &)> listener) = 0;
    // The exam's tasks as the student may read them once its attempt is started (before, the
    // server keeps them back); empty when they cannot be read.
    virtual QCoro::Task<QList<InstructorTaskRef>> loadStartedTasks(QString testId);
};

// The store of an exam: the learner's own checks (solo) or the instructors' exams; tests
// install their own.
class ExamAttemptStores {
public:
    static std::shared_ptr<ExamAttemptStore> forTest(const InstructorTest &test);
    static void installSolo(std::shared_ptr<ExamAttemptStore> store);
    static void installInstructor(std::shared_ptr<ExamAttemptStore> store);
    // Back to the two stores of the app.
    static void reset();
};
