/*
 * Pins down how a drawn state diagram is graded against an expected one, in one part for states
 * and one for transitions. Elements are matched by a text key, and the tests fix what goes into
 * it, such as kind, normalised name, trigger and guard, and what stays out, such as the effect.
 * They also fix the German result texts, the ids marked as missing or extra, and the payload for
 * the instructor. Many tests start from the small document of till(), change one copy and grade it
 * against another.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/state_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// Lets a StateTransition travel through addColumn and QFETCH, which store their values as meta
// types. The macro has to stand at global scope, so it cannot move into the unnamed namespace
// below.
Q_DECLARE_METATYPE(StateTransition)

namespace {

using C = StateDiagramExerciseChecker;

StateNode node(const char *id, StateNodeKind kind, const char *name = "")
{
    return {QString::fromLatin1(id), kind, QString::fromUtf8(name), {}};
}

StateNode state(const char *id, const char *name)
{
    return node(id, StateNodeKind::simple, name);
}

// The texts are optional, so an arrow out of the initial state needs its three ids and nothing
// more.
StateTransition arrow(const char *id, const char *from, const char *to, const char *trigger = "", const char *guard = "",
                   const char *effect = "")
{
    return {QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to), QString::fromUtf8(trigger),
            QString::fromUtf8(guard), QString::fromUtf8(effect)};
}

// Start → Offen —bezahlen [Betrag ok] / quittieren→ Bezahlt.
StateDocument till()
{
    // Built anew on each call, so a test can change its copy and still compare it with an
    // untouched one.
    StateDocument doc;
    doc.nodes = {node("n1", StateNodeKind::initial), state("n2", "Offen"), state("n3", "Bezahlt")};
    doc.transitions = {arrow("t1", "n1", "n2"), arrow("t2", "n2", "n3", "bezahlen", "Betrag ok", "quittieren")};
    return doc;
}

} // namespace

class TestStateCheck : public QObject {
    Q_OBJECT

private slots:
    void equalDocumentsPassBothParts()
    {
        const DiagramExerciseCheckResult r = C::check(till(), till());
        // correct and total count parts, not elements, so the total is 2 however many states there
        // are.
        QCOMPARE(r.correct, 2);
        QCOMPARE(r.total, 2);
        QCOMPARE(r.parts[0].label, QStringLiteral("Zustände"));
        QCOMPARE(r.parts[0].given, QStringLiteral("3 ok"));
        QCOMPARE(r.parts[0].expected, QStringLiteral("Start, Offen, Bezahlt"));
        QCOMPARE(r.parts[1].label, QStringLiteral("Transitionen"));
        QCOMPARE(r.parts[1].given, QStringLiteral("2 ok"));
        QCOMPARE(r.parts[1].expected,
                 QStringLiteral("Start → Offen; Offen —bezahlen [Betrag ok] / quittieren→ Bezahlt"));
        // The summary is sorted by name, whereas the expected texts above follow the order of the
        // document, with Start first.
        QCOMPARE(r.summary, QStringLiteral("Bezahlt, Offen, Start · 2 Transitionen"));

        // Nothing expected and nothing drawn counts as correct in both parts.
        const DiagramExerciseCheckResult empty = C::check({}, {});
        QCOMPARE(empty.correct, 2);
        QCOMPARE(empty.parts[0].given, QStringLiteral("0 ok"));
        QCOMPARE(empty.parts[1].given, QStringLiteral("0 ok"));
    }

    void keys()
    {
        const StateDocument doc = till();
        // A simple state is keyed by its normalised name. The final state in the next check is
        // keyed by its kind, so "Ende" leaves no trace in the key.
        QCOMPARE(C::nodeKey(doc.nodes[1]), QStringLiteral("simple:offen"));
        QCOMPARE(C::nodeKey(node("x", StateNodeKind::final_, "Ende")), QStringLiteral("kind:final_"));
        // A state without a name is keyed as if it were called "Zustand".
        QCOMPARE(C::nodeKey(state("x", "")), C::nodeKey(state("y", "Zustand")));
        // The guard stays in brackets, the effect is left out.
        QCOMPARE(C::transitionKey(doc, doc.transitions[1]), QStringLiteral("simple:offen->simple:bezahlt:bezahlen [betragok]"));
        QCOMPARE(C::transitionKey(doc, doc.transitions[0]), QStringLiteral("kind:initial->simple:offen:"));
        // A target id without a node goes into the key as it stands, while the display shows a
        // question mark. The blank trigger is trimmed to nothing, and the guard still follows in
        // its brackets.
        QCOMPARE(C::transitionKey(doc, arrow("t", "n2", "zz", "  ", "x")), QStringLiteral("simple:offen->zz: [x]"));
        QCOMPARE(C::transitionDisplay(doc, arrow("t", "n2", "zz", " ")), QStringLiteral("Offen → ?"));
    }

    void transitionMatching_data()
    {
        QTest::addColumn<StateTransition>("given");
        QTest::addColumn<bool>("ok");
        // The expected arrow carries the effect "quittieren" and this one has none, which must
        // make no difference.
        QTest::newRow("effect ignored, texts normalised") << arrow("g", "n2", "n3", "Bezahlen", "betrag OK") << true;
        // The trigger matches and the guard is empty; that alone is enough to fail.
        QTest::newRow("trigger in place of guard") << arrow("g", "n2", "n3", "bezahlen", "") << false;
        QTest::newRow("reversed") << arrow("g", "n3", "n2", "bezahlen", "Betrag ok") << false;
        QTest::newRow("other trigger") << arrow("g", "n2", "n3", "zahlen", "Betrag ok") << false;
    }
    void transitionMatching()
    {
        QFETCH(StateTransition, given);
        QFETCH(bool, ok);
        StateDocument doc = till();
        // Only the second transition is replaced, so the result of the part hangs on the given
        // row. The states stay as they were, hence the check that the first part passes.
        doc.transitions[1] = given;
        const DiagramExerciseCheckResult r = C::check(till(), doc);
        QCOMPARE(r.parts[1].ok, ok);
        QVERIFY(r.parts[0].ok);
    }

    // A transition whose trigger the task does not name matches one drawn between its two
    // states, whatever its label; one per drawn transition. Missing, it shows by its states.
    void unnamedTriggersMatchByTheirStates()
    {
        StateDocument expected = till();
        // The flag is cleared on the expected side; the drawn document keeps its default.
        expected.transitions[1].labelStated = false;
        StateDocument given = till();
        given.transitions[1].trigger = QStringLiteral("kassieren");
        given.transitions[1].guard.clear();
        QVERIFY(C::check(expected, given).solved());
        QVERIFY(C::diffHighlight(expected, given).extraLinkIds.isEmpty());
        // With the ends swapped the match is lost, so direction counts even where the label does
        // not. The text of the drawn transition still shows its effect, although effects play no
        // part in matching.
        std::swap(given.transitions[1].fromId, given.transitions[1].toId);
        const DiagramExerciseCheckResult r = C::check(expected, given);
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: Offen → Bezahlt\n"
                                                  "anders/zu viel: Bezahlt —kassieren / quittieren→ Offen"));
        // A cleared flag has to survive the way through JSON, while a document with the default
        // does not write the key at all.
        QVERIFY(StateDocument::fromJson(expected.toJson()).transitions[1].labelStated == false);
        QVERIFY(!QString::fromStdString(till().toJson().dump()).contains(QStringLiteral("labelStated")));
    }

    void guardAndTriggerOfTheSameTextDiffer()
    {
        // In the format shown by keys(), the first arrow gives "simple:a->simple:b:x" and the
        // second "simple:a->simple:b: [x]", so the brackets keep them apart.
        StateDocument a, b;
        a.nodes = b.nodes = {state("a", "A"), state("b", "B")};
        a.transitions = {arrow("t", "a", "b", "x")};
        b.transitions = {arrow("t", "a", "b", "", "x")};
        const DiagramExerciseCheckResult r = C::check(a, b);
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: A —x→ B\nanders/zu viel: A —[x]→ B"));
    }

    // Pseudo-states count by kind only, and several of a kind once.
    void pseudoStatesCountByKind()
    {
        StateDocument expected, given;
        // The choices all get the key "kind:choice", so their names and the second one in the
        // drawing change nothing. "Prüfen" meets "pruefen" because normalising turns ü into ue.
        expected.nodes = {state("s", "Prüfen"), node("c", StateNodeKind::choice, "ok?")};
        given.nodes = {state("s", "pruefen"), node("c1", StateNodeKind::choice, "anders"),
                       node("c2", StateNodeKind::choice)};
        QVERIFY(C::check(expected, given).parts[0].ok);
        given.nodes.append(node("f", StateNodeKind::fork));
        given.nodes.append(state("z", "Zu"));
        expected.nodes.append(state("o", "Offen"));
        // The fork was drawn without a name and is listed by the German word for its kind.
        QCOMPARE(C::check(expected, given).parts[0].given, QStringLiteral("fehlt: Offen · zu viel: Gabelung, Zu"));
    }

    // The transition's key holds its states' keys: a renamed source state takes its
    // transitions along, reported as missing and as different.
    void renamedStateShowsTransitionsAsDifferent()
    {
        StateDocument given = till();
        // The exclamation mark survives normalising, so this is a different name. n2 is an end of
        // both transitions, so both keys change and neither part stays correct.
        given.nodes[1].name = QStringLiteral("Offen!");
        const DiagramExerciseCheckResult r = C::check(till(), given);
        QCOMPARE(r.correct, 0);
        QCOMPARE(r.parts[0].given, QStringLiteral("fehlt: Offen · zu viel: Offen!"));
        QCOMPARE(r.parts[1].given,
                 QStringLiteral("fehlt: Offen —bezahlen [Betrag ok] / quittieren→ Bezahlt; Start → Offen\n"
                                "anders/zu viel: Offen! —bezahlen [Betrag ok] / quittieren→ Bezahlt; Start → Offen!"));
    }

    void moreThanFourExtrasAreCut()
    {
        StateDocument expected, given;
        expected.nodes = given.nodes = {state("a", "A"), state("b", "B")};
        // Each letter is both id and trigger. They are added from e to a but reported from a to d:
        // the list is sorted before it is cut to four, and the fifth goes without a mark.
        for (const char *trigger : {"e", "d", "c", "b", "a"})
            given.transitions.append(arrow(trigger, "a", "b", trigger));
        const DiagramExerciseCheckResult r = C::check(expected, given);
        QCOMPARE(r.parts[1].given, QStringLiteral("anders/zu viel: A —a→ B; A —b→ B; A —c→ B; A —d→ B"));
        QCOMPARE(r.parts[1].expected, QString());
    }

    // Of several elements with one key only the last can be marked.
    void diffHighlightAndPayload()
    {
        StateDocument given = till();
        // "Fertig" here and "fertig" below share the key "simple:fertig", so n3 and n9 collide and
        // n9 is the one marked as extra. Missing ids come from the expected document and extra ids
        // from the drawn one, which is why t2 can stand in both link sets.
        given.nodes[2].name = QStringLiteral("Fertig");
        given.nodes.append(state("n9", "fertig"));
        // There is no node nx; a transition that leads nowhere is still marked as extra.
        given.transitions.append(arrow("t9", "n1", "nx"));
        const DiagramDiffHighlight d = C::diffHighlight(till(), given);
        QCOMPARE(d.missingNodeIds, QSet<QString>{QStringLiteral("n3")});
        QCOMPARE(d.missingLinkIds, QSet<QString>{QStringLiteral("t2")});
        QCOMPARE(d.extraNodeIds, QSet<QString>{QStringLiteral("n9")});
        QCOMPARE(d.extraLinkIds, (QSet<QString>{QStringLiteral("t2"), QStringLiteral("t9")}));
        QVERIFY(C::diffHighlight(till(), till()).isEmpty());

        // ordered_json keeps the keys in the order they were written. Plain json would sort them
        // by name, and the comparison below could not notice a changed order.
        const ordered_json payload = ordered_json::parse(C::instructorPayload(till(), given).toStdString());
        QStringList keys;
        for (const auto &[key, value] : payload.items())
            keys.append(QString::fromStdString(key));
        QCOMPARE(keys, QStringList({"ok", "correctParts", "totalParts", "parts", "givenDoc", "diagramKind"}));
        QVERIFY(payload["diagramKind"] == "umlState");
        QVERIFY(payload["ok"] == false);
        QVERIFY(payload["correctParts"] == 0 && payload["totalParts"] == 2);
        QVERIFY(payload["parts"][1]["label"] == "Transitionen");
        QVERIFY(payload["givenDoc"] == given.toJson());
        QVERIFY(ordered_json::parse(C::instructorPayload(till(), till()).toStdString())["ok"] == true);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestStateCheck)
#include "tst_state_check.moc"
