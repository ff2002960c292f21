/*
 * Checks generated routing exercises at three levels: the random draws behind a task, the table
 * and the answer checker, and the geometry of the plan drawn from it. Tasks come from the real
 * generator, found by trying seeds upwards until one has the wanted shape, so the results depend
 * on the order in which the generator consumes random numbers. The first test pins that order by
 * replaying it on a second source with the same seed. The checker tests start from the next hops
 * the task shows and then change single rows.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/routing_plan.h"

#include <QTest>

namespace {

// The first seed whose task passes the test.
template <class Pred>
RoutingQuestion questionWhere(Pred pred, int *seedOut = nullptr)
{
    // Seeds are tried in ascending order from 0, so a given condition selects the same task on
    // each run as long as the generator's draws stay the same.
    for (int seed = 0; seed < 5000; ++seed) {
        SeededRandom random(seed);
        RoutingQuestion q = RoutingExerciseGenerator::generate(random);
        if (pred(q)) {
            if (seedOut)
                *seedOut = seed;
            return q;
        }
    }
    // qFatal ends the process, which is why no return value follows. A condition that no seed
    // meets therefore stops the whole test program and not just one test.
    qFatal("no seed gives the wanted task");
}

// Returns -1 for a network that has no row, which one test uses to assert that a link is absent
// from the table.
int rowOf(const RoutingQuestion &q, const QString &network)
{
    for (int i = 0; i < q.rows.size(); ++i) {
        if (q.rows.at(i).network == network)
            return i;
    }
    return -1;
}

// Builds the answer of a user who changes nothing: judged rows get the next hop on display, which
// is empty for a blanked row, and their other three fields stay empty. Rows that are not judged
// get no entry at all.
QMap<int, RoutingRowInput> prefilled(const RoutingQuestion &q)
{
    QMap<int, RoutingRowInput> out;
    for (int i = 0; i < q.rows.size(); ++i) {
        if (q.rows.at(i).judged())
            out.insert(i, {{}, {}, {}, q.rows.at(i).shownNextHop});
    }
    return out;
}

// One expected table row as plain literals; the strings are converted with fromLatin1 when they
// are compared.
struct Row {
    const char *network;
    const char *mask;
    const char *iface;
    const char *nextHop;
    bool staticRoute;
};

} // namespace

// The routing task's draws and planted faults, the table it builds, the checker's
// normalisation and where the plan puts sites, badges and labels.
class TestRouting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every draw replayed on a second source: the kind, the site count, the city shuffle, the
    // branch link and the fault's own draws, after which both sources are at the same place.
    void drawsAndFaultsPerKind()
    {
        QSet<RoutingScenarioKind> kinds;
        QSet<int> sizes;
        bool branchLink = false;
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            const RoutingQuestion q = RoutingExerciseGenerator::generate(random);
            SeededRandom replay(seed);
            // From here on each call to replay must match one draw of the generator in the same
            // order and with the same bound. A single extra or missing call shifts all later
            // values.
            const auto kind = RoutingScenarioKind(replay.nextInt(5));
            const int n = 3 + int(replay.nextInt(2));
            // The starting order matters as much as the draws, because the shuffle swaps positions
            // in this list. Reordering it yields other cities for the same seed.
            QList<RoutingCityId> cities = {RoutingCityId::berlin,   RoutingCityId::frankfurt, RoutingCityId::muenchen,
                                           RoutingCityId::moenchengladbach, RoutingCityId::stuttgart,
                                           RoutingCityId::hannover};
            // Shuffles from the back and stops at m = 2, so six cities take five draws. For m = 6
            // the last entry is swapped with one of the indices 0 to 5.
            for (int m = 6; m >= 2; --m)
                cities.swapItemsAt(m - 1, int(replay.nextInt(m)));
            // The short circuit is part of the sequence: with three sites no random number is
            // consumed here.
            const bool link = n == 4 && replay.nextBool();

            QCOMPARE(q.kind, kind);
            QCOMPARE(q.sites.size(), n);
            for (int i = 0; i < n; ++i)
                QCOMPARE(q.sites.at(i).city, cities.at(i));
            QCOMPARE(q.links.size(), n - 1 + (link ? 1 : 0));
            // The table has 2n + 1 rows: n + 1 connected networks, n - 1 branch LANs and the
            // default route. That gives 4 + 2 + 1 = 7 for three sites and 5 + 3 + 1 = 9 for four.
            QCOMPARE(q.rows.size(), n == 3 ? 7 : 9);
            QCOMPARE(q.uplinkIface, n == 3 ? QStringLiteral("ETH3") : QStringLiteral("ETH4"));

            // The default route is the last row of the table, after the branch LANs.
            const int defaultRow = int(q.rows.size()) - 1;
            QSet<int> blank;
            std::optional<RoutingCityId> focus;
            int wrongRow = -1;
            int fullRow = -1;
            // Draws a branch and never site 0, the head office: for n = 4, nextInt(3) + 1 gives 1
            // to 3. It also sets the focus city as a side effect, so calling it is more than a row
            // lookup.
            const auto pick = [&] {
                const int site = int(replay.nextInt(n - 1)) + 1;
                focus = cities.at(site);
                return rowOf(q, q.sites.at(site).lanNetwork);
            };
            switch (kind) {
            case RoutingScenarioKind::missingDefault:
                blank.insert(defaultRow);
                break;
            case RoutingScenarioKind::missingRemoteLan:
                blank.insert(pick());
                break;
            case RoutingScenarioKind::wrongNextHop:
                wrongRow = pick();
                break;
            case RoutingScenarioKind::completeTable: {
                // One draw per further static route, in table order; none for the focus row.
                const int focusRow = pick();
                // Static routes start at row n + 1. The focus row is tested first, so it is
                // blanked without a draw. With n = 4 and focus row 6, draws are made for rows 5, 7
                // and 8, the last being the default route.
                for (int i = n + 1; i < q.rows.size(); ++i) {
                    if (i == focusRow || replay.nextBool())
                        blank.insert(i);
                }
                break;
            }
            case RoutingScenarioKind::missingFullEntry:
                // The first draw picks between the default route and a branch LAN. For the default
                // route the focus is the first branch and no further number is drawn; otherwise
                // pick() takes one more.
                if (replay.nextBool()) {
                    fullRow = defaultRow;
                    focus = cities.at(1);
                } else {
                    fullRow = pick();
                }
                break;
            }
            // Comparing the next raw number of both sources shows that the generator consumed
            // neither more nor fewer draws than the replay, even where the task itself looks the
            // same.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            QCOMPARE(q.focusCity, focus);

            for (int i = 0; i < q.rows.size(); ++i) {
                const RoutingTableRow &r = q.rows.at(i);
                QCOMPARE(r.affected, blank.contains(i) || i == wrongRow || i == fullRow);
                QCOMPARE(r.fullEntry, i == fullRow);
                QCOMPARE(r.staticRoute, i > n);  // the branch LANs and the default route
                if (blank.contains(i) || i == fullRow)
                    QVERIFY(r.shownNextHop.isEmpty());
                else if (i == wrongRow)
                    QCOMPARE(r.shownNextHop, r.nextHop == u"172.16.1.2" ? QStringLiteral("172.16.2.2")
                                                                         : QStringLiteral("172.16.1.2"));
                else
                    QCOMPARE(r.shownNextHop, r.nextHop);
                // A judged row needs a next hop to compare against, so a connected row with an
                // empty one must not be judged.
                QVERIFY(!r.judged() || !r.nextHop.isEmpty());
            }
            kinds.insert(kind);
            sizes.insert(n);
            branchLink = branchLink || link;
        }
        // Makes sure that the 300 seeds reached all five kinds, both site counts and the extra
        // link. Without these checks a branch of the switch could go untested unnoticed.
        QCOMPARE(kinds.size(), 5);
        QCOMPARE(sizes.size(), 2);
        QVERIFY(branchLink);
    }

    // The unfaulted table of three sites, row by row, and the interfaces of four sites with
    // the link between branch 1 and branch 2.
    void tablesAndInterfaces()
    {
        // The planted fault does not disturb the comparison, since it reads nextHop, which keeps
        // the right value, and not shownNextHop, which is blank for the default route here.
        const RoutingQuestion three = questionWhere(
            [](const RoutingQuestion &q) { return q.sites.size() == 3 && q.kind == RoutingScenarioKind::missingDefault; });
        const QList<Row> expected = {
            {"10.10.0.0", "255.255.0.0", "ETH0", "", false},
            {"172.16.1.0", "255.255.255.252", "ETH1", "", false},
            {"172.16.2.0", "255.255.255.252", "ETH2", "", false},
            {"90.90.90.0", "255.255.255.252", "ETH3", "", false},
            {"192.168.1.0", "255.255.255.192", "ETH1", "172.16.1.2", true},
            {"192.168.2.0", "255.255.255.192", "ETH2", "172.16.2.2", true},
            {"0.0.0.0", "0.0.0.0", "ETH3", "90.90.90.1", true},
        };
        QCOMPARE(three.rows.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const RoutingTableRow &r = three.rows.at(i);
            QCOMPARE(r.network, QString::fromLatin1(expected.at(i).network));
            QCOMPARE(r.mask, QString::fromLatin1(expected.at(i).mask));
            QCOMPARE(r.iface, QString::fromLatin1(expected.at(i).iface));
            QCOMPARE(r.nextHop, QString::fromLatin1(expected.at(i).nextHop));
            QCOMPARE(r.staticRoute, expected.at(i).staticRoute);
        }
        QCOMPARE(three.sites.at(2).lanPrefix, 26);
        QCOMPARE(three.zentrale().lanNetwork, QStringLiteral("10.10.0.0"));

        // Four links can only mean four sites with the branch link: three links from the head
        // office plus one. Three sites have just two.
        const RoutingQuestion four = questionWhere([](const RoutingQuestion &q) { return q.links.size() == 4; });
        // The branch link comes after the links of the head office. Both its ends are ETH2,
        // because ETH1 of each branch already leads to the head office.
        const RoutingLink &branches = four.links.last();
        QCOMPARE(branches.aIndex, 1);
        QCOMPARE(branches.bIndex, 2);
        QCOMPARE(branches.network, QStringLiteral("172.16.4.0"));
        QCOMPARE(branches.aIp, QStringLiteral("172.16.4.1"));
        QCOMPARE(branches.aIface, QStringLiteral("ETH2"));
        QCOMPARE(branches.bIface, QStringLiteral("ETH2"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(four.links.at(i).aIface, QStringLiteral("ETH%1").arg(i + 1));
            QCOMPARE(four.links.at(i).bIface, QStringLiteral("ETH1"));
        }
        QCOMPARE(four.uplinkIface, QStringLiteral("ETH4"));
        QCOMPARE(four.rows.size(), 9);
        QCOMPARE(rowOf(four, QStringLiteral("172.16.4.0")), -1);  // never in the head office's table
    }

    void normalisation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("norm");
        QTest::addColumn<QString>("iface");
        // The two functions treat blanks alike but differ in the rest: norm() lowers the case and
        // turns the ways of writing "no next hop" into an empty string, while normIface() raises
        // the case and keeps such markers as text.
        QTest::newRow("blanks around and inside") << " 172.16. 1.2 " << "172.16.1.2" << "172.16.1.2";
        QTest::newRow("hyphen") << " - " << "" << "-";
        QTest::newRow("em dash") << "—" << "" << "—";
        QTest::newRow("none in capitals") << "NONE" << "" << "NONE";
        QTest::newRow("direkt") << "Direkt" << "" << "DIREKT";
        QTest::newRow("interface") << " eth 1" << "eth1" << "ETH1";
        QTest::newRow("prefix is no mask") << "/26" << "/26" << "/26";
    }
    void normalisation()
    {
        QFETCH(QString, text);
        QFETCH(QString, norm);
        QFETCH(QString, iface);
        QCOMPARE(RoutingExerciseGenerator::norm(text), norm);
        QCOMPARE(RoutingExerciseGenerator::normIface(text), iface);
    }

    // A missing default route as a full entry: all four fields are judged, each normalised.
    void checkFullEntry_data()
    {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("nextHop");
        QTest::addColumn<bool>("right");
        QTest::newRow("as expected") << "0.0.0.0" << "0.0.0.0" << "ETH3" << "90.90.90.1" << true;
        QTest::newRow("blanks and lower case") << " 0.0.0.0" << "0.0.0.0 " << "eth 3" << " 90.90.90.1 " << true;
        QTest::newRow("mask as prefix") << "0.0.0.0" << "/0" << "ETH3" << "90.90.90.1" << false;
        QTest::newRow("wrong interface") << "0.0.0.0" << "0.0.0.0" << "ETH1" << "90.90.90.1" << false;
        QTest::newRow("next hop only") << "" << "" << "" << "90.90.90.1" << false;
    }
    void checkFullEntry()
    {
        QFETCH(QString, network);
        QFETCH(QString, mask);
        QFETCH(QString, iface);
        QFETCH(QString, nextHop);
        QFETCH(bool, right);
        // Asking for the last row to be the full entry selects the default route variant, and
        // three sites put that row at index 6, which the test relies on below.
        const RoutingQuestion q = questionWhere([](const RoutingQuestion &q) {
            return q.sites.size() == 3 && q.kind == RoutingScenarioKind::missingFullEntry && q.rows.last().fullEntry;
        });
        QCOMPARE(q.focusCity, q.sites.at(1).city);
        QMap<int, RoutingRowInput> inputs = prefilled(q);
        // Overwrites the prefilled entry, which would have all four fields empty for this row.
        inputs[6] = {network, mask, iface, nextHop};
        const RoutingCheckResult r = RoutingExerciseGenerator::check(q, inputs);
        QCOMPARE(r.rowCorrect.value(6), right);
        QCOMPARE(r.allCorrect, right);
        // The result holds an entry for every row of the table, including the connected ones that
        // need no answer.
        QCOMPARE(r.rowCorrect.size(), 7);
    }

    // Connected rows are never judged; prefilled next hops are right except the planted wrong
    // one; an empty answer is wrong on every judged row.
    void checkPrefilledAndEmpty()
    {
        const RoutingQuestion q = questionWhere(
            [](const RoutingQuestion &q) { return q.kind == RoutingScenarioKind::wrongNextHop && q.sites.size() == 3; });
        // A task of this kind has exactly one affected row, so the loop ends with its index.
        int wrong = -1;
        for (int i = 0; i < q.rows.size(); ++i) {
            if (q.rows.at(i).affected)
                wrong = i;
        }
        QVERIFY(q.rows.at(wrong).shownNextHop != q.rows.at(wrong).nextHop);
        QMap<int, RoutingRowInput> inputs = prefilled(q);
        // Rows 0 to 3 are the connected networks of a three-site table. Nonsense in them must
        // leave their result right, which shows that the checker ignores input for rows it does
        // not judge.
        for (int i = 0; i < 4; ++i)
            inputs.insert(i, {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")});
        RoutingCheckResult r = RoutingExerciseGenerator::check(q, inputs);
        QVERIFY(!r.allCorrect);
        for (int i = 0; i < q.rows.size(); ++i)
            QCOMPARE(r.rowCorrect.value(i), i != wrong);
        // Correcting the one planted hop is enough for the whole table to pass, although the
        // network, mask and interface of the judged rows are still empty. Those three fields count
        // only in a full entry.
        inputs[wrong].nextHop = q.rows.at(wrong).nextHop;
        QVERIFY(RoutingExerciseGenerator::check(q, inputs).allCorrect);

        // With no inputs at all, a judged row without an entry counts as wrong, while rows that
        // are not judged stay right.
        r = RoutingExerciseGenerator::check(q, {});
        QVERIFY(!r.allCorrect);
        for (int i = 0; i < q.rows.size(); ++i)
            QCOMPARE(r.rowCorrect.value(i), !q.rows.at(i).judged());
    }

    // Sites at their fixed places, the interface badges on the lines, the branch link in the
    // accent colour and the uplink's label and badge.
    void planPositions()
    {
        const QSizeF size(540, 400);
        const RoutingPlanTexts texts{[](RoutingCityId c) { return RoutingX::cityName(c); }, QStringLiteral("Zentrale"),
                                     QStringLiteral("Filiale")};
        const RoutingQuestion three = questionWhere([](const RoutingQuestion &q) { return q.sites.size() == 3; });
        RoutingPlan plan = layoutRoutingPlan(three, size, texts);
        // Places are fractions of the plan size, written here as the same products: 0.28 of 540 is
        // 151.2 across and 0.52 of 400 is 208 down.
        QCOMPARE(plan.hq.centre, QPointF(0.28 * 540, 0.52 * 400));
        QVERIFY(plan.hq.wide);
        QCOMPARE(plan.hq.title, QStringLiteral("Zentrale\n") + RoutingX::cityName(three.sites.at(0).city));
        QCOMPARE(plan.hq.details, QStringLiteral("10.10.0.0/16\nETH0"));
        QCOMPARE(plan.cloud, QPointF(0.18 * 540, 0.16 * 400));
        QCOMPARE(plan.branches.size(), 2);
        QCOMPARE(plan.branches.at(0).centre, QPointF(0.72 * 540, 0.22 * 400));
        QCOMPARE(plan.branches.at(1).centre, QPointF(0.72 * 540, 0.77 * 400));
        QCOMPARE(plan.branches.at(1).details, QStringLiteral("192.168.2.0/26\nETH0"));
        QCOMPARE(plan.lines.size(), 2);
        // This reference points into plan.lines, so it may only be used before plan is assigned
        // again for the four-site task.
        const RoutingPlanLine &toSecond = plan.lines.at(1);
        QCOMPARE(toSecond.badges.at(0).text, QStringLiteral("ETH2"));
        QCOMPARE(toSecond.badges.at(1).text, QStringLiteral("ETH1"));
        // The head office badge sits 28 percent of the way along the line, measured from the head
        // office towards the line's end.
        QCOMPARE(toSecond.badges.at(0).centre, plan.hq.centre + (toSecond.to - plan.hq.centre) * 0.28);
        QCOMPARE(toSecond.label.text, QStringLiteral("172.16.2.0/30"));
        QCOMPARE(toSecond.label.centre, (plan.hq.centre + toSecond.to) / 2 + QPointF(0, 10));
        // The midpoint between the head office and the cloud, (0.28 + 0.18) / 2 = 0.23 across and
        // (0.52 + 0.16) / 2 = 0.34 down, then moved 8 right and 10 down. In this size that is
        // (132.2, 146).
        QCOMPARE(plan.uplink.label.centre, QPointF(0.23 * 540 + 8, 0.34 * 400 + 10));
        QCOMPARE(plan.uplink.label.text, QStringLiteral("90.90.90.0/30"));
        QCOMPARE(plan.uplink.badges.size(), 1);
        QCOMPARE(plan.uplink.badges.first().text, QStringLiteral("ETH3"));

        const RoutingQuestion four = questionWhere([](const RoutingQuestion &q) { return q.links.size() == 4; });
        plan = layoutRoutingPlan(four, size, texts);
        QCOMPARE(plan.branches.size(), 3);
        // With three branches the middle one lies halfway between the outer heights used above:
        // (0.22 + 0.77) / 2 = 0.495.
        QCOMPARE(plan.branches.at(1).centre.y(), 0.495 * 400);
        QCOMPARE(plan.lines.size(), 4);
        for (int k = 0; k < 3; ++k) {
            QVERIFY(!plan.lines.at(k).accent);
            QCOMPARE(plan.lines.at(k).badges.at(0).text, QStringLiteral("ETH%1").arg(k + 1));
            QCOMPARE(plan.lines.at(k).badges.at(1).text, QStringLiteral("ETH1"));
        }
        // Plan lines follow the order of the question's links, so the branch link is the fourth
        // line and the only one with the accent.
        const RoutingPlanLine &between = plan.lines.at(3);
        QVERIFY(between.accent);
        QCOMPARE(between.from, plan.branches.at(0).centre);
        QCOMPARE(between.to, plan.branches.at(1).centre);
        QCOMPARE(between.label.text, QStringLiteral("172.16.4.0/30"));
        // The label goes 8 above the middle of this line, whereas the labels of the head office
        // lines go 10 below theirs.
        QCOMPARE(between.label.centre, (between.from + between.to) / 2 - QPointF(0, 8));
        QCOMPARE(between.badges.at(0).text, QStringLiteral("ETH2"));
        QCOMPARE(between.badges.at(1).centre, between.from + (between.to - between.from) * 0.75);
        QVERIFY(!plan.uplink.accent);
        QCOMPARE(plan.uplink.badges.first().text, QStringLiteral("ETH4"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestRouting)
#include "tst_routing.moc"
