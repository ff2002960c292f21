/*
 * Checks which chapters and quests are open for a set of completed quest ids, where the map places
 * its nodes, and how the hit animation looks at given moments. The functions under test get their
 * input as arguments, so the tests need no setup or cleanup. Gate states and open quests are
 * turned into short strings, which lets one comparison cover a whole chapter list and show the
 * difference when it fails.
 */
#include "support/test_main.h"

#include "services/adventure_play.h"

#include <QtTest>

namespace {

// Builds ids in the catalog's form, padded to two digits: 8 becomes adv_08 and 17 stays adv_17.
QSet<QString> ids(std::initializer_list<int> numbers)
{
    QSet<QString> set;
    for (int n : numbers)
        set.insert(QStringLiteral("adv_%1").arg(n, 2, 10, QLatin1Char('0')));
    return set;
}

// "U3" unlocked with three done, "C" complete, "L" locked; every gate holds eight quests.
QString gateText(const QSet<QString> &completed)
{
    QStringList parts;
    for (const AdventureGate &gate : AdventureGates::gatesFor(completed)) {
        // A wrong total replaces the whole text, so it shows up in the failed comparison instead
        // of being hidden.
        if (gate.total != 8)
            return QStringLiteral("total %1").arg(gate.total);
        // complete is asked before unlocked, so a finished chapter reads "C" and never "U8".
        parts << (gate.complete ? QStringLiteral("C") : gate.unlocked ? QStringLiteral("U%1").arg(gate.done) : QStringLiteral("L"));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestAdventurePlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gates_data()
    {
        QTest::addColumn<QSet<QString>>("completed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh") << QSet<QString>() << "U0 L L L";
        QTest::newRow("first quests") << ids({1, 2, 3}) << "U3 L L L";
        QTest::newRow("the last quest of a chapter opens the next") << ids({8}) << "U1 U0 L L";
        QTest::newRow("a whole chapter") << ids({1, 2, 3, 4, 5, 6, 7, 8}) << "C U0 L L";
        // Only the chapter before counts: a full chapter behind a closed gate is not complete,
        // yet its last quest opens the gate after it.
        QTest::newRow("quests behind a closed gate") << ids({17, 18, 19, 20, 21, 22, 23, 24}) << "U0 L L U0";
        // 8, 16 and 24 are the last quests of the first three chapters. Each chapter has one quest
        // done, and each opens the next, so the fourth is open with nothing done.
        QTest::newRow("jump by last quests") << ids({8, 16, 24}) << "U1 U1 U1 U0";
    }
    void gates()
    {
        QFETCH(QSet<QString>, completed);
        QFETCH(QString, expected);
        QCOMPARE(gateText(completed), expected);
    }

    void questsOpenInOrder()
    {
        const QList<AdventureQuest> quests = AdventureCatalog::questsFor(AdventureChapter::fjordwacht);
        // Gives one mark per quest in chapter order, "o" for open and "-" for closed.
        const auto open = [&](const QSet<QString> &completed) {
            QString marks;
            for (qsizetype i = 0; i < quests.size(); ++i)
                marks += AdventureMap::questOpen(quests, completed, i) ? QLatin1Char('o') : QLatin1Char('-');
            return marks;
        };
        QCOMPARE(open({}), QStringLiteral("o-------"));
        // adv_09 is the first quest of this chapter, so completing it opens the one at index 1.
        QCOMPARE(open(ids({9})), QStringLiteral("oo------"));
        // A completed quest stays open even when the one before it is not.
        QCOMPARE(open(ids({12})), QStringLiteral("o--oo---"));
    }

    void mapLayout()
    {
        // The height asked for is a minimum: eight nodes need 816, so 500 is raised and 900 is
        // kept.
        QCOMPARE(AdventureMap::mapHeight(500, 8), 816.0);
        QCOMPARE(AdventureMap::mapHeight(900, 8), 900.0);
        const QList<QPointF> eight = AdventureMap::nodes(400, 816, 8);
        QCOMPARE(eight.size(), 8);
        QCOMPARE(eight.first(), QPointF(200, 56));
        // Nodes run from 56 below the top to 56 above the bottom in equal steps, here (816 - 112)
        // / 7, about 100.6.
        QCOMPARE(eight.last().y(), 816.0 - 56);
        // The path swings around the centre line: the node at index 0 sits at 200, the next at 200
        // + 72 * sin(1.1), about 264.
        QCOMPARE(eight.at(1).x(), 200 + 72 * std::sin(1.1));
        QCOMPARE(eight.at(2).y() - eight.at(1).y(), eight.at(1).y() - eight.at(0).y());
        // A single node leaves no gap to divide the height by, so it must land on the top margin;
        // no nodes give an empty list.
        const QList<QPointF> one = AdventureMap::nodes(400, 600, 1);
        QCOMPARE(one, QList<QPointF>({QPointF(200, 56)}));
        QVERIFY(AdventureMap::nodes(400, 600, 0).isEmpty());
        QCOMPARE(AdventureMap::themeFor(AdventureChapter::eisenhain, true).path, QColor("#5C6B52"));
    }

    void hitTimeline()
    {
        const HitFrame start = AdventureHit::frameAt(0);
        QCOMPARE(start.fillOpacity, 0.0);
        QCOMPARE(start.slashProgress, 0.0);
        QCOMPARE(start.textOpacity, 0.0);
        const HitFrame middle = AdventureHit::frameAt(0.5);
        QVERIFY(qAbs(middle.intensity - 0.4545) < 0.001);
        // This agrees with the peak opacity scaled by the intensity: 0.22 * 0.4545 is about 0.1.
        QVERIFY(qAbs(middle.fillOpacity - 0.1) < 0.001);
        QCOMPARE(middle.slashProgress, 1.0);
        QCOMPARE(middle.textOpacity, 1.0);
        const HitFrame peak = AdventureHit::frameAt(0.2);
        QCOMPARE(peak.fillOpacity, 0.22);
        QVERIFY(peak.slashProgress > 0.2 / 0.28);  // eased out: ahead of linear
        const HitFrame end = AdventureHit::frameAt(1);
        QCOMPARE(end.fillOpacity, 0.0);
        QCOMPARE(end.textOpacity, 0.0);
        // At the end the text has faded out but has risen all the way, so the rise must not run
        // back with the opacity.
        QCOMPARE(end.textRise, 1.0);
    }
};

VELTARO_TEST_MAIN(TestAdventurePlay)
#include "tst_adventure_play.moc"
