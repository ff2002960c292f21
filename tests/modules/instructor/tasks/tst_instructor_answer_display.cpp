/*
 * Checks how InstructorAnswerDisplay turns stored answers and expected solutions into readable
 * text. Table-driven tests feed raw answer strings to givenOf and pairs of texts to correctionsOf,
 * while the others build generated tasks from a seed and compare the shown text with a question
 * the test draws itself from that same seed. This holds only as long as the generators give the
 * test and the task the same question for one seed. The class has no fields, so the tests share
 * nothing but the asset directory set at the start.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "utils/seeded_random.h"
#include "services/quiz_assets.h"

#include <QDir>
#include <QTest>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using veltaro::cloud::Map;

namespace {

// Puts a hand-made snapshot into a generated task, so a test decides which of the keys gk, seed
// and expected are there. The snapshot is taken by value and moved in, so a caller's map stays
// usable.
InstructorTaskRef generatedTask(const QString &id, Map snapshot)
{
    InstructorTaskRef task;
    task.kind = InstructorTaskKind::generated;
    task.id = id;
    task.title = QStringLiteral("Aufgabe");
    task.points = 10;
    task.setSnapshot(std::move(snapshot));
    return task;
}

// Goes through the real generator with nothing but the seed chosen; the other options keep their
// defaults. Tests that draw the question themselves depend on this: a changed default could give
// the task another question than theirs.
InstructorTaskRef created(K kind, int seed)
{
    InstructorGeneratedOptions options;
    options.seed = seed;
    return InstructorGeneratedTasks::create(kind, options);
}

} // namespace

class TestInstructorAnswerDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first test function. The path is built from an environment
        // variable, so the test needs VELTARO_SOURCE_DIR to point at the source tree.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }

    void givenText_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("given");
        // Exactly 160 characters, the longest source shown in full. The rows below use it on both
        // sides of that limit: with one more character the text is cut to 160 and gets an
        // ellipsis, at 160 it stays as it is.
        const QString source160(160, u'x');
        QTest::newRow("blank") << "  \n" << "—";
        QTest::newRow("plain with arrow and break") << "A → B\n  C" << "A -> B C";
        QTest::newRow("control characters") << QStringLiteral("a\u0001b") << "a b";
        // An answer that holds no more than a verdict becomes one of two fixed phrases, chosen by
        // ok. The later rows show that a bare "Richtig" or a count such as "3/5 Zeilen" is treated
        // like an empty given.
        QTest::newRow("only ok true") << R"({"ok":true})" << "korrekt (keine Detailantwort gespeichert)";
        QTest::newRow("ok false, empty given") << R"({"ok":false,"given":"","exerciseKind":"raid"})" << "keine/ungültige Antwort";
        // The extra key x makes the difference here: the object no longer reads as a plain
        // verdict, so the JSON text comes back unchanged instead of the fixed phrase.
        QTest::newRow("four keys, nothing useful") << R"({"ok":true,"given":"richtig","exerciseKind":"raid","x":1})"
                                                   << R"({"ok":true,"given":"richtig","exerciseKind":"raid","x":1})";
        QTest::newRow("summary Richtig skipped") << R"({"ok":true,"given":"Richtig"})" << "korrekt (keine Detailantwort gespeichert)";
        QTest::newRow("summary of lines skipped") << R"({"ok":false,"given":"3/5 Zeilen"})" << "keine/ungültige Antwort";
        // A network plan summary counts as an answer only when it mentions the path. "3 Felder" is
        // dropped, while the next row keeps its text, and its upper case shows that the match
        // ignores case.
        QTest::newRow("netzplan summary without path") << R"({"ok":false,"given":"Netzplan: 3 Felder"})" << "keine/ungültige Antwort";
        QTest::newRow("netzplan summary with path") << R"({"ok":false,"given":"NETZPLAN: PFAD A-B"})" << "NETZPLAN: PFAD A-B";
        QTest::newRow("useful summary cleaned") << R"({"ok":false,"given":"a ✓  b"})" << "a [ok] b";
        QTest::newRow("source of 161") << QStringLiteral(R"({"source":"%1y","lang":"java"})").arg(source160)
                                       << QStringLiteral("[java] %1…").arg(source160);
        QTest::newRow("source of 160") << QStringLiteral(R"({"source":"%1"})").arg(source160) << source160;
        QTest::newRow("block order") << R"({"order":["a","b"]})" << "a → b";
        // A list reads as a block order only if its entries are strings. The number 1 breaks that,
        // so the raw JSON is shown rather than a partly converted order.
        QTest::newRow("order with a number") << R"({"order":["a",1]})" << R"({"order":["a",1]})";
        // One character for each answer, in order: true gives 1, the number 0 gives 0, the string
        // "1" gives 1 and null gives a question mark, hence 101?. The open answer keeps its place
        // so the positions still match the rows.
        QTest::newRow("logic") << R"({"exerciseKind":"logic","givenState":{"answers":[true,0,"1",null]}})" << "101?";
        QTest::newRow("firewall") << R"({"exerciseKind":"firewall","givenState":{"verdicts":["allow",null]}})" << "P1=allow, P2=?";
        QTest::newRow("handelsKalkulation")
            << R"({"exerciseKind":"handelsKalkulation","givenState":{"amounts":{"Listenpreis":"100"},"percents":{"Rabatt":""}}})"
            << "Listenpreis=100 · Rabatt%=—";
        // The key is present but empty, so the path is shown as a dash. In the next row the key is
        // absent and the path part is left out altogether, as is the empty gp among the times.
        QTest::newRow("netzplan empty path") << R"({"exerciseKind":"netzplan","givenState":{"criticalPath":"","times":{}}})"
                                             << "Kritischer Pfad: —";
        QTest::newRow("netzplan times") << R"({"exerciseKind":"netzplan","givenState":{"times":{"A":{"faz":0,"fez":3,"gp":""}}}})"
                                        << "Zeiten: A(FAZ=0, FEZ=3)";
        // The table arrives as JSON text inside the JSON, hence the double escaping. Its cells are
        // an empty string and a blank, which together count as an empty table; the unanswered
        // second question still keeps its number with a dash.
        QTest::newRow("desk check empty table") << "{\"exerciseKind\":\"deskCheck\",\"givenState\":{\"items\":[\"4\",\"\"],\"tableJson\":\"[[\\\"\\\",\\\" \\\"]]\"}}"
                                                << "Q1=4; Q2=—; Tabelle: (leer)";
        // Here the table is a real list instead of a string. The row of empty cells disappears,
        // and the entry that is no list at all is shown as its plain text.
        QTest::newRow("desk check table") << R"({"exerciseKind":"deskCheck","givenState":{"table":[["1","2"],["",""],"x"]}})"
                                          << "Tabelle: 1,2 | x";
        // Gaps keep their position: the second network shows a dash, and the empty and the null
        // octet both become question marks, giving 255.?.?.0.
        QTest::newRow("subnet split") << R"({"exerciseKind":"subnettingV4","givenState":{"splitPrefix":"/26","splitNets":["10.0.0.0",""],"maskOctets":["255","",null,"0"]}})"
                                      << "Präfix /26; Netz1 10.0.0.0; Netz2 —; Maske 255.?.?.0";
        QTest::newRow("download time") << R"({"exerciseKind":"downloadTime","givenState":{"hours":2,"minutes":5}})" << "2h 5min";
        QTest::newRow("raid fields") << R"({"exerciseKind":"raid","givenState":{"fields":{"netto":"4 TB","level":""}}})"
                                     << "netto=4 TB; level=—";
        // Unlike the empty raid field above, which shows a dash, the empty MAC address is left out
        // completely.
        QTest::newRow("arp") << R"({"exerciseKind":"arp","givenState":{"order":["sameNet","frameDest"],"ip":"10.0.0.1","mac":""}})"
                             << "Reihenfolge: sameNet -> frameDest; IP=10.0.0.1";
        QTest::newRow("state without content falls to given") << R"({"exerciseKind":"chmod","givenState":{"answer":""},"given":"755"})"
                                                              << "755";
    }

    void givenText()
    {
        QFETCH(QString, answer);
        QFETCH(QString, given);
        // The rows share one task with an empty snapshot, so the differences in format come from
        // the answer text alone. The exerciseKind inside the answer decides, not the raid id of
        // the task.
        QCOMPARE(InstructorAnswerDisplay::givenOf(answer, generatedTask(QStringLiteral("raid_1"), {})), given);
    }

    void expectedText()
    {
        // No stored text is passed in, so the solution has to come from the task itself. For a
        // diagram the result is an envelope that tryParse can read back, not prose.
        const QString envelope = InstructorAnswerDisplay::expectedOf(QString(), created(K::umlClass, 5));
        const auto payload = InstructorDiagramPayload::tryParse(envelope);
        QVERIFY(payload);
        QCOMPARE(payload->kind, QStringLiteral("umlClass"));
        QVERIFY(!payload->doc.empty());
        // An envelope comes back as it is, whatever the task.
        QCOMPARE(InstructorAnswerDisplay::expectedOf(QStringLiteral(" %1 ").arg(envelope), created(K::raid, 1)), envelope);

        // The snapshot names a diagram kind but holds neither a seed nor a solution, so nothing
        // can be rebuilt. The result is then the passed text, or a dash if that is empty too.
        const InstructorTaskRef diagramWithoutDoc =
            generatedTask(QStringLiteral("x"), Map{{QStringLiteral("gk"), QStringLiteral("umlState")}});
        QCOMPARE(InstructorAnswerDisplay::expectedOf(QString(), diagramWithoutDoc), QStringLiteral("—"));
        QCOMPARE(InstructorAnswerDisplay::expectedOf(QStringLiteral("Zustände A, B"), diagramWithoutDoc), QStringLiteral("Zustände A, B"));

        // A stored expected text wins over regenerating; without it and a seed the given text is cleaned.
        const InstructorTaskRef stored = generatedTask(
            QStringLiteral("chmod_7"), Map{{QStringLiteral("gk"), QStringLiteral("chmod")}, {QStringLiteral("seed"), 7},
                                           {QStringLiteral("expected"), QStringLiteral(" 640 ")}});
        QCOMPARE(InstructorAnswerDisplay::expectedOf(QStringLiteral("755"), stored), QStringLiteral("640"));
        const InstructorTaskRef bare = generatedTask(QStringLiteral("x"), Map{{QStringLiteral("gk"), QStringLiteral("chmod")}});
        QCOMPARE(InstructorAnswerDisplay::expectedOf(QStringLiteral("rwx → r-x"), bare), QStringLiteral("rwx -> r-x"));

        // Without a stored text the question is drawn again from the seed.
        const InstructorTaskRef fresh = created(K::chmod, 7);
        // Only the expected text is removed; the seed stays in the snapshot and is enough to
        // arrive at the same solution. The comparison goes through clean because the display form
        // may differ from the generator's own text.
        Map lost = fresh.snapshot();
        lost.erase(QStringLiteral("expected"));
        QCOMPARE(InstructorAnswerDisplay::expectedOf(QString(), generatedTask(fresh.id, lost)),
                 InstructorAnswerDisplay::clean(InstructorGeneratedTasks::expectedOf(fresh.snapshot())));
        // Subnetting and network plans have their own regenerated forms.
        QVERIFY(InstructorAnswerDisplay::richExpected(K::subnettingV4, 3, InstructorDifficulty::medium, {}).contains(u'='));
        QVERIFY(InstructorAnswerDisplay::richExpected(K::netzplan, 3, InstructorDifficulty::easy, {})
                    .startsWith(QStringLiteral("Kritischer Pfad: ")));
    }

    // What the learner picked reads as the task showed it, in the task's order: a rule's
    // source and destination by the firewall object, a split network by network.
    void pickedValuesReadAsShown()
    {
        // Declared outside the loop because its value afterwards tells whether the search worked:
        // a break leaves it below 200, running out leaves it at 200 and fails the check that
        // follows.
        int seed = 0;
        for (FwQuestion q; seed < 200; ++seed) {
            SeededRandom random(seed);
            q = FwExerciseGenerator::generate(random);
            if (q.ask != FwAsk::rules)
                continue;
            QStringList given;
            QStringList keys;
            // A cell reads "rule index:field". For "2:src" the last section gives the field src
            // and the first gives index 2 into q.rules. Fields other than src and dst are passed
            // over, since those two refer to firewall objects.
            for (const QString &cell : q.askCells) {
                const QString field = cell.section(u':', -1);
                if (field != u"src" && field != u"dst")
                    continue;
                const QString key = FwQuestion::expectedText(q.rules.at(cell.section(u':', 0, 0).toInt()), *FwX::fieldFromName(field));
                given << cell + u'=' + key;
                keys << key;
            }
            // A rule question may ask for no source or destination. Going on to the next seed also
            // keeps keys non-empty, which first() and last() below need.
            if (given.isEmpty())
                continue;
            const InstructorTaskRef task = created(K::firewall, seed);
            const QString shown = InstructorAnswerDisplay::shownGiven(given.join(QStringLiteral(", ")), &task);
            for (const QString &key : keys) {
                const FwEndpoint *endpoint = fwEndpoint(q.endpoints, key);
                QVERIFY(endpoint);
                QVERIFY2(shown.contains(QStringLiteral(": ") + endpoint->display()), qPrintable(shown));
            }
            // The object's display text must replace the key, not stand beside it. Entries are
            // separated by semicolons, so the first key is looked for before a semicolon and the
            // last one at the end of the text.
            QVERIFY2(!shown.contains(QStringLiteral(": ") + keys.first() + u';') && !shown.endsWith(QStringLiteral(": ") + keys.last()),
                     qPrintable(shown));
            break;
        }
        QVERIFY2(seed < 200, "no rule question with an object cell");

        for (seed = 0; seed < 200; ++seed) {
            SeededRandom random(seed);
            const SubnetQuestion q = SubnettingGenerator::generate(random, IpVersion::v6);
            if (q.kind != SubnetKind::split || q.splitNetworks.size() < 2)
                continue;
            const InstructorTaskRef task = created(K::subnettingV6, seed);
            // Writes the correct solution in the stored answer format: the prefix, then Netz1,
            // Netz2 and so on, then Ende1, Ende2, joined with semicolons. The numbers start at 1
            // although the lists start at 0.
            QStringList given{QStringLiteral("Präfix ") + q.splitNewPrefix};
            for (qsizetype i = 0; i < q.splitNetworks.size(); ++i)
                given << QStringLiteral("Netz%1 %2").arg(i + 1).arg(q.splitNetworks.at(i));
            for (qsizetype i = 0; i < q.splitLastAddresses.size(); ++i)
                given << QStringLiteral("Ende%1 %2").arg(i + 1).arg(q.splitLastAddresses.at(i));
            const InstructorReviewRow row = InstructorExamScorer::review(
                {given.join(QStringLiteral("; "))}, lookupAppLocalizations(QStringLiteral("de")), std::nullopt, {task}).first();
            // The given answer is right, so both sides must read the same down to the character.
            // That ties the order and wording of shownGiven to those of shownExpected.
            QCOMPARE(InstructorAnswerDisplay::shownGiven(given.join(QStringLiteral("; ")), &task),
                     InstructorAnswerDisplay::shownExpected(row.expected, &task));
            break;
        }
        QVERIFY2(seed < 200, "no split question");

        // A routing table by the next hop of each route it asks for, not the stored network.
        SeededRandom random(4);
        const RoutingQuestion routing = RoutingExerciseGenerator::generate(random);
        QStringList routes;
        for (const RoutingTableRow &row : routing.rows) {
            if (row.judged())
                routes << row.network + QStringLiteral(" → ") + (routes.isEmpty() ? QStringLiteral("1.2.3.4") : row.nextHop);
        }
        QVERIFY(routes.size() >= 2);
        const InstructorTaskRef task = created(K::routing, 4);
        InstructorReviewRow row;
        row.given = routes.join(QStringLiteral("; "));
        row.expected = InstructorAnswerDisplay::expectedOf(task.content().expected, task);
        row.corrections = QStringLiteral("Korrektur: ") + row.expected;
        // Dereferencing the result is fine because the check on routes above leaves the test
        // unless at least two rows are judged, so find_if cannot reach the end.
        const RoutingTableRow &first = *std::find_if(routing.rows.cbegin(), routing.rows.cend(),
                                                     [](const RoutingTableRow &r) { return r.judged(); });
        QCOMPARE(InstructorAnswerDisplay::shownCorrections(row, &task),
                 QStringLiteral("Korrektur: Next Hop für %1: %2").arg(first.network, first.nextHop));
    }

    // A drawing's correction says what is missing and what is extra in the diagram's words:
    // classes by their names, a relation with its ends and multiplicities, never a key.
    void diagramCorrectionsInWords()
    {
        // Two classes and one association whose multiplicities are the only thing that varies. The
        // ids b, g and r must not turn up in the correction; the names Bestellung and Gast stand
        // for them.
        const auto doc = [](const char *fromMult, const char *toMult) {
            return nlohmann::ordered_json{
                {"classes", {{{"id", "b"}, {"name", "Bestellung"}}, {{"id", "g"}, {"name", "Gast"}}}},
                {"relations", {{{"id", "r"}, {"fromId", "b"}, {"toId", "g"}, {"kind", "association"}, {"fromMult", fromMult}, {"toMult", toMult}}}}};
        };
        InstructorReviewRow row;
        row.given = InstructorDiagramPayload::encode(doc("", ""), QStringLiteral("umlClass"), QString());
        row.expected = InstructorDiagramPayload::encode(doc("1..*", "1"), QStringLiteral("umlClass"), QString());
        row.corrections = QStringLiteral("Korrektur: ") + row.expected;
        const InstructorTaskRef task = created(K::umlClass, 3);
        // A relation that differs in its multiplicities alone is reported twice, once as missing
        // in the solution's form and once as extra in the learner's. Two empty multiplicities are
        // put into words instead of leaving empty brackets.
        QCOMPARE(InstructorAnswerDisplay::shownCorrections(row, &task),
                 QStringLiteral("Korrektur: Beziehungen: fehlt: Assoziation: Bestellung – Gast (1..* / 1) · extra: Assoziation: "
                                "Bestellung – Gast (ohne Multiplizitäten)"));
        // The drawing itself reads in the solution's form.
        QVERIFY(InstructorAnswerDisplay::shownGiven(row.given, &task).startsWith(QStringLiteral("Klassen: Bestellung, Gast")));
    }

    void corrections_data()
    {
        QTest::addColumn<int>("ok");  // -1: none
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("note");  // empty: none
        // The two texts differ, yet a positive verdict suppresses the note. The verdict comes
        // before the comparison.
        QTest::newRow("right") << 1 << "42" << "41" << "";
        QTest::newRow("nothing expected") << 0 << " — " << "41" << "";
        QTest::newRow("wrong") << 0 << "42" << "41" << "Korrektur: 42";
        // Both sides are trimmed before they are compared, so " 42" and "42 " count as equal and
        // no note appears even though the verdict is negative.
        QTest::newRow("equal texts") << 0 << " 42" << "42 " << "";
        // The placeholder for a missing detail is no real answer to correct, so the wording
        // changes from "Korrektur" to "Erwartet". The dash in the next row is treated the same
        // way, even with no verdict.
        QTest::newRow("no detail") << 0 << "42" << "korrekt (keine Detailantwort gespeichert)" << "Erwartet: 42";
        QTest::newRow("nothing given") << -1 << "42" << "—" << "Erwartet: 42";
    }

    void corrections()
    {
        QFETCH(int, ok);
        QFETCH(QString, expected);
        QFETCH(QString, given);
        QFETCH(QString, note);
        // A data column holds a plain int, so the three states are packed into it: -1 becomes no
        // verdict, 0 false and 1 true.
        const std::optional<bool> flag = ok < 0 ? std::nullopt : std::optional(ok == 1);
        QCOMPARE(InstructorAnswerDisplay::correctionsOf(flag, expected, given),
                 note.isEmpty() ? std::nullopt : std::optional(note));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included after it.
VELTARO_TEST_GUILESS_MAIN(TestInstructorAnswerDisplay)
#include "tst_instructor_answer_display.moc"
