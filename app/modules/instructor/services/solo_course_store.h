#pragma once

#include "engine/services/cloud_store.h"
#include "engine/services/cloud_value.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// A learner's own knowledge checks: exams that the signed-in user sets for himself, owner and
// only candidate at once. No join code, invitation or schedule; the attempt is started and
// the result stored by the learner's own client, under the check.
class SoloCourseStore {
public:
    static constexpr int kMaxTasks = 28;
    static constexpr int kMaxCourses = 40;
    static constexpr int kErrorTextMax = 800;

    // Fails with "login required", "no tasks", "solo max 28 tasks", "solo max 40 courses" and
    // "solo tasks write incomplete (<read>/<expected>)". What was written stays on a failure.
    static QCoro::Task<InstructorTest> create(QList<InstructorTaskRef> tasks, int timeLimitSec, QString title,
                                              std::optional<QString> situationDe = std::nullopt);
    // The check with its tasks when it exists and is the caller's; none otherwise.
    static QCoro::Task<std::optional<InstructorTest>> load(QString courseId);
    // The caller's own attempt, none signed out or when there is none.
    static QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString courseId);
    // Resets the owner's attempt. "login required"; "solo only" for anything but an own check.
    static QCoro::Task<void> startAttempt(InstructorTest test, QString studentName);
    static QCoro::Task<void> submitAttempt(InstructorTest test, QString studentName, QStringList answers, double percent,
                                           std::optional<int> grade, std::optional<QString> gradeLabel,
                                           QList<InstructorErrorRow> errors, std::map<QString, qint64> taskPoints);
    // Removes the caller's result so the check can be taken again.
    static QCoro::Task<void> clearSubmission(QString courseId);
    // The check with its tasks and the caller's attempt. A check that is gone: nothing;
    // another user's: "not owner".
    static QCoro::Task<void> remove(InstructorTest test);

    // The caller's checks, newest first, each with its tasks, on every change of the live
    // query until the handle is destroyed. Signed out: one empty list (through the event loop).
    // A check that cannot be read reaches onError.
    class Watch {
    public:
        virtual ~Watch() = default;
    };
    using Listener = std::function<void(const QList<InstructorTest> &)>;
    using ErrorListener = std::function<void(const QString &)>;
    static std::unique_ptr<Watch> watchMine(Listener listener, ErrorListener onError = {});

    // The steps below are public for the tests.
    // A cleaned task that cannot lie inline in the check document.
    static bool needsExternalStorage(const veltaro::cloud::Map &cleanedTask);
    static InstructorTest fromDoc(const veltaro::cloud::DocSnapshot &doc);
    static QCoro::Task<InstructorTest> hydrateTasks(InstructorTest test);
    static QCoro::Task<QList<InstructorTaskRef>> loadExternalTasks(QString courseId);
    // Answers are shrunk as an instructor exam's are, so a diagram answer keeps its document.
    static QString compactAnswer(const QString &text);
    // The stored error row: given and expected cut after 800 characters.
    static veltaro::cloud::Map compactError(const InstructorErrorRow &row);
};
