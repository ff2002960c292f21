/*
 * Checks how a stored answer and its task become what a reviewer sees. Most tests follow one path:
 * a task and the stored answer strings go into InstructorTaskReview::resolvePayloads, which yields
 * a student state or diagram, the solution and their difference, and the page model turns these
 * into two panes. Others pin the helpers around that path, such as finding a task by id or title,
 * reading legacy answer text, choosing a diagram viewer and zooming. The widest test sends one
 * answer through scoring, the correction card, the PDF blocks and the page, and checks that none
 * of them prints raw JSON or an option index. The tests share the asset directory set in
 * initTestCase, and tasks are generated from fixed seeds so that expected values stay stable.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/reports/instructor_exercise_pdf.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/instructor/screens/review/diagram_solution_viewer.h"
#include "modules/instructor/screens/review/instructor_review_zoom.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "modules/instructor/screens/review/instructor_task_review_page.h"
#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "services/quiz_assets.h"
#include "services/synced_store.h"
#include "utils/json_util.h"

#include <QDir>
#include <QTest>

#include <limits>
#include <nlohmann/json.hpp>

// QTest keeps column values in a QVariant, so addColumn and QFETCH need this type to be known to
// the meta-type system. The macro has to stand outside any namespace, which is why it comes before
// the helpers.
Q_DECLARE_METATYPE(InstructorTaskRef)

using K = InstructorGeneratedKind;
using nlohmann::ordered_json;
using veltaro::cloud::Map;
using veltaro::cloud::valueOf;

namespace {

// Several expected values depend on the seed passed here. The action step row, for example, counts
// on its own fixed seed for a field measured in mA, so changing a seed can mean changing the
// expectations with it.
InstructorTaskRef generated(K kind, int seed)
{
    InstructorGeneratedOptions o;
    o.seed = seed;
    return InstructorGeneratedTasks::create(kind, o);
}

// Replaces the whole snapshot instead of merging into it, so callers copy the present map, edit
// the copy and pass it back. The task handed in stays as it was and can be used again for the next
// variant.
InstructorTaskRef withSnapshot(const InstructorTaskRef &task, const Map &snapshot)
{
    InstructorTaskRef::Changes c;
    c.snapshot = snapshot;
    return task.copyWith(c);
}

InstructorTaskRef plain(InstructorTaskKind kind, const QString &id, const QString &title = QStringLiteral("Aufgabe"))
{
    InstructorTaskRef t;
    t.kind = kind;
    t.id = id;
    t.title = title;
    return t;
}

// Gives the stored solution in the same ordered JSON type that the payloads use. Key order is
// kept, which lets the tests compare documents as compact text; two documents with equal content
// but another key order would count as different.
ordered_json expectedOf(const InstructorTaskRef &task)
{
    return SyncedStoreBase::jsonFromCloud(valueOf(task.snapshot(), QStringLiteral("expectedJson")));
}

QString compact(const ordered_json &j)
{
    return QString::fromUtf8(json::dumpCompact(j));
}

// The class diagram with its first class left out: the student forgot one.
ordered_json withoutFirstClass(ordered_json doc)
{
    // The document was taken by value, so the caller's solution keeps all its classes and can
    // still serve as the expected side. The classes array must hold at least one entry, because
    // erase needs an iterator to a real element.
    doc["classes"].erase(doc["classes"].begin());
    return doc;
}

// Turns an optional state into text so that one string column can express both outcomes. The word
// none cannot be mistaken for a document, since a JSON string of that content would be dumped with
// its quotes.
QString jsonText(const std::optional<ordered_json> &j)
{
    return j ? compact(*j) : QStringLiteral("none");
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the rows for the slot of the same name, which then runs once per row. A
// new helper method therefore must not go into this section, or it would run as a test.
class TestInstructorTaskReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before all tests, because the task catalogues and generators may read their
        // data from this directory. With the environment variable unset, QDir falls back to the
        // current working directory, so the path then depends on where the test is started.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }
    void cleanupTestCase() { QuizAssets::setAssetDir(QString()); }

    void canOpen_data()
    {
        QTest::addColumn<InstructorTaskRef>("task");
        QTest::addColumn<bool>("open");
        // The first catalogue entries serve as known ids, so the rows below don't break when a
        // particular task is renamed or removed. Both catalogues must have at least one entry, as
        // first() needs a non-empty list.
        const QString deskId = DeskCheckCatalog::tasks().first().id;
        const QString programmingId = ProgrammingCatalog::tasks().first().id;
        QTest::newRow("desk check kind") << plain(InstructorTaskKind::deskCheck, QStringLiteral("x")) << true;
        QTest::newRow("programming kind, unknown id") << plain(InstructorTaskKind::programming, QStringLiteral("x")) << true;
        // The id alone can open a desk check even when the task calls itself a quiz. The next row
        // shows that a programming id has no such effect: there the task kind has to be
        // programming, and then even an unknown id opens.
        QTest::newRow("quiz with a desk-check id") << plain(InstructorTaskKind::quiz, deskId) << true;
        QTest::newRow("quiz with only a programming id") << plain(InstructorTaskKind::quiz, programmingId) << false;
        QTest::newRow("generated raid") << generated(K::raid, 3) << true;
        QTest::newRow("generated, unknown kind")
            << plain(InstructorTaskKind::generated, QStringLiteral("zzz"), QStringLiteral("Freitext")) << false;
        // Only the kind field changes, while id and snapshot still describe the class diagram. The
        // task opens all the same, whereas the RAID task relabelled as a quiz below does not: an
        // exercise needs the generated kind, a diagram doesn't.
        InstructorTaskRef diagramAsCustom = generated(K::umlClass, 3);
        diagramAsCustom.kind = InstructorTaskKind::custom;
        QTest::newRow("diagram task of another kind") << diagramAsCustom << true;
        InstructorTaskRef raidAsQuiz = generated(K::raid, 3);
        raidAsQuiz.kind = InstructorTaskKind::quiz;
        QTest::newRow("generated kind on a quiz task") << raidAsQuiz << false;
        QTest::newRow("sql") << plain(InstructorTaskKind::sql, QStringLiteral("s1")) << false;
    }
    void canOpen()
    {
        QFETCH(InstructorTaskRef, task);
        QFETCH(bool, open);
        QCOMPARE(InstructorTaskReview::canOpen(task), open);
    }

    void resolveTask_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("found");  // index, -1 for none
        // The three titles are prefixes of one another on purpose. A search that took the first
        // title fitting the beginning of the text would stop at Fire, so the rows can tell an
        // exact match from a prefix match.
        const QStringList fw{QStringLiteral("Fire"), QStringLiteral("Firewall"), QStringLiteral("Firewall-Regeln")};
        QTest::newRow("identifier wins over the title") << fw << "t2" << "Fire" << 2;
        // With the points suffix removed the text is Firewall, which equals index 1. A prefix pass
        // running first would have returned index 0, because Firewall also begins with Fire.
        QTest::newRow("points suffix, exact pass before prefix") << fw << "" << "Firewall (5 Pkt)" << 1;
        QTest::newRow("unknown identifier falls back to the title") << fw << "nope" << "Firewall" << 1;
        // The title has to be the beginning of the search text, not the other way round:
        // Firewall-Regeln Teil 2 starts with the stored title Firewall-Regeln.
        QTest::newRow("prefix pass") << QStringList{QStringLiteral("Firewall-Regeln"), QStringLiteral("DNS")} << ""
                                     << "Firewall-Regeln Teil 2" << 0;
        // Every string begins with the empty string, so an untitled task takes whatever no earlier
        // title matched. DNS at index 0 is passed over and the empty title at index 1 is returned.
        QTest::newRow("empty title matches any in the prefix pass")
            << QStringList{QStringLiteral("DNS"), QString()} << "" << "Subnetting" << 1;
        QTest::newRow("nothing") << QStringList{QStringLiteral("DNS")} << "" << "Subnetting (3 Pkt)" << -1;
    }
    void resolveTask()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, id);
        QFETCH(QString, search);
        QFETCH(int, found);
        InstructorTest test;
        // The ids become t0, t1 and so on by position. This makes t2 in the first row mean index
        // 2, and keeps the tasks distinct so that indexOf below can map the result back to its
        // position.
        for (int i = 0; i < titles.size(); ++i)
            test.tasks.append(plain(InstructorTaskKind::generated, QStringLiteral("t%1").arg(i), titles[i]));
        const std::optional<InstructorTaskRef> task = InstructorTaskReview::resolveTask(id, search, test);
        QCOMPARE(task ? int(test.tasks.indexOf(*task)) : -1, found);
    }

    void legacyParsers_data()
    {
        QTest::addColumn<QString>("parser");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("state");
        QTest::newRow("arp") << "arp" << "Reihenfolge: ArpStep.request -> ArpStep.reply; IP=10.0.0.1; MAC=aa:bb"
                             << R"({"order":["request","reply"],"ip":"10.0.0.1","mac":"aa:bb"})";
        // Address parts that are missing become empty strings instead of dropping their keys. The
        // row also covers a lower-case marker and the typographic arrow; a marker with no steps
        // after it, as in the next row, gives no state at all.
        QTest::newRow("arp, order only") << "arp" << "reihenfolge: ArpStep.request → ArpStep.reply"
                                         << R"({"order":["request","reply"],"ip":"","mac":""})";
        QTest::newRow("arp, marker alone") << "arp" << "Reihenfolge:" << "none";
        // The list is as long as the highest packet number and is filled by number, not by order
        // in the text. P1 and P3 give three slots, DENY is lowered to deny, and P2=? is no
        // verdict, so the middle slot stays null.
        QTest::newRow("firewall") << "firewall" << "P1=allow, P3=DENY, P2=?"
                                  << R"({"ask":"packets","verdicts":["allow",null,"deny"]})";
        QTest::newRow("firewall, later verdict wins, gaps are null") << "firewall" << "P3=deny P1=allow P3 = allow"
                                                                     << R"({"ask":"packets","verdicts":["allow",null,"allow"]})";
        // A single verdict is too little to be taken for a legacy firewall answer, just as a
        // single step is too little for the DNS chain further down.
        QTest::newRow("firewall, one verdict") << "firewall" << "P1=allow" << "none";
        // The number is beyond the range of a 32-bit int and would otherwise ask for a gigantic
        // list. It still counts towards the two verdicts needed, since P1 alone gives no state,
        // but only P1 appears in the result.
        QTest::newRow("firewall, huge packet number is not listed")
            << "firewall" << "P1=allow, P99999999999=deny" << R"({"ask":"packets","verdicts":["allow"]})";
        QTest::newRow("dns") << "dns" << "DnsChainStep.client → DnsChainStep.resolver"
                             << R"({"ask":"chain","order":["client","resolver"]})";
        QTest::newRow("dns, one step") << "dns" << "DnsChainStep.client" << "none";
        // The arrow alone doesn't make a chain: steps are recognised by their DnsChainStep prefix,
        // so ordinary text with arrows is not mistaken for an answer.
        QTest::newRow("dns, no marker") << "dns" << "client -> resolver" << "none";
    }
    void legacyParsers()
    {
        QFETCH(QString, parser);
        QFETCH(QString, text);
        QFETCH(QString, state);
        // Any parser name other than arp and firewall falls through to the DNS parser, so a
        // misspelt name in a row would silently test the wrong one.
        const auto parsed = parser == u"arp"        ? InstructorTaskReview::parseLegacyArp(text)
                            : parser == u"firewall" ? InstructorTaskReview::parseLegacyFirewall(text)
                                                    : InstructorTaskReview::parseLegacyDnsChain(text);
        QCOMPARE(jsonText(parsed), state);
    }

    // Legacy text is read only while no JSON state exists, and only for the three kinds.
    void legacyAnswersOnlyForTheirKinds()
    {
        const QString legacy = QStringLiteral("P1=allow, P2=deny");
        const InstructorReviewPayloads fw = InstructorTaskReview::resolvePayloads(generated(K::firewall, 2), legacy, {}, {});
        QCOMPARE(jsonText(fw.studentState), QStringLiteral(R"({"ask":"packets","verdicts":["allow","deny"]})"));
        QCOMPARE(fw.exerciseKind, QStringLiteral("firewall"));

        // The same text that gives a firewall task two verdicts gives a RAID task nothing. The
        // task kind chooses the parser; the text is not probed for whatever format it happens to
        // fit.
        QVERIFY(!InstructorTaskReview::resolvePayloads(generated(K::raid, 2), legacy, {}, {}).studentState);

        // The stored state holds one verdict, deny, while the legacy text says allow and deny. The
        // result must be the stored one unchanged, without an ask key, which shows that nothing
        // from the text was merged in.
        const QString stored = QStringLiteral(R"({"ok":false,"given":"x","exerciseKind":"firewall","givenState":{"verdicts":["deny"]}})");
        const InstructorReviewPayloads stateful = InstructorTaskReview::resolvePayloads(generated(K::firewall, 2), legacy, {}, stored);
        QCOMPARE(jsonText(stateful.studentState), QStringLiteral(R"({"verdicts":["deny"]})"));

        // The raw answer is tried before the given text; an answer's own kind names the parser.
        const InstructorReviewPayloads dns = InstructorTaskReview::resolvePayloads(
            plain(InstructorTaskKind::generated, QStringLiteral("x"), QStringLiteral("Kette")),
            QStringLiteral("DnsChainStep.a → DnsChainStep.b"), {}, QStringLiteral(R"({"exerciseKind":"dns"})"));
        QCOMPARE(jsonText(dns.studentState), QStringLiteral(R"({"ask":"chain","order":["a","b"]})"));
    }

    // A correct diagram answer without a document shows the solution: only when written
    // without a blank.
    void correctDiagramWithoutDocument()
    {
        const InstructorTaskRef task = generated(K::umlClass, 4);
        // The solution stands in for the missing drawing, so the difference is present but empty.
        // Without a student document, as in the second half, there is no difference object at all;
        // callers have to tell these two cases apart.
        const InstructorReviewPayloads ok = InstructorTaskReview::resolvePayloads(task, {}, {}, QStringLiteral(R"({"ok":true})"));
        QCOMPARE(jsonText(ok.givenDoc), compact(expectedOf(task)));
        QVERIFY(ok.diff && ok.diff->isEmpty());
        const InstructorReviewPayloads blank = InstructorTaskReview::resolvePayloads(task, {}, {}, QStringLiteral(R"({"ok": true})"));
        QVERIFY(!blank.givenDoc);
        QVERIFY(!blank.diff);
    }

    // Student envelope, the solution from the snapshot and the difference between them.
    void diagramEnvelopesAndDifference()
    {
        const InstructorTaskRef task = generated(K::umlClass, 4);
        const ordered_json solution = expectedOf(task);
        // Encoding wraps the drawing with its kind, as a submitted answer would carry it. One
        // class is gone and none was added, so the difference must have missing nodes and no extra
        // ones.
        const QString given = InstructorDiagramPayload::encode(withoutFirstClass(solution), QStringLiteral("umlClass"), {});
        const InstructorReviewPayloads p = InstructorTaskReview::resolvePayloads(task, given, {}, {});
        QCOMPARE(p.diagramKind, QStringLiteral("umlClass"));
        QCOMPARE(jsonText(p.expectedDoc), compact(solution));
        QVERIFY(p.diff);
        QVERIFY(!p.diff->missingNodeIds.isEmpty());
        QVERIFY(p.diff->extraNodeIds.isEmpty());
        QVERIFY(InstructorTaskReview::isDiagram(task, p));

        // A diagram editor's own answer carries the document and its kind.
        const QString editorAnswer = compact(ordered_json{{"ok", false}, {"givenDoc", solution}, {"diagramKind", "class"}});
        const InstructorTaskRef untagged = plain(InstructorTaskKind::custom, QStringLiteral("c1"), QStringLiteral("Freie Aufgabe"));
        const InstructorReviewPayloads own = InstructorTaskReview::resolvePayloads(untagged, {}, {}, editorAnswer);
        QCOMPARE(own.diagramKind, QStringLiteral("class"));
        QVERIFY(own.givenDoc);
        QVERIFY2(InstructorTaskReview::isDiagram(untagged, own), "no generated kind, but a kind key and a document");
    }

    // Without a stored solution a generated diagram task is built again from its seed and the
    // snapshot's scenario title, as far as that gives the stored task again: the student's
    // diagram never picks the scenario, and a task its seed no longer gives has no solution.
    void regeneratedSolution()
    {
        const InstructorTaskRef task = generated(K::umlClass, 9);
        const ordered_json solution = expectedOf(task);
        Map s = task.snapshot();
        s.erase(QStringLiteral("expectedJson"));
        const QString scenario = valueOf(s, QStringLiteral("scenarioTitle")).toString();
        // Guards the case that follows: with an empty title it would no longer show that the
        // snapshot's scenario is used for the rebuild.
        QVERIFY(!scenario.isEmpty());
        const InstructorReviewPayloads bySnapshot = InstructorTaskReview::resolvePayloads(withSnapshot(task, s), {}, {}, {});
        QCOMPARE(jsonText(bySnapshot.expectedDoc), compact(solution));

        // Now the scenario title survives only in the student's drawing. The solution still has to
        // come out the same, this time from the seed alone.
        s.erase(QStringLiteral("scenarioTitle"));
        ordered_json studentDoc = ordered_json::object();
        studentDoc["title"] = json::toStdString(scenario);
        studentDoc["classes"] = ordered_json::array();
        studentDoc["relations"] = ordered_json::array();
        const QString given = InstructorDiagramPayload::encode(studentDoc, QStringLiteral("umlClass"), {});
        const InstructorReviewPayloads byStudent = InstructorTaskReview::resolvePayloads(withSnapshot(task, s), given, {}, {});
        QCOMPARE(jsonText(byStudent.expectedDoc), compact(solution));

        // The altered text makes the stored task differ from the one its seed produces. The
        // rebuilt solution would then belong to another task, so none is returned, although the
        // same call succeeded one line earlier.
        s[QStringLiteral("expected")] = QStringLiteral("another task");
        QVERIFY(!InstructorTaskReview::resolvePayloads(withSnapshot(task, s), given, {}, {}).expectedDoc);
    }

    // Generated kinds that are not diagrams stay exercises whatever their snapshot holds.
    void nonDiagramKindsWithExpectedJson()
    {
        for (K kind : {K::netzplan, K::gantt, K::nutzwertanalyse, K::handlungsschritt}) {
            InstructorTaskRef task = generated(kind, 5);
            Map s = task.snapshot();
            // Plants both signs of a diagram, a solution document and a diagram kind, into tasks
            // that are exercises. The generated kind has to outweigh them, or these tasks would
            // open in a diagram viewer instead of their own screen. The failure message names the
            // kind, since the loop covers four.
            s[QStringLiteral("expectedJson")] = Map{{QStringLiteral("title"), QStringLiteral("x")}};
            s[QStringLiteral("diagramKind")] = QStringLiteral("umlClass");
            task = withSnapshot(task, s);
            const InstructorReviewPayloads p = InstructorTaskReview::resolvePayloads(task, {}, {}, {});
            QVERIFY2(!InstructorTaskReview::isDiagram(task, p), qPrintable(instructorGeneratedKindName(kind)));
            QVERIFY(InstructorTaskReview::isStatefulExercise(task, p));
        }
    }

    void givenDisplayText_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        // The source is cut to 120 characters and an ellipsis is added, so 130 letters lose ten.
        // The language prefix comes on top and isn't counted in the 120.
        const QString longSource(130, u'x');
        QTest::newRow("long source with language")
            << compact(ordered_json{{"source", json::toStdString(longSource)}, {"lang", "csharp"}}) << "g"
            << QStringLiteral("csharp: ") + QString(120, u'x') + QChar(0x2026);
        // The source may sit inside givenState while the language stands beside it, so the two are
        // looked up at different levels. If no language is found, as in the next row, the prefix
        // with its colon is left out too.
        QTest::newRow("source of the given state, outer language")
            << R"({"lang":"java","givenState":{"source":"int a;"}})" << "g" << "java: int a;";
        QTest::newRow("source without language") << R"({"source":"x = 1"})" << "g" << "x = 1";
        // The given text inside the answer takes precedence over the one passed as argument, here
        // g. Both are trimmed; the argument is used once the raw text turns out not to be JSON.
        QTest::newRow("the answer's given") << R"({"ok":true,"given":" 42 "})" << "g" << "42";
        QTest::newRow("not JSON") << "P1=allow" << "  typed  " << "typed";
    }
    void givenDisplayText()
    {
        QFETCH(QString, raw);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QCOMPARE(InstructorTaskReview::givenDisplayText(raw, given), shown);
    }

    void simpleAnswerState_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("state");
        // A plain value is stored under three keys at once, so an exercise screen can pick it up
        // from whichever one it reads. The later rows list texts that say something about an
        // answer without being one: a verdict, a missing entry or a dash.
        QTest::newRow("number") << "42" << R"({"answer":"42","given":"42","value":"42"})";
        QTest::newRow("richtig") << "richtig" << "none";
        QTest::newRow("Falsch") << "Falsch" << "none";
        QTest::newRow("keine Angabe") << "keine Angabe" << "none";
        QTest::newRow("em dash") << "\u2014" << "none";
        QTest::newRow("JSON-looking") << "[1, 2]" << "none";
    }
    void simpleAnswerState()
    {
        QFETCH(QString, given);
        QFETCH(QString, state);
        const InstructorReviewPayloads none;
        // The payloads are empty, so the state can come only from the text. The same string is
        // passed for both text arguments, which means these rows don't show which of the two is
        // preferred.
        QCOMPARE(jsonText(InstructorTaskReview::effectiveStudentState(none, given, given)), state);
    }

    // Which editor a kind key opens and what it highlights in which colour.
    void solutionViewer()
    {
        // The lists are, in order, missing nodes, missing links, extra nodes and extra links. Each
        // id is different, so the checks below can tell which list ended up in a viewer.
        const DiagramDiffHighlight diff{{QStringLiteral("m1")}, {QStringLiteral("ml")}, {QStringLiteral("e1")}, {QStringLiteral("el")}};
        const auto cls = DiagramSolutionViewer::pageForKind(QStringLiteral("{}"), QStringLiteral("class"), diff, true, true);
        const auto uml = DiagramSolutionViewer::pageForKind(QStringLiteral("{}"), QStringLiteral("umlClass"), diff, true, true);
        QVERIFY(cls && uml);
        QCOMPARE(cls->screen, QStringLiteral("ClassDiagramScreen"));
        QCOMPARE(cls->properties, uml->properties);
        // The solution side marks what the student left out, m1 and ml, in dark red. The class
        // viewer has its own property names for classes and relations, while the ER viewer below
        // uses node and link.
        QCOMPARE(cls->properties.value(QStringLiteral("highlightClassIds")).toStringList(), QStringList{QStringLiteral("m1")});
        QCOMPARE(cls->properties.value(QStringLiteral("highlightRelationIds")).toStringList(), QStringList{QStringLiteral("ml")});
        QCOMPARE(cls->properties.value(QStringLiteral("highlightColor")).value<QColor>(), QColor(QStringLiteral("#B71C1C")));
        QCOMPARE(cls->properties.value(QStringLiteral("hostOwnsZoom")), QVariant(true));
        QCOMPARE(cls->properties.value(QStringLiteral("fixedJson")), QVariant(QStringLiteral("{}")));

        // The student side marks what was added beyond the solution, e1 and el, in orange. A
        // missing element can't be marked here because the drawing doesn't contain it.
        const auto student = DiagramSolutionViewer::pageForKind(QStringLiteral("{}"), QStringLiteral("er"), diff, false, false);
        QVERIFY(student);
        QCOMPARE(student->screen, QStringLiteral("ErDiagramScreen"));
        QCOMPARE(student->properties.value(QStringLiteral("highlightNodeIds")).toStringList(), QStringList{QStringLiteral("e1")});
        QCOMPARE(student->properties.value(QStringLiteral("highlightLinkIds")).toStringList(), QStringList{QStringLiteral("el")});
        QCOMPARE(student->properties.value(QStringLiteral("highlightColor")).value<QColor>(), QColor(QStringLiteral("#E65100")));

        const auto plainView = DiagramSolutionViewer::pageForKind(QStringLiteral("{}"), QStringLiteral("bpmn"));
        QVERIFY(plainView);
        // The value of an absent key converts to an empty list, so this passes whether the
        // property is left out or set to nothing. The colour is checked more strictly: without a
        // difference the key must not exist.
        QVERIFY(plainView->properties.value(QStringLiteral("highlightNodeIds")).toStringList().isEmpty());
        QVERIFY(!plainView->properties.contains(QStringLiteral("highlightColor")));

        // The state viewer gets neither highlight ids nor hostOwnsZoom, even though both were
        // asked for. Only the colour is still passed along.
        const auto state = DiagramSolutionViewer::pageForKind(QStringLiteral("{}"), QStringLiteral("umlState"), diff, true, true);
        QVERIFY(state);
        QCOMPARE(state->screen, QStringLiteral("StateDiagramScreen"));
        QVERIFY(!state->properties.contains(QStringLiteral("highlightNodeIds")));
        QVERIFY(!state->properties.contains(QStringLiteral("hostOwnsZoom")));
        QVERIFY(state->properties.contains(QStringLiteral("highlightColor")));

        // Kind keys are case-sensitive. An unknown key gives no page, and viewFor answers the same
        // case with an empty result instead of failing.
        QVERIFY(!DiagramSolutionViewer::pageForKind(QStringLiteral("{}"), QStringLiteral("Class")));
        QVERIFY(DiagramSolutionViewer::viewFor(QStringLiteral("{}"), QStringLiteral("Class")).isEmpty());
    }

    // Button steps about the centre, the snap back to 1:1 and the limits.
    void zoomSteps()
    {
        TransformationController controller;
        InstructorReviewZoomModel zoom;
        zoom.setController(&controller);
        // The pane size fixes the point about which the buttons zoom: half of 600 by 400 is (300,
        // 200), the centre used below.
        zoom.setProperty("paneSize", QSizeF(600, 400));
        QCOMPARE(zoom.levelText(), QStringLiteral("100%"));
        QVERIFY(!zoom.canReset());
        const QPointF centre(300, 200);
        controller.setTransform(1.0, QPointF(-50, -30));  // panned first
        // Remembers which scene point lies under the centre while the view is panned. The step
        // must leave that point in place; scaling about the origin would move it.
        const QPointF under = controller.toScene(centre);
        zoom.zoomIn();
        QCOMPARE(zoom.levelText(), QStringLiteral("120%"));
        QCOMPARE(controller.toScene(centre), under);
        zoom.zoomIn();
        QCOMPARE(zoom.levelText(), QStringLiteral("144%"));
        // Two steps back divide 1.44 by 1.2 twice and reach 1. Arithmetic alone would also bring
        // back the earlier pan of (-50, -30), so the zero translation is what shows the snap to
        // the unzoomed, unpanned view.
        zoom.zoomOut();
        zoom.zoomOut();
        QCOMPARE(controller.scale(), 1.0);
        QCOMPARE(controller.translation(), QPointF());

        // One step below 1:1 is 1 / 1.2 = 0.833, shown as 83%. It is far enough from 1 not to
        // snap, so reset becomes available.
        zoom.zoomOut();
        QCOMPARE(zoom.levelText(), QStringLiteral("83%"));
        QVERIFY(zoom.canReset());
        zoom.reset();
        QCOMPARE(controller.scale(), 1.0);

        // A full step would give 5.5 * 1.2 = 6.6, which is capped at 6. A scale of 5.99 already
        // counts as the limit, so the button doesn't stay enabled for a step too small to see.
        controller.setTransform(5.5, {});
        zoom.zoomIn();
        QCOMPARE(controller.scale(), 6.0);
        QVERIFY(!zoom.canZoomIn());
        controller.setTransform(5.99, {});
        QVERIFY(!zoom.canZoomIn());
        // The lower end works alike: 0.17 / 1.2 is about 0.142 and is raised to 0.15. At 0.16 the
        // button is already off, so the tolerance lies between these two values.
        controller.setTransform(0.17, {});
        QVERIFY(zoom.canZoomOut());
        zoom.zoomOut();
        QCOMPARE(controller.scale(), 0.15);
        controller.setTransform(0.16, {});
        QVERIFY(!zoom.canZoomOut());
        // Setting the transform directly bypasses the button steps, so 0.98 is kept and not pulled
        // to 1. Reset has to be offered even this close to 100%.
        controller.setTransform(0.98, {});  // a pinch
        QCOMPARE(zoom.levelText(), QStringLiteral("98%"));
        QVERIFY(zoom.canReset());
    }

    void canvasSize_data()
    {
        QTest::addColumn<QSizeF>("pane");
        QTest::addColumn<QSizeF>("canvas");
        // The canvas is twice the pane, held between 1400 by 1100 and 3200 by 2400. Doubling 500
        // by 400 gives 1000 by 800, which is raised to the minimum; 900 by 700 doubles freely;
        // 2000 by 1500 would reach 4000 by 3000 and is cut to the maximum.
        QTest::newRow("small") << QSizeF(500, 400) << QSizeF(1400, 1100);
        QTest::newRow("middle") << QSizeF(900, 700) << QSizeF(1800, 1400);
        QTest::newRow("large") << QSizeF(2000, 1500) << QSizeF(3200, 2400);
        // A pane without bounds must still give a finite canvas, so the upper limit has to apply
        // to infinity as well.
        const qreal inf = std::numeric_limits<qreal>::infinity();
        QTest::newRow("unbounded") << QSizeF(inf, inf) << QSizeF(3200, 2400);
    }
    void canvasSize()
    {
        QFETCH(QSizeF, pane);
        QFETCH(QSizeF, canvas);
        QCOMPARE(InstructorReviewZoomModel::canvasFor(pane), canvas);
    }

    // What each pane of the page shows, by the kind of task and what was stored.
    void panes()
    {
        InstructorTaskReviewPageModel vm;
        // One page model serves all the cases, so each call sets all four inputs, and empty
        // strings clear what the previous case left. The task goes through routeProperties to
        // reach the model in the form that navigation hands over.
        auto setTask = [&](const InstructorTaskRef &task, const QString &given, const QString &expected, const QString &raw) {
            vm.setTask(InstructorTaskReview::routeProperties(task, {}, {}, {}, {}, {}, {}, {}).value(QStringLiteral("task")));
            vm.setGiven(given);
            vm.setExpected(expected);
            vm.setRawAnswer(raw);
        };
        auto kind = [](const QVariantMap &pane) { return pane.value(QStringLiteral("kind")).toString(); };

        // A diagram without the student's document: no answer, no zoom; the full solution zooms.
        setTask(generated(K::umlClass, 4), {}, {}, QStringLiteral(R"({"ok":false})"));
        QCOMPARE(kind(vm.studentPane()), QStringLiteral("message"));
        QCOMPARE(vm.studentPane().value(QStringLiteral("message")), QVariant(QStringLiteral("noAnswer")));
        QCOMPARE(vm.studentPane().value(QStringLiteral("zoomable")), QVariant(false));
        QCOMPARE(kind(vm.solutionPane()), QStringLiteral("diagram"));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("zoomable")), QVariant(true));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("band")), QVariant(QString()));

        // A state diagram has no difference: no bands.
        const InstructorTaskRef stateTask = generated(K::umlState, 4);
        // The explicit array() keeps nodes an empty list; bare braces in a nlohmann initialiser
        // would produce null.
        const QString stateAnswer = InstructorDiagramPayload::encode(ordered_json{{"title", "x"}, {"nodes", ordered_json::array()}},
                                                                     QStringLiteral("umlState"), {});
        setTask(stateTask, stateAnswer, {}, {});
        QCOMPARE(kind(vm.studentPane()), QStringLiteral("diagram"));
        QCOMPARE(vm.studentPane().value(QStringLiteral("band")), QVariant(QString()));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("band")), QVariant(QString()));

        // A class diagram with a missing class: both bands.
        const InstructorTaskRef classTask = generated(K::umlClass, 4);
        setTask(classTask, InstructorDiagramPayload::encode(withoutFirstClass(expectedOf(classTask)), QStringLiteral("umlClass"), {}), {}, {});
        QCOMPARE(vm.studentPane().value(QStringLiteral("band")), QVariant(QStringLiteral("student")));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("band")), QVariant(QStringLiteral("solution")));

        // A correct exercise stored without a state shows the solution, unless the given text
        // is a simple answer, which is replayed.
        const InstructorTaskRef raid = generated(K::raid, 6);
        // The dash is no simple answer and the record has no state, but it is marked correct. The
        // student pane therefore reveals the solution, and reviewState must be absent so that no
        // entered values compete with it.
        setTask(raid, QStringLiteral("\u2014"), QStringLiteral("RAID 5"), QStringLiteral(R"({"ok":true})"));
        QVariantMap student = vm.studentPane();
        QCOMPARE(kind(student), QStringLiteral("exercise"));
        QVariantMap exercise = student.value(QStringLiteral("exercise")).toMap();
        QCOMPARE(exercise.value(QStringLiteral("key")), QVariant(QStringLiteral("rev_stu_") + raid.id));
        QCOMPARE(exercise.value(QStringLiteral("properties")).toMap().value(QStringLiteral("reviewRevealSolution")), QVariant(true));
        QVERIFY(!exercise.value(QStringLiteral("properties")).toMap().contains(QStringLiteral("reviewState")));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("bannerText")), QVariant(QStringLiteral("RAID-Level: RAID 5")));

        // Same task and same correct flag, but 42 is a usable value. It is replayed through
        // reviewState, and revealing is switched off so that the reviewer sees what was entered.
        // The seed 6 travels along to let the exercise be built again with the same numbers.
        setTask(raid, QStringLiteral("42"), {}, QStringLiteral(R"({"ok":true})"));
        exercise = vm.studentPane().value(QStringLiteral("exercise")).toMap();
        const QVariantMap props = exercise.value(QStringLiteral("properties")).toMap();
        QCOMPARE(props.value(QStringLiteral("reviewRevealSolution")), QVariant(false));
        QCOMPARE(props.value(QStringLiteral("reviewState")).toMap().value(QStringLiteral("value")), QVariant(QStringLiteral("42")));
        QCOMPARE(exercise.value(QStringLiteral("seed")).toInt(), 6);

        // Neither state nor a correct flag: the message, with the given text unless it is "—".
        setTask(raid, QStringLiteral("falsch"), {}, {});
        student = vm.studentPane();
        QCOMPARE(student.value(QStringLiteral("message")), QVariant(QStringLiteral("noAnswer")));
        QCOMPARE(student.value(QStringLiteral("error")), QVariant(true));
        QCOMPARE(student.value(QStringLiteral("givenText")), QVariant(QStringLiteral("falsch")));
        setTask(raid, QStringLiteral("\u2014"), {}, {});
        QCOMPARE(vm.studentPane().value(QStringLiteral("givenText")), QVariant(QString()));

        // A desk check missing from its catalogue says it cannot be shown, inside the banner.
        setTask(plain(InstructorTaskKind::deskCheck, QStringLiteral("gone")), QStringLiteral("7"), QStringLiteral("8"), {});
        QCOMPARE(kind(vm.solutionPane()), QStringLiteral("exercise"));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("message")), QVariant(QStringLiteral("notShown")));

        // A quiz task: plain text on both sides.
        setTask(plain(InstructorTaskKind::quiz, QStringLiteral("q1")), QStringLiteral("B"), QStringLiteral("C"), {});
        QCOMPARE(kind(vm.studentPane()), QStringLiteral("text"));
        QCOMPARE(vm.studentPane().value(QStringLiteral("text")), QVariant(QStringLiteral("B")));
        QCOMPARE(vm.solutionPane().value(QStringLiteral("text")), QVariant(QStringLiteral("C")));
    }

    // Every screen and report prints a row's answer and solution as values: option texts for a
    // choice, the summary for a diagram, the entered values for a stored exercise state.
    void answersReadAsValues_data()
    {
        QTest::addColumn<InstructorTaskRef>("task");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("givenShows");

        InstructorTaskRef quiz = plain(InstructorTaskKind::quiz, QStringLiteral("q1"), QStringLiteral("Schichten"));
        // Options are addressed by a zero-based index, so answer 1 means the second entry,
        // Sitzung. Whether an option is correct plays no part in how the given answer is printed.
        quiz.setSnapshot(Map{{QStringLiteral("frage"), QStringLiteral("Welche Schicht?")},
                            {QStringLiteral("antworten"),
                             veltaro::cloud::Array{veltaro::cloud::Value(Map{{"text", "Transport"}, {"korrekt", true}}),
                                                   veltaro::cloud::Value(Map{{"text", "Sitzung"}, {"korrekt", false}})}}});
        QTest::newRow("choice") << quiz << QStringLiteral("1") << QStringLiteral("Sitzung");
        InstructorTaskRef own = plain(InstructorTaskKind::custom, QStringLiteral("c1"), QStringLiteral("Eigene Frage"));
        own.setSnapshot(Map{{QStringLiteral("frage"), QStringLiteral("Welche Protokolle?")},
                           {QStringLiteral("antworten"),
                            veltaro::cloud::Array{veltaro::cloud::Value(Map{{"text", "TCP"}, {"korrekt", true}}),
                                                  veltaro::cloud::Value(Map{{"text", "HTML"}, {"korrekt", false}}),
                                                  veltaro::cloud::Value(Map{{"text", "UDP"}, {"korrekt", true}})}}});
        // Several chosen options are stored as indices separated by commas and printed as their
        // texts joined by a slash: 1,2 becomes HTML / UDP.
        QTest::newRow("own question, two options") << own << QStringLiteral("1,2") << QStringLiteral("HTML / UDP");
        InstructorTaskRef ownText = plain(InstructorTaskKind::custom, QStringLiteral("c2"), QStringLiteral("Freitext"));
        // With mode set to text the 8 is the answer itself, not an index. The final check in the
        // test reads the same key to leave this row out of its rule for choices.
        ownText.setSnapshot(Map{{QStringLiteral("frage"), QStringLiteral("Wie viele Bits hat ein Byte?")},
                               {QStringLiteral("mode"), QStringLiteral("text")},
                               {QStringLiteral("expected"), QStringLiteral("8")}});
        QTest::newRow("own question, free text") << ownText << QStringLiteral("8") << QStringLiteral("8");
        InstructorTaskRef sql = plain(InstructorTaskKind::sql, QStringLiteral("s-none"), QStringLiteral("Abfrage"));
        sql.setSnapshot(Map{{QStringLiteral("prompt"), QStringLiteral("Alle Kunden")},
                           {QStringLiteral("expected"), QStringLiteral("SELECT * FROM kunde")}});
        QTest::newRow("sql") << sql << QStringLiteral("SELECT name FROM kunde") << QStringLiteral("SELECT name FROM kunde");
        // Command tasks print the typed text unchanged. The row is named after the kind so that a
        // failure shows which of the three it was.
        for (InstructorTaskKind kind : {InstructorTaskKind::linux, InstructorTaskKind::cmd, InstructorTaskKind::git}) {
            InstructorTaskRef command = plain(kind, QStringLiteral("k1"), QStringLiteral("Befehl"));
            command.setSnapshot(Map{{QStringLiteral("prompt"), QStringLiteral("Zeige alles")},
                                   {QStringLiteral("expected"), QStringLiteral("ls -la")}});
            QTest::newRow(qPrintable(instructorTaskKindName(kind))) << command << QStringLiteral("ls -l") << QStringLiteral("ls -l");
        }

        const InstructorTaskRef classTask = generated(K::umlClass, 4);
        // The expected text in this row is empty, which skips the exact comparison. The wording of
        // the summary is left open, but the checks against raw JSON still run on it.
        const ordered_json drawn = withoutFirstClass(expectedOf(classTask));
        QTest::newRow("class diagram")
            << classTask
            << compact(ordered_json{{"ok", false}, {"parts", ordered_json::array()}, {"givenDoc", drawn}, {"diagramKind", "umlClass"}})
            << QString();
        const InstructorTaskRef erTask = generated(K::erDiagram, 5);
        // An empty answer prints as a dash rather than as nothing. The two cases must not be mixed
        // up in the table: an empty expectation here would mean that the text isn't checked.
        QTest::newRow("er diagram, nothing drawn") << erTask << QString() << QStringLiteral("—");

        // The summary in the record says Skonto and has no currency, while the expected text says
        // Lieferskonto with a euro sign. The printed values must therefore be built from
        // givenState, not copied from the given text.
        QTest::newRow("trade calculation")
            << generated(K::handelsKalkulation, 3)
            << compact(ordered_json{{"ok", false},
                                    {"given", "Lieferrabatt: 168,00 · Skonto: 12,50"},
                                    {"exerciseKind", "handelsKalkulation"},
                                    {"givenState", {{"amounts", {{"lieferrabatt", "168,00"}, {"skonto", "12,50"}}},
                                                    {"percents", ordered_json::object()}}}})
            << QStringLiteral("Lieferrabatt: 168,00 €; Lieferskonto: 12,50 €");
        // The action step screen's summary spells its record out; read back against the task's
        // question: values with their units, the chosen option by its text (without a question
        // pool option b is the placeholder "—").
        InstructorGeneratedOptions media;
        media.seed = 7;
        media.hsTemplate = QStringLiteral("medienTechnik");
        const InstructorTaskRef step = InstructorGeneratedTasks::create(K::handlungsschritt, media);
        QTest::newRow("action step")
            << step
            << compact(ordered_json{{"ok", false},
                                    {"given", "a:{number: 270,8}; d:{choiceId: b}"},
                                    {"exerciseKind", "handlungsschritt"},
                                    {"givenState", {{"answers", {{"a", {{"number", "270,8"}}}, {"d", {{"choiceId", "b"}}}}}}}})
            << QString::fromUtf8("a) 270,8 mA; d) —");
        // The same state without its given text must print exactly like the row above, so the
        // display can't depend on the stored summary being there.
        QTest::newRow("state without summary")
            << step
            << compact(ordered_json{{"exerciseKind", "handlungsschritt"},
                                    {"givenState", {{"answers", {{"a", {{"number", "270,8"}}}, {"d", {{"choiceId", "b"}}}}}}}})
            << QString::fromUtf8("a) 270,8 mA; d) —");
        // The stored field key broadcast is printed with its label. The row tests only this
        // display, so the address needn't be the right solution for the generated task.
        QTest::newRow("subnet") << generated(K::subnettingV4, 9)
                                << compact(ordered_json{{"ok", false},
                                                        {"exerciseKind", "subnettingV4"},
                                                        {"givenState", {{"fields", {{"broadcast", "192.168.74.151"}}}}}})
                                << QStringLiteral("Broadcast: 192.168.74.151");
    }
    void answersReadAsValues()
    {
        QFETCH(InstructorTaskRef, task);
        QFETCH(QString, answer);
        QFETCH(QString, givenShows);
        InstructorTest test;
        test.testId = QStringLiteral("e1");
        test.title = QStringLiteral("Klausur");
        // Scoring works on the tasks as returned by distribute, so the rest of the test reads the
        // task from the test object and not from the fetched column.
        test.tasks = InstructorPoints::distribute({task});
        // The localisation is fixed to German because the expected labels and units are German;
        // the language of the machine must not matter.
        const QList<InstructorReviewRow> rows =
            InstructorExamScorer::review({answer}, lookupAppLocalizations(QStringLiteral("de")), std::nullopt, test.tasks);
        QCOMPARE(rows.size(), 1);
        const InstructorReviewRow &row = rows.first();
        // Both this and the row are references into lists, and the address of the task is passed
        // on many times below. The task list must not be changed after this point, or the
        // reference could dangle.
        const InstructorTaskRef &scored = test.tasks.first();

        // Collects the texts from every place that prints the answer, so that one loop at the end
        // can apply the same rules to all of them. A new screen or report is covered by adding its
        // texts here.
        QStringList printed;
        const QString given = InstructorAnswerDisplay::shownGiven(row.given, &scored);
        printed << given << InstructorAnswerDisplay::shownExpected(row.expected, &scored)
                << InstructorAnswerDisplay::shownCorrections(row, &scored).value_or(QString());
        if (!givenShows.isEmpty())
            QCOMPARE(given, givenShows);
        const QVariantMap card = StudentCorrectionScreenModel::cardOf(row, test);
        for (const char *key : {"given", "expected", "note"})
            printed << card.value(QString::fromLatin1(key)).toString();
        QList<ReportPdf::Block> blocks = InstructorPdf::taskBlock(row, true, &scored);
        // The exercise block is built for both values of the last flag, since either side may read
        // the stored state and leak it.
        blocks += InstructorExercisePdf::buildSide(&scored, InstructorExercisePdf::givenState(row.rawAnswer), false);
        blocks += InstructorExercisePdf::buildSide(&scored, InstructorExercisePdf::givenState(row.rawAnswer), true);
        for (const ReportPdf::Block &block : blocks)
            printed << block.text;
        // The page is filled from the scored row, not from the raw columns, so it is tested with
        // the strings that scoring really hands on.
        InstructorTaskReviewPageModel page;
        page.setTask(InstructorTaskReview::routeProperties(scored, {}, {}, {}, {}, {}, {}, {}).value(QStringLiteral("task")));
        page.setGiven(row.given);
        page.setExpected(row.expected);
        page.setRawAnswer(row.rawAnswer);
        for (const QVariantMap &pane : {page.studentPane(), page.solutionPane()})
            printed << pane.value(QStringLiteral("text")).toString() << pane.value(QStringLiteral("bannerText")).toString()
                    << pane.value(QStringLiteral("givenText")).toString();
        for (const QString &text : printed) {
            // A brace betrays JSON or a spelt-out record, such as the a:{number: 270,8} in the
            // action step row, and __diagram betrays an undecoded envelope. Task titles and
            // prompts in the rows must not contain either, because the check can't tell them from
            // a leak.
            QVERIFY2(!text.contains(u'{') && !text.contains(QStringLiteral("__diagram")), qPrintable(text));
            // A choice is never printed as its index.
            const bool choice = (task.kind == InstructorTaskKind::quiz || task.kind == InstructorTaskKind::custom)
                                && valueOf(task.snapshot(), QStringLiteral("mode")).toString() != u"text";
            // Only the last character of the answer is compared: 2 for the answer 1,2. Option
            // texts in the choice rows therefore must not end in that digit, or a correct display
            // would fail. For other tasks the first condition ends the check, which matters
            // because an empty answer would match every text.
            QVERIFY2(!choice || !text.trimmed().endsWith(answer.right(1)), qPrintable(text));
        }
    }

    void header()
    {
        InstructorTaskReviewPageModel vm;
        QVERIFY(!vm.showHeader());
        // Points alone are enough to show the header, but they stay out of headerText and have
        // their own trimmed text. The later values show how the name and the summary are joined by
        // a middle dot when both are set.
        vm.setProperty("pointsLabel", QStringLiteral(" 3 / 5 "));
        QVERIFY(vm.showHeader());
        QCOMPARE(vm.headerText(), QString());
        QCOMPARE(vm.pointsText(), QStringLiteral("3 / 5"));
        vm.setProperty("studentName", QStringLiteral("Mia"));
        vm.setProperty("resultSummary", QStringLiteral("80 % · Note 2"));
        QCOMPARE(vm.headerText(), QStringLiteral("Mia · 80 % · Note 2"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included here, after the class. Without it the meta-object would be missing
// at link time.
VELTARO_TEST_MAIN(TestInstructorTaskReview)
#include "tst_instructor_task_review.moc"
