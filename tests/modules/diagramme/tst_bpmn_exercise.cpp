/*
 * Holds the BPMN exercise code to its catalogue of scenarios, its texts and the random draws it
 * makes. Some tests read the scenario documents directly, others send them through generate,
 * strip, check or the payload and compare what comes back. The draw tests run a second generator
 * from the same seed, replay the expected draws in the same order and then compare the next number
 * of both, so an added or dropped draw shows up. Tests that alter a document work on a copy,
 * because the same catalogue entries serve the other tests.
 */
#include "support/test_main.h"
#include "activity_catalogue_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using activitytest::countOf;
using diagramtest::copyOf;
using diagramtest::shuffleDraws;
using K = ActivityNodeKind;

// Hands back a const reference to the entry's own object, so a test that wants to edit the
// document has to copy it first.
const ActivityScenario &scenario(const QString &title)
{
    return diagramtest::scenarioIn(BpmnScenarios::all(), title);
}

// Catalogue row: title, tasks, exclusive merges, end events, flows.
struct Counts {
    // Decision, fork and join have no column because catalogueConventions expects exactly one of
    // each in every row.
    const char *title;
    int tasks, merges, ends, flows;
};

// The order is that of BpmnScenarios::all(), since row i is compared with entry i. Wareneingang as
// an example: 5 tasks, a decision, a fork, a join, 2 ends and the start make the 11 elements that
// wareneingangSummary lists, next to its 11 flows.
constexpr Counts kCounts[] = {
    {"Wareneingang", 5, 0, 2, 11},      {"SupportTicket", 6, 1, 1, 13}, {"Rechnungsfreigabe", 7, 1, 1, 14},
    {"Datenexport", 6, 1, 1, 13},       {"ChangeRequest", 7, 1, 1, 14}, {"Bewerbung", 7, 0, 2, 13},
    {"Reklamation", 6, 1, 1, 13},       {"Urlaubsantrag", 6, 0, 2, 12},
};

// Reads the title from the solution, which names the scenario at every difficulty; at() throws if
// the key is absent.
QString titleOf(const DiagramExerciseSpec &spec)
{
    return QString::fromStdString(spec.expectedJson.at("title").get<std::string>());
}

// Counts unnamed gateways as well, because the easy strip shuffles all four kinds when it picks a
// name to clear. Wareneingang gives 1 + 0 + 1 + 1 = 3, SupportTicket with its merge gives 4.
int gatewayCount(const ActivityDocument &doc)
{
    return countOf(doc, K::decision) + countOf(doc, K::merge) + countOf(doc, K::fork) + countOf(doc, K::join);
}

} // namespace

// Every private slot is a test of its own that Qt Test finds through the meta-object; the class
// has no fields, so no slot depends on another having run.
class TestBpmnExercise : public QObject {
    Q_OBJECT

private slots:
    // Tasks and guards are compared by name, so every text names each of them; the two texts
    // given in full keep their words, and the checker also takes the names those words give.
    void storiesNameEveryComparedName()
    {
        // Medium and hard reword the gateway hints, so the text of each difficulty is held to it.
        for (const ActivityScenario &s : BpmnScenarios::all()) {
            for (InstructorDifficulty level : kInstructorDifficulties) {
                // Created anew for each text, so a failure can be repeated for one title and level
                // without running the ones before it.
                SeededRandom random(3);
                const DiagramExerciseSpec spec = BpmnDiagramExerciseGenerator::generate(random, level, {}, s.title());
                // Held against the catalogue document and not the start board, because the learner
                // has to find the names of the whole solution in the text.
                const QStringList missing = activitytest::unnamedInStory(spec.prompt, s.document);
                QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));
            }
        }
        // "prüft L1 die Kritikalität" drawn as a task of its own between capture and gateway passes.
        const ActivityDocument &ticket = scenario(QStringLiteral("SupportTicket")).document;
        ActivityDocument own = diagramtest::copyOf(ticket);
        own.nodes.append(ActivityExerciseKit::node("x1", K::action, 150, 120, "Kritikalität prüfen"));
        // The second flow now ends in x1 and fx carries on from x1 to n3, so the new task lies on
        // the path instead of beside it.
        own.flows[1].toId = QStringLiteral("x1");
        own.flows.append(ActivityExerciseKit::flow("fx", "x1", "n3"));
        QVERIFY(ActivityDiagramExerciseChecker::check(ticket, own).solved());
        // The verdict and the highlight are separate calls; an accepted extra task must not be
        // marked as extra either.
        QVERIFY(ActivityDiagramExerciseChecker::diffHighlight(ticket, own).extraNodeIds.isEmpty());
        // Leading anywhere else, it does not pass.
        own.flows.last().toId = QStringLiteral("n9");
        // Only the target of fx differs from the accepted drawing, which shows that the task is
        // accepted for its place and not just for its name.
        QVERIFY(!ActivityDiagramExerciseChecker::check(ticket, own).solved());
    }

    // The rows of the catalogue and the shaping rules: one named exclusive gateway at x 220, one
    // parallel pair, tasks named and nothing else, the first task below the start, levels from 10
    // to 870 in steps of 70 to 100, x from -60 to 380, and texts that open with their subject.
    void catalogueConventions()
    {
        const QList<ActivityScenario> &all = BpmnScenarios::all();
        // Has to come before the loop: a failed QCOMPARE leaves the test function, so kCounts[i]
        // is not read past its end when the catalogue grows.
        QCOMPARE(all.size(), qsizetype(std::size(kCounts)));
        for (qsizetype i = 0; i < all.size(); ++i) {
            const ActivityDocument &d = all[i].document;
            const Counts &row = kCounts[i];
            QCOMPARE(d.title, QString::fromLatin1(row.title));
            QCOMPARE(countOf(d, K::action), row.tasks);
            QCOMPARE(countOf(d, K::decision), 1);
            QCOMPARE(countOf(d, K::merge), row.merges);
            QCOMPARE(countOf(d, K::fork), 1);
            QCOMPARE(countOf(d, K::join), 1);
            QCOMPARE(countOf(d, K::final_), row.ends);
            QCOMPARE(d.flows.size(), row.flows);
            // The faults are joined into one message, so a broken scenario reports all that were
            // found in a single run.
            const QStringList faults = activitytest::catalogueFaults(d, 1);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            for (const ActivityNode &n : d.nodes) {
                const bool named = n.kind == K::action || n.kind == K::decision;
                // Works in both directions: a task or decision without a name fails, and so does a
                // start, end, merge, fork or join that has one.
                QVERIFY2(named != n.name.isEmpty(), qPrintable(d.title + u' ' + n.id));
                if (n.kind == K::decision) {
                    QVERIFY2(n.name.endsWith(u'?'), qPrintable(n.name));
                    QCOMPARE(n.position.x(), 220.0);
                }
                QVERIFY2(n.position.x() >= -60 && n.position.x() <= 380, qPrintable(d.title + u' ' + n.id));
            }
            const QList<double> ys = activitytest::rows(d);
            QCOMPARE(ys.first(), 10.0);
            QVERIFY2(ys.last() <= 870, qPrintable(d.title));
            // Starts at 1 because each level is compared with the one before it. Levels 10 and 80
            // are 70 apart and pass, 10 and 120 would be 110 apart and fail.
            for (qsizetype k = 1; k < ys.size(); ++k)
                QVERIFY2(ys[k] - ys[k - 1] >= 70 && ys[k] - ys[k - 1] <= 100, qPrintable(d.title));
            QCOMPARE(d.flows[0].toId, QStringLiteral("n2"));
            // The second node is the first task, one step of 70 below the start level of 10;
            // Reklamation alone has it 10 further left.
            QCOMPARE(d.nodes[1].position, QPointF(d.title == QLatin1String("Reklamation") ? 140 : 150, 80));
            QVERIFY(!d.title.contains(u' '));
            const QString &story = all[i].story;
            // The first entry, Wareneingang, is exempt from the rule about the opening subject.
            if (i > 0)
                QVERIFY2(story.indexOf(u':') < story.indexOf(u'.'), qPrintable(d.title));
            // Only two texts name the parallel branch with a word the scrubbing replaces.
            const bool changes = d.title == QLatin1String("SupportTicket") || d.title == QLatin1String("ChangeRequest");
            // Compares two booleans, so it fails both when a text that should change stays the
            // same and when one of the other six is touched.
            QCOMPARE(BpmnDiagramExerciseGenerator::scrubGatewayHints(story, InstructorDifficulty::medium) != story,
                     changes);
            // No catalogue text has a bracketed hint, so this scrubbing has to return each story
            // unchanged at every level.
            for (InstructorDifficulty level : kInstructorDifficulties)
                QCOMPARE(scrubDiagramParenHints(story, level), story);
        }
    }

    void wareneingangSummary()
    {
        // Pins the sorting as well as the wording. Order goes by character code: capitals come
        // before small letters, which puts "freigeben?" last, and "[" follows the capitals, which
        // puts guarded flows at the end. Equal entries are kept, so both end events appear. Nodes
        // without a name are listed by a text for their kind.
        QCOMPARE(BpmnDiagramExerciseGenerator::summary(scenario(QStringLiteral("Wareneingang")).document),
                 QStringLiteral(
                     "Elemente: AND-Gateway, AND-Zusammenführung, End-Event, End-Event, Lieferung erfassen, "
                     "Mengenprüfung, Qualitätsprüfung, Reklamation erstellen, Start-Event, Ware einbuchen, "
                     "freigeben?\nFlüsse: AND-Gateway→Mengenprüfung; AND-Gateway→Qualitätsprüfung; "
                     "AND-Zusammenführung→freigeben?; Lieferung erfassen→AND-Gateway; Mengenprüfung→"
                     "AND-Zusammenführung; Qualitätsprüfung→AND-Zusammenführung; Reklamation erstellen→End-Event; "
                     "Start-Event→Lieferung erfassen; Ware einbuchen→End-Event; [Mangel] freigeben?→Reklamation "
                     "erstellen; [freigegeben] freigeben?→Ware einbuchen"));
    }

    void gatewayHints()
    {
        // Each part of the sentence tries one rule: AND and OR-Gateway become "Verzweigung",
        // "parallelisiert" becomes "gleichzeitig" with its ending, and both brackets vanish
        // together with the blank before them. "Order" begins like OR but has to stay whole.
        const QString text =
            QStringLiteral("Ein AND (AND) teilt parallelisiert, dann OR-Gateway und ein Order (XOR-Gateway).");
        QCOMPARE(BpmnDiagramExerciseGenerator::scrubGatewayHints(text, InstructorDifficulty::easy), text);
        QCOMPARE(BpmnDiagramExerciseGenerator::scrubGatewayHints(text, InstructorDifficulty::hard),
                 QStringLiteral("Ein Verzweigung teilt gleichzeitig, dann Verzweigung und ein Order."));
        // Builds a new generator on every call, so prompts for two levels differ by the level
        // alone.
        const auto prompt = [](const char *title, InstructorDifficulty level) {
            SeededRandom r(2);
            return BpmnDiagramExerciseGenerator::generate(r, level, {}, QString::fromLatin1(title)).prompt;
        };
        // Easy keeps the original wording and the harder levels replace it, which shows that
        // generate applies the scrubbing itself and not only the direct call above.
        QVERIFY(prompt("SupportTicket", InstructorDifficulty::easy).contains(QStringLiteral("und parallele Kunden")));
        QVERIFY(prompt("SupportTicket", InstructorDifficulty::hard)
                    .contains(QStringLiteral("folgen Eskalation und gleichzeitig Kundeninformation")));
        QVERIFY(prompt("ChangeRequest", InstructorDifficulty::easy)
                    .contains(QStringLiteral("danach parallel Umsetzung")));
        QVERIFY(prompt("ChangeRequest", InstructorDifficulty::medium)
                    .contains(QStringLiteral("danach gleichzeitig Umsetzung und Stakeholder-Info")));
    }

    // Hard leaves the title; a title with blanks is found, one that matches nothing gives the
    // drawn scenario; every title avoided leaves all eight; the catalogue never changes.
    void scenarioChoice()
    {
        // A snapshot as JSON, taken before any exercise is generated; the loop near the end
        // compares the catalogue with it.
        QList<ordered_json> before;
        for (const ActivityScenario &s : BpmnScenarios::all())
            before.append(s.document.toJson());
        QStringList titles;
        QSet<QString> everything, seen;
        for (const ActivityScenario &s : BpmnScenarios::all()) {
            titles.append(s.title());
            everything.insert(s.title());
        }
        for (quint64 seed = 1; seed <= 60; ++seed) {
            // Four generators at the same starting point: a for the named scenario, b for an
            // unknown title, c for the case where everything is avoided, and ref to replay the
            // draws.
            SeededRandom a(seed), b(seed), c(seed), ref(seed);
            const DiagramExerciseSpec named = BpmnDiagramExerciseGenerator::generate(a, InstructorDifficulty::hard, {},
                                                                                     QStringLiteral(" SupportTicket "));
            // Compared as text, which also fixes the order of the keys, because ordered_json keeps
            // them as they were inserted.
            QCOMPARE(QString::fromStdString(named.startJson.dump()),
                     QStringLiteral(R"({"title":"SupportTicket","nodes":[],"flows":[]})"));
            ActivityDocument expected = ActivityDocument::fromJson(named.expectedJson);
            QCOMPARE(expected.taskText, named.prompt);
            // The solution carries the prompt as its task text, as checked just above, so it is
            // cleared before the board is compared with the catalogue.
            expected.taskText.clear();
            QVERIFY(activitytest::sameBoardMoved(expected, scenario(QStringLiteral("SupportTicket")).document));
            // Replays a draw from 3 and then one from 8. Both are made even when difficulty and
            // title are given, as for a, so a fixed choice leaves the random sequence where a free
            // one would. The order matters, as drawn must come from the second.
            ref.nextInt(3);
            const QString drawn = titles[ref.nextInt(8)];
            QCOMPARE(a.nextUInt32(), ref.nextUInt32());
            QCOMPARE(titleOf(BpmnDiagramExerciseGenerator::generate(b, std::nullopt, {}, QStringLiteral("Nichts"))),
                     drawn);
            const DiagramExerciseSpec any = BpmnDiagramExerciseGenerator::generate(c, std::nullopt, everything);
            seen.insert(titleOf(any));
            // The same seed with the same arguments has to give the same exercise in all four
            // parts: start, solution, summary and prompt.
            SeededRandom again(seed);
            const DiagramExerciseSpec same = BpmnDiagramExerciseGenerator::generate(again, std::nullopt, everything);
            QVERIFY(same.startJson == any.startJson && same.expectedJson == any.expectedJson);
            QCOMPARE(same.solutionSummary, any.solutionSummary);
            QCOMPARE(same.prompt, any.prompt);
        }
        // The 60 seeds together must have reached all eight titles, so avoiding everything neither
        // empties the choice nor narrows it.
        QCOMPARE(seen, everything);
        for (qsizetype i = 0; i < before.size(); ++i)
            QVERIFY(BpmnScenarios::all()[i].document.toJson() == before[i]);
        // Checks one position against literal values, independent of the snapshot, which would not
        // notice a change made before it was taken.
        const ordered_json eskalation = copyOf(scenario(QStringLiteral("SupportTicket")).document).toJson()["nodes"][5];
        QVERIFY(eskalation["position"] == ordered_json::parse(R"({"dx":-40.0,"dy":360.0})"));
    }

    // Medium: 3 candidates go (3 or 4 beyond 8 candidates), 1 or 2 more flows, and a coin per
    // guard left. Easy: 2 to 4 flows, 1 or 2 guards, maybe the name of one gateway.
    void stripDraws()
    {
        for (quint64 seed = 1; seed <= 40; ++seed) {
            for (const ActivityScenario &s : BpmnScenarios::all()) {
                const ActivityDocument &doc = s.document;
                SeededRandom random(seed), ref(seed);
                ActivityDocument start = copyOf(doc);
                BpmnDiagramExerciseGenerator::strip(start, doc, InstructorDifficulty::medium, random);
                const int candidates = static_cast<int>(ActivityExerciseKit::innerNodes(doc).size());
                // Wareneingang has 5 tasks, a decision, a fork and a join, so 8 nodes besides its
                // start and ends; the others have 9 or more and take the branch with the extra
                // draw.
                QCOMPARE(candidates >= 9, doc.title != QLatin1String("Wareneingang"));
                // The draw happens only with 9 or more candidates. Making it for Wareneingang too
                // would put ref one step ahead of strip for the rest of the comparison.
                const int extra = candidates >= 9 ? static_cast<int>(ref.nextInt(2)) : 0;
                QCOMPARE(start.nodes.size(), doc.nodes.size() - 3 - extra);
                shuffleDraws(ref, candidates);
                QCOMPARE(countOf(start, K::initial), 1);
                QCOMPARE(countOf(start, K::final_), countOf(doc, K::final_));
                int left = 0;
                // A flow survives the removal of nodes only if both its ends do; the later flow
                // draws are made from this number.
                for (const ActivityFlow &f : doc.flows)
                    left += start.nodeById(f.fromId) && start.nodeById(f.toId);
                int removed = 0;
                // With fewer than two flows left none is removed and nothing is drawn. With 6 left
                // and a draw of 1, 2 go and 4 remain.
                if (left >= 2) {
                    removed = static_cast<int>(ref.nextInt(2)) + 1;
                    shuffleDraws(ref, left);
                }
                QCOMPARE(start.flows.size(), left - removed);
                for (const ActivityFlow &f : std::as_const(start.flows)) {
                    QVERIFY(start.nodeById(f.fromId) && start.nodeById(f.toId));
                    // The guard is looked up in the full document, since in start it may already
                    // be cleared. The coin is tossed only for guarded flows and in list order, and
                    // a 0 clears the guard.
                    if (!doc.flowById(f.id)->guard.isEmpty())
                        QCOMPARE(f.guard.isEmpty(), ref.nextInt(2) == 0);
                }
                QCOMPARE(random.nextUInt32(), ref.nextUInt32());

                SeededRandom er(seed), eref(seed);
                ActivityDocument easy = copyOf(doc);
                BpmnDiagramExerciseGenerator::strip(easy, doc, InstructorDifficulty::easy, er);
                QCOMPARE(easy.nodes.size(), doc.nodes.size());
                // A draw of 0 to 2 gives 2 to 4 flows, so a scenario with 11 flows keeps between 7
                // and 9.
                const int gone = static_cast<int>(eref.nextInt(3)) + 2;
                QCOMPARE(easy.flows.size(), doc.flows.size() - gone);
                shuffleDraws(eref, static_cast<int>(doc.flows.size()));
                // Drawn before it is known how many guarded flows are left, so the draw is made
                // even if there is nothing to clear.
                const int clear = static_cast<int>(eref.nextInt(2)) + 1;
                int guardedLeft = 0, cleared = 0;
                for (const ActivityFlow &f : std::as_const(easy.flows)) {
                    // Counts guards by the original and cleared ones by the difference, so a flow
                    // whose guard is now empty still belongs to guardedLeft.
                    guardedLeft += !doc.flowById(f.id)->guard.isEmpty();
                    cleared += f.guard != doc.flowById(f.id)->guard;
                }
                if (guardedLeft > 0)
                    shuffleDraws(eref, guardedLeft);
                // If 2 are to be cleared but only one guarded flow is left, one is cleared.
                QCOMPARE(cleared, qMin(clear, guardedLeft));
                if (eref.nextBool())
                    shuffleDraws(eref, gatewayCount(doc));
                QCOMPARE(er.nextUInt32(), eref.nextUInt32());
            }
        }
    }

    // One flow: it goes (the count is clamped), the guard draw is still made, then the gateways.
    void easyOnASingleFlow()
    {
        // The smallest document that reaches all steps of the easy strip: one flow without a guard
        // and one gateway with a name.
        ActivityDocument doc{QStringLiteral("X"),
                             {ActivityExerciseKit::node("n1", K::initial, 0, 0),
                              ActivityExerciseKit::node("n2", K::decision, 0, 0, "ok?")},
                             {ActivityExerciseKit::flow("f1", "n1", "n2")}};
        for (quint64 seed = 1; seed <= 8; ++seed) {
            SeededRandom r(seed), ref(seed);
            ActivityDocument start = doc;
            BpmnDiagramExerciseGenerator::strip(start, doc, InstructorDifficulty::easy, r);
            QVERIFY(start.flows.isEmpty());
            // The drawn count of 2 to 4 is cut to the single flow. No shuffle is replayed here, as
            // a list of one has nothing to swap.
            ref.nextInt(3);
            ref.nextInt(2);
            // True clears a gateway name, and with one gateway it can only be that of n2.
            const bool named = !ref.nextBool();
            QCOMPARE(start.nodes[1].name.isEmpty(), !named);
            QCOMPARE(r.nextUInt32(), ref.nextUInt32());
        }
    }

    void examAnswerKind()
    {
        const ActivityDocument d = scenario(QStringLiteral("Wareneingang")).document;
        // The solution is handed in as the answer too, so all three parts have to count as
        // correct.
        const ordered_json j = ordered_json::parse(BpmnDiagramExerciseChecker::instructorPayload(d, d).toStdString());
        QVERIFY(j.at("diagramKind") == "bpmn");
        QCOMPARE(j.at("correctParts").get<int>(), 3);
    }
};

// Q_OBJECT is used in a source file here, so the moc output has to be included after the class;
// without it the meta-object would be missing at link time.
VELTARO_TEST_GUILESS_MAIN(TestBpmnExercise)
#include "tst_bpmn_exercise.moc"
