// The exam runner's decisions that need no screen: clock and countdown texts, which stored
// answers count as none, chip labels, taking over a stored draft and start failures.

#include "support/test_main.h"
#include "engine/services/cloud_value.h"
#include "modules/instructor/screens/runner/exam_runner_rules.h"
#include "utils/async_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace ExamRunnerRules;
namespace cloud = veltaro::cloud;

namespace {

// The snapshot is the part that varies between cases. The title matters only where a rule falls
// back to it, as the chip label and questionOf do below when the snapshot holds nothing usable.
// Taking the map by value lets callers pass a braced list.
InstructorTaskRef taskWith(cloud::Map snapshot, const QString &title = QStringLiteral("Aufgabe"))
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::generated;
    t.id = QStringLiteral("t");
    t.title = title;
    t.setSnapshot(std::move(snapshot));
    return t;
}

} // namespace

// Each slot feeds literal inputs straight into the rule functions, so no application, store or
// page takes part. Slots ending in _data fill a table, and Qt Test runs the slot of the same name
// once per row. A rule changed here also shows in the runner's own tests, which rely on the same
// retry counts, merged drafts and start failures.
class TestExamRunnerRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clockAndCountdown()
    {
        // The clock never turns minutes into hours: 7200 seconds read 120:00. The pairs 59/60 and
        // 3599/7200 sit on either side of the places where a carry would go wrong.
        const QList<std::pair<int, QString>> clock{{59, "00:59"}, {60, "01:00"}, {3599, "59:59"}, {7200, "120:00"}, {0, "00:00"}};
        for (const auto &[s, text] : clock)
            QCOMPARE(clockText(s), text);
        // Without the flag the limit is exclusive: 59 seconds warn, 60 do not. With the flag set,
        // even 600 seconds left count as a warning.
        QVERIFY(clockWarns(59, false));
        QVERIFY(!clockWarns(60, false));
        QVERIFY(clockWarns(600, true));

        // Unlike the clock, the countdown gains an hours field from 3600 seconds on, and hours run
        // past a day: 90061 = 25 * 3600 + 60 + 1 gives 25:01:01. A start already passed (-5) stays
        // at 00:00 instead of going negative.
        const QList<std::pair<int, QString>> countdown{{59, "00:59"}, {90, "01:30"}, {3600, "01:00:00"},
                                                       {3 * 3600 + 5 * 60, "03:05:00"}, {90061, "25:01:01"}, {-5, "00:00"}};
        for (const auto &[s, text] : countdown)
            QCOMPARE(countdownText(s), text);
    }

    // What a chip shows as answered, and what the forward button asks about.
    void emptyAnswers_data()
    {
        // Column names and types must match the QFETCH calls in emptyAnswers, which look values up
        // by name.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("looksEmpty");     // the chip's rule
        QTest::addColumn<bool>("exerciseEmpty");  // the forward button's rule
        QTest::newRow("blank") << "  " << true << true;
        // A lone dash separates the two rules: the chip shows the task as open, yet the forward
        // button takes it for an answer.
        QTest::newRow("dash") << "-" << true << false;
        QTest::newRow("em dash") << "—" << true << false;
        QTest::newRow("text") << "SELECT 1" << false << false;
        QTest::newRow("json list") << "[1,2]" << false << false;
        // The dash in "given" does not decide by itself; the state beside it does. An empty source
        // leaves the task empty under both rules, while an order holding a single block, in the
        // next row, counts as answered under both.
        QTest::newRow("given dash, empty source") << R"({"ok":false,"given":"—","givenState":{"source":""}})" << true << true;
        QTest::newRow("given dash, one block in order")
            << R"({"ok":false,"given":"—","givenState":{"order":["a"]}})" << false << false;
        QTest::newRow("untouched exercise fields")
            << R"({"ok":false,"given":"—","exerciseKind":"subnetting","givenState":{"fields":{"network":""}}})" << true << true;
        QTest::newRow("given text") << R"({"ok":false,"given":"10.0.0.0"})" << false << false;
        // A stored document, even an empty one, is enough for the forward button, but the chip
        // still goes by the dash.
        QTest::newRow("diagram document") << R"({"ok":false,"given":"—","givenDoc":{}})" << true << false;
        QTest::newRow("bare ok") << R"({"ok":true})" << false << false;
        // Lists turn the split round: the chip takes blank parts, blank items or a blank source
        // for an answer, and only the forward button looks inside them. One filled part, as in the
        // next row, makes the whole answer count.
        QTest::newRow("parts without answers") << R"({"parts":[{"given":"-"},{"given":" "}]})" << false << true;
        QTest::newRow("a part answered") << R"({"parts":[{"given":"-"},{"given":"42"}]})" << false << false;
        QTest::newRow("blank items") << R"({"items":[""," "]})" << false << true;
        QTest::newRow("blank source, order") << R"({"source":" ","order":["x"]})" << false << false;
        QTest::newRow("blank source") << R"({"source":" "})" << false << true;
    }
    void emptyAnswers()
    {
        QFETCH(QString, raw);
        QFETCH(bool, looksEmpty);
        QFETCH(bool, exerciseEmpty);
        QCOMPARE(rawLooksEmpty(raw), looksEmpty);
        QCOMPARE(exerciseAnswerEmpty(raw), exerciseEmpty);
    }

    void actionStepChipLabels()
    {
        // The number may be stored as an integer or as text; both give the same label.
        QCOMPARE(actionStepChipLabel(taskWith({{"hsNumber", 2}, {"hsPartCode", "b"}}), 0), QStringLiteral("2.b"));
        QCOMPARE(actionStepChipLabel(taskWith({{"hsNumber", "2"}, {"hsPartCode", "b"}}), 0), QStringLiteral("2.b"));
        // Without step entries the label is read from the title, so the position 4 passed along
        // has no effect.
        QCOMPARE(actionStepChipLabel(taskWith({}, QStringLiteral("3. HS – a) Backup (6 Pkt)")), 4), QStringLiteral("3.a"));
        // A combined label is split and its letter lowered, "4C" to "4.c"; one that does not fit
        // this pattern is shown as it is.
        QCOMPARE(actionStepChipLabel(taskWith({{"hsPartLabel", "4C"}}), 0), QStringLiteral("4.c"));
        QCOMPARE(actionStepChipLabel(taskWith({{"hsPartLabel", "Teil X"}}), 0), QStringLiteral("Teil X"));
        // A number without a part is not enough for a step label, so the position counts instead:
        // index 4 becomes "5".
        QCOMPARE(actionStepChipLabel(taskWith({{"hsNumber", 1}}), 4), QStringLiteral("5"));

        InstructorTest exam;
        exam.title = QStringLiteral("Klassenarbeit");
        // One task with a step number makes the exam an action-step exam. Failing that, the
        // simulation title needs a situation with real text; two spaces count as none.
        QVERIFY(!isActionStepExam(exam, {taskWith({})}));
        QVERIFY(isActionStepExam(exam, {taskWith({}), taskWith({{"hsNumber", 1}})}));
        exam.title = QStringLiteral("Simulation ap1");
        exam.situationDe = QStringLiteral("  ");
        QVERIFY(!isActionStepExam(exam, {taskWith({})}));
        exam.situationDe = QStringLiteral("Die Firma …");
        QVERIFY(isActionStepExam(exam, {taskWith({})}));
    }

    void choicePages()
    {
        // Options arrive as maps, JSON text or plain strings. These five entries give four
        // options: of the number and the empty map, one is dropped and the other comes out as an
        // empty text.
        InstructorTaskRef quiz = taskWith({{"antworten", cloud::Array{cloud::Map{{"text", "A"}, {"korrekt", false}},
                                                                      R"({"text":"B"})", "C", 4, cloud::Map{}}}});
        quiz.kind = InstructorTaskKind::quiz;
        QCOMPARE(choiceOptions(quiz), (QStringList{"A", "B", "C", ""}));
        QCOMPARE(plannedKind(quiz), PageKind::Choice);
        QCOMPARE(questionOf(quiz), QStringLiteral("Aufgabe"));
        // A choice is stored as the option's index in text form; an empty answer means nothing
        // chosen, not option 0.
        QCOMPARE(chosenOption(QStringLiteral("2")), std::optional<int>(2));
        QCOMPARE(chosenOption(QString()), std::nullopt);

        InstructorTaskRef custom = taskWith({{"mode", "text"}, {"frage", "Was ist DNS?"}});
        custom.kind = InstructorTaskKind::custom;
        QCOMPARE(plannedKind(custom), PageKind::FreeText);
        QCOMPARE(questionOf(custom), QStringLiteral("Was ist DNS?"));
        custom.setSnapshot({{"mode", "mcq"}});
        QCOMPARE(plannedKind(custom), PageKind::Choice);

        // Text that does not parse as JSON comes back unchanged, so a damaged answer can still be
        // shown.
        QCOMPARE(pretty(QStringLiteral(R"({"source":"ls -la"})")), QStringLiteral("ls -la"));
        QCOMPARE(pretty(QStringLiteral("{kaputt")), QStringLiteral("{kaputt"));
    }

    void storedDraftIsTakenOver()
    {
        const QStringList local{"a", "b", "c"};
        // Merging goes by position: the blank second entry keeps the local "b", and the fourth has
        // no task and is dropped. A shorter draft keeps the local tail. Blankness is tested on
        // trimmed text, but the value is taken with its spaces.
        QCOMPARE(mergeStoredAnswers(local, {"x", "  ", "z", "extra"}), (QStringList{"x", "b", "z"}));
        QCOMPARE(mergeStoredAnswers(local, {" y "}), (QStringList{" y ", "b", "c"}));
    }

    void submissionTriesRule()
    {
        // Either flag alone raises the single try to three.
        QCOMPARE(submissionTries(false, false), 1);
        QCOMPARE(submissionTries(true, false), 3);
        QCOMPARE(submissionTries(false, true), 3);
    }

    // Each start failure says its own reason; only a refusal of the exam blames the code.
    void startFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("failure");
        using C = cloud::CloudError::Code;
        // The first two rows share code and HTTP status, so only the message tells a start that is
        // too early from a refusal. That difference sends the student to the waiting room or to an
        // error.
        QTest::newRow("before the start")
            << int(C::Internal) << R"(startAttempt http 400: {"error":{"message":"Test not started yet"}})" << int(StartFailure::NotStartedYet);
        QTest::newRow("closed") << int(C::Internal) << R"(startAttempt http 400: {"error":{"message":"Test is closed"}})"
                                << int(StartFailure::Refused);
        QTest::newRow("not invited") << int(C::Internal) << "startAttempt http 403: Not invited to this test" << int(StartFailure::Refused);
        QTest::newRow("unknown") << int(C::Internal) << "startAttempt http 404: Test not found" << int(StartFailure::Refused);
        QTest::newRow("time-out") << int(C::DeadlineExceeded) << "startAttempt timeout" << int(StartFailure::TimedOut);
        QTest::newRow("offline") << int(C::Unavailable) << "the server cannot be reached" << int(StartFailure::NoConnection);
        // An internal error is no refusal by itself: statuses 500 and 409 are reported as server
        // trouble, so the student does not doubt a correct code.
        QTest::newRow("server trouble") << int(C::Internal) << "startAttempt http 500: boom" << int(StartFailure::ServerError);
        QTest::newRow("conflict") << int(C::Internal) << "startAttempt http 409: try again" << int(StartFailure::ServerError);
        QTest::newRow("signed out") << int(C::PermissionDenied) << "login required" << int(StartFailure::SignedOut);
    }
    void startFailures()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(int, failure);
        QCOMPARE(int(classifyStartFailure(cloud::CloudError(cloud::CloudError::Code(code), message))), failure);
    }
    void startFailureTexts()
    {
        QCOMPARE(int(classifyStartFailure(TimeoutError(5))), int(StartFailure::TimedOut));
        QCOMPARE(startFailureText(StartFailure::Refused).de, QStringLiteral("Code unbekannt oder Test geschlossen."));
        // The set drops duplicates, so five entries prove five different texts. NotStartedYet is
        // left out of the loop.
        QSet<QString> texts;
        for (StartFailure f : {StartFailure::Refused, StartFailure::SignedOut, StartFailure::TimedOut, StartFailure::NoConnection,
                               StartFailure::ServerError})
            texts.insert(startFailureText(f).de);
        QCOMPARE(texts.size(), 5);
    }

    // The server's final refusals of a hand-in come out in words; other failures may pass on a retry.
    void submitRefusals()
    {
        const std::optional<LocalizedText> late =
            submitRefusalText(QStringLiteral("submitAttempt http 400: {\"error\":{\"status\":\"FAILED_PRECONDITION\",\"message\":\"Time is up\"}}"));
        QVERIFY(late && late->de.contains(QStringLiteral("Bearbeitungszeit ist abgelaufen")));
        // The same kind of refusal is recognised without a status field, by its message alone.
        const std::optional<LocalizedText> closed =
            submitRefusalText(QStringLiteral("submitAttempt http 400: {\"error\":{\"message\":\"Test is closed\"}}"));
        QVERIFY(closed && closed->en.contains(QStringLiteral("closed")));
        // No text means the failure is not final. The 503 carries a server message of its own and
        // still must not be taken for a refusal.
        QVERIFY(!submitRefusalText(QStringLiteral("submitAttempt http 503: {\"error\":{\"message\":\"Attempts cannot be scored here\"}}")));
        QVERIFY(!submitRefusalText(QStringLiteral("Abgabe dauert zu lange (Timeout).")));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestExamRunnerRules)
#include "tst_exam_runner_rules.moc"
