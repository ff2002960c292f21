/*
 * Holds the activity scenarios to a fixed table of counts and checks the exercise generator and
 * checker built on them. Random behaviour is tested in pairs: two SeededRandom objects start from
 * one seed, one goes through generate() or strip(), the other repeats the expected draws by hand,
 * and a closing nextUInt32() on both shows whether they still stand at the same place in the
 * stream. A changed number or order of draws therefore fails here even if the exercise looks
 * right. Boards that a test alters are copies, since the scenarios are shared by the tests.
 */
#include "support/test_main.h"
#include "activity_catalogue_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using activitytest::countOf;
using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;
using K = ActivityNodeKind;

// Hands out a reference into the shared catalogue, so callers that want to change the document go
// through copyOf first.
const ActivityScenario &scenario(const QString &title)
{
    return diagramtest::scenarioIn(ActivityScenarios::all(), title);
}

// Catalogue row: title, nodes, flows, decisions, merges, forks (each fork has its join).
struct Counts {
    // Widened with fromLatin1 when compared, so a row can only spell its title in plain ASCII.
    const char *title;
    int nodes, flows, decisions, merges, forks;
};

// Row i is compared with scenario i, so the order must follow ActivityScenarios::all(). Bestellung
// shows how a row adds up: start, end, one decision, one fork and its join make 5 nodes, and its 4
// actions bring that to 9.
constexpr Counts kCounts[] = {
    {"Bestellung", 9, 10, 1, 0, 1},      {"Support", 9, 9, 1, 1, 0},          {"Login", 8, 8, 1, 1, 0},
    {"Parallelversand", 12, 13, 1, 1, 1}, {"Klausur", 7, 7, 1, 0, 0},         {"PizzaBestellung", 13, 14, 1, 1, 1},
    {"Autowaschen", 10, 11, 2, 1, 0},    {"Tierarzt", 13, 14, 1, 1, 1},       {"OnlineBewerbung", 12, 13, 1, 1, 1},
    {"PaketRetoure", 10, 11, 2, 1, 0},   {"CafeKasse", 8, 8, 0, 0, 1},        {"Ticketkauf", 8, 9, 2, 1, 0},
    {"Deployment", 9, 10, 1, 0, 1},      {"Apotheke", 11, 12, 1, 1, 1},       {"FlugCheckin", 9, 10, 1, 0, 1},
    {"Schadenmeldung", 12, 13, 1, 1, 1}, {"Fahrstunde", 10, 11, 1, 1, 1},     {"MedienRueckgabe", 7, 7, 1, 1, 0},
    {"MuseumVormerkung", 8, 9, 1, 0, 1}, {"HotelCheckout", 11, 12, 1, 1, 1},
};

// Keeps catalogue order, so a drawn scenario index can be used directly as an index into this
// list.
QStringList titles()
{
    QStringList out;
    for (const ActivityScenario &s : ActivityScenarios::all())
        out.append(s.title());
    return out;
}

// Reads the expected document because it carries the title whatever was stripped from the start
// board; at() throws if the key is absent.
QString titleOf(const DiagramExerciseSpec &spec)
{
    return QString::fromStdString(spec.expectedJson.at("title").get<std::string>());
}

} // namespace

// Qt Test calls each private slot as one test, so a helper added there would run as a test too.
class TestActivityExercise : public QObject {
    Q_OBJECT

private slots:
    // Actions and guards are compared by their label key, so the story spells each one out.
    // Bestellung and Login keep the task texts they are given in full with; the checker also
    // takes the names those words give.
    void storiesNameEveryComparedName()
    {
        // Only these scenarios may carry otherNames; a third one that does fails the check at the
        // end of the loop.
        const QSet<QString> givenInFull = {QStringLiteral("Bestellung"), QStringLiteral("Login")};
        for (const ActivityScenario &s : ActivityScenarios::all()) {
            const QStringList missing = activitytest::unnamedInStory(s.story, s.document);
            QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));
            bool others = false;
            for (const ActivityNode &n : s.document.nodes)
                others = others || !n.otherNames.isEmpty();
            // Reads as "other names imply a listed title". A listed title without other names
            // would pass as well.
            QVERIFY2(!others || givenInFull.contains(s.title()), qPrintable(s.title()));
        }
        // Login drawn in the words of its text passes; the start board carries none of them.
        const ActivityDocument &login = scenario(QStringLiteral("Login")).document;
        // The board of a learner who uses the alternative wording throughout. Its own lists are
        // emptied, so a match can come only from the alternatives stored in the expected document.
        ActivityDocument own = copyOf(login);
        for (ActivityNode &n : own.nodes) {
            if (!n.otherNames.isEmpty())
                n.name = n.otherNames[0];
            n.otherNames.clear();
        }
        for (ActivityFlow &f : own.flows) {
            if (!f.otherGuards.isEmpty())
                f.guard = f.otherGuards[0];
            f.otherGuards.clear();
        }
        QVERIFY(ActivityDiagramExerciseChecker::check(login, own).solved());
        // The highlight has to agree with the check: a node accepted under its other name must not
        // be marked as surplus.
        QVERIFY(ActivityDiagramExerciseChecker::diffHighlight(login, own).extraNodeIds.isEmpty());
        // Relies on node order: index 3 is the node the catalogue calls Prüfen. The feedback names
        // the missing node by its catalogue name and not by an alternative.
        own.nodes[3].name = QStringLiteral("Kontrolle");
        QCOMPARE(ActivityDiagramExerciseChecker::check(login, own).parts[0].given,
                 QStringLiteral("fehlt: Prüfen · zu viel: Kontrolle"));
        SeededRandom random(2);
        const DiagramExerciseSpec spec =
            ActivityDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, QStringLiteral("Login"));
        // Searching the whole dump covers nodes and flows at once, so alternative wordings cannot
        // leak into what the learner is given.
        QVERIFY(!QString::fromStdString(spec.startJson.dump()).contains(QStringLiteral("other")));
    }

    // Every scenario has its row's counts and place, keeps the shared rules and the activity
    // layout (main column and branches within x 10..320, rows 60 to 110 apart), names only actions
    // and decisions, and shows the same task text at every difficulty.
    void catalogueConventions()
    {
        const QList<ActivityScenario> &all = ActivityScenarios::all();
        // Must come before the loop: QCOMPARE leaves the function on a mismatch, so kCounts[i] is
        // never read past its end.
        QCOMPARE(all.size(), qsizetype(std::size(kCounts)));
        // Counts across the whole catalogue, hence declared outside the loop.
        int mergeRej = 0;
        for (qsizetype i = 0; i < all.size(); ++i) {
            const ActivityDocument &d = all[i].document;
            const Counts &row = kCounts[i];
            QCOMPARE(d.title, QString::fromLatin1(row.title));
            QCOMPARE(d.nodes.size(), row.nodes);
            QCOMPARE(d.flows.size(), row.flows);
            QCOMPARE(countOf(d, K::decision), row.decisions);
            QCOMPARE(countOf(d, K::merge), row.merges);
            QCOMPARE(countOf(d, K::fork), row.forks);
            QCOMPARE(countOf(d, K::join), row.forks);
            QCOMPARE(countOf(d, K::final_), 1);
            const QStringList faults = activitytest::catalogueFaults(d, 2);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            for (const ActivityNode &n : d.nodes) {
                const bool named = n.kind == K::action || n.kind == K::decision;
                // Demands a name for actions and decisions and forbids one elsewhere. An unnamed
                // action gives true != true and fails; a named fork gives false != false and fails
                // too.
                QVERIFY2(named != n.name.isEmpty(), qPrintable(d.title + u' ' + n.id));
                if (n.kind == K::decision)
                    QVERIFY2(n.name.endsWith(u'?'), qPrintable(n.name));
                // The position is a node's top left corner, so the limits apply to left edges and
                // not to centres.
                QVERIFY2(n.position.x() >= 10 && n.position.x() <= 320, qPrintable(d.title + u' ' + n.id));
                mergeRej += n.id == QLatin1String("nMergeRej");
            }
            // Starts at the second row to compare each with the one before. Rows at 10 and 80 are
            // 70 apart and pass; 10 and 130 are 120 apart and fail.
            const QList<double> ys = activitytest::rows(d);
            for (qsizetype k = 1; k < ys.size(); ++k)
                QVERIFY2(ys[k] - ys[k - 1] >= 60 && ys[k] - ys[k - 1] <= 110, qPrintable(d.title));
            // The story must come through the scrubbing unchanged at each level, which keeps hints
            // that it would remove out of the catalogue texts.
            for (InstructorDifficulty level : kInstructorDifficulties)
                QCOMPARE(scrubDiagramParenHints(all[i].story, level), all[i].story);
        }
        // Exactly one node in all scenarios has this id, and the next line ties it to
        // PaketRetoure.
        QCOMPARE(mergeRej, 1);
        QVERIFY(scenario(QStringLiteral("PaketRetoure")).document.nodeById(QStringLiteral("nMergeRej")));
    }

    void bestellungSummary()
    {
        // Unnamed control nodes appear under a word for their kind. Flows are ordered by their
        // finished text, character by character: "Versandbeleg→" precedes "Versand→" because the
        // arrow's code is higher than that of b, and "[" falls between capitals and small letters.
        QCOMPARE(ActivityDiagramExerciseGenerator::summary(scenario(QStringLiteral("Bestellung")).document),
                 QStringLiteral("Knoten: Ende, Gabelung, Start, Vereinigung, Versand, Versandbeleg, Warenkorb prüfen, "
                                "Zahlung, leer?\nFlüsse: Gabelung→Versandbeleg; Gabelung→Zahlung; Start→Warenkorb "
                                "prüfen; Vereinigung→Versand; Versandbeleg→Vereinigung; Versand→Ende; Warenkorb "
                                "prüfen→leer?; Zahlung→Vereinigung; [Warenkorb leer] leer?→Ende; [Warenkorb nicht "
                                "leer] leer?→Gabelung"));
        // A flow whose ends are not on the board prints a question mark for each end, and the node
        // heading stays although the list is empty.
        ActivityDocument dangling;
        dangling.flows.append(ActivityExerciseKit::flow("f1", "a", "b", "x"));
        QCOMPARE(ActivityDiagramExerciseGenerator::summary(dangling), QStringLiteral("Knoten: \nFlüsse: [x] ?→?"));
    }

    // Same seed, same exercise; a given difficulty still takes the first draw; the expected
    // document is the whole scenario and the text the same at every difficulty.
    void replayAndDifficultyDraw()
    {
        for (quint64 seed : {3ull, 11ull, 42ull}) {
            SeededRandom a(seed), b(seed);
            const DiagramExerciseSpec x = ActivityDiagramExerciseGenerator::generate(a, std::nullopt);
            const DiagramExerciseSpec y = ActivityDiagramExerciseGenerator::generate(b, std::nullopt);
            QCOMPARE(x.prompt, y.prompt);
            QVERIFY(x.startJson == y.startJson && x.expectedJson == y.expectedJson);
            QCOMPARE(x.solutionSummary, y.solutionSummary);
        }
        // Picks a seed whose difficulty draw comes out as medium; otherwise the given and the
        // drawn exercise could not match.
        const quint64 seed = seedWithFirstDraw(1);
        SeededRandom a(seed), b(seed);
        // A given difficulty still has to use up its draw. Skipping it would shift all later
        // draws, and the same seed would lead to another scenario.
        const DiagramExerciseSpec given = ActivityDiagramExerciseGenerator::generate(a, InstructorDifficulty::medium);
        const DiagramExerciseSpec drawn = ActivityDiagramExerciseGenerator::generate(b, std::nullopt);
        QVERIFY(given.startJson == drawn.startJson);
        QCOMPARE(a.nextUInt32(), b.nextUInt32());

        const ActivityScenario &login = scenario(QStringLiteral("Login"));
        for (InstructorDifficulty level : kInstructorDifficulties) {
            SeededRandom r(5);
            const DiagramExerciseSpec spec =
                ActivityDiagramExerciseGenerator::generate(r, level, {}, QStringLiteral("  Login "));
            // The task text travels inside the expected document but is not part of the scenario's
            // board, so it is checked against the prompt and then cleared before the boards are
            // compared. The padded title also shows that surrounding blanks are ignored.
            ActivityDocument expected = ActivityDocument::fromJson(spec.expectedJson);
            QCOMPARE(expected.taskText, spec.prompt);
            expected.taskText.clear();
            QVERIFY(activitytest::sameBoardMoved(expected, login.document));
            QCOMPARE(spec.prompt, login.story);
            QCOMPARE(spec.solutionSummary, ActivityDiagramExerciseGenerator::summary(login.document));
        }
    }

    void scenarioChoice()
    {
        // A title takes one nextInt(20) whatever it matches; a wrong case matches nothing.
        SeededRandom r(9), ref(9);
        const DiagramExerciseSpec hard =
            ActivityDiagramExerciseGenerator::generate(r, InstructorDifficulty::hard, {}, QStringLiteral(" Login "));
        // Hard starts from an empty board that keeps only the title.
        QCOMPARE(QString::fromStdString(hard.startJson.dump()),
                 QStringLiteral(R"({"title":"Login","nodes":[],"flows":[]})"));
        // The draws of a hard exercise in order: 3 for the difficulty, 20 for the scenario, one
        // per row of kCounts. Nothing follows, as there is nothing to strip.
        ref.nextInt(3);
        ref.nextInt(20);
        QCOMPARE(r.nextUInt32(), ref.nextUInt32());
        for (quint64 seed = 1; seed <= 10; ++seed) {
            SeededRandom s(seed), t(seed);
            t.nextInt(3);
            // The failed title match falls back to the scenario that the second draw selects, so
            // the index into titles() predicts it.
            const QString drawnTitle = titles()[t.nextInt(20)];
            QCOMPARE(titleOf(ActivityDiagramExerciseGenerator::generate(s, InstructorDifficulty::hard, {},
                                                                          QStringLiteral("login"))),
                     drawnTitle);
        }
        // Avoided titles never come while others are left; a blank title counts as none.
        const QSet<QString> six{"Bestellung", "Support", "Login", "Klausur", "Tierarzt", "CafeKasse"};
        QSet<QString> seen;
        for (quint64 seed = 1; seed <= 60; ++seed) {
            SeededRandom s(seed);
            const QString title = titleOf(
                ActivityDiagramExerciseGenerator::generate(s, InstructorDifficulty::hard, six, QStringLiteral("  ")));
            QVERIFY2(!six.contains(title), qPrintable(title));
            SeededRandom u(seed);
            // With every title avoided nothing would be left, so the generator has to ignore the
            // set and still return a scenario.
            const QStringList all = titles();
            const QSet<QString> everything(all.begin(), all.end());
            seen.insert(titleOf(ActivityDiagramExerciseGenerator::generate(u, InstructorDifficulty::hard, everything)));
        }
        // More than 10 different titles over 60 seeds show that this fallback still varies instead
        // of settling on one scenario.
        QVERIFY(seen.size() > 10);
    }

    // The draws of the strips, in number and order, for seeds that take each branch.
    void stripDraws()
    {
        for (quint64 seed = 1; seed <= 40; ++seed) {
            for (const char *title : {"Bestellung", "Login", "CafeKasse"}) {
                const ActivityDocument &doc = scenario(QString::fromLatin1(title)).document;
                // Medium: one or two inner nodes go with their flows, then maybe one more flow.
                SeededRandom random(seed), ref(seed);
                ActivityDocument start = copyOf(doc);
                ActivityDiagramExerciseGenerator::strip(start, doc, InstructorDifficulty::medium, random);
                // Counted on the untouched document, because strip has already taken nodes out of
                // start.
                const qsizetype inner = ActivityExerciseKit::innerNodes(doc).size();
                // The short circuit is part of the expected sequence: with three inner nodes or
                // fewer no bool is drawn. For Bestellung's 9 nodes the start board keeps 8, or 7
                // if two go.
                const bool two = inner > 3 && ref.nextBool();
                QCOMPARE(start.nodes.size(), doc.nodes.size() - (two ? 2 : 1));
                // The shuffle runs over all inner nodes, however few are then removed, so its
                // draws depend on inner alone.
                shuffleDraws(ref, static_cast<int>(inner));
                QCOMPARE(countOf(start, K::initial), 1);
                QCOMPARE(countOf(start, K::final_), 1);
                // Flows whose two ends both survived. The extra removal picks from these, so its
                // shuffle is sized by left and not by the original flow count.
                qsizetype left = 0;
                for (const ActivityFlow &f : doc.flows)
                    left += start.nodeById(f.fromId) && start.nodeById(f.toId);
                // No bool is drawn when no flow is left.
                const bool extra = left > 0 && ref.nextBool();
                if (extra)
                    shuffleDraws(ref, static_cast<int>(left));
                QCOMPARE(start.flows.size(), left - (extra ? 1 : 0));
                for (const ActivityFlow &f : std::as_const(start.flows)) {
                    QVERIFY(start.nodeById(f.fromId) && start.nodeById(f.toId));
                    // Medium removes whole flows but never alters a guard. The lookup cannot be
                    // null while start holds only flows taken from doc.
                    QCOMPARE(f.guard, doc.flowById(f.id)->guard);
                }
                QCOMPARE(random.nextUInt32(), ref.nextUInt32());

                // Easy: all nodes stay; 1 or 2 flows go, or lose guard and label with maybe one other gone.
                SeededRandom er(seed), eref(seed);
                ActivityDocument easy = copyOf(doc);
                ActivityDiagramExerciseGenerator::strip(easy, doc, InstructorDifficulty::easy, er);
                QCOMPARE(easy.nodes.size(), doc.nodes.size());
                // Mode 0 removes the picked flows, mode 1 clears their texts. The mode is drawn
                // before the count, and a draw of 0 or 1 becomes a count of 1 or 2.
                const auto mode = eref.nextInt(2);
                const int count = static_cast<int>(eref.nextInt(2)) + 1;
                const int flows = static_cast<int>(doc.flows.size());
                shuffleDraws(eref, flows);
                if (mode == 0) {
                    // Bestellung has 10 flows, so a count of 2 leaves 8.
                    QCOMPARE(easy.flows.size(), flows - count);
                } else {
                    // One more flow may go only if some remain unpicked; that shuffle covers just
                    // the unpicked ones, for example 8 of 10.
                    const bool gone = flows > count && eref.nextBool();
                    if (gone)
                        shuffleDraws(eref, flows - count);
                    // Picked flows without guard or label go instead of staying as they were.
                    if (gone)
                        QCOMPARE(easy.flows.size(), flows - 1);
                    else
                        QVERIFY(easy.flows.size() == flows || easy.flows.size() == flows - qMin(count, flows));
                    QVERIFY2(easy.toJson() != doc.toJson(), "the easy start leaves nothing to do");
                    // Counts lost guards only. A picked flow that had just a label does not show
                    // up here, so count is an upper limit and not an exact number.
                    int cleared = 0;
                    for (const ActivityFlow &f : std::as_const(easy.flows))
                        cleared += f.guard != doc.flowById(f.id)->guard;
                    QVERIFY(cleared <= count);
                }
                QCOMPARE(er.nextUInt32(), eref.nextUInt32());
            }
        }
    }

    // Without flows the easy strip draws nothing; without inner nodes medium falls back to it.
    void stripFallbacks()
    {
        // A single start node has neither inner nodes nor flows, so medium falls through to easy
        // and easy returns without a draw; ref is left untouched for that reason.
        ActivityDocument bare{QStringLiteral("X"), {ActivityExerciseKit::node("n1", K::initial, 0, 0)}, {}};
        SeededRandom r(4), ref(4);
        ActivityDiagramExerciseGenerator::strip(bare, bare, InstructorDifficulty::medium, r);
        QCOMPARE(r.nextUInt32(), ref.nextUInt32());
        ActivityDocument ends{QStringLiteral("X"),
                              {ActivityExerciseKit::node("n1", K::initial, 0, 0),
                               ActivityExerciseKit::node("n2", K::final_, 0, 0)},
                              {ActivityExerciseKit::flow("f1", "n1", "n2")}};
        // strip writes into its first argument, so both runs start from copies of this unchanged
        // board.
        const ActivityDocument before = ends;
        // Equal seeds make a stray draw visible: if medium drew anything before falling back, m
        // would run ahead of e.
        SeededRandom m(4), e(4);
        ActivityDocument viaMedium = before, viaEasy = before;
        ActivityDiagramExerciseGenerator::strip(viaMedium, before, InstructorDifficulty::medium, m);
        ActivityDiagramExerciseGenerator::strip(viaEasy, before, InstructorDifficulty::easy, e);
        QVERIFY(viaMedium.toJson() == viaEasy.toJson());
        QCOMPARE(m.nextUInt32(), e.nextUInt32());
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp; without it
// the meta-object code is missing at link time.
VELTARO_TEST_GUILESS_MAIN(TestActivityExercise)
#include "tst_activity_exercise.moc"
