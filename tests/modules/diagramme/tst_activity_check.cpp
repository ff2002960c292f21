/*
 * Checks how a learner's activity diagram is compared with the expected one. The tests build small
 * documents in memory, mostly variants of one shipping example, and pass them to
 * ActivityDiagramExerciseChecker. Its check() answers with three parts in fixed order: nodes,
 * flows, notation; correct counts the parts that pass. Nodes and flows are matched by keys made
 * from kind, name and guard, so ids may differ between the two documents. The feedback texts, the
 * highlight sets and the JSON for the instructor come from the same comparison and are pinned word
 * for word.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using ActivityExerciseKit::flow;
using K = ActivityNodeKind;

// Puts the node at (0, 0). All nodes of a document lie on top of each other, so no result in these
// tests can rest on where a node is drawn.
ActivityNode n(const char *id, K kind, const char *name = "")
{
    return ActivityExerciseKit::node(id, kind, 0, 0, name);
}

// The flows may be left out, for tests that look at node keys alone.
ActivityDocument doc(QList<ActivityNode> nodes, QList<ActivityFlow> flows = {})
{
    return {QStringLiteral("Probe"), nodes, flows};
}

// Start, "Prüfen", the decision "gültig?", "Versenden" and the end.
ActivityDocument shipping()
{
    // Tests change this document by index: nodes[2] is the decision, flows[2] the guarded flow to
    // "Versenden" and flows[4] the one from there to the end, so keep the order. The blanks in "
    // ok " are deliberate: the feedback has to read "[ok]".
    return doc({n("n1", K::initial), n("n2", K::action, "Prüfen"), n("n3", K::decision, "gültig?"),
                n("n4", K::action, "Versenden"), n("n5", K::final_)},
               {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", " ok "),
                flow("f4", "n3", "n5", "nicht ok"), flow("f5", "n4", "n5")});
}

// value() gives a default-built part when the index is out of range, so a result with too few
// parts fails the comparison instead of stopping the run on an assertion.
DiagramPartScore part(const DiagramExerciseCheckResult &r, int i)
{
    return r.parts.value(i);
}

} // namespace

// Qt Test runs each private slot as a test of its own. The class has no fields and each slot
// builds its own documents, so the slots can run alone or in another order.
class TestActivityCheck : public QObject {
    Q_OBJECT

private slots:
    void solutionPassesAndListsItself()
    {
        // One document serves as both sides, so all three parts must pass and the texts show the
        // plain form of a full match. The expected nodes and flows are listed in document order.
        const ActivityDocument d = shipping();
        const DiagramExerciseCheckResult r = ActivityDiagramExerciseChecker::check(d, d);
        QCOMPARE(r.correct, 3);
        QCOMPARE(r.total, 3);
        QCOMPARE(part(r, 0).label, QStringLiteral("Knoten"));
        QCOMPARE(part(r, 0).given, QStringLiteral("5 ok"));
        QCOMPARE(part(r, 0).expected, QStringLiteral("Start, Prüfen, Entscheidung nach „Prüfen“, Versenden, Ende"));
        QCOMPARE(part(r, 1).label, QStringLiteral("Flüsse"));
        QCOMPARE(part(r, 1).given, QStringLiteral("5 ok"));
        // The decision reads differently at the two ends of a flow. As the target of "Prüfen" it
        // is the bare word, since "nach Prüfen" would repeat the source; as the source of f3 and
        // f4 it carries its place.
        QCOMPARE(part(r, 1).expected, QStringLiteral("Start → Prüfen; Prüfen → Entscheidung; [ok] Entscheidung nach "
                                                     "„Prüfen“ → Versenden; [nicht ok] Entscheidung nach „Prüfen“ → "
                                                     "Ende; Versenden → Ende"));
        QCOMPARE(part(r, 2).label, QStringLiteral("Notation"));
        QCOMPARE(part(r, 2).given, QStringLiteral("ok"));
        QCOMPARE(part(r, 2).expected,
                 QStringLiteral("Max. 1 Eingang pro Aktivität (Sonst Zusammenführungs-Raute). Am Ende optional."));
        // Unlike the expected text above, the summary sorts the names: "Ende" comes first although
        // the end node is last in the document.
        QCOMPARE(r.summary, QStringLiteral("Ende, Entscheidung nach „Prüfen“, Prüfen, Start, Versenden · 5 Flüsse"));
        // brief() gives the same kind of line for a document without a comparison. Unnamed start
        // and end nodes appear under the word for their kind, and the flows are just counted.
        QCOMPARE(ActivityDiagramExerciseChecker::brief(doc({n("a", K::initial), n("b", K::action, "Bestellen"),
                                                             n("c", K::final_)},
                                                            {flow("f1", "a", "b"), flow("f2", "b", "c")})),
                 QStringLiteral("Bestellen, Ende, Start · 2 Flüsse"));
    }

    // A lone decision or merge matches whatever its name; with two of a kind the names count,
    // and a default or missing name falls back to the kind.
    void connectorNames()
    {
        // The decision is touched by f2, f3 and f4. A score of 3 therefore shows that the name
        // stays out of the flow keys as well as the node key; otherwise the second part would
        // fail.
        const ActivityDocument expected = shipping();
        for (const char *name : {"Prüfung?", ""}) {
            ActivityDocument given = shipping();
            given.nodes[2].name = QString::fromUtf8(name);
            QCOMPARE(ActivityDiagramExerciseChecker::check(expected, given).correct, 3);
        }
        // Upper or lower case and a trailing "()" do not turn the default word into a name of its
        // own, so both decisions get the key of the bare kind.
        for (const char *name : {"Entscheidung", "entscheidung", "ENTSCHEIDUNG ()"}) {
            const ActivityDocument two = doc({n("a", K::decision, name), n("b", K::decision)});
            QCOMPARE(ActivityDiagramExerciseChecker::nodeKey(two, two.nodes[0]), QStringLiteral("kind:decision"));
            QCOMPARE(ActivityDiagramExerciseChecker::nodeKey(two, two.nodes[1]), QStringLiteral("kind:decision"));
            // Two given decisions with one key satisfy a single expected one, because the keys are
            // compared as sets. The number in "2 ok" counts the given nodes, not the different
            // keys.
            const DiagramExerciseCheckResult r =
                ActivityDiagramExerciseChecker::check(doc({n("x", K::decision)}), two);
            QCOMPARE(part(r, 0).given, QStringLiteral("2 ok"));
        }
        const ActivityDocument named = doc({n("a", K::merge, "Schleife"), n("b", K::merge, "Ende?")});
        // With two merges the key is the kind, a colon and the name in lower case: "Ende?" becomes
        // "merge:ende?".
        QCOMPARE(ActivityDiagramExerciseChecker::nodeKey(named, named.nodes[1]), QStringLiteral("merge:ende?"));
        // An end node is keyed by its kind even when it has a name. The node asked about need not
        // be in the document either, as here.
        QCOMPARE(ActivityDiagramExerciseChecker::nodeKey(named, n("s", K::final_, "Fertig")),
                 QStringLiteral("kind:final_"));
    }

    void actionNamesCompareByLabelKey()
    {
        // The key folds case, writes "ü" as "ue" and drops a trailing "()", so "auftrag pruefen"
        // and "AUFTRAG PRÜFEN ()" both match "Auftrag prüfen". The word itself must be the same:
        // "geprüft" is another name.
        const ActivityDocument expected = doc({n("a", K::action, "Auftrag prüfen")});
        for (const char *name : {"auftrag pruefen", "AUFTRAG PRÜFEN ()"})
            QCOMPARE(ActivityDiagramExerciseChecker::check(expected, doc({n("z", K::action, name)})).correct, 3);
        const DiagramExerciseCheckResult r =
            ActivityDiagramExerciseChecker::check(expected, doc({n("z", K::action, "Auftrag geprüft")}));
        // A renamed action is reported twice, once as missing under the expected name and once as
        // extra under the learner's. There is no guess that the two belong together.
        QCOMPARE(part(r, 0).given, QStringLiteral("fehlt: Auftrag prüfen · zu viel: Auftrag geprüft"));
        QVERIFY(!part(r, 0).ok);
        // An action without a name is keyed by the default word "Aktivität", folded to
        // "aktivitaet".
        QCOMPARE(ActivityDiagramExerciseChecker::nodeKey(expected, n("q", K::action)),
                 QStringLiteral("action:aktivitaet"));
    }

    void repeatedStartCountsOnce()
    {
        // Start nodes are keyed by kind, so the second one adds no new key and the part passes.
        // The text still counts all six given nodes.
        ActivityDocument given = shipping();
        given.nodes.append(n("n9", K::initial));
        const DiagramExerciseCheckResult r = ActivityDiagramExerciseChecker::check(shipping(), given);
        QVERIFY(part(r, 0).ok);
        QCOMPARE(part(r, 0).given, QStringLiteral("6 ok"));
    }

    void flowStatusTexts()
    {
        const ActivityDocument expected = shipping();
        // Everything but the nodes is missing: five flows, of which four are shown, sorted.
        ActivityDocument bare = expected;
        // The nodes still match, and a diagram without flows cannot have two flows into one
        // action, so two of the three parts pass.
        bare.flows.clear();
        DiagramExerciseCheckResult r = ActivityDiagramExerciseChecker::check(expected, bare);
        // The fifth missing flow, "[ok] … → Versenden", is the one cut off: a bracket sorts after
        // capital letters, and "[nicht ok]" before "[ok]".
        QCOMPARE(part(r, 1).given, QStringLiteral("fehlt: Prüfen → Entscheidung; Start → Prüfen; Versenden → Ende; "
                                                  "[nicht ok] Entscheidung nach „Prüfen“ → Ende"));
        QCOMPARE(r.correct, 2);
        // A wrong guard counts as one missing and one extra flow; a dangling end reads "?".
        ActivityDocument given = expected;
        // The guard is part of a flow's key, so f3 with "ja" no longer matches f3 with "ok",
        // although both ends are the same.
        given.flows[2].guard = QStringLiteral("ja");
        given.flows.append(flow("f9", "n4", "gone"));
        r = ActivityDiagramExerciseChecker::check(expected, given);
        QCOMPARE(part(r, 1).given,
                 QStringLiteral("fehlt: [ok] Entscheidung nach „Prüfen“ → Versenden\n"
                                "anders/zu viel: Versenden → ?; [ja] Entscheidung nach „Prüfen“ → Versenden"));
        // A flow key is the source key, "->", the target key, a colon and the guard. For an end
        // that names no node the raw id "gone" stands in, and the empty guard leaves the colon
        // last.
        QCOMPARE(ActivityDiagramExerciseChecker::flowKey(given, given.flows.last()),
                 QStringLiteral("action:versenden->gone:"));
    }

    // The board shows no name on a diamond, so feedback places it: a decision after the step it
    // splits (with the guards of decisions passed on the way), a merge before the step it leads to,
    // the other way round when that side has no flow, the bare word when none places it.
    void diamondsAreNamedByTheirPlace()
    {
        // The lambdas below use indexes into these two lists, so new nodes or flows belong at the
        // end. Example: d2 (index 3) is reached from d1 by the flow guarded "Hardware", and d1
        // from "Anfrage erfassen". Going back over d1 gives "nach Anfrage erfassen", with
        // "[Hardware]" added for the guard passed on the way.
        const ActivityDocument d = doc(
            {n("s", K::initial), n("a", K::action, "Anfrage erfassen"), n("d1", K::decision, "Hardware?"),
             n("d2", K::decision, "neu?"), n("b", K::action, "Lizenz prüfen"), n("c", K::action, "Gerät bestellen"),
             n("m", K::merge, "zusammen"), n("e", K::action, "Abschließen"), n("lone", K::decision, "frei?"),
             n("m2", K::merge), n("lm", K::merge), n("ld", K::decision)},
            {flow("f1", "s", "a"), flow("f2", "a", "d1"), flow("f3", "d1", "d2", "Hardware"),
             flow("f4", "d1", "b", "Software"), flow("f5", "d2", "c", "neu"), flow("f6", "d2", "m", "alt"),
             flow("f7", "c", "m"), flow("f8", "b", "m"), flow("f9", "m", "e"), flow("f10", "c", "m2"),
             // A loop of two diamonds that reaches no labelled node either way.
             flow("f11", "lm", "ld"), flow("f12", "ld", "lm", "nochmal")});
        const auto shown = [&](int i) { return ActivityDiagramExerciseChecker::display(d, d.nodes[i]); };
        QCOMPARE(shown(2), QStringLiteral("Entscheidung nach „Anfrage erfassen“"));
        QCOMPARE(shown(3), QStringLiteral("Entscheidung nach „Anfrage erfassen“ [Hardware]"));
        QCOMPARE(shown(6), QStringLiteral("Zusammenführung vor „Abschließen“"));
        QCOMPARE(shown(8), QStringLiteral("Entscheidung"));
        // m2 has one flow in and none out, so there is no step to stand before and it is placed
        // after "Gerät bestellen".
        QCOMPARE(shown(9), QStringLiteral("Zusammenführung nach „Gerät bestellen“"));
        // lm and ld lead only to each other. The search for a named neighbour has to notice that
        // it is going in circles, or it would not end.
        QCOMPARE(shown(10), QStringLiteral("Zusammenführung"));
        QCOMPARE(shown(11), QStringLiteral("Entscheidung"));
        const auto flowShown = [&](int i) { return ActivityDiagramExerciseChecker::flowDisplay(d, d.flows[i]); };
        QCOMPARE(flowShown(1), QStringLiteral("Anfrage erfassen → Entscheidung"));
        // A place is dropped where the flow itself already tells it: d2 would repeat "nach Anfrage
        // erfassen" from d1. In the next check the merge keeps its "vor Abschließen", because
        // nothing else in that flow mentions it.
        QCOMPARE(flowShown(2),
                 QStringLiteral("[Hardware] Entscheidung nach „Anfrage erfassen“ → Entscheidung"));
        QCOMPARE(flowShown(5), QStringLiteral("[alt] Entscheidung nach „Anfrage erfassen“ [Hardware] → "
                                              "Zusammenführung vor „Abschließen“"));
        // Here the merge is the source and its place is the flow's own target, so the bare word is
        // enough.
        QCOMPARE(flowShown(8), QStringLiteral("Zusammenführung → Abschließen"));

        // What is compared stays: the learner's name on a lone decision still does not count, and a
        // missing decision is reported by its place, never by a name the board does not show.
        ActivityDocument given = shipping();
        given.nodes[2].name = QStringLiteral("Ganz anders?");
        QCOMPARE(ActivityDiagramExerciseChecker::check(shipping(), given).correct, 3);
        // Removing the node leaves f2, f3 and f4 pointing at an id that no longer exists, so the
        // flow part has to report differences too, again without the decision's name.
        given.nodes.removeAt(2);
        const DiagramExerciseCheckResult r = ActivityDiagramExerciseChecker::check(shipping(), given);
        QCOMPARE(part(r, 0).given, QStringLiteral("fehlt: Entscheidung nach „Prüfen“"));
        QVERIFY(!part(r, 1).given.contains(QStringLiteral("gültig?")));
    }

    void notationRule()
    {
        ActivityDocument given = shipping();
        // f6 is the second flow into "Versenden", next to f3. The document is checked against
        // itself, so nodes and flows match and the third part alone can fail.
        given.flows.append(flow("f6", "n2", "n4"));
        QCOMPARE(part(ActivityDiagramExerciseChecker::check(given, given), 2).given,
                 QStringLiteral("Mehrere Eingänge an Aktivität(en): Versenden – Zusammenführungs-Raute nötig"));
        given.nodes.append(n("n6", K::action));
        // The flow from n6 to itself counts as an incoming one; together with f8 from the start it
        // makes two. n6 has no name and is listed as "Aktivität", sorted before "Versenden".
        given.flows.append(flow("f7", "n6", "n6"));
        given.flows.append(flow("f8", "n1", "n6"));
        DiagramExerciseCheckResult r = ActivityDiagramExerciseChecker::check(given, given);
        QCOMPARE(part(r, 2).given, QStringLiteral("Mehrere Eingänge an Aktivität(en): Aktivität, Versenden – "
                                                  "Zusammenführungs-Raute nötig"));
        QVERIFY(!part(r, 2).ok);
        QCOMPARE(r.correct, 2);
        // Two flows into the end node or a merge are fine.
        ActivityDocument ends = shipping();
        // f4 and f5 already lead to n5, so this is its third incoming flow.
        ends.flows.append(flow("f6", "n2", "n5"));
        QVERIFY(part(ActivityDiagramExerciseChecker::check(ends, ends), 2).ok);
    }

    // Of several elements with one key only the last is marked, and it is listed once.
    void differenceSets()
    {
        // "Prüfen 2" and "prüfen 2" share a key. p2 comes later in the list, so its id is the one
        // marked and its spelling the one shown in the text.
        ActivityDocument given = shipping();
        given.nodes.append(n("p1", K::action, "Prüfen 2"));
        given.nodes.append(n("p2", K::action, "prüfen 2"));
        given.flows.removeAt(4);
        given.flows.append(flow("x1", "n4", "p1"));
        const DiagramDiffHighlight d = ActivityDiagramExerciseChecker::diffHighlight(shipping(), given);
        QCOMPARE(d.extraNodeIds, QSet<QString>{QStringLiteral("p2")});
        // Missing ids come from the expected document and extra ids from the given one: f5 exists
        // only in the first, x1 only in the second.
        QCOMPARE(d.missingLinkIds, QSet<QString>{QStringLiteral("f5")});
        QCOMPARE(d.extraLinkIds, QSet<QString>{QStringLiteral("x1")});
        QVERIFY(d.missingNodeIds.isEmpty());
        QCOMPARE(part(ActivityDiagramExerciseChecker::check(shipping(), given), 0).given,
                 QStringLiteral("zu viel: prüfen 2"));

        const ordered_json e = shipping().toJson();
        const ordered_json g = given.toJson();
        // Both spellings of the kind must reach the activity comparison and give the same extra
        // nodes as the direct call.
        for (const char *kind : {"umlActivity", "activity"}) {
            const auto viaKind = DiagramDiffHighlightX::compute(e, g, QString::fromLatin1(kind));
            QVERIFY(viaKind && viaKind->extraNodeIds == d.extraNodeIds);
        }
        // The two JSON documents are the same as before; the kind alone decides that there is no
        // result.
        for (const char *kind : {"epk", "bpmn"})
            QVERIFY(!DiagramDiffHighlightX::compute(e, g, QString::fromLatin1(kind)));
    }

    void examAnswer()
    {
        // Two empty documents agree in all three parts, so an empty answer to an empty solution is
        // fully correct, with "0 ok" as its node text.
        const ordered_json empty = ordered_json::parse(
            ActivityDiagramExerciseChecker::instructorPayload(ActivityDocument(), ActivityDocument()).toStdString());
        QCOMPARE(empty.at("ok").get<bool>(), true);
        QCOMPARE(empty.at("correctParts").get<int>(), 3);
        QCOMPARE(empty.at("totalParts").get<int>(), 3);
        QVERIFY(empty.at("diagramKind") == "umlActivity");
        QVERIFY(empty.at("parts").at(0).at("given") == "0 ok");
        QVERIFY(empty.at("parts").at(2).at("given") == "ok");

        ActivityDocument given = shipping();
        given.flows.removeLast();
        const ordered_json j = ordered_json::parse(
            ActivityDiagramExerciseChecker::instructorPayload(shipping(), given).toStdString());
        // ordered_json keeps the keys in the order of the text, so this pins the order in which
        // the payload is written. Plain nlohmann::json would sort them and hide a change.
        QStringList keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, QStringList({"ok", "correctParts", "totalParts", "parts", "givenDoc", "diagramKind"}));
        QCOMPARE(j.at("ok").get<bool>(), false);
        QCOMPARE(j.at("correctParts").get<int>(), 2);
        // The learner's document travels along whole, so the answer can be shown again without
        // another source.
        QVERIFY(j.at("givenDoc") == given.toJson());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc file must be included after
// it; without that the meta-object code is missing and the test does not link.
VELTARO_TEST_GUILESS_MAIN(TestActivityCheck)
#include "tst_activity_check.moc"
