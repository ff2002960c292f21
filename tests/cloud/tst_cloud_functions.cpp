/*
 * Calls the local start, submit and force-submit functions of instructor exams and checks both
 * their replies and the documents they leave behind. init() gives each test a fresh folder, a
 * client, a signed-in student with a token, and an open exam. A test then seeds its own variant of
 * the exam, starts the attempt, stores answers as the student and hands in. Seeding and raw reads
 * work without a store user, while calls through the store are judged by the uid set with
 * setUid(). An attempt has to be started before answers can be scored, and once submitted its
 * score stands.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "engine/services/attempt_scorer.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/instructor/tasks/instructor_attempt_scorer.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "utils/seeded_random.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

// The requests carry only the id "t1"; this is the document path that belongs to it, under which
// the tests also find tasks and submissions.
const QString kExam = QStringLiteral("instructor_tests/t1");

// Students who are not invited give the exam's code; the seeded exams have "ABC234".
QByteArray body(const QString &testId, const QString &name, const QString &code = QStringLiteral(" abc234 "))
{
    // The default code is in lower case with blanks around it, yet starts with it succeed against
    // "ABC234", so the function has to trim it and ignore case.
    QJsonObject data{{"testId", testId}, {"studentName", name}};
    // A null string leaves the field out of the request, while an empty but non-null string is
    // still sent. The tests need both forms, so isEmpty() would not do here.
    if (!code.isNull())
        data.insert("joinCode", code);
    return QJsonDocument(QJsonObject{{"data", data}}).toJson();
}

QByteArray submitBody(const QString &testId)
{
    return QJsonDocument(QJsonObject{{"data", QJsonObject{{"testId", testId}, {"language", "en"}}}}).toJson();
}

// A choice question of 50 points whose third option is right.
Map quizTaskDoc(int index, const QString &id)
{
    // A stored answer is the option's index as text, so "2" picks the right third option and "0" a
    // wrong one. With two such questions, the answers {"2", "0"} earn 50 of 100 points.
    const Array options{Value(Map{{"text", "21"}}), Value(Map{{"text", "25"}}), Value(Map{{"text", "443"}, {"korrekt", true}})};
    const Map snapshot{{"frage", "Port?"}, {"antworten", options}};
    return Map{{"index", index}, {"kind", "quiz"}, {"id", id}, {"title", QString("Frage " + id)}, {"points", 50},
               {"snapshot", snapshot}};
}

Batch mergeOf(const QString &path, Map data)
{
    // A merge touches just the fields in data, so a test can write answers without sending back
    // the start time and name that the function stored in the same document.
    Batch b;
    b.merge(path, std::move(data));
    return b;
}

QString errorMessage(const Functions::Reply &r)
{
    // Qt returns empty defaults for absent keys, so a reply without an error object gives an empty
    // string, and the comparison with the expected message fails instead of the test crashing.
    return QJsonDocument::fromJson(r.body).object().value("error").toObject().value("message").toString();
}

} // namespace

// Lets QTest keep a Map in a data column, as refusals_data() does. The macro has to stand outside
// any namespace and before the first use of the type.
Q_DECLARE_METATYPE(veltaro::cloud::Map)

class TestCloudFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before each test function and again for each data row, so no row sees
    // documents left by another.
    void init()
    {
        // The scorer belongs to the process, not to the client, and
        // withoutAScorerTheAttemptStaysOpen() takes it away, so it is installed anew for each
        // test.
        installInstructorAttemptScorer();
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path());
        m_auth = m_client->auth();
        m_functions = m_client->functions();
        m_uid = run(m_auth->createLocalProfile("Stu", "student-pw")).value->uid;
        // The token names whoever is signed in at this moment. Tests that create a second profile
        // later keep using this one for the student.
        m_token = *run(m_auth->idToken(false)).value;
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"createdAt", Timestamp::fromMillis(1000)}});
    }
    void cleanup()
    {
        // The order matters: the function and auth objects came from the client, and the client
        // keeps its database in the folder, which QTemporaryDir deletes when it is reset. The
        // folder therefore goes last.
        m_functions.reset();
        m_auth.reset();
        m_client.reset();
        m_dir.reset();
    }

    void startCreatesTheSubmissionOnce()
    {
        const auto r = run(m_functions->call("startInstructorAttempt", body("t1", "  Stu#0001  "), m_token));
        QVERIFY(r.ok());
        QCOMPARE(r.value->status, 200);
        const QString sub = kExam + "/submissions/" + m_uid;
        // Copied here because the second call below must be compared with the state after the
        // first one, not with whatever the document holds by then.
        const Map first = *m_client->raw(sub);
        QVERIFY(valueOf(first, "startedAt").isTimestamp());
        QCOMPARE(valueOf(first, "studentName").toString(), QStringLiteral("Stu#0001"));
        QCOMPARE(m_client->raw(kExam)->at("participantCount"), Value(1));

        // The runner calls again on every reopening: the start time and the count stay.
        QTest::qWait(2);
        // Two milliseconds have passed, so a start time written again would differ from the first.
        // The other name makes this a different request, and it must still not count as a second
        // participant.
        const auto again = run(m_functions->call("startInstructorAttempt", body("t1", "Other"), m_token));
        QCOMPARE(again.value->status, 200);
        QCOMPARE(m_client->raw(sub)->at("startedAt"), valueOf(first, "startedAt"));
        QCOMPARE(m_client->raw(kExam)->at("participantCount"), Value(1));

        // The student may read its own start through the rules.
        m_client->backend->setUid(m_uid);
        // Read through the store as the student, so the access rules apply. The raw reads above
        // were made before a user was set and say nothing about what the student may see.
        QVERIFY(run(m_client->store->get(sub)).value->value("startedAt").isTimestamp());
    }

    void aSecondStudentCounts()
    {
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "A"), m_token)).value->status == 200);
        QVERIFY(run(m_auth->createLocalProfile("Two", "student-pw")).ok());
        // Creating "Two" also signed it in, so this token belongs to the second student. With one
        // start by each profile the count goes from 0 to 2.
        const QString token2 = *run(m_auth->idToken(false)).value;
        QCOMPARE(run(m_functions->call("startInstructorAttempt", body("t1", "B"), token2)).value->status, 200);
        QCOMPARE(m_client->raw(kExam)->at("participantCount"), Value(2));
    }

    void nameIsTrimmedAndCut()
    {
        // One blank and 200 letters, so the order of the two steps shows: cutting first and
        // trimming afterwards would leave the name one character short of the limit.
        const QString longName = QStringLiteral(" ") + QString(200, QLatin1Char('n'));
        QCOMPARE(run(m_functions->call("startInstructorAttempt", body("t1", longName), m_token)).value->status, 200);
        QCOMPARE(m_client->raw(kExam + "/submissions/" + m_uid)->at("studentName").toString().size(),
                 local::LocalFunctions::kMaxStudentNameLength);
    }

    void refusals_data()
    {
        // Each row gives the exam to seed, the request, whether the token is genuine, and the
        // expected status and message. The exams all keep participantCount at 0, which refusals()
        // checks again after the call.
        QTest::addColumn<Map>("exam");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("validToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const Map open{{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"}};
        Map future = open;
        future["createdAt"] = Timestamp::fromMillis(1000);
        // Timestamps count microseconds, so 3,600,000,000 of them put the start one hour ahead,
        // far enough that the test cannot reach it while running.
        future["scheduledAt"] = Timestamp{Timestamp::now().micros + 3'600'000'000LL};
        Map closed = open;
        closed["status"] = "closed";
        QTest::newRow("before the start") << future << body("t1", "S") << true << 400 << "Test not started yet";
        QTest::newRow("closed") << closed << body("t1", "S") << true << 400 << "Test is closed";
        // The exam t1 is seeded here too. Only the request names another id, so the check that t1
        // is unchanged works for this row as well.
        QTest::newRow("missing exam") << open << body("nope", "S") << true << 404 << "Test not found";
        QTest::newRow("no token") << open << body("t1", "S") << false << 401 << "The request has no valid ID token";
        QTest::newRow("no test id") << open << QByteArray(R"({"data":{"studentName":"S"}})") << true << 400 << "testId missing";
        // Put into a document path, an id with slashes would point below the exam instead of at
        // one. It is refused like a missing id, before any exam is looked up.
        QTest::newRow("a path as test id") << open << body("t1/submissions/x", "S") << true << 400 << "testId missing";
        QTest::newRow("neither invited nor the code") << open << body("t1", "S", QString()) << true << 403
                                                      << "Not invited to this test";
        QTest::newRow("another exam's code") << open << body("t1", "S", "ZZZ999") << true << 403 << "Not invited to this test";
        Map noCode = open;
        // With no code on the exam, an empty code in the request must not count as equal to it.
        // Otherwise an exam that is open to invited students alone would let anyone in.
        noCode.erase("joinCode");
        QTest::newRow("an exam without code, code empty") << noCode << body("t1", "S", "") << true << 403
                                                          << "Not invited to this test";
        QTest::newRow("not JSON") << open << QByteArray("{") << true << 400 << "testId missing";
    }
    void refusals()
    {
        QFETCH(Map, exam);
        QFETCH(QByteArray, request);
        QFETCH(bool, validToken);
        QFETCH(int, status);
        QFETCH(QString, message);
        m_client->seed(kExam, exam);
        // The row without a valid token sends text in several dotted parts that no sign-in issued.
        // It must get 401 even though its exam and code are in order.
        const auto r = run(m_functions->call("startInstructorAttempt", request, validToken ? m_token : QStringLiteral("vlt1.a.b")));
        // A refusal is still a completed call: ok() holds, and the reason is in the reply's status
        // and error message.
        QVERIFY(r.ok());
        QCOMPARE(r.value->status, status);
        QCOMPARE(errorMessage(*r.value), message);
        // A refused start leaves no trace, neither a submission document nor a raised participant
        // count.
        QVERIFY(!m_client->raw(kExam + "/submissions/" + m_uid));
        QCOMPARE(m_client->raw(kExam)->at("participantCount"), Value(0));
    }

    void anInvitedStudentNeedsNoCode()
    {
        // The student stands second in the list, so looking at its first entry alone would not
        // find the invitation. The request carries no code at all.
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0},
                               {"invitedUids", Array{Value("x"), Value(m_uid)}}});
        QCOMPARE(run(m_functions->call("startInstructorAttempt", body("t1", "S", QString()), m_token)).value->status, 200);
        QVERIFY(m_client->raw(kExam + "/submissions/" + m_uid));
    }

    // The code is not in what a student reads of the exam: knowing the id is not enough.
    void startWithOnlyTheExamId()
    {
        // From here on the store reads as the student. The seeded exam has a joinCode, but the
        // rules' view of the document must lack it.
        m_client->backend->setUid(m_uid);
        const auto exam = run(m_client->store->get(kExam));
        QVERIFY(exam.ok() && exam.value->exists);
        QVERIFY(!exam.value->data.count("joinCode"));
        // Sends whatever the student's own read gives for the missing field, which cannot open the
        // exam. The 403 must come before a submission exists, because an attempt once started may
        // be continued without a code.
        const auto r = run(m_functions->call("startInstructorAttempt", body("t1", "S", exam.value->value("joinCode").toString()), m_token));
        QCOMPARE(r.value->status, 403);
        QVERIFY(!m_client->raw(kExam + "/submissions/" + m_uid));
        // Come back without the code to an attempt started with it: the attempt goes on.
        QCOMPARE(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status, 200);
        QCOMPARE(run(m_functions->call("startInstructorAttempt", body("t1", "S", QString()), m_token)).value->status, 200);
    }

    void aClassMemberNeedsNoCode_data()
    {
        QTest::addColumn<QString>("classOwner");
        QTest::addColumn<int>("status");
        QTest::newRow("the exam owner's class") << "inst" << 200;
        // Both rows make the student a member of k1, the class the exam names. They differ only in
        // the class's instructorUid: membership counts when it equals the exam's "inst", and here
        // it does not.
        QTest::newRow("a class of another instructor") << "other" << 403;
    }
    void aClassMemberNeedsNoCode()
    {
        QFETCH(QString, classOwner);
        QFETCH(int, status);
        m_client->seed("instructor_classes/k1", {{"instructorUid", classOwner}, {"memberUids", Array{"x", Value(m_uid)}}});
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"classId", "k1"}});
        QCOMPARE(run(m_functions->call("startInstructorAttempt", body("t1", "S", QString()), m_token)).value->status, status);
    }

    // Hand-ins after the time limit and its grace, or to a closed exam, are refused, and the
    // answers stored in time stay as they are for the owner's finalising.
    void lateOrClosedHandInsAreRefused_data()
    {
        QTest::addColumn<qint64>("startedSecondsAgo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        // 2 s of limit, 30 s of grace and 3 s more make 35 s since the start, just past the last
        // moment a hand-in is taken.
        QTest::newRow("3 s after a 2 s limit and its grace") << qint64(2 + 30 + 3) << "open" << "Time is up";
        // Started one second ago, so the attempt is within its 2 s limit and the exam's status
        // alone can be the reason for the refusal.
        QTest::newRow("closed exam") << qint64(1) << "closed" << "Test is closed";
    }
    void lateOrClosedHandInsAreRefused()
    {
        QFETCH(qint64, startedSecondsAgo);
        QFETCH(QString, status);
        QFETCH(QString, message);
        // With tasksExternal the questions are separate documents below the exam, named by a
        // three-digit number, instead of a list in its tasks field.
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"timeLimitSec", 2}, {"tasksExternal", true}, {"taskCount", 2}});
        m_client->seed(kExam + "/tasks/000", quizTaskDoc(0, "q1"));
        m_client->seed(kExam + "/tasks/001", quizTaskDoc(1, "q2"));
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status == 200);
        const QString sub = kExam + "/submissions/" + m_uid;
        m_client->backend->setUid(m_uid);
        // Has to happen while the exam is open and the start is fresh. After the changes below,
        // the same kind of write is refused.
        QVERIFY(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2", "0"}}}))).ok());

        Map attempt = *m_client->raw(sub);
        // Moves the start into the past instead of waiting. For the first row 35 s become
        // 35,000,000 microseconds taken off the current time.
        attempt["startedAt"] = Timestamp{Timestamp::now().micros - startedSecondsAgo * 1'000'000};
        m_client->seed(sub, attempt);
        Map exam = *m_client->raw(kExam);
        exam["status"] = status;
        m_client->seed(kExam, exam);

        // The store's rules hold the same line as the function: the late answers {"2", "2"}, which
        // would earn full marks, cannot be written directly either.
        QCOMPARE(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2", "2"}}}))).code(), CloudError::Code::PermissionDenied);
        const auto r = run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token));
        QCOMPARE(r.value->status, 400);
        QCOMPARE(errorMessage(*r.value), message);
        const Map kept = *m_client->raw(sub);
        // The refusal neither scores nor submits. A null submittedAt is what marks the attempt as
        // still open, and the answers remain those from before the deadline.
        QVERIFY(valueOf(kept, "submittedAt").isNull());
        QVERIFY(valueOf(kept, "percent").isNull());
        QCOMPARE(valueOf(kept, "answers"), Value(Array{"2", "0"}));
    }

    void ownerIsRefused()
    {
        m_client->seed(kExam, {{"instructorUid", m_uid}, {"status", "open"}});
        const auto r = run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token));
        QCOMPARE(r.value->status, 403);
    }

    void submitScoresTheStoredAnswers()
    {
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"tasksExternal", true}, {"taskCount", 2}});
        // Written in reverse on purpose of the check: answers belong to tasks by position, so the
        // tasks must be ordered by index or name, not by when they were stored. In the wrong order
        // q2 would get the 50 points instead of q1.
        m_client->seed(kExam + "/tasks/001", quizTaskDoc(1, "q2"));
        m_client->seed(kExam + "/tasks/000", quizTaskDoc(0, "q1"));
        const QString sub = kExam + "/submissions/" + m_uid;
        // Not started: nothing to score.
        const auto early = run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token));
        QCOMPARE(early.value->status, 400);
        QCOMPARE(errorMessage(*early.value), QStringLiteral("Attempt not started"));
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status == 200);

        // What a modified client would write is refused; its answers it may store.
        m_client->backend->setUid(m_uid);
        // The allowed answers do not carry the forbidden fields through: one percent or grade in
        // the write makes the whole batch fail, and the write with answers alone then succeeds.
        QCOMPARE(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2", "0"}}, {"percent", 100.0}, {"grade", 1}}))).code(),
                 CloudError::Code::PermissionDenied);
        QVERIFY(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2", "0"}}}))).ok());

        const auto r = run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token));
        QCOMPARE(r.value->status, 200);
        const Map scored = *m_client->raw(sub);
        // q1 is answered with its right option and q2 with a wrong one, so 50 of 100 points give
        // 50 percent and grade 4. The label is English because submitBody() asks for "en".
        QCOMPARE(valueOf(scored, "percent"), Value(50.0));
        QCOMPARE(valueOf(scored, "grade"), Value(4));
        QCOMPARE(valueOf(scored, "gradeLabel").toString(), QStringLiteral("sufficient"));
        QVERIFY(valueOf(scored, "submittedAt").isTimestamp());
        QCOMPARE(valueOf(scored, "taskPoints"), Value(Map{{"q1", 50}, {"q2", 0}}));
        const Array errors = valueOf(scored, "errors").toArray();
        // The list names only what went wrong: q2 is in it, the correctly answered q1 is not.
        QCOMPARE(errors.size(), size_t(1));
        QCOMPARE(valueOf(errors.at(0).toMap(), "taskId").toString(), QStringLiteral("q2"));

        // Submitted is final: neither the student nor a second call changes the score.
        QCOMPARE(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2", "2"}}}))).code(),
                 CloudError::Code::PermissionDenied);
        const auto again = run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token));
        // A repeated hand-in is answered with success rather than an error, but nothing is scored
        // again.
        QCOMPARE(again.value->status, 200);
        QCOMPARE(valueOf(*m_client->raw(sub), "percent"), Value(50.0));
    }

    void aBlankAttemptScoresNothing()
    {
        // A diagram task without its model solution: regenerating it needs catalogues this
        // process has not loaded, and the attempt is still scored.
        const Map lostDiagram{{"index", 2}, {"kind", "generated"}, {"id", "umlClass_5"}, {"title", "Klassen"}, {"points", 0},
                              {"snapshot", Map{{"gk", "umlClass"}, {"diagramKind", "umlClass"}, {"seed", 5}}}};
        // Here the tasks stand in the exam document itself, the other storage form beside the
        // external task documents.
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"tasks", Array{Value(quizTaskDoc(0, "q1")), Value(quizTaskDoc(1, "q2")), Value(lostDiagram)}}});
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status == 200);
        QCOMPARE(run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token)).value->status, 200);
        const Map scored = *m_client->raw(kExam + "/submissions/" + m_uid);
        // No answers were ever stored. Each unanswered task counts as wrong, so the error list has
        // three entries, the diagram without points among them.
        QCOMPARE(valueOf(scored, "percent"), Value(0.0));
        QCOMPARE(valueOf(scored, "grade"), Value(6));
        QCOMPARE(valueOf(scored, "errors").toArray().size(), size_t(3));
    }

    // Generated tasks are scored from their stored fields: a network plan that claims full
    // marks with nothing built earns none, a right trade calculation all of its points.
    void generatedAnswersScoreTheirFields()
    {
        // Seed and difficulty must match the generator call further down. That call rebuilds the
        // same trade question to learn its solution, and other values there would give answers to
        // a different question.
        InstructorGeneratedOptions options;
        options.seed = 4;
        options.difficulty = InstructorDifficulty::medium;
        InstructorTaskRef::Changes half;
        // Both tasks are set to 50 points, so each is worth half of the percentage and the result
        // shows which one was credited.
        half.points = 50;
        const InstructorTaskRef plan = InstructorGeneratedTasks::create(InstructorGeneratedKind::netzplan, options).copyWith(half);
        const InstructorTaskRef trade =
            InstructorGeneratedTasks::create(InstructorGeneratedKind::handelsKalkulation, options).copyWith(half);
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"tasks", Array{Value(plan.toMap()), Value(trade.toMap())}}});
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status == 200);

        SeededRandom random(4);
        // Rebuilt from seed 4 at medium difficulty like the stored task, so its solution gives the
        // right amounts and percentages for that task.
        const HandelsKalkulationQuestion q = HandelsKalkulationGenerator::generate(random, HandelsKalkulationDifficulty::medium, 4);
        QJsonObject amounts, percents;
        // Only the rows the question asks for are filled in, keyed by row name. Amounts are sent
        // as formatted euro text, percentages as plain numbers.
        for (HandelsRow row : q.askedAmounts)
            amounts.insert(HandelsRowX::name(row), HandelsKalkulationGenerator::formatEuro(q.solution.amountOf(row)));
        for (HandelsRow row : q.askedPercents)
            percents.insert(HandelsRowX::name(row), QString::number(q.solution.percentOf(row).value_or(0)));
        // Both answers claim to be right with 9 of 9 parts. They differ in their kind and in
        // givenState, so different scores can only come from checking that state.
        const auto answer = [](const char *kind, const QJsonObject &state) {
            return QString::fromUtf8(QJsonDocument(QJsonObject{{"exerciseKind", kind}, {"ok", true}, {"given", "richtig"},
                                                               {"correctParts", 9}, {"totalParts", 9}, {"givenState", state}})
                                         .toJson(QJsonDocument::Compact));
        };
        // A critical path is named but no edge is drawn, so there is no plan behind the claimed
        // full marks.
        const QString crafted = answer("netzplan", QJsonObject{{"criticalPath", "A-B"}, {"edges", QJsonArray()}});
        const QString right = answer("handelsKalkulation", QJsonObject{{"amounts", amounts}, {"percents", percents}});
        const QString sub = kExam + "/submissions/" + m_uid;
        m_client->backend->setUid(m_uid);
        QVERIFY(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{Value(crafted), Value(right)}}}))).ok());

        QCOMPARE(run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token)).value->status, 200);
        const Map scored = *m_client->raw(sub);
        QCOMPARE(valueOf(scored, "percent"), Value(50.0));
        // 0 points for the plan and 50 for the calculation make 50 percent. Trusting the claimed
        // parts would have given 100.
        QCOMPARE(valueOf(scored, "taskPoints"), Value(Map{{plan.id, 0}, {trade.id, 50}}));
    }

    void withoutAScorerTheAttemptStaysOpen()
    {
        m_client->seed(kExam, {{"instructorUid", "inst"}, {"status", "open"}, {"participantCount", 0}, {"joinCode", "ABC234"},
                               {"tasks", Array{Value(quizTaskDoc(0, "q1"))}}});
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status == 200);
        const QString sub = kExam + "/submissions/" + m_uid;
        m_client->backend->setUid(m_uid);
        QVERIFY(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2"}}}))).ok());

        // Takes the scorer away for the whole process, which is why it is put back right after the
        // one call that has to do without it.
        veltaro::cloud::installAttemptScorer(nullptr);
        const auto refused = run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token));
        // Restored before the checks, because a failing QCOMPARE leaves the function at once. The
        // second hand-in below needs it too.
        installInstructorAttemptScorer();
        // Without a scorer the function must not record a score of zero: it answers 503 and leaves
        // submittedAt null, so the same attempt can be handed in later.
        QCOMPARE(refused.value->status, 503);
        QCOMPARE(errorMessage(*refused.value), QStringLiteral("Attempts cannot be scored here; the attempt stays open"));
        const Map open = *m_client->raw(sub);
        QVERIFY(valueOf(open, "submittedAt").isNull());
        QVERIFY(valueOf(open, "percent").isNull());

        // Handed in again once scoring is back, the stored answers count.
        QCOMPARE(run(m_functions->call("submitInstructorAttempt", submitBody("t1"), m_token)).value->status, 200);
        // The single task brings 50 of 50 points, hence 100 percent although the points add up to
        // only 50.
        QCOMPARE(valueOf(*m_client->raw(sub), "percent"), Value(100.0));
    }

    // The owner ends an open attempt, also once the exam is closed: the server scores the
    // stored answers and marks the hand-in as forced; nobody else may.
    void ownerForcesAnAttemptScoredHere()
    {
        // Started while the exam is open and owned by "inst". The exam is handed to its new owner
        // and closed only afterwards, since a closed exam accepts no start.
        QVERIFY(run(m_functions->call("startInstructorAttempt", body("t1", "S"), m_token)).value->status == 200);
        const QString sub = kExam + "/submissions/" + m_uid;
        m_client->backend->setUid(m_uid);
        QVERIFY(run(m_client->store->commit(mergeOf(sub, {{"answers", Array{"2", "0"}}}))).ok());
        // Sends a name of its own with each call. The stored attempt already has the name "S", and
        // the check further down shows that this one wins over "Fallback".
        const auto force = [&](const QString &token, const QString &student) {
            const QJsonObject data{{"testId", "t1"}, {"studentUid", student}, {"studentName", "Fallback"}, {"language", "de"}};
            return run(m_functions->call("forceSubmitInstructorAttempt", QJsonDocument(QJsonObject{{"data", data}}).toJson(), token));
        };
        // The student may not force even their own attempt; this way of ending it is for the
        // exam's instructor.
        QCOMPARE(force(m_token, m_uid).value->status, 403);
        const QString owner = run(m_auth->createLocalProfile("Ina", "owner-pw-1")).value->uid;
        // Ina was signed in by the line above, so this is the owner's token, while m_token still
        // speaks for the student.
        const QString ownerToken = *run(m_auth->idToken(false)).value;
        m_client->seed(kExam, {{"instructorUid", owner}, {"status", "closed"}, {"participantCount", 1}, {"joinCode", "ABC234"},
                               {"tasks", Array{Value(quizTaskDoc(0, "q1")), Value(quizTaskDoc(1, "q2"))}}});
        // A uid with a slash is rejected as a bad request, while a well-formed one without an
        // attempt is reported as not found. Neither call may submit the student's real attempt.
        QCOMPARE(force(ownerToken, QStringLiteral("a/b")).value->status, 400);
        QCOMPARE(force(ownerToken, QStringLiteral("nobody")).value->status, 404);
        QVERIFY(valueOf(*m_client->raw(sub), "submittedAt").isNull());

        const auto r = force(ownerToken, m_uid);
        QCOMPARE(r.value->status, 200);
        const Map scored = *m_client->raw(sub);
        QCOMPARE(valueOf(scored, "percent"), Value(50.0));
        QCOMPARE(valueOf(scored, "grade"), Value(4));
        // The label follows the language of the request: "de" gives "ausreichend" for the same
        // grade 4 that is "sufficient" in English.
        QCOMPARE(valueOf(scored, "gradeLabel").toString(), QStringLiteral("ausreichend"));
        QCOMPARE(valueOf(scored, "taskPoints"), Value(Map{{"q1", 50}, {"q2", 0}}));
        QCOMPARE(valueOf(scored, "forceSubmitted"), Value(true));
        // Records who ended the attempt, which is the owner and not the student the submission
        // belongs to.
        QCOMPARE(valueOf(scored, "forceSubmittedBy").toString(), owner);
        QCOMPARE(valueOf(scored, "studentName").toString(), QStringLiteral("S"));
        QVERIFY(valueOf(scored, "submittedAt").isTimestamp());

        // A hand-in stands: a second call changes nothing.
        const auto again = force(ownerToken, m_uid);
        QCOMPARE(again.value->status, 200);
        // The flag in the reply tells the caller that nothing was done, because the status is 200
        // both times. The unchanged submittedAt confirms it.
        QVERIFY(QJsonDocument::fromJson(again.value->body).object().value("result").toObject().value("alreadySubmitted").toBool());
        QCOMPARE(m_client->raw(sub)->at("submittedAt"), scored.at("submittedAt"));
    }

    void unknownFunction()
    {
        QCOMPARE(run(m_functions->call("other", body("t1", "S"), m_token)).value->status, 404);
    }

private:
    // Members are destroyed from last to first, so the folder, declared first, outlives the client
    // and the services even without cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Client> m_client;
    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<Functions> m_functions;
    QString m_uid, m_token;
};

VELTARO_TEST_GUILESS_MAIN(TestCloudFunctions)
#include "tst_cloud_functions.moc"
