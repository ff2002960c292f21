/*
 * Follows an exam through the cloud, from its creation by the instructor to the student's
 * submission that the server scores. createTest() spreads an exam over several documents: the exam
 * itself, one for its join code, one per task and one invitation per listed user. A student finds
 * the exam by code, gets the tasks only after startAttempt(), and then saves drafts and submits.
 * The tests switch the signed-in user to show who may do what, and read raw documents to see what
 * was stored. Polling watches, the repair of lost diagram solutions and the shortening of long
 * answers are tested as well.
 */
#include "support/test_main.h"
#include "instructor_cloud_fixture.h"

#include "modules/instructor/services/instructor_test_store.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"

#include "utils/async_util.h"

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

// Builds a task whose texts come from its id, so task("a", 10) has the title "Aufgabe a" and the
// question "Frage a" and can be told apart after a round trip.
InstructorTaskRef task(const QString &id, qint64 points)
{
    InstructorTaskRef t;
    t.id = id;
    t.title = QStringLiteral("Aufgabe ") + id;
    t.group = QStringLiteral("Netz");
    t.points = points;
    t.setSnapshot(Map{{"question", Value(QStringLiteral("Frage ") + id)}});
    return t;
}

// A function endpoint that answers every call with a fixed reply.
class FixedReply : public Functions {
public:
    explicit FixedReply(Reply r) : m_reply(std::move(r)) {}
    // The arguments are ignored and the task ends without waiting, so a test decides status and
    // body alone.
    QCoro::Task<Reply> call(QString, QByteArray, QString) override { co_return m_reply; }

private:
    Reply m_reply;
};

QString repeated(const QString &unit, int n)
{
    return unit.repeated(n);
}

} // namespace

// The exam store against the embedded store, and (run again by the build) through a classroom
// server on SQLite and PostgreSQL: instructor and students are profiles on one data folder.
class TestInstructorExamCloud : public QObject, InstructorCloudFixture {
    Q_OBJECT

    InstructorTest createAsInstructor(InstructorTestStore::NewTest args)
    {
        // Ina stays signed in after this helper; a test that goes on as a student has to switch
        // itself.
        signInAs(QStringLiteral("Ina"));
        auto created = run(InstructorTestStore::createTest(std::move(args)));
        // A failure may carry a cloud error or only a text, so both are looked at before the run
        // is aborted.
        if (!created.ok())
            qFatal("create failed: %s", qPrintable(created.error ? created.error->message() : created.otherError));
        return *created.value;
    }

private Q_SLOTS:
    void init() { setUpCloud(); }
    void cleanup() { tearDownCloud(); }

    void joinCodesAndTaskIds()
    {
        const QString alphabet = QString::fromLatin1(InstructorTestStore::kJoinCodeAlphabet);
        QCOMPARE(alphabet.size(), 32);
        QSet<QString> seen;
        // Six characters out of 32 give 32^6, about 1.07 billion codes. Among 300 evenly drawn
        // ones a repeat is very unlikely, so the limit of 290 fails only for a generator that
        // really repeats itself.
        for (int i = 0; i < 300; ++i) {
            const QString code = InstructorTestStore::drawJoinCode();
            QCOMPARE(code.size(), 6);
            for (QChar c : code)
                QVERIFY2(alphabet.contains(c), qPrintable(code));
            seen.insert(code);
        }
        QVERIFY(seen.size() > 290);  // not a seeded sequence that repeats

        // Positions are padded to three digits, 42 becoming "042", so that ids sort as text in
        // task order up to 999. A larger number is not cut.
        const QList<std::pair<int, QString>> ids{{0, "000"}, {1, "001"}, {2, "002"}, {42, "042"}, {999, "999"}, {1000, "1000"}};
        for (const auto &[position, id] : ids)
            QCOMPARE(InstructorTestStore::taskDocId(position), id);
    }

    void createWritesExamCodeTasksAndInvitations()
    {
        const QString sam = m_uids.value("Sam");
        InstructorTestStore::NewTest args;
        // A blank title is replaced by a date and time; the test checks only their shape, as the
        // exact minute may change while it runs.
        args.title = QStringLiteral("   ");
        // The empty uid and the instructor's own are dropped, but Sam's repeat is kept, so two
        // invitations are expected further down.
        args.invitedUids = {QString(), m_uids.value("Ina"), sam, sam};
        args.tasks = {task("a", 10), task("b", 20), task("c", 30)};
        args.timeLimitSec = 1200;
        args.scheduledAt = QDateTime::currentDateTime();
        // A blank class id means no class, and the class name is then dropped with it.
        args.classId = QStringLiteral("  ");
        args.className = QStringLiteral("Ignored without class");
        const InstructorTest exam = createAsInstructor(args);

        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(exam.title).hasMatch());
        QCOMPARE(exam.invitedUids, (QStringList{sam, sam}));
        QCOMPARE(exam.instructorName, QStringLiteral("Ina#0001"));
        QVERIFY(!exam.classId && !exam.className);

        const QString path = QStringLiteral("instructor_tests/") + exam.testId;
        const Map doc = *m_client->raw(path);
        QCOMPARE(valueOf(doc, "joinCode").toString(), exam.joinCode);
        // The exam document holds no tasks, only their number. The tasks lie in a collection below
        // it, which is what lets them be withheld from a student until the attempt starts.
        QCOMPARE(valueOf(doc, "tasks"), Value(Array{}));
        QCOMPARE(valueOf(doc, "taskCount"), Value(3));
        QCOMPARE(valueOf(doc, "participantCount"), Value(0));
        QVERIFY(valueOf(doc, "createdAt").isTimestamp() && valueOf(doc, "scheduledAt").isTimestamp());
        QVERIFY(!doc.contains("classId") && !doc.contains("className"));
        // This document is named after the code and leads from it to the exam.
        const Map code = *m_client->raw(QStringLiteral("instructor_join_codes/") + exam.joinCode);
        QCOMPARE(valueOf(code, "testId").toString(), exam.testId);
        QCOMPARE(valueOf(code, "instructorUid").toString(), m_uids.value("Ina"));
        for (int i = 0; i < 3; ++i) {
            // The ids 000 to 002 are the ones taskDocId() gives for these positions.
            const auto t = m_client->raw(path + QStringLiteral("/tasks/00") + QString::number(i));
            QVERIFY(t);
            QCOMPARE(valueOf(*t, "index"), Value(i));
        }

        // One invitation per listed user (the duplicate included), sent by the instructor.
        signInAs("Sam");
        // The invitations are read as Sam, their receiver, and the query names his uid.
        const auto inbox = run(CloudStore::instance().query(Query::of("notifications").whereEqual("uid", sam)));
        QVERIFY(inbox.ok());
        QCOMPARE(inbox.value->docs.size(), size_t(2));
        const DocSnapshot &note = inbox.value->docs.front();
        QCOMPARE(note.value("senderId").toString(), m_uids.value("Ina"));
        QCOMPARE(note.value("testId").toString(), exam.testId);
        QCOMPARE(note.value("body").toString(), QStringLiteral("Ina#0001 hat dich zu „") + exam.title + QStringLiteral("“ eingeladen."));
    }

    void studentLoadsByCode()
    {
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("  Netzwerke  ");
        args.tasks = {task("a", 10), task("b", 20), task("c", 30)};
        args.scheduledAt = QDateTime::currentDateTime();
        args.classId = QStringLiteral(" k1 ");
        args.className = QStringLiteral(" FI 24 ");
        const InstructorTest exam = createAsInstructor(args);
        QCOMPARE(exam.title, QStringLiteral("Netzwerke"));
        QCOMPARE(exam.classId, std::optional<QString>(QStringLiteral("k1")));
        QCOMPARE(exam.className, std::optional<QString>(QStringLiteral("FI 24")));

        signInAs("Sam");
        // The code is typed in small letters with blanks and a tab around it, and must still be
        // found.
        const auto loaded = run(InstructorTestStore::loadByJoinCode(QStringLiteral("  ") + exam.joinCode.toLower() + QStringLiteral("\t")));
        QVERIFY(loaded.ok() && *loaded.value);
        const InstructorTest &got = **loaded.value;
        QCOMPARE(got.testId, exam.testId);
        QCOMPARE(got.title, QStringLiteral("Netzwerke"));
        // The tasks come once the server started the attempt; the code is the one typed, as
        // students do not read it from the exam.
        QVERIFY(got.tasks.isEmpty());
        QCOMPARE(got.taskCount(), 3);
        QCOMPARE(got.joinCode, exam.joinCode);
        // The loaded exam is passed on because it carries the typed code, which lets Sam in
        // although he was not invited.
        QVERIFY(run(InstructorTestStore::startAttempt(got, QStringLiteral("Sam#0001"))).ok());
        // The same exam loaded by its id now has its tasks in order, but no code.
        const InstructorTest sitting = **run(InstructorTestStore::loadTest(exam.testId)).value;
        QCOMPARE(sitting.tasks.size(), 3);
        QCOMPARE(sitting.tasks.at(0).id, QStringLiteral("a"));
        QCOMPARE(sitting.tasks.at(2).points, qint64(30));
        QVERIFY(sitting.joinCode.isEmpty());

        // Short codes are not looked up; unknown ones and unknown exams give nothing.
        for (const QString &code : {QStringLiteral(" abc "), QStringLiteral("ZZZZZZ"), QString()}) {
            // " abc " has only three characters once trimmed. Finding nothing is a normal answer,
            // so ok() holds and the optional inside is empty.
            const auto none = run(InstructorTestStore::loadByJoinCode(code));
            QVERIFY(none.ok());
            QVERIFY2(!*none.value, qPrintable(code));
        }
        QVERIFY(!*run(InstructorTestStore::loadTest(QStringLiteral("nope"))).value);
    }

    void accessChecks()
    {
        InstructorTestStore::NewTest args;
        args.tasks = {task("a", 10)};
        args.scheduledAt = QDateTime::currentDateTime();
        const InstructorTest exam = createAsInstructor(args);

        // Signed out: no exam.
        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        const auto signedOut = run(InstructorTestStore::createTest(args));
        QVERIFY(!signedOut.ok());
        QVERIFY(signedOut.error && signedOut.error->message().contains("login required"));

        // Another user can neither take over the code nor assign a class to the exam.
        signInAs("Tom");
        const QString codePath = QStringLiteral("instructor_join_codes/") + exam.joinCode;
        // Writes to the store directly, past InstructorTestStore, so it is the store's own access
        // rules that must refuse this.
        const auto hijack = run(CloudStore::instance().set(codePath, Map{{"testId", "mine"}, {"instructorUid", m_uids.value("Tom")}}));
        QCOMPARE(hijack.code(), CloudError::Code::PermissionDenied);
        QCOMPARE(valueOf(*m_client->raw(codePath), "testId").toString(), exam.testId);
        // Tom is told "not owner" because the exam he passes in names Ina as its instructor.
        const auto notOwner = run(InstructorTestStore::inviteClassToTest("k1", "FI", {m_uids.value("Sam")}, exam));
        QVERIFY(notOwner.error && notOwner.error->message() == QStringLiteral("not owner"));
        // With his own uid in the copy Tom gets past that check, but the stored exam still belongs
        // to Ina and the write is refused.
        InstructorTest forged = exam;
        forged.instructorUid = m_uids.value("Tom");
        QCOMPARE(run(InstructorTestStore::inviteClassToTest("k1", "FI", {}, forged)).code(), CloudError::Code::PermissionDenied);

        // The owner assigns a class: members are added once, empty names become "Klasse".
        signInAs("Ina");
        const QString sam = m_uids.value("Sam");
        // The list {Sam, "", Sam, Ina} adds only Sam, once. createTest() would have kept the
        // repeat.
        const auto assigned = run(InstructorTestStore::inviteClassToTest(" k1 ", " ", {sam, QString(), sam, m_uids.value("Ina")}, exam));
        QVERIFY(assigned.ok());
        QCOMPARE(assigned.value->invitedUids, QStringList{sam});
        QCOMPARE(assigned.value->className, std::optional<QString>(QStringLiteral("Klasse")));
        const Map doc = *m_client->raw(QStringLiteral("instructor_tests/") + exam.testId);
        QCOMPARE(valueOf(doc, "classId").toString(), QStringLiteral("k1"));
        QCOMPARE(valueOf(doc, "invitedUids"), Value::fromStringList({sam}));
        QVERIFY(run(InstructorTestStore::inviteClassToTest(" ", "x", {}, exam)).error->message() == QStringLiteral("empty class"));
    }

    // The whole student path: join by code, start through the server, drafts, submission.
    void attemptFromJoinToSubmission()
    {
        InstructorTestStore::NewTest args;
        // Task a is a free-text question whose answer is 42.
        InstructorTaskRef textTask = task("a", 50);
        textTask.kind = InstructorTaskKind::custom;
        textTask.setSnapshot(Map{{"mode", "text"}, {"expected", "42"}});
        args.tasks = {textTask, task("b", 50)};
        // The start lies five seconds back, since an attempt cannot begin before the scheduled
        // time.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-5);
        const InstructorTest exam = createAsInstructor(args);

        signInAs("Sam");
        const InstructorTest joined = **run(InstructorTestStore::loadByJoinCode(exam.joinCode)).value;
        // No submission yet is an empty optional, not an error.
        QVERIFY(!*run(InstructorTestStore::loadMySubmission(exam.testId)).value);
        // Writing before the server started the attempt is refused.
        QVERIFY(run(InstructorTestStore::saveDraftAnswers(joined, "Sam", {"early"})).ok());
        // saveDraftAnswers() reports success even so, so only the missing document shows that
        // nothing was written.
        QVERIFY(!m_client->raw(QStringLiteral("instructor_tests/%1/submissions/%2").arg(exam.testId, m_uids.value("Sam"))));

        QVERIFY(run(InstructorTestStore::startAttempt(joined, "  Sam#0001 ")).ok());
        const InstructorSubmission started = **run(InstructorTestStore::loadMySubmission(exam.testId)).value;
        QVERIFY(started.startedAt && !started.submittedAt);
        QCOMPARE(started.studentName, QStringLiteral("Sam#0001"));
        // Reopening continues the attempt: the start time stays.
        QVERIFY(run(InstructorTestStore::startAttempt(joined, "Sam#0001")).ok());
        // The second start must not move this time, or a student could gain time by opening the
        // exam again.
        QCOMPARE((*run(InstructorTestStore::loadMySubmission(exam.testId)).value)->startedAt, started.startedAt);

        // Answers are trimmed, but an empty one keeps its place, as answers belong to tasks by
        // position.
        QVERIFY(run(InstructorTestStore::saveDraftAnswers(joined, "Sam#0001", {" 42 ", ""})).ok());
        QCOMPARE((*run(InstructorTestStore::loadMySubmission(exam.testId)).value)->answers, (QStringList{"42", ""}));

        // A student cannot give itself a later start.
        const QString subPath = QStringLiteral("instructor_tests/%1/submissions/%2").arg(exam.testId, m_uids.value("Sam"));
        // Sam writes to his own submission here, so it is the field and not the document that is
        // refused.
        QCOMPARE(run(CloudStore::instance().merge(subPath, Map{{"startedAt", Value::serverTimestamp()}})).code(),
                 CloudError::Code::PermissionDenied);

        // The server scores the stored answers; what the client claims does not count.
        QVERIFY(run(InstructorTestStore::submitAttempt(joined, "Sam#0001", {"42", "x"}, 100.0, 1, QStringLiteral("very good"),
                                                       {}, {{"a", 50}, {"b", 50}}))
                    .ok());
        // The client claimed 100 percent and grade 1. The server gives task a 50 of 50 points for
        // "42" and task b 0 of 50 for "x", which makes 50 percent, grade 4 and "sufficient".
        const Map raw = *m_client->raw(subPath);
        QVERIFY(valueOf(raw, "submittedAt").isTimestamp());
        QCOMPARE(valueOf(raw, "grade"), Value(4));
        QCOMPARE(valueOf(raw, "gradeLabel").toString(), QStringLiteral("sufficient"));
        QCOMPARE(valueOf(raw, "taskPoints"), Value(Map{{"a", 50}, {"b", 0}}));

        // A late draft never overwrites the submitted attempt.
        QVERIFY(run(InstructorTestStore::saveDraftAnswers(joined, "Sam#0001", {"changed", "changed"})).ok());
        // The late draft reported success like the early one, so the stored answers have to be
        // read again to see that they did not change.
        const InstructorSubmission done = **run(InstructorTestStore::loadMySubmission(exam.testId)).value;
        QCOMPARE(done.answers, (QStringList{"42", "x"}));
        QCOMPARE(done.percent, std::optional<double>(50.0));
        QCOMPARE(done.errors.size(), 1);

        // The instructor sees the submission and its one participant; another student does not.
        signInAs("Ina");
        const auto all = run(CloudStore::instance().query(Query::of(QStringLiteral("instructor_tests/%1/submissions").arg(exam.testId))));
        QVERIFY(all.ok());
        QCOMPARE(all.value->docs.size(), size_t(1));
        // Sam started twice but counts as one participant.
        QCOMPARE((*run(InstructorTestStore::loadTest(exam.testId)).value)->participantCount, 1);
        signInAs("Tom");
        QCOMPARE(run(CloudStore::instance().get(subPath)).code(), CloudError::Code::PermissionDenied);
    }

    void attemptStartRefusals()
    {
        InstructorTestStore::NewTest args;
        args.tasks = {task("a", 100)};
        args.scheduledAt = QDateTime::currentDateTime().addSecs(3600);
        const InstructorTest later = createAsInstructor(args);
        // The settings are reused for a second exam that has already begun and invites only Sam.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-5);
        args.invitedUids = {m_uids.value("Sam")};
        const InstructorTest invitedOnly = createAsInstructor(args);

        signInAs("Tom");
        const auto early = run(InstructorTestStore::startAttempt(later, "Tom"));
        // The server's refusal reaches the caller as the HTTP status plus its reply, so callers
        // can tell "too early" (400) from "not allowed" (403).
        QVERIFY(early.error && early.error->message().startsWith("startAttempt http 400: "));
        QVERIFY(early.error->message().contains("Test not started yet"));
        // Without the code (the exam id alone) a student who was not invited is refused.
        InstructorTest noCode = invitedOnly;
        noCode.joinCode.clear();
        const auto refused = run(InstructorTestStore::startAttempt(noCode, "Tom"));
        QVERIFY(refused.error && refused.error->message().startsWith("startAttempt http 403: "));
        signInAs("Sam");
        // Sam needs no code, because his invitation is enough.
        QVERIFY(run(InstructorTestStore::startAttempt(noCode, "Sam")).ok());

        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // This refusal has no HTTP status in its text, unlike the server's.
        QCOMPARE(run(InstructorTestStore::startAttempt(invitedOnly, "x")).error->message(), QStringLiteral("login required"));
    }

    void diagramSolutionsRepairedFromAnswers()
    {
        // A class-diagram task stored without its model solution and without a seed.
        InstructorTaskRef lost = task("umlClass_5", 100);
        // The snapshot keeps only the kind and the prompt, so there is nothing in the task from
        // which a solution could be taken.
        lost.setSnapshot(Map{{"gk", "umlClass"}, {"diagramKind", "umlClass"}, {"prompt", "Modelliere das Kino."}});
        InstructorTestStore::NewTest args;
        args.tasks = {lost};
        // Loaded again after creation, so that the comparison further down is made with the tasks
        // as they were stored.
        const InstructorTest exam = **run(InstructorTestStore::loadTest(createAsInstructor(args).testId)).value;
        InstructorSubmission carrying;
        // A diagram answer carries the expected document next to the student's work, and the
        // repair takes the solution from there.
        carrying.answers = {QStringLiteral(R"({"diagramKind":"umlClass","expectedDoc":{"title":"Kino","classes":[]}})")};

        // Nothing to learn from: the exam comes back as it is.
        QCOMPARE(run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions({InstructorSubmission{}}, exam)).value->tasks,
                 exam.tasks);
        const InstructorTest repaired = *run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions({carrying}, exam)).value;
        // The answer's expectedDoc becomes the task's expectedJson.
        QCOMPARE(valueOf(valueOf(repaired.tasks.at(0).snapshot(), "expectedJson").toMap(), "title").toString(), QStringLiteral("Kino"));
        // Stored for the next reader.
        const InstructorTest reloaded = **run(InstructorTestStore::loadTest(exam.testId)).value;
        QCOMPARE(valueOf(reloaded.tasks.at(0).snapshot(), "expectedJson"), valueOf(repaired.tasks.at(0).snapshot(), "expectedJson"));

        // Another user's copy is still repaired for its PDF, but nothing is stored.
        signInAs("Tom");
        // The exam passed in is still the copy without a solution, so the map found below can only
        // come from this repair.
        const InstructorTest other = *run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions({carrying}, exam)).value;
        QVERIFY(valueOf(other.tasks.at(0).snapshot(), "expectedJson").isMap());
    }

    // Only a status in the 200 range counts as started; the redirect row is there because 302 is
    // not an error status either.
    void attemptStartReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("started");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("a redirect did not start it") << 302 << false;
        QTest::newRow("403") << 403 << false;
    }
    void attemptStartReplies()
    {
        QFETCH(int, status);
        QFETCH(bool, started);
        signInAs("Sam");
        // Replaces the function endpoint for this test. The exam t1 is never created, so the
        // outcome depends on the fixed reply alone.
        CloudFunctions::install(std::make_shared<FixedReply>(Functions::Reply{status, "{\"error\":\"no\"}"}));
        InstructorTest exam;
        exam.testId = QStringLiteral("t1");
        const auto r = run(InstructorTestStore::startAttempt(exam, "Sam"));
        QCOMPARE(r.ok(), started);
        // The reply's body is passed on unchanged in the message.
        if (!started)
            QCOMPARE(r.error->message(), QStringLiteral("startAttempt http %1: {\"error\":\"no\"}").arg(status));
    }

    void overlappingPollsNeverStepBack()
    {
        // The first poll answers late, the second at once: the late, older result is dropped.
        int calls = 0;
        QList<int> seen;
        auto poll = [&calls]() -> QCoro::Task<std::optional<int>> {
            const int n = ++calls;
            if (n == 1)
                co_await sleepMs(300);
            co_return n;
        };
        {
            // With 1000 ms between polls and a wait of 400 ms only the first poll runs. It starts
            // at once and answers after 300 ms.
            InstructorWatch<int> first(1000, poll, [&](const int &v) { seen.append(v); });
            QTest::qWait(400);
        }
        QCOMPARE(seen, QList<int>{1});  // alone it is delivered
        calls = 0;
        seen.clear();
        // Counts polls that have started but not answered yet. It is declared outside the block so
        // that it outlives the watch.
        int pending = 0;
        auto overlapping = [&calls, &pending]() -> QCoro::Task<std::optional<int>> {
            const int n = ++calls;
            ++pending;
            if (n == 2)
                co_await sleepMs(250);  // the older of two overlapping polls
            --pending;
            co_return n;
        };
        {
            // Polls start every 60 ms while the second one takes 250 ms, so the third and fourth
            // should answer before it. When 2 arrives, a newer value has already been delivered.
            InstructorWatch<int> watch(60, overlapping, [&](const int &v) { seen.append(v); });
            QVERIFY(spinUntil([&] { return calls >= 4; }, 3000));
            // Wait until the slow poll has answered; before that, a missing 2 would prove nothing.
            QVERIFY(spinUntil([&] { return pending == 0; }, 3000));
        }
        QVERIFY(!seen.contains(2));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        // Give running work time to end, then watch the counter for 150 ms, more than two
        // intervals of the destroyed watch.
        QTest::qWait(100);
        const int after = calls;
        QTest::qWait(150);
        QCOMPARE(calls, after);  // a destroyed watch polls no more
    }

    void watchesFollowExamsAndSubmissions()
    {
        InstructorTestStore::NewTest args;
        args.tasks = {task("a", 100)};
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-5);
        args.invitedUids = {m_uids.value("Sam")};
        const InstructorTest open = createAsInstructor(args);
        const InstructorTest closed = createAsInstructor(args);
        // Ina closes the second exam while she is still signed in, as it is hers to change.
        QVERIFY(run(CloudStore::instance().update("instructor_tests/" + closed.testId, Map{{"status", "closed"}})).ok());

        QList<QList<InstructorTest>> mine;
        auto myTests = InstructorTestStore::watchMyTests([&](const QList<InstructorTest> &l) { mine.append(l); });
        // The intervals are pinned here and below: 4000 ms for lists of exams, 3000 ms for one
        // exam and for its submissions, 2000 ms for the student's own submission.
        QCOMPARE(myTests->interval(), 4000);
        QVERIFY(spinUntil([&] { return !mine.isEmpty(); }));
        // The instructor's list includes the closed exam, while Sam's list below holds only the
        // open one, although he was invited to both.
        QCOMPARE(mine.first().size(), 2);
        myTests.reset();

        signInAs("Sam");
        QList<QList<InstructorTest>> invited;
        auto inv = InstructorTestStore::watchInvitedOpenTests([&](const QList<InstructorTest> &l) { invited.append(l); });
        QVERIFY(spinUntil([&] { return !invited.isEmpty(); }));
        QCOMPARE(invited.first().size(), 1);
        QCOMPARE(invited.first().first().testId, open.testId);

        QList<std::optional<InstructorSubmission>> own;
        auto mySub = InstructorTestStore::watchMySubmission(open.testId, [&](const auto &s) { own.append(s); });
        QCOMPARE(mySub->interval(), 2000);
        QVERIFY(spinUntil([&] { return !own.isEmpty(); }));
        // The callback is told of a missing submission with an empty optional, so a page can tell
        // "not started" from "still loading".
        QVERIFY(!own.first());  // no attempt yet

        QList<InstructorTest> exams;
        auto exam = InstructorTestStore::watchTest(open.testId, [&](const InstructorTest &t) { exams.append(t); });
        QCOMPARE(exam->interval(), 3000);
        QVERIFY(spinUntil([&] { return !exams.isEmpty(); }));
        QCOMPARE(exams.first().title, open.title);

        // A student may not list the submissions: every poll fails and emits an empty list.
        QList<QList<InstructorSubmission>> subs;
        // Called as Sam, whose own watches are still running.
        auto all = InstructorTestStore::watchSubmissions(open.testId, [&](const auto &l) { subs.append(l); });
        QCOMPARE(all->interval(), 3000);
        QVERIFY(spinUntil([&] { return !subs.isEmpty(); }));
        QVERIFY(subs.first().isEmpty());

        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // Signed out there is nothing to watch, so the result is a null handle that callers must
        // check before use.
        QVERIFY(!InstructorTestStore::watchMyTests([](const auto &) {}));
        bool gotNull = false;
        // Again no handle, but the callback still gets one empty submission, so a waiting page is
        // not left without an answer.
        QVERIFY(!InstructorTestStore::watchMySubmission(open.testId, [&](const auto &s) { gotNull = !s; }));
        QVERIFY(spinUntil([&] { return gotNull; }));
    }

    void compaction()
    {
        // Plain text is cut at 60,000 characters. The 50,000 below stay whole and lose only the
        // spaces around them.
        const QString longText = repeated("a", 70000);
        QCOMPARE(InstructorTestStore::compactAnswerForFirestore(longText), longText.left(60000));
        const QString mid = repeated("b", 50000);
        QCOMPARE(InstructorTestStore::compactAnswerForFirestore("  " + mid + " "), mid);
        QCOMPARE(InstructorTestStore::compactAnswerForFirestore("   "), QString());
        // An answer that is JSON is written again without spaces, so it shrinks without losing
        // data.
        QCOMPARE(InstructorTestStore::compactAnswerForFirestore(R"( {"a": 1} )"), QStringLiteral(R"({"a":1})"));

        // Diagram answers up to the threshold keep their documents.
        const QString big = repeated("x", 48000);
        // About 88,000 characters in all, which still fits, so both documents stay.
        const QString keeps = QStringLiteral(R"({"given":"g","expectedDoc":"%1","givenDoc":"%2"})").arg(big, repeated("y", 40000));
        QCOMPARE(InstructorTestStore::compactAnswerForFirestore(keeps).size(), keeps.size());
        // About 95,000 characters are too many. expectedDoc goes first, and as that leaves some
        // 47,000, the student's own givenDoc can stay. The truncated mark tells readers that
        // something is missing.
        const QString dropsExpected = QStringLiteral(R"({"given":"g","expectedDoc":"%1","givenDoc":"%2"})").arg(big, repeated("y", 47000));
        const QString afterExpected = InstructorTestStore::compactAnswerForFirestore(dropsExpected);
        QVERIFY(!afterExpected.contains("expectedDoc") && afterExpected.contains("givenDoc"));
        QVERIFY(afterExpected.contains(R"("truncated":true)"));
        // Two documents of 48,000 and another field of 95,000 characters: even without both
        // documents the text stays above 90,000.
        const QString huge = QStringLiteral(R"({"ok":true,"given":"g","expectedDoc":"%1","givenDoc":"%1","other":"%2"})").arg(big, repeated("z", 95000));
        QVERIFY(InstructorTestStore::compactAnswerForFirestore(huge).size() > 90000);  // no givenState: stays long
        // Inserted at position 1, right after the opening brace. With a givenState in the answer
        // the result is reduced to a few small fields, and both givenState itself and "other" are
        // gone.
        const QString withState = QString(huge).insert(1, R"("givenState":{},"correctParts":2,)");
        QCOMPARE(InstructorTestStore::compactAnswerForFirestore(withState),
                 QStringLiteral(R"({"ok":true,"given":"g","correctParts":2,"truncated":true})"));

        // The given text is cut to 8,000 characters plus an ellipsis. The expected diagram is not
        // cut like text, which would break its JSON; its doc is emptied instead, so it still
        // parses as an envelope.
        const Map row = InstructorTestStore::compactErrorForFirestore(
            {"T", repeated("e", 9000), QStringLiteral(R"({"__diagram":true,"kind":"er","doc":{"d":"%1"}})").arg(repeated("d", 60000)), {}});
        QCOMPARE(valueOf(row, "taskTitle").toString(), QStringLiteral("T"));
        QCOMPARE(valueOf(row, "given").toString(), repeated("e", 8000) + QChar(0x2026));
        QCOMPARE(valueOf(row, "expected").toString(), QStringLiteral(R"({"__diagram":true,"kind":"er","doc":{}})"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorExamCloud)
#include "tst_instructor_exam_cloud.moc"
