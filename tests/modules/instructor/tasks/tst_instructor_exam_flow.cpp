/*
 * Plays one exam through InstructorTestStore under three accounts and checks at each stage who can
 * read what. Ina creates it from a quiz, a custom and a generated task, Tom is refused, Sam sits
 * it and hands in, and Ina then changes the points and sends the correction. Each stage builds on
 * what the earlier ones stored, so the order is fixed and everything sits in one test method.
 * signInAs decides which account the following store calls run under, and a test loaded earlier
 * has to be loaded again to show a new state.
 */
#include "support/test_main.h"
#include "instructor_cloud_fixture.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"

using namespace cloudtest;

namespace {

// Returns a changed copy, so the task passed in keeps its own points.
InstructorTaskRef withPoints(InstructorTaskRef t, qint64 points)
{
    InstructorTaskRef::Changes c;
    c.points = points;
    return t.copyWith(c);
}

// Looks for the korrekt key and ignores its value, so an option with korrekt set to false counts
// too. A false result therefore means that no option carries the key at all, which says more than
// that none is marked right.
bool anyOptionMarked(const InstructorTaskRef &quiz)
{
    for (const Value &option : valueOf(quiz.snapshot(), "antworten").toArray()) {
        if (option.isMap() && option.toMap().count(QStringLiteral("korrekt")))
            return true;
    }
    return false;
}

} // namespace

// The instructor's whole path with a student and an outsider, through the stores the screens
// use: create, preview, the attempt, results, review, points and the correction. Run again by
// the build through a classroom server on SQLite and on PostgreSQL.
class TestInstructorExamFlow : public QObject, InstructorCloudFixture {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test method, cleanup also when a check has
    // failed.
    void init() { setUpCloud(); }
    void cleanup() { tearDownCloud(); }

    void createPreviewRunResultsReviewCorrect()
    {
        InstructorTaskRef quiz;
        quiz.kind = InstructorTaskKind::quiz;
        quiz.id = QStringLiteral("q1");
        quiz.title = QStringLiteral("Port?");
        quiz.setSnapshot(Map{{"frage", "Port für HTTPS?"},
                            {"antworten", Array{Value(Map{{"text", "21"}, {"korrekt", false}}),
                                                Value(Map{{"text", "443"}, {"korrekt", true}})}}});
        InstructorTaskRef custom;
        custom.kind = InstructorTaskKind::custom;
        custom.id = QStringLiteral("custom_1");
        custom.title = QStringLiteral("Antwort?");
        custom.setSnapshot(Map{{"frage", "Antwort?"}, {"mode", "text"}, {"antworten", Array{}}, {"expected", "42"}});
        InstructorGeneratedOptions seeded;
        seeded.seed = 3;
        const InstructorTaskRef chmod = InstructorGeneratedTasks::create(InstructorGeneratedKind::chmod, seeded);
        // Taken while the full task is at hand: Sam's copy will not contain it, and it serves as
        // his right answer further down.
        const QString chmodExpected = InstructorGeneratedTasks::expectedOf(chmod.snapshot());
        QVERIFY(!chmodExpected.isEmpty());

        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Netze");
        // 40, 30 and 30 add up to 100, so points and percent are the same number in the checks
        // below.
        args.tasks = {withPoints(quiz, 40), withPoints(custom, 30), withPoints(chmod, 30)};
        // Sam alone is invited, which makes Tom the outsider.
        args.invitedUids = {m_uids.value("Sam")};
        args.timeLimitSec = 600;
        // Five seconds back, so the start time has already passed when Sam begins.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-5);
        signInAs(QStringLiteral("Ina"));
        const auto created = run(InstructorTestStore::createTest(args));
        QVERIFY2(created.ok(), qPrintable(created.error ? created.error->message() : created.otherError));
        const QString testId = created.value->testId;

        // Preview: the owner reads the code and every solution.
        const InstructorTest preview = **run(InstructorTestStore::loadTest(testId)).value;
        QCOMPARE(preview.joinCode, created.value->joinCode);
        QCOMPARE(preview.tasks.size(), 3);
        QVERIFY(anyOptionMarked(preview.tasks.at(0)));
        QCOMPARE(InstructorGeneratedTasks::expectedOf(preview.tasks.at(1).snapshot()), QStringLiteral("42"));

        // An outsider reads neither code nor tasks, and the exam's id alone does not let it in.
        signInAs(QStringLiteral("Tom"));
        const InstructorTest seen = **run(InstructorTestStore::loadTest(testId)).value;
        QVERIFY(seen.joinCode.isEmpty());
        QVERIFY(seen.tasks.isEmpty());
        // The number of tasks stays readable although the list itself is empty.
        QCOMPARE(seen.taskCount(), 3);
        QVERIFY(!run(InstructorTestStore::startAttempt(seen, QStringLiteral("Tom#0001"))).ok());

        // The invited student starts without the code and reads the tasks, not their solutions.
        signInAs(QStringLiteral("Sam"));
        const InstructorTest invited = **run(InstructorTestStore::loadTest(testId)).value;
        // The invitation alone does not open the tasks; a started attempt does.
        QVERIFY(invited.tasks.isEmpty());
        QVERIFY(run(InstructorTestStore::startAttempt(invited, QStringLiteral("Sam#0001"))).ok());
        // Loaded afresh because invited still holds the state from before the attempt.
        const InstructorTest sitting = **run(InstructorTestStore::loadTest(testId)).value;
        QCOMPARE(sitting.tasks.size(), 3);
        QVERIFY(!anyOptionMarked(sitting.tasks.at(0)));
        // The options keep their texts and their order, which matters because an answer is the
        // index of an option.
        QCOMPARE(valueOf(valueOf(sitting.tasks.at(0).snapshot(), "antworten").toArray().at(1).toMap(), "text").toString(),
                 QStringLiteral("443"));
        QVERIFY(InstructorGeneratedTasks::expectedOf(sitting.tasks.at(1).snapshot()).isEmpty());
        QVERIFY(InstructorGeneratedTasks::expectedOf(sitting.tasks.at(2).snapshot()).isEmpty());
        QCOMPARE(valueOf(sitting.tasks.at(2).snapshot(), "seed"), Value(3));

        // One answer per task, in task order. Index 1 is the option 443 and earns 40, 41 misses
        // the expected 42 and earns 0, and the chmod solution earns 30: 70 of 100.
        const QStringList answers{QStringLiteral("1"), QStringLiteral("41"), chmodExpected};
        QVERIFY(*run(InstructorTestStore::saveDraftAnswers(sitting, QStringLiteral("Sam#0001"), answers)).value);
        // The call passes 100.0 although the answers are worth 70; the percent read back below
        // shows that the stored result follows the answers.
        QVERIFY(run(InstructorTestStore::submitAttempt(sitting, QStringLiteral("Sam#0001"), answers, 100.0, 1,
                                                       QStringLiteral("sehr gut"), {}, {}))
                    .ok());
        const InstructorSubmission mine = **run(InstructorTestStore::loadMySubmission(testId)).value;
        QVERIFY(mine.submittedAt);
        QCOMPARE(mine.percent, std::optional<double>(70.0));
        // Right answers leave no error row, so the one row belongs to the custom task.
        QCOMPARE(mine.errors.size(), 1);
        // The model answer in the student's own error row waits for the correction.
        QVERIFY(mine.errors.at(0).expected.isEmpty());

        // Results and review: the owner sees the attempt and its rows with the solutions.
        signInAs(QStringLiteral("Ina"));
        const auto listed = run(CloudStore::instance().query(Query::of(QStringLiteral("instructor_tests/%1/submissions").arg(testId))));
        QVERIFY(listed.ok());
        QCOMPARE(listed.value->docs.size(), size_t(1));
        const InstructorSubmission result = InstructorSubmission::fromDoc(listed.value->docs.at(0));
        // The same row that was blank for Sam carries the solution for the owner.
        QCOMPARE(result.errors.at(0).expected, QStringLiteral("42"));
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        // The rows are built with preview because it is the owner's copy, with the solutions in
        // it.
        const QList<InstructorReviewRow> rows = InstructorExamScorer::reviewFromSubmission(de, result, preview);
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows.at(0).ok && rows.at(2).ok && !rows.at(1).ok);
        QVERIFY2(rows.at(1).expected.contains(u"42"), qPrintable(rows.at(1).expected));

        // Points and the correction.
        QVERIFY(run(InstructorTestStore::updateSubmissionPoints(m_uids.value("Sam"),
                                                                {{quiz.id, 40}, {custom.id, 20}, {chmod.id, 30}}, preview))
                    .ok());
        // Submissions are stored under the student's uid. This one is read again because result
        // was loaded before the points changed.
        const InstructorSubmission adjusted = InstructorSubmission::fromDoc(
            *run(CloudStore::instance().get(QStringLiteral("instructor_tests/%1/submissions/%2").arg(testId, m_uids.value("Sam")))).value);
        // 40 + 20 + 30 of 100: the custom task went from 0 to 20, and the percent was worked out
        // anew.
        QCOMPARE(adjusted.percent, std::optional<double>(90.0));
        QVERIFY(run(InstructorTestStore::sendCorrectionToStudent(QStringLiteral("Ina#0001"), adjusted, preview)).ok());

        // The student's correction: the solutions, its review rows and the notice.
        signInAs(QStringLiteral("Sam"));
        // The same student makes the same call as for sitting; the correction sent in between is
        // what adds the solutions.
        const InstructorTest corrected = **run(InstructorTestStore::loadTest(testId)).value;
        QVERIFY(anyOptionMarked(corrected.tasks.at(0)));
        QCOMPARE(InstructorGeneratedTasks::expectedOf(corrected.tasks.at(1).snapshot()), QStringLiteral("42"));
        const InstructorSubmission released = **run(InstructorTestStore::loadMySubmission(testId)).value;
        QCOMPARE(released.errors.at(0).expected, QStringLiteral("42"));
        const QList<InstructorReviewRow> mineRows = InstructorExamScorer::reviewFromSubmission(de, released, corrected);
        QCOMPARE(mineRows.size(), 3);
        QVERIFY2(mineRows.at(1).expected.contains(u"42"), qPrintable(mineRows.at(1).expected));
        // The 20 comes from the points the owner gave; the answer 41 by itself scores 0.
        QCOMPARE(mineRows.at(1).points, qint64(20));
        const auto inbox = run(CloudStore::instance().query(
            Query::of(QStringLiteral("notifications")).whereEqual("uid", m_uids.value("Sam")).whereEqual("type", "instructor_correction")));
        QVERIFY(inbox.ok());
        // Exactly one, so a second notice for the same correction would fail here.
        QCOMPARE(inbox.value->docs.size(), size_t(1));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorExamFlow)
#include "tst_instructor_exam_flow.moc"
