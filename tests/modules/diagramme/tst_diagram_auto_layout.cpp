#include "support/test_main.h"
#include "modules/diagramme/services/diagram_auto_layout.h"

#include <QTest>

namespace {

using Links = QList<DiagramLink>;

DiagramLink L(const char *from, const char *to)
{
    return {QString::fromLatin1(from), QString::fromLatin1(to)};
}

QStringList ids(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromLatin1(n);
    return out;
}

// "id@x,y" for every placed id, in the map's order.
QString placed(const DiagramPositions &positions)
{
    QStringList parts;
    for (const QString &id : positions.keys()) {
        const QPointF p = positions.value(id);
        parts << QStringLiteral("%1@%2,%3").arg(id).arg(p.x()).arg(p.y());
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestDiagramAutoLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grid()
    {
        QCOMPARE(placed(DiagramAutoLayout::grid(ids({"a", "b", "c", "d", "e"}), 220, 280)),
                 QStringLiteral("a@72,96 b@352,96 c@632,96 d@72,316 e@352,316"));
        QCOMPARE(placed(DiagramAutoLayout::grid(ids({"a", "b"}), 100, 220, 0, QPointF(200, 40))),
                 QStringLiteral("a@200,40 b@200,140"));
        // A repeated id keeps its first place in the order and its last position.
        QCOMPARE(placed(DiagramAutoLayout::grid(ids({"a", "b", "a"}), 10, 10, 3, QPointF(-5, -5))),
                 QStringLiteral("a@15,-5 b@5,-5"));
        QVERIFY(DiagramAutoLayout::grid({}, 10, 10).isEmpty());
    }

    void sequenceLifelines()
    {
        const DiagramOrderedMap<double> xs = DiagramAutoLayout::sequenceXs(ids({"a", "b", "c"}));
        QCOMPARE(xs.keys(), ids({"a", "b", "c"}));
        QCOMPARE(xs.value(QStringLiteral("c")), 380.0);
        QCOMPARE(xs.value(QStringLiteral("b")), 230.0);
    }

    void layeredVertical_data()
    {
        QTest::addColumn<Links>("links");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chain") << Links{L("a", "b"), L("b", "c")} << ids({"a", "b", "c"})
                               << QStringLiteral("a@205,40 b@205,148 c@205,256");
        QTest::newRow("fork") << Links{L("a", "b"), L("a", "c")} << ids({"a", "b", "c"})
                              << QStringLiteral("a@205,40 b@105,148 c@305,148");
        QTest::newRow("diamond: d after both branches")
            << Links{L("a", "b"), L("a", "c"), L("b", "d"), L("c", "d")} << ids({"a", "b", "c", "d"})
            << QStringLiteral("a@205,40 b@105,148 c@305,148 d@205,256");
        QTest::newRow("longer path wins") << Links{L("a", "c"), L("a", "b"), L("b", "c")} << ids({"a", "b", "c"})
                                          << QStringLiteral("a@205,40 b@205,148 c@205,256");
        QTest::newRow("two-cycle: first id starts") << Links{L("a", "b"), L("b", "a")} << ids({"a", "b"})
                                                    << QStringLiteral("a@205,40 b@205,148");
        QTest::newRow("cycle below a free element")
            << Links{L("a", "b"), L("b", "c"), L("c", "a")} << ids({"a", "b", "c", "d"})
            << QStringLiteral("d@205,40 a@205,148 b@205,256 c@205,364");
        QTest::newRow("foreign and self links ignored")
            << Links{L("a", "zz"), L("b", "b"), L("zz", "b")} << ids({"a", "b"})
            << QStringLiteral("a@105,40 b@305,40");
        QTest::newRow("parallel links count twice")
            << Links{L("a", "c"), L("a", "c"), L("b", "c")} << ids({"a", "b", "c"})
            << QStringLiteral("a@105,40 b@305,40 c@205,148");
    }
    void layeredVertical()
    {
        QFETCH(Links, links);
        QFETCH(QStringList, nodes);
        QFETCH(QString, expected);
        QCOMPARE(placed(DiagramAutoLayout::layeredVertical(links, nodes)), expected);
    }

    void layeredVerticalCentresBySize()
    {
        const QHash<QString, QSizeF> sizes = {{QStringLiteral("a"), QSizeF(300, 80)}};
        QCOMPARE(placed(DiagramAutoLayout::layeredVertical({L("a", "b")}, ids({"a", "b"}), sizes)),
                 QStringLiteral("a@130,40 b@205,148"));
    }

    void layeredHorizontal()
    {
        QVERIFY(DiagramAutoLayout::layered({}, {}, QPointF(0, 0), 100, 50).isEmpty());
        QCOMPARE(placed(DiagramAutoLayout::layered({}, ids({"a", "b", "c"}), QPointF(10, 20), 100, 50)),
                 QStringLiteral("a@10,20 b@10,70 c@10,120"));
        QCOMPARE(placed(DiagramAutoLayout::layered({L("a", "b"), L("a", "c"), L("b", "d"), L("c", "d")},
                                                   ids({"a", "b", "c", "d"}), QPointF(10, 20), 100, 50)),
                 QStringLiteral("a@10,20 b@110,20 c@110,70 d@210,20"));
    }

    void everyNodeOfACyclicGraphIsPlaced()
    {
        // Each element points to the next two: a cycle everywhere, no element without predecessor.
        QStringList nodes;
        Links links;
        for (int i = 0; i < 30; ++i)
            nodes << QStringLiteral("n%1").arg(i);
        for (int i = 0; i < 30; ++i) {
            links.append({nodes[i], nodes[(i + 1) % 30]});
            links.append({nodes[i], nodes[(i + 2) % 30]});
        }
        const DiagramPositions positions = DiagramAutoLayout::layeredVertical(links, nodes);
        QCOMPARE(positions.size(), 30);
        QCOMPARE(positions.value(QStringLiteral("n0")), QPointF(205, 40));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDiagramAutoLayout)
#include "tst_diagram_auto_layout.moc"
