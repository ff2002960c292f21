/*
 * Exercises the state object behind a programming task without a GUI: reviewing a stored answer,
 * revealing the solution, practising and collecting an exam answer. The tests build a state from a
 * catalog task and a context, usually localize it, and then read back language, source, verdict
 * and status text. Localizing comes first wherever a verdict is expected, because a stored answer
 * is judged only then. The expected texts are German, so the wording is pinned along with the
 * logic.
 */
#include "support/test_main.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/task_answer_state.h"
#include "modules/programming/services/programming_i18n.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The id must exist in the catalog, because the lookup result is dereferenced without a check.
const ProgrammingTask &task(const char *id)
{
    return *ProgrammingCatalog::byId(QString::fromLatin1(id));
}

// Builds an embedded context. With a null state there is nothing to review, which is how the tests
// below set up a running exam.
TaskScreenContext review(const char *state, bool reveal = false)
{
    TaskScreenContext context;
    context.embedded = true;
    if (state)
        context.reviewState = ordered_json::parse(state);
    context.revealSolution = reveal;
    return context;
}

ordered_json answerOf(const QString &text)
{
    return ordered_json::parse(text.toStdString());
}

} // namespace

class TestProgrammingTaskState : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ProgrammingI18n::resetForTests();
        // Only this one task gets an English overlay: a new title and a replacement for the
        // placeholder comment in its starter code. It is set again before each test, after the
        // reset has dropped what an earlier one left.
        ProgrammingI18n::setOverlays("en", {{"ae_easy_even_odd", {"Even or odd?", "", std::nullopt, {}, "",
                                                                  {{"// Hier dein Code", "// Your code here"}}, {}, {}, {}}}});
    }

    void restoresFlatAndNestedStatesAlike_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("flat") << "{\"lang\":\"java\",\"source\":\"return zahl % 2 == 0;\"}";
        QTest::newRow("nested") << "{\"givenState\":{\"lang\":\"java\",\"source\":\"return zahl % 2 == 0;\"}}";
    }
    void restoresFlatAndNestedStatesAlike()
    {
        QFETCH(QString, state);
        // The temporary byte array lives until the end of this statement, long enough for the JSON
        // to be parsed from its pointer.
        ProgrammingTaskState s(task("ae_easy_even_odd"), review(state.toUtf8().constData()));
        s.applyReviewIfNeeded();  // before the localisation: waits for it
        QVERIFY(!s.results());
        s.localize("de");
        QCOMPARE(s.language(), CodeLanguage::java);
        QCOMPARE(s.source(), QStringLiteral("return zahl % 2 == 0;"));
        QCOMPARE(*s.statusText(), QStringLiteral("Alle Tests bestanden"));
        QVERIFY(s.locked());
    }

    void reviewsPseudocodeOrders()
    {
        const ProgrammingTask &t = task("ae_easy_even_odd");
        // The order is filled from the task's own solution, so the test still holds when the
        // catalog entry changes.
        ordered_json state{{"lang", "pseudocode"}, {"source", ""}, {"order", ordered_json::array()}};
        for (const QString &id : t.pseudocodeSolution)
            state["order"].push_back(id.toStdString());
        ProgrammingTaskState right(t, review(state.dump().c_str()));
        right.localize("de");
        QCOMPARE(*right.orderCorrect(), true);
        QCOMPARE(*right.statusText(), QStringLiteral("Reihenfolge korrekt"));

        // The order is read from the top level only.
        ProgrammingTaskState nested(t, review(("{\"givenState\":" + state.dump() + "}").c_str()));
        nested.localize("de");
        // The language is still found inside the wrapper while the order is not, so the same
        // correct order now counts as a wrong answer.
        QCOMPARE(nested.language(), CodeLanguage::pseudocode);
        QCOMPARE(*nested.statusText(), QStringLiteral("Fehler in der Schülerlösung"));
    }

    void reviewsUnchangedFixStarterAsFault()
    {
        const ProgrammingTask &t = task("fisi_hard_fix_wildcard");
        ordered_json state{{"lang", "php"}, {"source", ""}};
        ProgrammingTaskState s(t, review(state.dump().c_str()));
        s.localize("de");
        // An empty stored source falls back to the starter code, and the untouched starter is then
        // judged as an incomplete answer.
        QCOMPARE(s.source(), t.starters.value(CodeLanguage::php).code);
        for (const auto &r : *s.results())
            QCOMPARE(r.actual.toString(), ProgrammingChecker::incompleteMarker);
        QCOMPARE(*s.statusText(), QStringLiteral("Fehler in der Schülerlösung"));
        // An unknown language reads as C#.
        ProgrammingTaskState unknown(t, review("{\"lang\":\"cobol\"}"));
        unknown.localize("de");
        QCOMPARE(unknown.language(), CodeLanguage::csharp);
    }

    void revealShowsTheModelSolutionBesideTheVerdict()
    {
        const ProgrammingTask &t = task("ae_easy_even_odd");
        // Without a stored answer there is nothing to judge: the C# model solution appears and the
        // status text stays empty.
        ProgrammingTaskState bare(t, review(nullptr, true));
        bare.localize("de");
        QCOMPARE(bare.language(), CodeLanguage::csharp);
        QCOMPARE(bare.source(), *ProgrammingSolutions::code(t.id, CodeLanguage::csharp));
        QVERIFY(!bare.statusText());

        // The PHP answer is judged although the editor shows the C# solution. Returning true is
        // wrong for odd numbers, so the checks cannot all pass.
        ProgrammingTaskState judged(t, review("{\"lang\":\"php\",\"source\":\"return true;\"}", true));
        judged.localize("de");
        QCOMPARE(judged.source(), *ProgrammingSolutions::code(t.id, CodeLanguage::csharp));
        QCOMPARE(*judged.statusText(), QStringLiteral("Fehler in der Schülerlösung"));
        QVERIFY(!ProgrammingChecker::allPassed(*judged.results()));
    }

    void localisationResetsOnlyAnUnlockedEditor()
    {
        ProgrammingTaskState practice(task("ae_easy_even_odd"), {});
        // The language changes before the first localization, which then has to put the translated
        // starter into the Java editor.
        practice.changeLanguage(CodeLanguage::java);
        practice.localize("en");
        QVERIFY(practice.source().contains("// Your code here"));
        QCOMPARE(practice.task().title, QStringLiteral("Even or odd?"));

        // A stored answer locks the editor, so localizing must leave the submitted text alone.
        ProgrammingTaskState locked(task("ae_easy_even_odd"), review("{\"lang\":\"java\",\"source\":\"mine\"}"));
        locked.localize("en");
        QCOMPARE(locked.source(), QStringLiteral("mine"));
    }

    void practiceActions()
    {
        ProgrammingTaskState s(task("ae_easy_even_odd"), {});
        s.localize("de");
        s.setSource("return zahl % 2 == 0;");
        QCOMPARE(s.runChecks(), std::optional<bool>(true));
        s.changeLanguage(CodeLanguage::pseudocode);
        // Results belong to the language they were run in, so switching drops them.
        QVERIFY(!s.results());
        // Pseudocode has no source to run; the order of the steps is passed in and compared
        // instead.
        QCOMPARE(s.runChecks(s.task().pseudocodeSolution), std::optional<bool>(true));
        s.resetCode();
        QVERIFY(!s.orderCorrect());

        ProgrammingTaskState exam(task("ae_easy_even_odd"), review(nullptr));
        // An exam gives no verdict: the returned optional is empty, which differs from a false
        // meaning failed checks.
        QVERIFY(!exam.runChecks());
    }

    void collectsTheExamAnswer()
    {
        ProgrammingTaskState s(task("ae_easy_even_odd"), review(nullptr), /*csharpOnly*/ true);
        s.localize("de");
        s.changeLanguage(CodeLanguage::pseudocode);  // ignored in C#-only mode
        // Exactly 100 characters is the longest text the short form shows uncut. With 101 it keeps
        // the first 100 and adds an ellipsis, while the stored source stays complete.
        const QString hundred(100, QLatin1Char('x'));
        ordered_json a = answerOf(s.collectExam(hundred, QStringList{"start"}));
        QCOMPARE(a["exerciseKind"].get<std::string>(), std::string("programming"));
        QCOMPARE(a["givenState"]["lang"].get<std::string>(), std::string("csharp"));
        QCOMPARE(QString::fromStdString(a["given"].get<std::string>()), hundred);
        QVERIFY(!a["ok"].get<bool>());
        a = answerOf(s.collectExam(hundred + "y", std::nullopt));
        QCOMPARE(QString::fromStdString(a["given"].get<std::string>()), hundred + QStringLiteral("…"));
        QCOMPARE(QString::fromStdString(a["givenState"]["source"].get<std::string>()), hundred + "y");
        // Source made of blanks and line breaks counts as no answer and is shown as a dash.
        a = answerOf(s.collectExam(QStringLiteral("  \n"), std::nullopt));
        QCOMPARE(QString::fromStdString(a["given"].get<std::string>()), QStringLiteral("\u2014"));

        ProgrammingTaskState p(task("ae_easy_even_odd"), review(nullptr));
        p.changeLanguage(CodeLanguage::pseudocode);
        a = answerOf(p.collectExam(std::nullopt, QStringList{"start", "read"}));
        QCOMPARE(QString::fromStdString(a["given"].get<std::string>()), QStringLiteral("start → read"));
        // Comparing the dumped text also pins the key order, since ordered_json keeps keys as they
        // were inserted. The absent source is stored as an empty string.
        QCOMPARE(a["givenState"].dump(), std::string(R"({"lang":"pseudocode","order":["start","read"],"source":""})"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgrammingTaskState)
#include "tst_programming_task_state.moc"
