/*
 * Runs small fixed plans through scheduling, plan building, random generation, automatic layout,
 * answer checking, path parsing and arrow routing, and compares exact results. planOf() turns a
 * list of activities into a plan whose redundant predecessors are already removed. The checker
 * test derives a perfect answer from the plan with allIds(), solutionEdges() and solvedTimes(),
 * then spoils parts of it. Messages, coordinates and one pinned random plan are compared
 * literally, so a change in wording, spacing or draw order shows up here.
 */
#include "support/test_main.h"
#include "modules/netzplan/models/netzplan_checker.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/netzplan/models/netzplan_routing.h"
#include "utils/seeded_random.h"

#include <QTest>

namespace {

using Acts = QList<NetzplanActivity>;

NetzplanActivity act(const QString &id, int duration, const QStringList &preds = {})
{
    return {id, id.toLower(), duration, preds};
}

// Aborts the whole run on an invalid list, so it suits only fixtures that must be valid;
// reductionAndValidation() tests rejection through fromActivities() itself.
NetzplanPlan planOf(const Acts &acts)
{
    const auto plan = NetzplanGenerator::fromActivities(acts);
    if (!plan)
        qFatal("fixture plan is invalid");
    return *plan;
}

// A 3; B 2 after A; C 4 after A; D 1 after B and C.
const Acts &diamond()
{
    static const Acts a{act("A", 3), act("B", 2, {"A"}), act("C", 4, {"A"}), act("D", 1, {"B", "C"})};
    return a;
}

QString times(const CpmValues &v)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6").arg(v.faz).arg(v.fez).arg(v.saz).arg(v.sez).arg(v.gp).arg(v.fp);
}

QSet<QString> allIds(const NetzplanPlan &plan)
{
    const QStringList ids = plan.ids();
    return {ids.cbegin(), ids.cend()};
}

QHash<QString, NodeUserTimes> solvedTimes(const NetzplanPlan &plan)
{
    QHash<QString, NodeUserTimes> out;
    for (const auto &[id, v] : plan.cpm())
        out.insert(id, NodeUserTimes::of(v));
    return out;
}

QList<NetzplanEdge> solutionEdges(const NetzplanPlan &plan)
{
    QList<NetzplanEdge> out;
    for (const NetzplanActivity &a : plan.activities())
        for (const QString &p : a.predecessors)
            out.append({p, a.id});
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Acts)

class TestNetzplanModels : public QObject {
    Q_OBJECT

private slots:
    // In the fallback row B alone lasts 5, so the plan ends at 5. C may then run from 4 to 5 and A
    // from 3 to 4, which gives both a GP of 3. A has FP 0, because C starts at 1, the moment A
    // ends; C has FP 3, measured to the end of the plan. In the early-end row B has no successor,
    // so its latest end is the plan's end at 7 and not its own 2.
    void cpm_data()
    {
        QTest::addColumn<Acts>("acts");
        QTest::addColumn<QStringList>("expected");  // "id faz/fez/saz/sez/gp/fp"
        QTest::addColumn<QStringList>("path");
        QTest::newRow("single") << Acts{act("A", 4)} << QStringList{"A 0/4/0/4/0/0"} << QStringList{"A"};
        QTest::newRow("chain") << Acts{act("A", 3), act("B", 5, {"A"}), act("C", 2, {"B"})}
                               << QStringList{"A 0/3/0/3/0/0", "B 3/8/3/8/0/0", "C 8/10/8/10/0/0"}
                               << QStringList{"A", "B", "C"};
        // C is finished at 7 and D starts there. B, done at 5, may end as late as 7, so SAZ = 7 -
        // 2 = 5 and GP = 5 - 3 = 2; FP is also 2, the gap between its end and the start of D.
        QTest::newRow("diamond") << diamond()
                                 << QStringList{"A 0/3/0/3/0/0", "B 3/5/5/7/2/2", "C 3/7/3/7/0/0", "D 7/8/7/8/0/0"}
                                 << QStringList{"A", "C", "D"};
        // Both chains are critical: the one with more activities wins.
        QTest::newRow("longer chain wins")
            << Acts{act("A", 2), act("B", 3, {"A"}), act("C", 1, {"A"}), act("D", 2, {"C"}), act("E", 1, {"B", "D"})}
            << QStringList{"A 0/2/0/2/0/0", "B 2/5/2/5/0/0", "C 2/3/2/3/0/0", "D 3/5/3/5/0/0", "E 5/6/5/6/0/0"}
            << QStringList{"A", "C", "D", "E"};
        // Two critical chains of equal length: the first successor in activity order.
        QTest::newRow("tie takes the first")
            << Acts{act("A", 1), act("B", 2, {"A"}), act("C", 2, {"A"}), act("D", 1, {"B", "C"})}
            << QStringList{"A 0/1/0/1/0/0", "B 1/3/1/3/0/0", "C 1/3/1/3/0/0", "D 3/4/3/4/0/0"}
            << QStringList{"A", "B", "D"};
        // An end that finishes early, and a zero duration.
        QTest::newRow("early end and zero duration")
            << Acts{act("A", 2), act("B", 0, {"A"}), act("C", 5, {"A"})}
            << QStringList{"A 0/2/0/2/0/0", "B 2/2/7/7/5/5", "C 2/7/2/7/0/0"} << QStringList{"A", "C"};
        // The first activity is not critical: every GP-0 id, in activity order.
        QTest::newRow("fallback") << Acts{act("A", 1), act("B", 5), act("C", 1, {"A"})}
                                  << QStringList{"A 0/1/3/4/3/0", "B 0/5/0/5/0/0", "C 1/2/4/5/3/3"}
                                  << QStringList{"B"};
    }
    void cpm()
    {
        QFETCH(Acts, acts);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, path);
        const NetzplanPlan plan = planOf(acts);
        QStringList got;
        for (const auto &[id, v] : plan.cpm())
            got.append(id + u' ' + times(v));
        QCOMPARE(got, expected);
        QCOMPARE(plan.criticalPath(), path);
    }

    void reductionAndValidation()
    {
        // [A, B] with A before B becomes [B]; unrelated [C, A] is sorted; one predecessor stays.
        const Acts reduced = NetzplanGenerator::withoutTransitivePredecessors(
            {act("A", 1), act("B", 1, {"A"}), act("C", 1), act("D", 1, {"A", "B"}), act("E", 1, {"C", "A"}),
             act("F", 1, {"Z"})});
        // B already waits for A, so D waits for A through B and the direct arrow says nothing new.
        QCOMPARE(reduced.at(3).predecessors, QStringList{"B"});
        QCOMPARE(reduced.at(4).predecessors, (QStringList{"A", "C"}));
        // Z is no activity of the list: the reduction does not validate, it leaves that to
        // fromActivities().
        QCOMPARE(reduced.at(5).predecessors, QStringList{"Z"});

        const auto plan = NetzplanGenerator::fromActivities({act("A", 3), act("B", 5, {"A"}), act("C", 2, {"A", "B"})});
        QVERIFY(plan);
        QCOMPARE(plan->activity("C").predecessors, QStringList{"B"});
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, plan->activity("X"));

        // In order: no activities, an activity waiting for itself, a repeated id, a blank id, a
        // negative duration, an unknown predecessor, a cycle, and the same predecessor twice.
        const QList<Acts> invalid{
            {},
            {act("A", 1, {"A"})},
            {act("A", 1), act("A", 2)},
            {act("  ", 1)},
            {act("A", -1)},
            {act("A", 1, {"X"})},
            {act("A", 1, {"B"}), act("B", 1, {"A"})},
            {act("A", 1), act("B", 1, {"A", "A"})},
        };
        for (const Acts &acts : invalid)
            QVERIFY2(!NetzplanGenerator::fromActivities(acts), qPrintable(QString::number(invalid.indexOf(acts))));
        // There is no cycle here, yet the repeated predecessor makes the answer false.
        QVERIFY(!NetzplanGenerator::isAcyclic({act("A", 1), act("B", 1, {"A", "A"})}));
        // A cycle leaves the order as it was.
        const Acts cyclic{act("A", 1, {"B"}), act("B", 1, {"A"})};
        QCOMPARE(NetzplanGenerator::topoSort(cyclic), cyclic);
    }

    void generate()
    {
        for (int seed = 0; seed < 60; ++seed) {
            const int count = seed % 12;  // covers the clamp below 3 and above 10
            // Two generators with the same seed must lead to the same plan; one shared generator
            // would have moved on after the first call.
            SeededRandom r1(seed), r2(seed);
            const NetzplanPlan plan = NetzplanGenerator::generate(count, r1);
            QCOMPARE(plan.ids(), NetzplanGenerator::generate(count, r2).ids());
            const int n = std::clamp(count, 3, 10);
            QCOMPARE(plan.activities().size(), n);
            QSet<QString> labels;
            QSet<QString> listed;
            for (const NetzplanActivity &a : plan.activities()) {
                QVERIFY(a.duration >= 2 && a.duration <= 10);
                labels.insert(a.label);
                for (const QString &p : a.predecessors)
                    listed.insert(p);
                // Together with the check on the last activity this gives one start and one end:
                // only A has no predecessor, only the last has no successor.
                QCOMPARE(a.predecessors.isEmpty(), a.id == "A");
            }
            QCOMPARE(labels.size(), n);
            // The last activity is the only end.
            for (const NetzplanActivity &a : plan.activities())
                QCOMPARE(listed.contains(a.id), a.id != plan.activities().last().id);
            if (n == 3) {
                QCOMPARE(plan.activity("B").predecessors, QStringList{"A"});
                QCOMPARE(plan.activity("C").predecessors, QStringList{"B"});
            }
        }
        // The draws are frozen: this plan must not change between releases.
        SeededRandom r(42);
        const NetzplanPlan pinned = NetzplanGenerator::generate(5, r);
        // Each entry reads id, duration, label, then the predecessors after "<": E10Schulung<C,D
        // is E with duration 10, waiting for C and D. Adding, dropping or swapping a random draw
        // in the generator can shift the values after it.
        QStringList shape;
        for (const NetzplanActivity &a : pinned.activities())
            shape.append(a.id + QString::number(a.duration) + a.label + u'<' + a.predecessors.join(u','));
        QCOMPARE(shape.join(u' '), QStringLiteral("A9Planung< B8Test<A C6Entwurf<B D6Abnahme<A E10Schulung<C,D"));
    }

    void autoLayout()
    {
        const auto pos = [](const NetzplanLayout &l, const QString &id) { return *netzplanPosition(l, id); };
        // Columns are 224 apart and rows 146, from a first corner at 24/24: 24 + 224 = 248, 248 +
        // 224 = 472, and in the fork below 24 + 146 = 170.
        const NetzplanLayout chain = NetzplanGenerator::autoLayout(planOf({act("A", 1), act("B", 1, {"A"}), act("C", 1, {"B"})}));
        QCOMPARE(pos(chain, "A"), QPointF(24, 24));
        QCOMPARE(pos(chain, "B"), QPointF(248, 24));
        QCOMPARE(pos(chain, "C"), QPointF(472, 24));

        const NetzplanLayout fork = NetzplanGenerator::autoLayout(planOf({act("A", 1), act("B", 1, {"A"}), act("C", 1, {"A"})}));
        QCOMPARE(pos(fork, "B"), QPointF(248, 24));
        QCOMPARE(pos(fork, "C"), QPointF(248, 170));

        const NetzplanPlan plan = planOf(
            {act("A", 2), act("B", 3, {"A"}), act("C", 3, {"A"}), act("D", 1, {"B"}), act("E", 1, {"C"})});
        const NetzplanLayout own = NetzplanGenerator::autoLayout(plan);
        QCOMPARE(pos(own, "D"), QPointF(472, 24));
        QCOMPARE(pos(own, "E"), QPointF(472, 170));
        // The steps passed give the same grid as the calls without them, so only the wanted arrows
        // make a difference. They put D behind C and E behind B, against the plan's own arrows,
        // and the two swap rows.
        const NetzplanLayout preferred =
            NetzplanGenerator::autoLayout(plan, 224, 146, {{"A", "B"}, {"A", "C"}, {"C", "D"}, {"B", "E"}});
        QCOMPARE(pos(preferred, "E"), QPointF(472, 24));
        QCOMPARE(pos(preferred, "D"), QPointF(472, 170));
    }

    void check()
    {
        const NetzplanPlan plan = planOf(diamond());
        const NetzplanCheckResult ok =
            NetzplanChecker::check(allIds(plan), plan, {"A", "C", "D"}, solutionEdges(plan), solvedTimes(plan));
        QVERIFY(ok.timesOk && ok.edgesOk && ok.criticalOk);
        QVERIFY(ok.nodeErrors.isEmpty() && ok.wrongFields.isEmpty() && ok.extraEdges.isEmpty() && ok.missingEdges.isEmpty());
        QVERIFY(!ok.edgeMessage && !ok.criticalMessage);

        // Wrong and empty fields; a box missing from the board; arrows matched on cleaned ids.
        QHash<QString, NodeUserTimes> t = solvedTimes(plan);
        t["B"].faz = 2;
        t["B"].gp.reset();
        // 2 is the right FP for B, so this field must not show up among the errors.
        t["B"].fp = 2;
        QSet<QString> placed = allIds(plan);
        placed.remove("C");
        // The first two pairs clean to the same arrow A → B, which counts once and is not reported
        // as extra. A → C is missing and B → C is not part of the plan.
        const QList<NetzplanEdge> edges{{" a", "b "}, {"A", "B"}, {"B", "D"}, {"C", "D"}, {"B", "C"}};
        const NetzplanCheckResult r = NetzplanChecker::check(placed, plan, {"A", "X", "D"}, edges, t);
        QVERIFY(!r.timesOk && !r.edgesOk && !r.criticalOk);
        QCOMPARE(r.nodeError("B"), QStringLiteral("FAZ=2 (soll 3), GP=? (soll 2)"));
        QCOMPARE(r.wrongFields.value("B"), (QStringList{"FAZ", "GP"}));
        // The times given for C are right, but a box that is not placed gets one message instead
        // of a field list, and all its fields count as wrong.
        QCOMPARE(r.nodeError("C"), QStringLiteral("Knoten C fehlt auf dem Plan."));
        QCOMPARE(r.wrongFields.value("C"), NetzplanChecker::fieldNames());
        QVERIFY(r.nodeHasError("B") && r.nodeHasError("C") && !r.nodeHasError("A"));
        QCOMPARE(r.missingEdges, QStringList{"A>C"});
        QCOMPARE(r.extraEdges, QStringList{"B>C"});
        QCOMPARE(*r.edgeMessage, QStringLiteral("Fehlend: A → C · Zu viel: B → C"));
        QCOMPARE(*r.criticalMessage, QStringLiteral("Kritischer Pfad falsch. Erwartet z.\u202FB. A-C-D."));

        // An empty path is told apart from a wrong one: the message asks for an entry and does not
        // name the solution.
        const NetzplanCheckResult empty = NetzplanChecker::check(allIds(plan), plan, {}, {}, {});
        QCOMPARE(*empty.criticalMessage, QStringLiteral("Bitte den kritischen Pfad eintragen (z.\u202FB. A-C-D)."));
        QCOMPARE(empty.nodeError("A"),
                 QStringLiteral("FAZ=? (soll 0), FEZ=? (soll 3), SAZ=? (soll 0), SEZ=? (soll 3), GP=? (soll 0), FP=? (soll 0)"));
        QCOMPARE(*empty.edgeMessage, QStringLiteral("Fehlend: A → B, A → C, B → D, C → D"));

        // A placed id that is no activity of the plan spoils the times verdict alone.
        QSet<QString> extra = allIds(plan);
        extra.insert("Q");
        QVERIFY(!NetzplanChecker::check(extra, plan, {"A", "C", "D"}, solutionEdges(plan), solvedTimes(plan)).timesOk);
    }

    void otherCriticalChains()
    {
        // Stored path A-B-D; A-C-D is critical too and accepted; a chain that does not start at
        // the first activity is not.
        const NetzplanPlan plan = planOf({act("A", 1), act("B", 2, {"A"}), act("C", 2, {"A"}), act("D", 1, {"B", "C"})});
        QCOMPARE(plan.criticalPath(), (QStringList{"A", "B", "D"}));
        QVERIFY(NetzplanChecker::isAlsoCriticalPath(plan, {"A", "C", "D"}));
        QVERIFY(!NetzplanChecker::isAlsoCriticalPath(plan, {"C", "D"}));
        // A and D both have GP 0, but no arrow leads straight from A to D, so the chain is broken.
        QVERIFY(!NetzplanChecker::isAlsoCriticalPath(plan, {"A", "D"}));
        // This chain is connected, but B has a GP of 2 in the diamond.
        QVERIFY(!NetzplanChecker::isAlsoCriticalPath(planOf(diamond()), {"A", "B", "D"}));
    }

    void parseCriticalPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("path");
        QTest::newRow("arrows and words") << QStringLiteral("Start → a, c – e → Ziel") << QStringList{"A", "C", "E"};
        QTest::newRow("dashes") << QStringLiteral("Anfang-A-B-Ende") << QStringList{"A", "B"};
        QTest::newRow("blank") << QStringLiteral("   ") << QStringList{};
        QTest::newRow("umlauts and digits") << QStringLiteral("ä1 ß Ü2") << QStringList{"Ä1", "Ü2"};
    }
    void parseCriticalPath()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, path);
        QCOMPARE(NetzplanChecker::parseCriticalPath(text), path);
    }

    void routing()
    {
        using namespace NetzplanRouting;
        // Anchors lie 59 below a box's corner, and the right one 176 to the right of it: a gives
        // 200/83 and d gives 424/229.
        const QPointF a(24, 24), b(248, 24), c(472, 24), d(248, 170);
        // Level and free: straight.
        QCOMPARE(orthogonalPoints(anchorRight(a), anchorLeft(b), {}), (QList<QPointF>{{200, 83}, {248, 83}}));
        // Level with a box in between: over it, 16 above the box.
        const QList<QPointF> over = orthogonalPoints(anchorRight(a), anchorLeft(c), {boxRect(b)});
        // x = 336 is halfway between 200 and 472, and y = 8 is the top of b at 24 less 16.
        QCOMPARE(over, (QList<QPointF>{{200, 83}, {336, 83}, {336, 8}, {472, 8}, {472, 83}}));
        // One column right, one row lower: crosses in the middle of the gap.
        QCOMPARE(orthogonalPoints(anchorRight(a), anchorLeft(d), {}),
                 (QList<QPointF>{{200, 83}, {224, 83}, {224, 229}, {248, 229}}));
        // Backwards: a loop 36 right of the farther right anchor.
        const QList<QPointF> back = orthogonalPoints(anchorRight(d), anchorLeft(a), {});
        // The right anchor of d lies at 248 + 176 = 424, and 36 more gives 460.
        QCOMPARE(back.at(1), QPointF(460, 229));
        QCOMPARE(back.last(), QPointF(24, 83));
        // Touching within 4 of an end is no hit; crossing is.
        const QRectF box = boxRect(b);
        QVERIFY(!segmentHitsRect({200, 83}, {251, 83}, box));
        QVERIFY(segmentHitsRect({200, 83}, {300, 83}, box));
        // This line does run through the box, since at x = 248 it has reached y = 48.4, but a
        // slanted line does not count as a hit. The routes above consist of level and upright
        // pieces.
        QVERIFY(!segmentHitsRect({200, 10}, {300, 90}, box));  // slanted
        // The two ends are only 0.4 apart, so this counts as a point, and lying inside the box is
        // enough.
        QVERIFY(segmentHitsRect({260, 50}, {260.4, 50}, box));   // a point inside
        QCOMPARE(distanceToRoute({224, 150}, orthogonalPoints(anchorRight(a), anchorLeft(d), {})), 0.0);
        const QList<QLineF> head = arrowHead({{0, 0}, {100, 0}});
        QCOMPARE(head.size(), 2);
        // Each stroke goes back 9 from the tip at an angle of 0.4 to the line: 100 - 9 * cos(0.4)
        // is about 91.71.
        QVERIFY(qAbs(head.at(0).p2().x() - (100 - 9 * std::cos(0.4))) < 1e-9);
        QCOMPARE(dashes({0, 0}, {30, 0}).size(), 3);
        QCOMPARE(dashes({0, 0}, {30, 0}).last().p2(), QPointF(30, 0));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestNetzplanModels)
#include "tst_netzplan_models.moc"
