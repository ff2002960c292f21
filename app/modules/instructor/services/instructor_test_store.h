#pragma once

#include "engine/services/cloud_value.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_watch.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class AppLocalizations;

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
    static QCoro::Task<bool> saveDraftAnswers(InstructorTest exam, QString studentName, QStringList answers);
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

    // Attempt management by the exam's owner. Owner operations throw "login required" signed
    // out and "not owner" for someone else's exam; closing, reopening and rescheduling leave
    // that to the store's rules. The scoring ones take the active language's texts.
    static constexpr int kForceSubmitWaitMs = 12000;
    static constexpr int kForceSubmitAllWaitMs = 14000;
    // Points per task id, each clamped to 0..the task's points; ids of no task are dropped.
    static QCoro::Task<void> updateSubmissionPoints(QString studentUid, std::map<QString, qint64> points,
                                                    InstructorTest test);
    // "<sender> hat dir die Korrektur zu „<title>“ gesendet (<result>)."
    static QString correctionBody(const QString &instructorName, const InstructorSubmission &submission,
                                  const InstructorTest &test);
    static QCoro::Task<void> sendCorrectionToStudent(QString instructorName, InstructorSubmission submission,
                                                     InstructorTest test);
    // The submitted attempts of the list one after another; the first failure ends the run.
    static QCoro::Task<void> sendCorrectionToAllSubmitted(QString instructorName, QList<InstructorSubmission> submissions,
                                                          InstructorTest test);
    // Flags an open attempt; the student's runner then submits it itself.
    static QCoro::Task<void> requestForceSubmitSubmission(QString studentUid, InstructorTest test);
    // Scores the saved answers of an attempt that is still open and writes them as its
    // submission; an attempt submitted meanwhile stays as the student wrote it.
    static QCoro::Task<void> finalizeForceSubmitSubmission(const AppLocalizations *texts, QString fallbackName,
                                                           QString studentUid, InstructorTest test);
    static QCoro::Task<void> forceSubmitSubmission(const AppLocalizations *texts, InstructorSubmission submission,
                                                   InstructorTest test);
    static QCoro::Task<void> forceSubmitAllOpen(const AppLocalizations *texts, InstructorTest test);
    static QCoro::Task<void> closeTest(QString testId);
    static QCoro::Task<void> reopenTest(QString testId);
    static QCoro::Task<void> updateScheduledAt(QString testId, QDateTime scheduledAt);
    // Removes the class assignment; the invited users stay invited.
    static QCoro::Task<void> setTestClass(InstructorTest test);
    // An empty name removes it; in an exam with a class the student's class label follows.
    static QCoro::Task<void> setInstructorDisplayName(QString name, QString studentUid, InstructorTest test);
    // The wait between flagging an attempt and finalising it; tests replace it (null: real).
    static QCoro::Task<void> waitBeforeFinalizing(int ms);
    static void setWaitForTests(std::function<QCoro::Task<void>(int ms)> wait);

    // Upkeep of an exam document. The result summary: average percent and grade of the
    // submitted attempts with a percent, and their count; for the owner only, failures logged.
    static QCoro::Task<void> refreshResultSummary(InstructorTest test);
    // Fills in missing summaries of own exams: at most 12 per call, each exam once per process.
    static constexpr int kSummariesPerCall = 12;
    static QCoro::Task<void> ensureResultSummaries(QList<InstructorTest> tests);
    // The exam with the model solutions of its diagram tasks rebuilt from the attempts where
    // they are missing; a repair is also stored (a failed store is only logged). Built in tasks/
    // (it regenerates diagram exercises). Storing needs the owner.
    static QCoro::Task<InstructorTest> repairDiagramSnapshotsFromSubmissions(QList<InstructorSubmission> submissions,
                                                                            InstructorTest test);
    static QCoro::Task<void> persistRepairedDiagramTasks(InstructorTest test, QList<InstructorTaskRef> tasks);
    // Deletes an own exam with its attempts (at most 400 deletes per batch) and its join code.
    static constexpr int kDeleteBatchSize = 400;
    static QCoro::Task<void> deleteTest(InstructorTest test);
    // One after another; a foreign exam ends the run with "not owner".
    static QCoro::Task<void> deleteTests(QList<InstructorTest> tests);

    static QCoro::Task<void> writeExternalTasks(QString testId, QList<veltaro::cloud::Map> taskMaps);
    static QCoro::Task<QList<InstructorTaskRef>> loadExternalTasks(QString testId);
    static QCoro::Task<InstructorTest> hydrateTasks(InstructorTest exam);
    static QCoro::Task<void> inviteFriends(QString instructorName, QStringList uids, QString testId, QString title);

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
