/*
 * Drives the state diagram editor through its methods and reads back the document, the selection,
 * the drag state and the undo count. Most tests load a small document and use coordinates that
 * follow from its boxes, with a port at the middle of each side, so the numbers depend on the
 * default box sizes. Drawing and rewiring take a start call and an end call, and the end also has
 * to clear the drag when nothing was linked. Refused actions report it through their return value
 * and must leave no undo step behind. No editor is shared between tests, so nothing carries over
 * from one to the next.
 */
#include "support/test_main.h"

#include "modules/diagramme/models/state_diagram_editor.h"

#include <QtTest>

#include <cmath>

using Editor = StateDiagramEditor;
using Side = StatePortSide;

namespace {

// Two simple states side by side: s_1 at (100, 100), s_2 at (400, 100), both 130 × 56.
StateDocument twoStates()
{
    // The tests count on the ports this gives: e of s_1 at (230, 128), w of s_2 at (400, 128), and
    // the two n ports at (165, 100) and (465, 100). The 170 px between the boxes are far more than
    // the snapping distance of 28.
    StateDocument doc;
    doc.nodes.append(StateNode(QStringLiteral("s_1"), StateNodeKind::simple, QStringLiteral("Offen"), {100, 100}));
    doc.nodes.append(StateNode(QStringLiteral("s_2"), StateNodeKind::simple, QStringLiteral("Zu"), {400, 100}));
    return doc;
}

// The constructor takes no sides, so they are set afterwards. An empty optional leaves a side
// open, as the self loops in some tests have it.
StateTransition transition(const QString &id, const QString &from, const QString &to, std::optional<Side> fromSide,
                           std::optional<Side> toSide)
{
    StateTransition t(id, from, to);
    t.fromSide = fromSide;
    t.toSide = toSide;
    return t;
}

} // namespace

class TestStateDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newStatesTakeTheDefaultSlotsAndCountTheirKind()
    {
        Editor editor;
        QStringList ids;
        // No drop point is passed, so the editor chooses the slots itself, each one 40 further
        // right and 36 further down.
        for (int i = 0; i < 4; ++i)
            ids << editor.addNode(StateNodeKind::simple, QStringLiteral("de"));
        const auto &nodes = editor.document().nodes;
        const QList<QPointF> places{{72, 96}, {112, 132}, {152, 168}, {192, 204}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(nodes[i].position, places[i]);
        QCOMPARE(nodes[3].name, QStringLiteral("Zustand 4"));
        QCOMPARE(nodes[0].size, QSizeF(130, 56));
        // A new state becomes the selection at once, taking over from the one added before.
        QCOMPARE(editor.selectedNodeId(), std::optional(ids.last()));
        // A final state: two underscores, the shared counter, no name; the sixth state wraps.
        const QString final_ = editor.addNode(StateNodeKind::final_, QStringLiteral("en"));
        QCOMPARE(final_, QStringLiteral("final__5"));
        QVERIFY(editor.document().nodes.last().name.isEmpty());
        editor.addNode(StateNodeKind::initial, QStringLiteral("de"));
        // x is back at its first value but y is one step below its own, so the two coordinates do
        // not wrap after the same number of states.
        QCOMPARE(editor.document().nodes.last().position, QPointF(72, 132));
        // A drop point wins over the slot; names count the kind, so they may repeat.
        editor.selectNode(ids[0]);
        QVERIFY(editor.deleteSelected());
        // Three simple states are left after the deletion, so the new one is number 4 again, next
        // to "Zustand 4". The word in front follows the language argument.
        editor.addNode(StateNodeKind::simple, QStringLiteral("en"), QPointF(8, 8));
        QCOMPARE(editor.document().nodes.last().position, QPointF(8, 8));
        QCOMPARE(editor.document().nodes.last().name, QStringLiteral("State 4"));
    }

    void numberingContinuesAfterTheLoadedIds()
    {
        Editor editor;
        StateDocument doc = twoStates();
        // States and transitions feed one counter: t_7 holds the highest number, so the next id
        // gets 8 although the states end at 2.
        doc.transitions.append(StateTransition(QStringLiteral("t_7"), QStringLiteral("s_1"), QStringLiteral("s_2")));
        editor.setDocument(doc);
        QCOMPARE(editor.nextSeq(), 8);
        QCOMPARE(editor.addNode(StateNodeKind::choice, QStringLiteral("de")), QStringLiteral("choice_8"));
    }

    void theStateDialogResizesTheBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("activities");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QSizeF>("size");
        // The size depends on how many activities are not blank. Without any the box is 130 × 56,
        // and with n of them it is 140 wide and 52 + 16 n high, which gives 68, 84 and 100. Texts
        // are trimmed first, so " aus " counts and a lone blank does not.
        QTest::newRow("none") << "Neu" << QStringList{"", "", ""} << "Neu" << QSizeF(130, 56);
        QTest::newRow("exit only") << "Neu" << QStringList{"", "", " aus "} << "Neu" << QSizeF(140, 68);
        QTest::newRow("two") << "Neu" << QStringList{"an", "", "aus"} << "Neu" << QSizeF(140, 84);
        QTest::newRow("three") << "Neu" << QStringList{"an", "läuft", "aus"} << "Neu" << QSizeF(140, 100);
        // A blank name leaves the old one in place, while the dialog as a whole is still accepted.
        QTest::newRow("blank name, blanks only") << "  " << QStringList{" ", "", ""} << "Offen" << QSizeF(130, 56);
    }
    void theStateDialogResizesTheBox()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, activities);
        QFETCH(QString, shownName);
        QFETCH(QSizeF, size);
        Editor editor;
        StateDocument doc = twoStates();
        // The box starts out with an exit text and the size for one activity, so the rows without
        // activities show that it shrinks again and that the old text goes.
        doc.nodes[0].exit = QStringLiteral("alt");
        doc.nodes[0].size = QSizeF(140, 68);
        editor.setDocument(doc);
        QVERIFY(editor.applyNodeDialog(QStringLiteral("s_1"), name, activities[0], activities[1], activities[2]));
        const StateNode &n = editor.document().nodes[0];
        QCOMPARE(n.name, shownName);
        QCOMPARE(n.exit, activities[2].trimmed());
        QCOMPARE(n.size, size);
        // Name, activities and the new size together make a single undo step.
        QCOMPARE(editor.history().undoCount(), 1);
    }

    void pseudoStatesHaveNoDialog()
    {
        Editor editor;
        const QString id = editor.addNode(StateNodeKind::initial, QStringLiteral("de"));
        // The refusal must not touch the box either, so its size is checked below.
        QVERIFY(!editor.applyNodeDialog(id, QStringLiteral("X"), QStringLiteral("a"), {}, {}));
        QCOMPARE(editor.document().nodes[0].size, QSizeF(28, 28));
    }

    void theSelfLoopIsACubicRightOfTheBox()
    {
        StateNode n(QStringLiteral("s_1"), StateNodeKind::simple, {}, {100, 100});
        StateTransition t(QStringLiteral("t_1"), n.id, n.id);
        auto loop = stateSelfLoopCubic(n, t);
        // Unset sides: from the top midpoint, around the right, into the bottom midpoint.
        QCOMPARE(loop[0], QPointF(165, 100));
        // The box spans x from 100 to 230 and y from 100 to 156. The controls lie 44 beyond the
        // right edge, at 274, one 20 above the start (100 - 20 = 80) and one 20 below the end (156
        // + 20 = 176).
        QCOMPARE(loop[1], QPointF(274, 80));
        QCOMPARE(loop[2], QPointF(274, 176));
        QCOMPARE(loop[3], QPointF(165, 156));
        QCOMPARE(stateCubicAt(loop, 0), loop[0]);
        QCOMPARE(stateCubicAt(loop, 1), loop[3]);
        // Halfway along, a cubic weighs its points 1/8, 3/8, 3/8 and 1/8. The outer two share x =
        // 165 and the inner two x = 274, hence 0.25 and 0.75. For y this gives (100 + 3 · 80 + 3 ·
        // 176 + 156) / 8 = 128.
        QCOMPARE(stateCubicAt(loop, 0.5), QPointF(0.25 * 165 + 0.75 * 274, 128));
        // Whatever sides are stored, the controls stay 44 to the right of the box.
        t.fromSide = Side::w;
        t.toSide = Side::e;
        loop = stateSelfLoopCubic(n, t);
        QCOMPARE(loop[0], QPointF(100, 128));
        // Start and end now both lie at y = 128, so the controls move to 108 and 148, still 20
        // above and below.
        QCOMPARE(loop[1], QPointF(274, 108));
        QCOMPARE(loop[2], QPointF(274, 148));
    }

    void hitTestingFindsLinesAndLoops()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.transitions.append(transition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        doc.transitions.append(transition(QStringLiteral("t_2"), QStringLiteral("s_2"), QStringLiteral("s_2"), {}, {}));
        // Its target does not exist, so this transition has no second end; hit testing has to get
        // past it.
        doc.transitions.append(StateTransition(QStringLiteral("t_3"), QStringLiteral("s_1"), QStringLiteral("gone")));
        editor.setDocument(doc);
        // The straight line runs at y = 128 from x = 230 to 400.
        QCOMPARE(editor.hitTransition({300, 155}), std::optional(QStringLiteral("t_1")));
        // At y = 155 the point is 27 from the line and hits, at 156 it is 28 away and misses, so
        // the limit itself no longer counts.
        QCOMPARE(editor.hitTransition({300, 156}), std::nullopt);
        // The loop is hit at its far side, where no end point is near.
        const StateNode &s2 = editor.document().nodes[1];
        const QPointF far = stateCubicAt(stateSelfLoopCubic(s2, editor.document().transitions[1]), 0.5);
        // far is at x = 0.25 · 465 + 0.75 · 574 = 546.75 and y = 128, outside the box, which ends
        // at 530. Another 27 to the right still hits, 29 does not.
        QCOMPARE(editor.hitTransition(far + QPointF(27, 0)), std::optional(QStringLiteral("t_2")));
        QCOMPARE(editor.hitTransition(far + QPointF(29, 0)), std::nullopt);
        // Presses on or next to a state belong to the state.
        QVERIFY(editor.nearState({96, 128}));
        // The left edge of s_1 is at x = 100: a point 4 px outside it still belongs to the state,
        // one 7 px outside does not.
        QVERIFY(!editor.nearState({93, 128}));
    }

    void aDrawnTransitionSnapsToTheNearestPort()
    {
        Editor editor;
        editor.setDocument(twoStates());
        const QPointF west2(400, 128);
        // 27.9 px away links; 28 px does not.
        editor.startPortDrag(QStringLiteral("s_1"), Side::e);
        // The rubber line starts at the port of the source, before the pointer has moved.
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(230, 128)));
        QCOMPARE(editor.endPortDrag(west2 - QPointF(28, 0)), std::nullopt);
        // A release that links nothing still ends the drag, so no source or pointer position is
        // left for the next one.
        QVERIFY(!editor.dragSource() && !editor.dragPoint());
        editor.startPortDrag(QStringLiteral("s_1"), Side::e);
        const auto id = editor.endPortDrag(west2 - QPointF(27.9, 0));
        // The number follows s_1 and s_2; the failed release before it used none up.
        QCOMPARE(id, std::optional(QStringLiteral("t_3")));
        const StateTransition &t = editor.document().transitions.last();
        QCOMPARE(t.toId, QStringLiteral("s_2"));
        QCOMPARE(t.toSide, std::optional(Side::w));
        QCOMPARE(t.fromSide, std::optional(Side::e));
        QCOMPARE(t.labelT, 0.5);
        QCOMPARE(t.labelSide, -1);
        // Unlike a new state, a freshly drawn transition is not selected.
        QVERIFY(!editor.selectedTransitionId());
        // Released on its own port: never that one; another side of the same state loops.
        editor.startPortDrag(QStringLiteral("s_1"), Side::e);
        // The port where the drag began is left out of the search. The next nearest is n of s_1,
        // about 71 px away, which is too far to snap.
        QCOMPARE(editor.endPortDrag({230, 128}), std::nullopt);
        editor.startPortDrag(QStringLiteral("s_1"), Side::n);
        // The same point now lies on a port other than the starting one, so it links, and both
        // ends belong to s_1.
        QVERIFY(editor.endPortDrag({230, 128}));
        QCOMPARE(editor.document().transitions.last().fromId, editor.document().transitions.last().toId);
    }

    void equallyNearPortsGoToTheFirstStateAndSide()
    {
        Editor editor;
        StateDocument doc;
        // Two small states whose n ports lie 10 px either side of the point.
        doc.nodes.append(StateNode(QStringLiteral("a_1"), StateNodeKind::initial, {}, {0, 0}));
        doc.nodes.append(StateNode(QStringLiteral("b_2"), StateNodeKind::initial, {}, {20, 0}));
        editor.setDocument(doc);
        // With boxes of 28 × 28 the n ports are at (14, 0) and (34, 0), each 10 from this point.
        // The tie goes to the state that comes first in the document.
        const auto first = editor.nearestPortAt({24, 0});
        QVERIFY(first);
        QCOMPARE(first->nodeId, QStringLiteral("a_1"));
        QCOMPARE(first->side, Side::n);
        // Within one state n comes before e: (28, 0) lies 14 from both.
        doc.nodes.removeLast();
        editor.setDocument(doc);
        const auto within = editor.nearestPortAt({28, 0});
        QVERIFY(within);
        QCOMPARE(within->side, Side::n);
        // The second argument rules out one port, here the winner of the search before, so e at
        // (28, 14) is next.
        const auto other = editor.nearestPortAt({28, 0}, Editor::PortRef{QStringLiteral("a_1"), Side::n});
        QVERIFY(other);
        QCOMPARE(other->side, Side::e);
    }

    void rewiringMovesOneEnd()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.nodes.append(StateNode(QStringLiteral("s_3"), StateNodeKind::simple, QStringLiteral("C"), {400, 300}));
        doc.transitions.append(transition(QStringLiteral("t_4"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        editor.setDocument(doc);
        editor.selectTransition(QStringLiteral("t_4"));
        // false takes hold of the target end and true of the source end. The rubber line then
        // starts at the end that stays, here e of s_1.
        editor.startRewire(false, {400, 128});
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(230, 128)));
        // The n port of s_3 is at (465, 300), 2 px from the release.
        QVERIFY(editor.endRewire({465, 302}));
        const StateTransition &t = editor.document().transitions[0];
        QCOMPARE(t.toId, QStringLiteral("s_3"));
        QCOMPARE(t.toSide, std::optional(Side::n));
        QCOMPARE(t.fromId, QStringLiteral("s_1"));
        QVERIFY(!editor.rewireFromEnd() && !editor.dragPoint());
        // Away from every port nothing changes.
        editor.startRewire(true, {230, 128});
        QVERIFY(!editor.endRewire({700, 700}));
        // The one step comes from the rewire that worked; the one that found no port added none.
        QCOMPARE(editor.history().undoCount(), 1);
    }

    // A drag from the port under a selected transition's end onto the state at its other end
    // draws a new transition from that port; A → B never folds into a loop on A.
    void aDragFromAPortUnderAnEndDrawsANewTransition()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.transitions.append(transition(QStringLiteral("t_4"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        editor.setDocument(doc);
        // The first round presses w of s_2, where t_4 ends, and releases on n of s_1. The second
        // presses e of s_1, where t_4 starts, and releases on n of s_2.
        for (const bool fromEnd : {false, true}) {
            // startRewire takes no id and works on the selected transition, so t_4 is selected
            // anew in each round.
            editor.selectTransition(QStringLiteral("t_4"));
            const StateNode &a = editor.document().nodes[0];
            const StateNode &b = editor.document().nodes[1];
            editor.startRewire(fromEnd, fromEnd ? statePort(a, Side::e) : statePort(b, Side::w));
            // The state under the release decides: on a third state, as in rewiringMovesOneEnd,
            // the end moves, while on the state at the other end a transition is added and t_4
            // keeps its ends.
            QVERIFY(editor.endRewire(fromEnd ? statePort(b, Side::n) : statePort(a, Side::n)));
            const QList<StateTransition> &ts = editor.document().transitions;
            QCOMPARE(ts[0].fromId, QStringLiteral("s_1"));
            QCOMPARE(ts[0].toId, QStringLiteral("s_2"));
            const StateTransition &drawn = ts.last();
            QCOMPARE(drawn.fromId, fromEnd ? QStringLiteral("s_1") : QStringLiteral("s_2"));
            QCOMPARE(drawn.fromSide, std::optional(fromEnd ? Side::e : Side::w));
            QCOMPARE(drawn.toId, fromEnd ? QStringLiteral("s_2") : QStringLiteral("s_1"));
            QCOMPARE(drawn.toSide, std::optional(Side::n));
        }
        // t_4 and one new transition from each round.
        QCOMPARE(editor.document().transitions.size(), 3);
    }

    void theTransitionDialogAppliesTextsAndReversesInOneStep()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.transitions.append(transition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        editor.setDocument(doc);
        // The last argument asks for the reversal. The sides trade places along with the ends, so
        // the line keeps its ports and just points the other way.
        QVERIFY(editor.applyTransitionDialog(QStringLiteral("t_1"), QStringLiteral(" klick "), QStringLiteral("ok"),
                                             QStringLiteral("zeigen"), true));
        const StateTransition &t = editor.document().transitions[0];
        QCOMPARE(t.label(), QStringLiteral("klick [ok] / zeigen"));
        QCOMPARE(t.fromId, QStringLiteral("s_2"));
        QCOMPARE(t.fromSide, std::optional(Side::w));
        QCOMPARE(t.toSide, std::optional(Side::e));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().transitions[0], doc.transitions[0]);
        // The first undo brought back texts and direction together and this one finds nothing, so
        // the dialog stored exactly one step.
        QVERIFY(!editor.undo());
    }

    void deletingAStateTakesItsTransitions()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.transitions.append(StateTransition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2")));
        doc.transitions.append(StateTransition(QStringLiteral("t_2"), QStringLiteral("s_2"), QStringLiteral("s_2")));
        doc.transitions.append(StateTransition(QStringLiteral("t_3"), QStringLiteral("s_1"), QStringLiteral("s_1")));
        editor.setDocument(doc);
        // Loading a document selects nothing, so there is nothing to delete yet.
        QVERIFY(!editor.deleteSelected());
        editor.selectNode(QStringLiteral("s_2"));
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().nodes.size(), 1);
        // t_1 ends at s_2 and t_2 loops on it, so both go with the state. t_3 touches s_1 alone
        // and stays.
        QCOMPARE(editor.document().transitions.size(), 1);
        QCOMPARE(editor.document().transitions[0].id, QStringLiteral("t_3"));
    }

    void arrangingStacksOrLayersAndResetsSides()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.nodes.append(StateNode(QStringLiteral("f_3"), StateNodeKind::final_, {}, {900, 900}));
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        // Without transitions the states are stacked in document order at x = 200 and y = 40, 140
        // and 240, wherever they stood before.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(editor.document().nodes[i].position, QPointF(200, 40 + 100 * i));

        // Both ends start on the west side, so the checks below fail if arranging leaves the sides
        // as they were.
        doc.transitions.append(transition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::w,
                                          Side::w));
        doc.transitions.append(transition(QStringLiteral("t_2"), QStringLiteral("s_2"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const auto &t = editor.document().transitions;
        // Layered top-down: the target lies below its source.
        QCOMPARE(t[0].fromSide, std::optional(Side::s));
        QCOMPARE(t[0].toSide, std::optional(Side::n));
        // A self loop is reset to n and s, the same course it takes with unset sides in
        // theSelfLoopIsACubicRightOfTheBox.
        QCOMPARE(t[1].fromSide, std::optional(Side::n));
        QCOMPARE(t[1].toSide, std::optional(Side::s));
        // An empty document has nothing to arrange, and the call reports that.
        QVERIFY(!Editor().arrange());
    }

    void movingStatesKeepsTheSides()
    {
        Editor editor;
        StateDocument doc = twoStates();
        doc.transitions.append(transition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        editor.setDocument(doc);
        // The second argument is an offset, not a target: 400 - 600 = -200, and a negative
        // position is accepted. s_2 now lies left of s_1, yet the line still enters it at w.
        editor.moveNode(QStringLiteral("s_2"), {-600, 0});
        QCOMPARE(editor.document().nodes[1].position, QPointF(-200, 100));
        QCOMPARE(editor.document().transitions[0].toSide, std::optional(Side::w));
        editor.moveLabel(QStringLiteral("t_1"), 0.95, 1);
        // The place of a label along its line is capped, so 0.95 is stored as 0.82.
        QCOMPARE(editor.document().transitions[0].labelT, 0.82);
    }

    void aViewOnlyEditorChangesOnlyTheShownCopy()
    {
        Editor editor(true);
        StateDocument doc = twoStates();
        doc.transitions.append(transition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2"), Side::e,
                                          Side::w));
        editor.setDocument(doc);
        // An empty id reports the refusal.
        QVERIFY(editor.addNode(StateNodeKind::simple, QStringLiteral("de")).isEmpty());
        editor.startPortDrag(QStringLiteral("s_1"), Side::n);
        // The point is exactly on n of s_2, so distance cannot be the reason for the refusal. The
        // drag is cleared all the same.
        QVERIFY(!editor.endPortDrag({465, 100}));
        QVERIFY(!editor.dragSource());
        editor.selectTransition(QStringLiteral("t_1"));
        QVERIFY(!editor.reverseSelectedTransition());
        QVERIFY(!editor.applyTransitionDialog(QStringLiteral("t_1"), QStringLiteral("x"), {}, {}, true));
        QVERIFY(!editor.deleteSelected());
        QVERIFY(!editor.arrange());
        QVERIFY(!editor.remember());
        // Moving a state goes through even here, but it changes no transition and leaves the undo
        // count at 0.
        editor.moveNode(QStringLiteral("s_1"), {10, 0});
        QCOMPARE(editor.document().nodes[0].position, QPointF(110, 100));
        QCOMPARE(editor.document().transitions, doc.transitions);
        QCOMPARE(editor.history().undoCount(), 0);
    }
};

VELTARO_TEST_MAIN(TestStateDiagramEditor)
#include "tst_state_diagram_editor.moc"
