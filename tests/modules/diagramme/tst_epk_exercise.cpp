/*
 * Tests the catalogue of EPK scenarios and the exercises built from it: titles and sizes, the task
 * text with and without connector hints, the solution summary, and what each difficulty takes off
 * the board. Where the random draws matter, a second SeededRandom with the same seed repeats by
 * hand the draws expected of the generator, and the next value of both is compared. The number of
 * draws is therefore pinned here, and a draw added to the generator fails a test even when the
 * exercise itself looks right.
 */
#include "support/test_main.h"
#include "activity_catalogue_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using activitytest::countOf;
using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;
using K = ActivityNodeKind;

const ActivityScenario &scenario(const QString &title)
{
    return diagramtest::scenarioIn(EpkScenarios::all(), title);
}

// The shape one scenario must have. The title is read as Latin-1, so it has to stay ASCII: a UTF-8
// umlaut would become two characters and differ from the document's title.
struct Counts {
    const char *title;
    int nodes, flows, merges, ends;
};

// Rows stand in the order of EpkScenarios::all(), because the test pairs them by index. The
// numbers hang together: nodes other than the start have one incoming flow, the AND join and the
// XOR merge one more. Auftragsannahme has 13 nodes and no merge, so 12 + 1 = 13 flows; Onboarding
// has 13 nodes and one merge, so 12 + 2 = 14.
constexpr Counts kCounts[] = {
    {"Auftragsannahme", 13, 13, 0, 2}, {"ReklamationEpk", 12, 12, 0, 2}, {"Onboarding", 13, 14, 1, 1},
    {"BestellungEpk", 11, 11, 0, 2},   {"Incident", 11, 12, 1, 1},       {"Datenqualitaet", 13, 14, 1, 1},
};

// Reads the title from the expected solution, which tells which scenario was chosen. at() throws
// if the key is missing, so a spec without a title cannot pass as one with an empty title.
QString titleOf(const DiagramExerciseSpec &spec)
{
    return QString::fromStdString(spec.expectedJson.at("title").get<std::string>());
}

} // namespace

// Qt Test runs the private slots as tests. Q_OBJECT in a .cpp file needs the moc output included
// at the end.
class TestEpkExercise : public QObject {
    Q_OBJECT

private slots:
    // Events and functions are named, connectors other than the XOR split are not; one XOR split
    // and one AND pair per scenario, each end event reached once.
    void catalogueConventions()
    {
        const QList<ActivityScenario> &all = EpkScenarios::all();
        // Must come before the loop, which indexes kCounts with the catalogue's index: a seventh
        // scenario without a row would read past the table. QCOMPARE leaves the slot on failure.
        QCOMPARE(all.size(), qsizetype(std::size(kCounts)));
        for (qsizetype i = 0; i < all.size(); ++i) {
            const ActivityDocument &d = all[i].document;
            QCOMPARE(d.title, QString::fromLatin1(kCounts[i].title));
            QCOMPARE(d.nodes.size(), kCounts[i].nodes);
            QCOMPARE(d.flows.size(), kCounts[i].flows);
            QCOMPARE(countOf(d, K::merge), kCounts[i].merges);
            QCOMPARE(countOf(d, K::final_), kCounts[i].ends);
            QCOMPARE(countOf(d, K::decision), 1);
            QCOMPARE(countOf(d, K::fork), 1);
            QCOMPARE(countOf(d, K::join), 1);
            const QStringList faults = activitytest::catalogueFaults(d, 1);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            for (const ActivityNode &n : d.nodes) {
                const bool unnamed = n.kind == K::merge || n.kind == K::fork || n.kind == K::join;
                // The equality works both ways: a join with a name fails just as a function
                // without one does.
                QVERIFY2(unnamed == n.name.isEmpty(), qPrintable(d.title + u' ' + n.id));
                if (n.kind == K::decision)
                    QVERIFY2(n.name.endsWith(u'?'), qPrintable(n.name));
            }
            QVERIFY(all[i].story.contains(QStringLiteral("EPK")));
        }
    }

    // Functions, events and guards are compared by name, so every text names each of them, at
    // every difficulty, in German.
    void storiesNameEveryComparedName()
    {
        for (const ActivityScenario &s : EpkScenarios::all()) {
            for (InstructorDifficulty level : kInstructorDifficulties) {
                // A new source for each text, so the result for one scenario and level does not
                // depend on the ones before it.
                SeededRandom random(3);
                const DiagramExerciseSpec spec = EpkDiagramExerciseGenerator::generate(random, level, {}, s.title());
                const QStringList missing = activitytest::unnamedInStory(spec.prompt, s.document);
                QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));
                for (const char *english : {"Join", "Merge", "→"})
                    QVERIFY2(!spec.prompt.contains(QString::fromUtf8(english)), qPrintable(s.title()));
            }
        }
    }

    void auftragsannahmeSummary()
    {
        // Elements and edges are sorted by character code, not by their order in the process: AND
        // stands before Ablehnung because N comes before b, and guarded edges come last because [
        // follows the capitals. The guard is written before the source, and the join is told from
        // the split by its addition in brackets. Both lists hold 13 entries, as in kCounts.
        QCOMPARE(EpkDiagramExerciseGenerator::summary(scenario(QStringLiteral("Auftragsannahme")).document),
                 QStringLiteral(
                     "Elemente: AND, AND (Zusammenführung), Ablehnung senden, Auftrag abgelehnt, Auftrag bestätigt, "
                     "Auftrag eingegangen, Auftrag prüfen, Auftragsbestätigung, Material reservieren, Prüfung "
                     "abgeschlossen, Termin planen, Vorbereitung fertig, gültig?\nKanten: AND (Zusammenführung)→"
                     "Vorbereitung fertig; AND→Material reservieren; AND→Termin planen; Ablehnung senden→Auftrag "
                     "abgelehnt; Auftrag eingegangen→Auftrag prüfen; Auftrag prüfen→Prüfung abgeschlossen; "
                     "Auftragsbestätigung→Auftrag bestätigt; Material reservieren→AND (Zusammenführung); Prüfung "
                     "abgeschlossen→gültig?; Termin planen→AND (Zusammenführung); Vorbereitung fertig→"
                     "Auftragsbestätigung; [gültig] gültig?→AND; [ungültig] gültig?→Ablehnung senden"));
        // Auftragsannahme has no merge, so the name of the closing XOR is checked on a scenario
        // that has one.
        QVERIFY(EpkDiagramExerciseGenerator::summary(scenario(QStringLiteral("Incident")).document)
                    .contains(QStringLiteral("XOR (Zusammenführung)→Störung behoben")));
    }

    void connectorHints()
    {
        const QString story = scenario(QStringLiteral("Auftragsannahme")).story;
        QCOMPARE(EpkDiagramExerciseGenerator::scrubHints(story, InstructorDifficulty::easy), story);
        QString hidden = story;
        // The blank before the bracket goes too; otherwise the expected text would keep a stray
        // blank where the hint stood.
        hidden.replace(QStringLiteral(" (XOR)"), QString());
        hidden.replace(QStringLiteral(" (AND)"), QString());
        for (InstructorDifficulty level : {InstructorDifficulty::medium, InstructorDifficulty::hard}) {
            SeededRandom r(1);
            const DiagramExerciseSpec spec =
                EpkDiagramExerciseGenerator::generate(r, level, {}, QStringLiteral("Auftragsannahme"));
            QCOMPARE(spec.prompt, hidden);
            // Only the connector names are hidden as hints; the kind of diagram must still be
            // named in the task.
            QVERIFY(spec.prompt.contains(QStringLiteral("als EPK")));
        }
        SeededRandom r(1);
        const DiagramExerciseSpec easy =
            EpkDiagramExerciseGenerator::generate(r, InstructorDifficulty::easy, {}, QStringLiteral("Auftragsannahme"));
        QCOMPARE(easy.prompt, story);
        // Lower case counts as well: xor-Konnektor becomes Verknüpfung, (or) goes together with
        // its brackets, and the double blank shrinks to one. Band keeps its last three letters,
        // since a connector name inside a word is no hint, and the article is not adapted.
        QCOMPARE(EpkDiagramExerciseGenerator::scrubHints(QStringLiteral("Ein xor-Konnektor (or) und  Band."),
                                                         InstructorDifficulty::hard),
                 QStringLiteral("Ein Verknüpfung und Band."));
    }

    void scenarioChoiceAndDifficulty()
    {
        // Without a difficulty a first draw of 2 is hard: only the title is left.
        SeededRandom h(seedWithFirstDraw(2));
        const DiagramExerciseSpec hard = EpkDiagramExerciseGenerator::generate(h, std::nullopt);
        const ActivityDocument start = ActivityDocument::fromJson(hard.startJson);
        QVERIFY(start.nodes.isEmpty() && start.flows.isEmpty());
        QCOMPARE(start.title, titleOf(hard));
        // A title draws one nextInt(6) and wins whatever was drawn.
        for (quint64 seed = 1; seed <= 12; ++seed) {
            SeededRandom r(seed), ref(seed);
            const DiagramExerciseSpec spec =
                EpkDiagramExerciseGenerator::generate(r, InstructorDifficulty::hard, {}, QStringLiteral("Incident"));
            QCOMPARE(titleOf(spec), QStringLiteral("Incident"));
            ActivityDocument expected = ActivityDocument::fromJson(spec.expectedJson);
            QCOMPARE(expected.taskText, spec.prompt);
            // The expected solution carries the prompt as its taskText. It is cleared once
            // checked, so that it plays no part in the comparison with the scenario's document.
            expected.taskText.clear();
            QVERIFY(activitytest::sameBoardMoved(expected, scenario(QStringLiteral("Incident")).document));
            // The draw for the difficulty comes first and is made although hard is passed in; the
            // draw for the scenario follows although the title is given. Fixing these arguments
            // therefore does not shift later draws.
            ref.nextInt(3);
            ref.nextInt(6);
            QCOMPARE(r.nextUInt32(), ref.nextUInt32());
        }
        // Same seed, same exercise; every title avoided means all six stay possible.
        QSet<QString> everything, seen;
        for (const ActivityScenario &s : EpkScenarios::all())
            everything.insert(s.title());
        // Sixty seeds are enough to meet all six titles: with even draws the chance of missing one
        // is about 6 · (5/6)^60, or 1 in 10,000. The seeds are fixed, so the outcome is the same
        // on every run.
        for (quint64 seed = 1; seed <= 60; ++seed) {
            SeededRandom a(seed), b(seed);
            const DiagramExerciseSpec x = EpkDiagramExerciseGenerator::generate(a, std::nullopt, everything);
            const DiagramExerciseSpec y = EpkDiagramExerciseGenerator::generate(b, std::nullopt, everything);
            QVERIFY(x.startJson == y.startJson && x.expectedJson == y.expectedJson);
            QCOMPARE(x.prompt, y.prompt);
            QCOMPARE(x.solutionSummary, y.solutionSummary);
            seen.insert(titleOf(x));
        }
        QCOMPARE(seen, everything);
        SeededRandom one(3);
        const QSet<QString> allButOnboarding = everything - QSet<QString>{QStringLiteral("Onboarding")};
        QCOMPARE(titleOf(EpkDiagramExerciseGenerator::generate(one, std::nullopt, allButOnboarding)),
                 QStringLiteral("Onboarding"));
    }

    // Medium takes 3 or 4 inner nodes with their flows and one more flow; easy takes 2 or 3 flows
    // and clears the guard of one or two of the guarded ones left. Draws replayed one by one.
    void stripDraws()
    {
        for (quint64 seed = 1; seed <= 40; ++seed) {
            for (const ActivityScenario &s : EpkScenarios::all()) {
                const ActivityDocument &doc = s.document;
                SeededRandom random(seed), ref(seed);
                ActivityDocument start = copyOf(doc);
                EpkDiagramExerciseGenerator::strip(start, doc, InstructorDifficulty::medium, random);
                // nextInt(2) gives 0 or 1, so 3 or 4 nodes go.
                const int count = static_cast<int>(ref.nextInt(2)) + 3;
                QCOMPARE(start.nodes.size(), doc.nodes.size() - count);
                // The shuffle covers all inner nodes however many are then taken, so its draws
                // depend on the scenario and not on count.
                shuffleDraws(ref, static_cast<int>(ActivityExerciseKit::innerNodes(doc).size()));
                QCOMPARE(countOf(start, K::initial), 1);
                QCOMPARE(countOf(start, K::final_), countOf(doc, K::final_));
                qsizetype left = 0;
                for (const ActivityFlow &f : doc.flows)
                    left += start.nodeById(f.fromId) && start.nodeById(f.toId);
                // The flows are shuffled after the nodes are gone, so these draws depend on how
                // many flows still have both ends. With one or none left there is no shuffle and
                // nothing more is taken: 5 left give 4, but 1 stays 1.
                if (left >= 2)
                    shuffleDraws(ref, static_cast<int>(left));
                QCOMPARE(start.flows.size(), left >= 2 ? left - 1 : left);
                for (const ActivityFlow &f : std::as_const(start.flows))
                    QVERIFY(start.nodeById(f.fromId) && start.nodeById(f.toId));
                QCOMPARE(random.nextUInt32(), ref.nextUInt32());

                SeededRandom er(seed), eref(seed);
                ActivityDocument easy = copyOf(doc);
                EpkDiagramExerciseGenerator::strip(easy, doc, InstructorDifficulty::easy, er);
                QCOMPARE(easy.nodes.size(), doc.nodes.size());
                const int removed = static_cast<int>(eref.nextInt(2)) + 2;
                QCOMPARE(easy.flows.size(), doc.flows.size() - removed);
                shuffleDraws(eref, static_cast<int>(doc.flows.size()));
                // This draw comes before the shuffle of the guarded flows and is made even when no
                // guarded flow is left.
                const int clear = static_cast<int>(eref.nextInt(2)) + 1;
                int guardedLeft = 0, cleared = 0;
                for (const ActivityFlow &f : std::as_const(easy.flows)) {
                    // Relies on strip keeping the ids of the flows it leaves, since the original
                    // guard is looked up by id.
                    const QString before = doc.flowById(f.id)->guard;
                    guardedLeft += !before.isEmpty();
                    cleared += before != f.guard;
                }
                if (guardedLeft > 0)
                    shuffleDraws(eref, guardedLeft);
                // Fewer guards may be left than were drawn: with clear at 2 and one guarded flow
                // left, one is cleared.
                QCOMPARE(cleared, qMin(clear, guardedLeft));
                QCOMPARE(er.nextUInt32(), eref.nextUInt32());
            }
        }
    }

    void examAnswerKind()
    {
        const ActivityDocument d = scenario(QStringLiteral("Incident")).document;
        // parse throws on malformed JSON, so the payload has to be valid before its fields are
        // read. The answer is a copy of the solution, hence 3 correct parts.
        const ordered_json j =
            ordered_json::parse(EpkDiagramExerciseChecker::instructorPayload(d, copyOf(d)).toStdString());
        QVERIFY(j.at("diagramKind") == "epk");
        QCOMPARE(j.at("correctParts").get<int>(), 3);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestEpkExercise)
#include "tst_epk_exercise.moc"
