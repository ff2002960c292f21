#pragma once

#include "engine/services/cloud_value.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_watch.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The exam store of the instructor mode. So far it holds the cleaning that every map passes
// before it is written: plain values only (no non-finite numbers, time stamps as epoch
// milliseconds, no list directly inside a list) and keys trimmed and free of ~ * / [ ].
// The default title of a new exam: the local date and time, "05.03.2026 09:07".
QString defaultInstructorTestTitle();

class InstructorTestStore {
public:
    // The characters of a join code: letters without I and O, digits without 0 and 1.
    static constexpr const char *kJoinCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    static constexpr int kJoinCodeLength = 6;
    static constexpr int kCreateAttempts = 8;

    struct NewTest {
        std::optional<QString> classId;
        std::optional<QString> className;
        QStringList invitedUids;
        QDateTime scheduledAt;
        bool singleTask = false;
        QList<InstructorTaskRef> tasks;
        int timeLimitSec = 1800;
        QString title;
    };

    // A fresh code from the system's secure source: codes admit students to an exam.
    static QString drawJoinCode();
    // The document id of a task position: at least three digits ("000", "001", ..., "1000").
    static QString taskDocId(int position);

    // Creates the exam, its join code (taken atomically, so two exams never share one) and
    // its task documents, then invites the given users. Throws "login required" signed out.
    static QCoro::Task<InstructorTest> createTest(NewTest args);
    // The exam with its tasks, or none when it does not exist.
    static QCoro::Task<std::optional<InstructorTest>> loadTest(QString testId);
    // The exam a join code leads to (trimmed, upper-cased; shorter than 4: no lookup).
    static QCoro::Task<std::optional<InstructorTest>> loadByJoinCode(QString code);
    // The user's name as instructor or student: the cloud nickname, the local one, "Schüler".
    static QCoro::Task<QString> currentNickname();
    // The owner assigns a class and invites its members; the exam comes back updated.
    static QCoro::Task<InstructorTest> inviteClassToTest(QString classId, QString className, QStringList memberUids,
                                                         InstructorTest exam);

    // Attempts. The start goes through the server's attempt-start function, which sets the
    // start time by its own clock; the student's client writes only drafts and the result.
    static constexpr int kDraftReadTimeoutMs = 8000;
    static constexpr int kDraftWriteTimeoutMs = 12000;
    static constexpr int kSubmitTimeoutMs = 25000;
    static QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString testId);
    static QCoro::Task<void> startAttempt(InstructorTest exam, QString studentName);
    // Never fails (failures are logged); a submitted attempt is never overwritten.
    static QCoro::Task<void> saveDraftAnswers(InstructorTest exam, QString studentName, QStringList answers);
    // Stores the answers, then has the attempt function score them and write the result: the
    // score that stands is the server's. The runner's own score only tells the language of the
    // grade label (its `gradeLabel`).
    static QCoro::Task<void> submitAttempt(InstructorTest exam, QString studentName, QStringList answers, double percent,
                                           std::optional<int> grade, std::optional<QString> gradeLabel,
                                           QList<InstructorErrorRow> errors, std::map<QString, qint64> taskPoints);
    // Keep long answers and error texts inside a document's size.
    static QString compactAnswerForFirestore(const QString &text);
    static veltaro::cloud::Map compactErrorForFirestore(const InstructorErrorRow &row);

    // Polled watches: each keeps polling until the returned handle is destroyed. Failed polls
    // are logged; the list watches then emit an empty list. Signed out, the own-exam lists give
    // no watch and the own submission one null (delivered later through the event loop).
    static constexpr int kMySubmissionIntervalMs = 2000;
    static constexpr int kTestIntervalMs = 3000;
    static constexpr int kSubmissionsIntervalMs = 3000;
    static constexpr int kMyTestsIntervalMs = 4000;
    static constexpr int kInvitedIntervalMs = 4000;
    using SubmissionWatch = std::unique_ptr<InstructorWatch<std::optional<InstructorSubmission>>>;
    using TestWatch = std::unique_ptr<InstructorWatch<InstructorTest>>;
    using SubmissionsWatch = std::unique_ptr<InstructorWatch<QList<InstructorSubmission>>>;
    using TestsWatch = std::unique_ptr<InstructorWatch<QList<InstructorTest>>>;
    static SubmissionWatch watchMySubmission(QString testId, std::function<void(const std::optional<InstructorSubmission> &)> listener);
    static TestWatch watchTest(QString testId, std::function<void(const InstructorTest &)> listener);
    static SubmissionsWatch watchSubmissions(QString testId, std::function<void(const QList<InstructorSubmission> &)> listener);
    static TestsWatch watchMyTests(std::function<void(const QList<InstructorTest> &)> listener);
    static TestsWatch watchInvitedOpenTests(std::function<void(const QList<InstructorTest> &)> listener);

    static QCoro::Task<void> writeExternalTasks(QString testId, QList<veltaro::cloud::Map> taskMaps);
    static QCoro::Task<QList<InstructorTaskRef>> loadExternalTasks(QString testId);
    static QCoro::Task<InstructorTest> hydrateTasks(InstructorTest exam);
    static QCoro::Task<void> inviteFriends(QString instructorName, QStringList uids, QString testId, QString title);

    // The exam with diagram tasks that lost their model solution rebuilt from the submissions'
    // answers (or by regenerating them), and that repair stored; unchanged when nothing needed
    // or allowed a repair. A failed store is logged: the repaired copy is still returned.
    // Built in the instructor_tasks library (it regenerates diagram exercises).
    static QCoro::Task<InstructorTest> repairDiagramSnapshotsFromSubmissions(QList<InstructorSubmission> submissions,
                                                                            InstructorTest test);
    // Stores a changed task list of one of the caller's exams; fails with "not owner" otherwise.
    static QCoro::Task<void> persistRepairedDiagramTasks(InstructorTest test, QList<InstructorTaskRef> tasks);

    // One value made plain: non-finite numbers become null, time stamps epoch milliseconds,
    // maps lose keys that are empty after trimming or hold ~ * / [ ], a list inside a list
    // becomes its JSON text, and write markers (server time, field removal) their text form.
    static veltaro::cloud::Value toEncodableFirestore(const veltaro::cloud::Value &value);
    // A cleaned copy of a map. A non-finite number becomes null here (it is converted before the
    // keys are cleaned). Markers are turned to text, so writers add them after the cleaning.
    static veltaro::cloud::Map firestoreSafeMap(const veltaro::cloud::Map &map);
    // The cleaned map form of a task, with its snapshot slimmed.
    static veltaro::cloud::Map firestoreSafeTask(const InstructorTaskRef &task);
    // What an exam needs of a task snapshot: the generated tasks keep their fixed keys with cut
    // texts, catalogue tasks lose the bulky states and have their long texts cut.
    static veltaro::cloud::Map slimSnapshot(const veltaro::cloud::Map &snapshot);

    // The text itself when it has at most `max` code units; else its start and "…", cut at a
    // code-point boundary (a surrogate pair is never split).
    static QString cutText(const QString &text, qsizetype max);
};
