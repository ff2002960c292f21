/*
 * Tests the state diagram exercises: the scenario catalogue against a table of counts and a set of
 * conventions, and the generator that turns a scenario into a start and an expected document.
 * Random choices are checked by replay: a second SeededRandom with the same seed, mostly called
 * ref, makes the draws the generator should make, and comparing the next number of both shows that
 * equally much was drawn. Changing the number or order of draws in the generator therefore breaks
 * these tests, even if the documents still look right. Catalogue entries are shared between the
 * tests, so they go through copyOf before a test alters them.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/models/state_diagram_exercise.h"

#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;
using G = StateDiagramExerciseGenerator;

// Returns a reference into the shared catalogue, not a copy; a test that wants to change the
// document has to take copyOf first.
const StateScenario &scenario(const QString &title)
{
    return diagramtest::scenarioIn(StateScenarios::all(), title);
}

// Catalogue row: title, simple states, final states, transitions.
struct Counts {
    // UTF-8, with umlauts as in AutomatischeTür, and so converted with QString::fromUtf8 before it
    // is compared.
    const char *title;
    int simple, finals, transitions;
};

// Rows stand in the order of StateScenarios::all(), as they are matched by index and not looked up
// by title. A new scenario needs its row at the same place. The start state is not counted:
// Bestellung with 4, 2, 6 has 1 + 4 + 2 = 7 nodes.
constexpr Counts kCounts[] = {
    {"AutomatischeTür", 2, 0, 3}, {"Bestellung", 4, 2, 6},     {"Ampel", 4, 0, 5},          {"LoginSession", 2, 1, 4},
    {"Drucker", 3, 0, 5},         {"Aufzug", 4, 0, 6},         {"Ticketautomat", 4, 0, 7},  {"Musikplayer", 3, 0, 6},
    {"WLANVerbindung", 3, 0, 5},  {"Waschmaschine", 4, 0, 7},  {"ChatVerbindung", 3, 0, 6}, {"Spielfigur", 4, 0, 7},
    {"Zahlenschloss", 3, 0, 5},   {"Geldautomat", 4, 0, 6},    {"Mikrowelle", 4, 0, 6},     {"PaketSendung", 5, 2, 7},
    {"SupportTicket", 5, 2, 8},   {"Akku", 4, 0, 7},           {"VideoCall", 4, 1, 8},      {"OnlineKlausur", 5, 2, 8},
    {"Parkschein", 4, 0, 7},      {"Drohne", 5, 0, 7},         {"Deployment", 6, 1, 10},    {"EScooter", 5, 0, 9},
    {"ArztTermin", 6, 3, 10},     {"SmartLock", 4, 0, 7},      {"KanbanTask", 4, 1, 6},     {"BahnTicket", 5, 3, 9},
    {"Konsole", 5, 0, 9},         {"DateiSync", 5, 0, 8},      {"GastBestellung", 5, 2, 8},
};

int sentences(const QString &text)
{
    // A mark counts only before white space or the end of the text, so "1.5" adds nothing and
    // "..." adds one. An abbreviation written with blanks, such as "z. B. ", would add two.
    static const QRegularExpression end(QStringLiteral("[.!?](\\s|$)"));
    return static_cast<int>(text.count(end));
}

// Every node reachable from the first one.
bool allReachable(const StateDocument &doc)
{
    // Grows the set until a pass over the transitions adds nothing, because they may come in any
    // order: with n2→n3 listed before n1→n2, n3 is only found in the second pass. An empty
    // document yields false, one entry in the set against no nodes.
    QSet<QString> seen{doc.nodes.value(0).id};
    for (bool grew = true; grew;) {
        grew = false;
        for (const StateTransition &t : doc.transitions) {
            if (seen.contains(t.fromId) && !seen.contains(t.toId)) {
                seen.insert(t.toId);
                grew = true;
            }
        }
    }
    // Comparing sizes is enough only if ids are unique and transitions end at existing nodes,
    // since an unknown target would be counted too. catalogueConventions checks both before it
    // calls this.
    return seen.size() == doc.nodes.size();
}

// Keeps the order of the nodes and gives an entry for unnamed ones too, so two equal lists also
// mean equally many nodes.
QStringList stateNames(const ordered_json &doc)
{
    QStringList out;
    for (const StateNode &n : StateDocument::fromJson(doc).nodes)
        out.append(n.name);
    return out;
}

} // namespace

class TestStateExercise : public QObject {
    Q_OBJECT

private slots:
    // Every scenario keeps the catalogue's shape, has the counts of its row in its place, a
    // task text of the length its place asks for, and passes the checker against itself.
    void catalogueConventions()
    {
        const QList<StateScenario> &all = StateScenarios::all();
        // Must come before the loop, which uses the same index for the catalogue and for kCounts.
        QCOMPARE(all.size(), qsizetype(std::size(kCounts)));
        for (qsizetype place = 0; place < all.size(); ++place) {
            const StateScenario &s = all[place];
            const Counts &row = kCounts[place];
            const StateDocument &d = s.document;
            const QString where = s.title();
            QCOMPARE(s.title(), QString::fromUtf8(row.title));
            QVERIFY2(!s.title().contains(u' '), qPrintable(where));

            // Nodes: n1 the start at (50, 20), then the named simple states, then the finals.
            QVERIFY2(d.nodes.size() == 1 + row.simple + row.finals, qPrintable(where));
            for (qsizetype i = 0; i < d.nodes.size(); ++i) {
                const StateNode &n = d.nodes[i];
                QCOMPARE(n.id, QStringLiteral("n%1").arg(i + 1));
                // The position decides the kind. With 4 simple and 2 final states, n1 is the
                // start, n2 to n5 are simple and n6 and n7 are final.
                const StateNodeKind kind = i == 0 ? StateNodeKind::initial
                                           : i <= row.simple ? StateNodeKind::simple
                                                             : StateNodeKind::final_;
                QVERIFY2(n.kind == kind, qPrintable(where + u' ' + n.id));
                // An equality of two conditions: simple states must have a name, and start and
                // final states must not.
                QVERIFY2(n.name.isEmpty() == (kind != StateNodeKind::simple), qPrintable(where + u' ' + n.id));
                QVERIFY(n.name != QLatin1String("Zustand"));
                QCOMPARE(n.size, stateDefaultSize(kind));
                QVERIFY(n.entry.isEmpty() && n.doActivity.isEmpty() && n.exit.isEmpty());
                if (kind == StateNodeKind::simple)
                    QVERIFY2(QList<double>({60, 100, 140, 160, 200, 220}).contains(n.position.y()), qPrintable(where));
                if (kind == StateNodeKind::final_)
                    QVERIFY2(n.position.y() >= 160 && n.position.y() <= 300, qPrintable(where));
                // Compares with earlier nodes only, which covers each pair once.
                for (qsizetype k = 0; k < i; ++k)
                    QVERIFY2(!n.rect().intersects(d.nodes[k].rect()), qPrintable(where + u' ' + n.id));
            }
            QCOMPARE(d.nodes[0].position, QPointF(50, 20));
            QVERIFY2(QList<double>({60, 80, 100}).contains(d.nodes[1].position.x()) && d.nodes[1].position.y() == 100,
                     qPrintable(where));

            // Transitions: t1 from the start to n2 without a trigger, all others leave a simple
            // state with a trigger only, except some into a final state.
            QVERIFY2(d.transitions.size() == row.transitions, qPrintable(where));
            // Every line is long enough to show its arrow and, on a solution, its red mark.
            const StateTransitionEndMap ends = stateTransitionEndMap(d);
            for (const StateTransition &t : d.transitions)
                QVERIFY2(QLineF(ends.value(t.id).from, ends.value(t.id).to).length() >= 24, qPrintable(where + u' ' + t.id));
            QCOMPARE(d.transitions[0].fromId, QStringLiteral("n1"));
            QCOMPARE(d.transitions[0].toId, QStringLiteral("n2"));
            QVERIFY(d.transitions[0].trigger.isEmpty());
            for (qsizetype i = 0; i < d.transitions.size(); ++i) {
                const StateTransition &t = d.transitions[i];
                QCOMPARE(t.id, QStringLiteral("t%1").arg(i + 1));
                const StateNode *from = d.nodeById(t.fromId);
                const StateNode *to = d.nodeById(t.toId);
                QVERIFY2(from && to && from != to, qPrintable(where + u' ' + t.id));
                // No side is fixed in the catalogue, so the ends of the lines measured above are
                // worked out without a given port.
                QVERIFY(t.guard.isEmpty() && t.effect.isEmpty() && !t.fromSide && !t.toSide);
                QCOMPARE(t.trigger, t.trigger.trimmed());
                // Together with the checks on t1 this leaves the start with exactly one way out
                // and none in. Since every source must be simple, nothing leaves a final state
                // either.
                if (i > 0) {
                    QVERIFY2(from->kind == StateNodeKind::simple, qPrintable(where + u' ' + t.id));
                    QVERIFY2(to->kind == StateNodeKind::final_ || !t.trigger.isEmpty(), qPrintable(where + u' ' + t.id));
                    QVERIFY(to->kind != StateNodeKind::initial);
                }
            }
            QVERIFY2(allReachable(d), qPrintable(where));

            // No two states or transitions share a key, or the check would count them once.
            QSet<QString> keys;
            // The start and the finals are left out because they have no name to tell them apart.
            // States and transitions share one set, so a state's key must not equal a transition's
            // key either: Bestellung needs 4 + 6 = 10 different ones.
            for (const StateNode &n : d.nodes) {
                if (n.kind == StateNodeKind::simple)
                    keys.insert(StateDiagramExerciseChecker::nodeKey(n));
            }
            for (const StateTransition &t : d.transitions)
                keys.insert(StateDiagramExerciseChecker::transitionKey(d, t));
            QVERIFY2(keys.size() == row.simple + row.transitions, qPrintable(where));
            QCOMPARE(StateDiagramExerciseChecker::check(d, copyOf(d)).correct, 2);

            // Task texts: German only, three to six sentences up to 15, two up to 18, then one
            // sentence listing the states after a colon and more telling the triggers. No
            // difficulty changes them.
            QVERIFY2(s.story.startsWith(QLatin1String("Modellieren Sie ")) ||
                         s.story.startsWith(QLatin1String("Beschreiben Sie ")),
                     qPrintable(where));
            // The narrative, before the sentences that name the states and triggers it words
            // its own way.
            const QString narrative = s.story.section(QStringLiteral(" Die Zustände heißen"), 0, 0)
                                          .section(QStringLiteral(" Die Auslöser heißen"), 0, 0);
            // section() returns the whole text if the separator does not occur, so a story without
            // those closing sentences is counted in full. From place 18 on the whole story counts.
            const int count = sentences(place < 18 ? narrative : s.story);
            if (place < 15) {
                QVERIFY2(count >= 3 && count <= 6, qPrintable(where));
            } else if (place < 18) {
                QVERIFY2(count == 2 && !narrative.contains(u':'), qPrintable(where));
            } else {
                // The states after a colon, then the sentences telling what moves between them.
                const QString first = s.story.left(s.story.indexOf(QLatin1String(". ")) + 1);
                // With no ". " in the story, indexOf gives -1 and first is empty, so the missing
                // colon fails the test here.
                QVERIFY2(count >= 2 && first.count(u':') == 1, qPrintable(where));
                QSet<QString> listed, named;
                // From "…: A, B." this takes " A, B.", drops the full stop and splits into " A"
                // and " B". The leading blanks stay, so the comparison relies on diagramLabelKey
                // giving them the same key as the plain names.
                for (const QString &item : first.section(u':', 1).chopped(1).split(u','))
                    listed.insert(diagramLabelKey(item));
                for (const StateNode &n : d.nodes) {
                    if (n.kind == StateNodeKind::simple)
                        named.insert(diagramLabelKey(n.name));
                }
                // Compared as sets, so the sentence may list the states in another order than the
                // document.
                QCOMPARE(listed, named);
            }
            // The stories must hold nothing that the scrubbing of bracketed hints would take out,
            // at any level.
            for (InstructorDifficulty level : kInstructorDifficulties)
                QCOMPARE(scrubDiagramParenHints(s.story, level), s.story);
        }
    }

    // Transitions are compared by trigger and states by name, so each story names them; the
    // two given in full keep their words, and a trigger they leave unnamed is matched by its two
    // states.
    void storiesNameWhatTheCheckerCompares()
    {
        const QSet<QString> givenInFull = {QStringLiteral("AutomatischeTür"), QStringLiteral("Bestellung")};
        for (const StateScenario &s : StateScenarios::all()) {
            // A state the text words its own way is also taken under those words.
            QStringList unnamed;
            // Start and final states are looked up too, with their empty names. diagramTextNames
            // has to accept an empty name, and likewise the empty trigger of t1 below, or each
            // scenario would fail.
            for (const StateNode &n : s.document.nodes) {
                const QStringList names = QStringList{n.name} + n.otherNames;
                if (std::none_of(names.cbegin(), names.cend(),
                                 [&](const QString &name) { return diagramTextNames(s.story, name); }))
                    unnamed.append(n.name);
                // Other names are an exception for the two stories given in full; elsewhere the
                // text must use the state's own name.
                QVERIFY2(n.otherNames.isEmpty() || givenInFull.contains(s.title()), qPrintable(n.name));
            }
            QVERIFY2(unnamed.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + unnamed.join(u", ")));
            QStringList missing;
            for (const StateTransition &t : s.document.transitions) {
                if (!diagramTextNames(s.story, t.trigger))
                    missing.append(t.trigger);
            }
            // The exemption is checked in both directions: once one of the two stories names all
            // its triggers, this fails and the title has to leave givenInFull.
            if (givenInFull.contains(s.title()))
                QVERIFY2(!missing.isEmpty(), qPrintable(s.title() + QStringLiteral(" names everything now")));
            else
                QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));
        }
        // AutomatischeTür says "Erkennt ein Sensor eine Person" and "Nach einer Wartezeit".
        for (InstructorDifficulty level : kInstructorDifficulties) {
            SeededRandom random(7);
            // The expected document comes from the generator and not from the catalogue, because
            // labelStated is set there according to what the text says.
            const StateDocument expected = StateDocument::fromJson(
                G::generate(random, level, {}, QStringLiteral("AutomatischeTür")).expectedJson);
            StateDocument own = copyOf(expected);
            // Plays a learner who had to invent wording: triggers that the text does not state get
            // different words, and the check must still match them by their two states.
            for (StateTransition &t : own.transitions) {
                if (!t.labelStated)
                    t.trigger = QStringLiteral("Sensor meldet Bewegung");
            }
            // Node 2 is the state Offen. Its other names are cleared in the learner's copy, so
            // "geöffnet" can only be matched through the other names in the expected document.
            own.nodes[2].name = QStringLiteral("geöffnet");
            own.nodes[2].otherNames.clear();
            QVERIFY(StateDiagramExerciseChecker::check(expected, own).solved());
            // Shows that the first transition after the start really has an unstated trigger;
            // otherwise the loop above could leave it alone and the test would prove nothing.
            if (level == InstructorDifficulty::hard)
                QCOMPARE(expected.transitions[1].labelStated, false);
        }
    }

    void summaries()
    {
        // Both lists are sorted and not in document order: Start is the first node but comes last
        // here. A transition reads source, label, arrow, target, and the label drops out if it is
        // empty.
        QCOMPARE(G::summary(scenario(QStringLiteral("AutomatischeTür")).document),
                 QStringLiteral("Zustände: Geschlossen, Offen, Start\n"
                                "Transitionen: Geschlossen Person erkannt→Offen; Offen Timeout→Geschlossen; "
                                "Start→Geschlossen"));
        // Unnamed final states are listed once each.
        QCOMPARE(G::summary(scenario(QStringLiteral("Bestellung")).document),
                 QStringLiteral("Zustände: Bearbeitung, Endzustand, Endzustand, Neu, Start, Storniert, Versendet\n"
                                "Transitionen: Bearbeitung Zahlung erfolgreich→Versendet; Bearbeitung "
                                "Zahlungsfehler→Storniert; Neu bearbeiten→Bearbeitung; Start→Neu; "
                                "Storniert→Endzustand; Versendet Lieferung bestätigt→Endzustand"));
        // Covers the fallbacks: a node without a name shows the word for its kind, a target that
        // does not exist shows as "?", and guard and effect appear without a trigger before them.
        StateDocument loose;
        loose.nodes = {StateNode(QStringLiteral("c"), StateNodeKind::choice, {}, {})};
        loose.transitions = {StateTransition(QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("x"), {},
                                             QStringLiteral("g"), QStringLiteral("e"))};
        QCOMPARE(G::summary(loose), QStringLiteral("Zustände: Entscheidung\nTransitionen: Entscheidung [g] / e→?"));
    }

    void sameSourceSameExercise()
    {
        // The title is given and both sources start alike, so any difference would come from state
        // outside the random source.
        for (quint64 seed : {1ull, 99ull, 12345ull}) {
            SeededRandom a(seed), b(seed);
            const DiagramExerciseSpec x = G::generate(a, InstructorDifficulty::easy, {}, QStringLiteral("Akku"));
            const DiagramExerciseSpec y = G::generate(b, InstructorDifficulty::easy, {}, QStringLiteral("Akku"));
            QCOMPARE(x.prompt, y.prompt);
            QVERIFY(x.startJson == y.startJson && x.expectedJson == y.expectedJson);
            QCOMPARE(x.solutionSummary, y.solutionSummary);
            QCOMPARE(x.prompt, scenario(QStringLiteral("Akku")).story);
        }
        // A given difficulty still takes the first draw.
        const quint64 seed = seedWithFirstDraw(1);
        // Without a level the first draw decides it, and the seed was picked so that this gives
        // medium. The call with medium given must consume the same draw, otherwise the scenario
        // and all later choices would shift.
        SeededRandom a(seed), b(seed);
        const DiagramExerciseSpec given = G::generate(a, InstructorDifficulty::medium);
        const DiagramExerciseSpec drawn = G::generate(b, std::nullopt);
        QVERIFY(given.startJson == drawn.startJson);
        QCOMPARE(a.nextUInt32(), b.nextUInt32());
    }

    void scenarioChoice()
    {
        const QList<StateScenario> &all = StateScenarios::all();
        for (quint64 seed = 1; seed <= 5; ++seed) {
            SeededRandom random(seed), ref(seed);
            // Blanks around the title are ignored, so this must find Bestellung and not fall back
            // to a drawn scenario.
            const DiagramExerciseSpec padded =
                G::generate(random, InstructorDifficulty::hard, {}, QStringLiteral("  Bestellung "));
            // The solution, its triggers that the text words its own way marked as such.
            StateDocument expected = StateDocument::fromJson(padded.expectedJson);
            // labelStated and the task text are added to the solution by the generator, so both
            // are put back before the comparison with the catalogue.
            for (StateTransition &t : expected.transitions)
                t.labelStated = true;
            QCOMPARE(expected.taskText, padded.prompt);
            expected.taskText.clear();
            StateDocument catalogue = copyOf(scenario(QStringLiteral("Bestellung")).document);
            // The solution has its columns widened and its board cleared, so the catalogue's copy
            // takes the same two steps before the documents are compared.
            G::widenColumnsForLabels(catalogue);
            StateDiagramEditor::clearBoard(catalogue);
            QVERIFY(expected.toJson() == catalogue.toJson());
            ref.nextInt(3);
            // The scenario is drawn even though the title is given and the result goes unused.
            // Thus naming a title does not change the draws that follow, and hard makes no more
            // after this one.
            ref.nextInt(all.size());
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());

            // An unknown title falls back to the scenario drawn.
            SeededRandom unknown(seed), ref2(seed);
            const DiagramExerciseSpec fallback =
                G::generate(unknown, InstructorDifficulty::hard, {}, QStringLiteral("Bestellung2"));
            ref2.nextInt(3);
            // Without a match the drawn index decides, taken right after the draw for the
            // difficulty.
            QCOMPARE(QString::fromStdString(fallback.startJson["title"].get<std::string>()),
                     all[ref2.nextInt(all.size())].title());

            // All titles avoided: all of them are in play again; all but one: that one, after a
            // draw of one.
            QSet<QString> avoid;
            // Avoiding every title would leave nothing to pick from, so the generator must then
            // ignore the set and draw from the full list.
            for (const StateScenario &s : all)
                avoid.insert(s.title());
            SeededRandom full(seed), ref3(seed);
            const DiagramExerciseSpec any = G::generate(full, InstructorDifficulty::hard, avoid);
            ref3.nextInt(3);
            QCOMPARE(QString::fromStdString(any.startJson["title"].get<std::string>()),
                     all[ref3.nextInt(all.size())].title());
            avoid.remove(QStringLiteral("Konsole"));
            SeededRandom last(seed), ref4(seed);
            const DiagramExerciseSpec konsole = G::generate(last, InstructorDifficulty::hard, avoid);
            QCOMPARE(QString::fromStdString(konsole.startJson["title"].get<std::string>()), QStringLiteral("Konsole"));
            ref4.nextInt(3);
            // The draw is made even from a single candidate, so it has to be replayed here too for
            // the next numbers to agree.
            ref4.nextInt(1);
            QCOMPARE(last.nextUInt32(), ref4.nextUInt32());
        }
    }

    void hardStartsEmpty()
    {
        SeededRandom random(3);
        const DiagramExerciseSpec spec = G::generate(random, InstructorDifficulty::hard, {}, QStringLiteral("Ampel"));
        // Compared as text, so the order of the keys counts as well; ordered_json keeps them as
        // they were inserted. The title stays although the board is empty.
        QCOMPARE(QString::fromStdString(spec.startJson.dump()),
                 QStringLiteral(R"({"title":"Ampel","nodes":[],"transitions":[]})"));
    }

    // Two candidates: no draw for the count. "Geschlossen" takes every transition with it;
    // with "Offen" only t1 is left, and a true boolean removes it as well.
    void mediumOnTheDoor()
    {
        QSet<QString> branches;
        for (quint64 seed = 1; seed <= 30; ++seed) {
            SeededRandom random(seed), ref(seed);
            const DiagramExerciseSpec spec =
                G::generate(random, InstructorDifficulty::medium, {}, QStringLiteral("AutomatischeTür"));
            ref.nextInt(3);
            // The size of the catalogue, written as a number: it has to follow when a scenario is
            // added. The draws are those for the difficulty, the scenario and the shuffle of the
            // two states.
            ref.nextInt(31);
            shuffleDraws(ref, 2);
            const StateDocument start = StateDocument::fromJson(spec.startJson);
            QCOMPARE(start.nodes.size(), 2);
            QCOMPARE(start.nodes[0].kind, StateNodeKind::initial);
            if (start.nodes[1].name == QLatin1String("Offen")) {
                // All three transitions begin or end at Geschlossen. With none left no boolean is
                // drawn, which is why ref draws one only in the other branch.
                QVERIFY(start.transitions.isEmpty());
                branches.insert(QStringLiteral("no transition left"));
            } else {
                QCOMPARE(start.nodes[1].name, QStringLiteral("Geschlossen"));
                const bool removeT1 = ref.nextBool();
                QCOMPARE(start.transitions.size(), removeT1 ? 0 : 1);
                branches.insert(removeT1 ? QStringLiteral("t1 removed") : QStringLiteral("t1 kept"));
            }
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
        // All three outcomes must turn up within the 30 seeds, so that no branch goes untested
        // unnoticed.
        QCOMPARE(branches.size(), 3);
    }

    // Four candidates: a boolean for one or two states, then maybe one transition more. The
    // start and final states always stay.
    void mediumKeepsStartAndFinals()
    {
        const StateDocument &bestellung = scenario(QStringLiteral("Bestellung")).document;
        for (quint64 seed = 1; seed <= 30; ++seed) {
            SeededRandom random(seed), ref(seed);
            StateDocument start = copyOf(bestellung);
            // Calling strip directly skips the draws for difficulty and scenario, so ref begins
            // with the boolean for the number of states.
            G::strip(start, bestellung, InstructorDifficulty::medium, random);
            const int removed = ref.nextBool() ? 2 : 1;
            shuffleDraws(ref, 4);
            int kept = 0, simple = 0;
            for (const StateNode &n : std::as_const(start.nodes)) {
                kept += n.kind != StateNodeKind::simple;
                simple += n.kind == StateNodeKind::simple;
            }
            // The start and the two final states of Bestellung.
            QCOMPARE(kept, 3);
            QCOMPARE(simple, 4 - removed);
            // Counts the transitions of the full document whose two ends both survived. The rest
            // must go along with their state, or they would hang in the air.
            qsizetype left = 0;
            for (const StateTransition &t : bestellung.transitions)
                left += start.nodeById(t.fromId) && start.nodeById(t.toId);
            for (const StateTransition &t : std::as_const(start.transitions))
                QVERIFY(start.nodeById(t.fromId) && start.nodeById(t.toId));
            // The boolean is drawn only if a transition is left; if it is true, a shuffle of those
            // left picks the one to go. With 3 left and true, 3 are shuffled and 2 remain.
            if (left > 0 && ref.nextBool()) {
                shuffleDraws(ref, static_cast<int>(left));
                --left;
            }
            QCOMPARE(start.transitions.size(), left);
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
    }

    // Easy works on transitions only: mode 0 removes one or two, mode 1 blanks the labels of one
    // or two and maybe removes one of the others.
    void easyOnTheDoor()
    {
        const StateDocument &door = scenario(QStringLiteral("AutomatischeTür")).document;
        QSet<int> modes;
        for (quint64 seed = 1; seed <= 40; ++seed) {
            SeededRandom random(seed), ref(seed);
            StateDocument start = copyOf(door);
            G::strip(start, door, InstructorDifficulty::easy, random);
            QVERIFY(start.nodes == door.nodes);
            const auto mode = ref.nextInt(2);
            const int k = static_cast<int>(ref.nextInt(2)) + 1;
            shuffleDraws(ref, 3);
            // Numbers the four combinations: mode 0 gives 1 or 2, mode 1 gives 3 or 4. The check
            // after the loop wants all of them seen.
            modes.insert(static_cast<int>(mode) * 2 + k);
            int labelled = 0;
            for (const StateTransition &t : std::as_const(start.transitions))
                labelled += !t.trigger.isEmpty();
            if (mode == 0) {
                QCOMPARE(start.transitions.size(), 3 - k);
            } else {
                const bool removeOne = ref.nextBool();
                // The transition to remove is picked among those not chosen: two of them for k =
                // 1, which takes a shuffle. For k = 2 only one is left and there is nothing to
                // draw.
                if (removeOne && k == 1)
                    shuffleDraws(ref, 2);
                // Chosen transitions without labels go instead of staying unchanged.
                if (removeOne)
                    QCOMPARE(start.transitions.size(), 2);
                else
                    QVERIFY(start.transitions.size() == 3 || start.transitions.size() == 3 - k);
                // The door has two labelled transitions, and t1 has none. For k = 2 at least one
                // of the chosen ones had a label, so at most one label remains.
                QVERIFY(labelled <= 3 - k);
            }
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
        QCOMPARE(modes.size(), 4);

        // One transition and k = 2: it only loses its label, and no boolean is drawn.
        StateDocument one = copyOf(door);
        one.transitions = {door.transitions[1]};
        quint64 seed = 1;
        // Searches for a seed whose first draw gives mode 1 and whose second gives k = 2. The &&
        // draws the second number only after a 1, which is fine as each seed gets a fresh source.
        for (;; ++seed) {
            SeededRandom probe(seed);
            if (probe.nextInt(2) == 1 && probe.nextInt(2) == 1)
                break;
        }
        SeededRandom random(seed), ref(seed);
        StateDocument start = copyOf(one);
        G::strip(start, one, InstructorDifficulty::easy, random);
        QCOMPARE(start.transitions.size(), 1);
        QCOMPARE(start.transitions[0].trigger, QString());
        // Only mode and k are drawn. Nothing is left to shuffle with one transition, and no other
        // transition exists that the boolean could remove.
        ref.nextInt(2);
        ref.nextInt(2);
        QCOMPARE(random.nextUInt32(), ref.nextUInt32());

        // Without transitions nothing is drawn; medium without states to remove works as easy.
        StateDocument bare = copyOf(one);
        bare.transitions.clear();
        SeededRandom untouched(5), ref5(5);
        G::strip(bare, one, InstructorDifficulty::easy, untouched);
        QCOMPARE(untouched.nextUInt32(), ref5.nextUInt32());
        StateDocument pseudo = copyOf(one);
        // Removing index 1 twice takes out n2 and then n3, which has moved up, so that only the
        // start n1 remains.
        pseudo.nodes.removeAt(1);
        pseudo.nodes.removeAt(1);
        pseudo.nodes.append(StateNode(QStringLiteral("n9"), StateNodeKind::final_, {}, {}));
        pseudo.transitions = {StateTransition(QStringLiteral("t"), QStringLiteral("n1"), QStringLiteral("n9"),
                                              QStringLiteral("x"))};
        for (quint64 s = 1; s <= 8; ++s) {
            // Two sources with the same seed: medium must give the same transitions as easy and
            // also use up the same draws, so no extra one may be made on noticing that no state
            // can be removed.
            SeededRandom m(s), e(s);
            StateDocument asMedium = copyOf(pseudo), asEasy = copyOf(pseudo);
            G::strip(asMedium, pseudo, InstructorDifficulty::medium, m);
            G::strip(asEasy, pseudo, InstructorDifficulty::easy, e);
            QVERIFY(asMedium.nodes == pseudo.nodes && asMedium.transitions == asEasy.transitions);
            QCOMPARE(m.nextUInt32(), e.nextUInt32());
        }
    }

    // Blanking transitions that carry no label changes nothing: an easy start always differs.
    void easyAlwaysLeavesSomethingToDo()
    {
        for (const StateScenario &s : StateScenarios::all()) {
            for (quint64 seed = 1; seed <= 16; ++seed) {
                SeededRandom random(seed);
                StateDocument start = copyOf(s.document);
                // The risk lies in mode 1: had it picked only t1, which has no trigger in any
                // scenario, blanking would leave the start equal to the solution.
                G::strip(start, s.document, InstructorDifficulty::easy, random);
                QVERIFY2(!(start.nodes == s.document.nodes && start.transitions == s.document.transitions),
                         qPrintable(s.document.title + QStringLiteral(" seed ") + QString::number(seed)));
            }
        }
    }

    void easyNeverRemovesAStateAndTheCatalogueStays()
    {
        // A snapshot as JSON, so that a change made through a shared reference shows up in the
        // comparison at the end.
        ordered_json before = ordered_json::array();
        for (const StateScenario &s : StateScenarios::all())
            before.push_back(s.document.toJson());
        // 62 seeds are twice the 31 scenarios, so seed % 31 takes each one exactly two times.
        for (quint64 seed = 1; seed <= 62; ++seed) {
            SeededRandom random(seed);
            const QString title = StateScenarios::all()[static_cast<qsizetype>(seed % 31)].title();
            const DiagramExerciseSpec spec = G::generate(random, InstructorDifficulty::easy, {}, title);
            QCOMPARE(stateNames(spec.startJson), stateNames(spec.expectedJson));
            SeededRandom again(seed);
            // The result is not used. This run lets the seed choose the level and the scenario, so
            // that medium and hard, which remove states, also get the chance to touch the
            // catalogue.
            G::generate(again, std::nullopt);
        }
        ordered_json after = ordered_json::array();
        for (const StateScenario &s : StateScenarios::all())
            after.push_back(s.document.toJson());
        QVERIFY(before == after);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestStateExercise)
#include "tst_state_exercise.moc"
