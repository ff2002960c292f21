/*
 * Turns short texts into class diagrams, lays them out and compares the resulting top-left corners
 * with literal strings. The table rows pass through doc(), which builds the document, and then
 * layout(), which runs the layout and prints it. Two further tests cover box sizes other than the
 * default and an inheritance web full of cycles.
 */
#include "support/test_main.h"
#include "modules/diagramme/services/class_diagram_layout.h"

#include <QTest>

namespace {

using K = ClassRelationKind;

// Classes without members: 200 x 80 each. Relations are "from>to:kind" with k = inheritance,
// c = composition, a = aggregation, s = association.
ClassDiagramDocument doc(const QStringList &classes, const QStringList &relations = {})
{
    ClassDiagramDocument d;
    // The start position (999, 999) is far from the expected ones, so a class that merely kept it
    // would show up in the result string.
    for (const QString &id : classes)
        d.classes << UmlClass(id, id, QPointF(999, 999), false, false, QList<ClassMember>{});
    int n = 0;
    for (const QString &text : relations) {
        ClassRelation r;
        r.id = QStringLiteral("r%1").arg(++n);
        // A relation text needs two names around ">" and a letter after ":", because ends[1] and
        // at(0) are read without a check. "A>S:k" gives A as the from end, S as the to end.
        const QStringList ends = text.section(QLatin1Char(':'), 0, 0).split(QLatin1Char('>'));
        r.fromId = ends[0];
        r.toId = ends[1];
        const QChar k = text.section(QLatin1Char(':'), 1, 1).at(0);
        // Letters other than k, c and a fall through to association, so "s" is never tested for.
        r.kind = k == QLatin1Char('k') ? K::inheritance
                 : k == QLatin1Char('c') ? K::composition
                 : k == QLatin1Char('a') ? K::aggregation
                                         : K::association;
        d.relations << r;
    }
    return d;
}

// "id@x,y" sorted by id, so the expectation does not depend on the placing order.
QString layout(const ClassDiagramDocument &d)
{
    // The string is built from the returned keys, so a class the layout left out, or one it added,
    // also fails the comparison.
    const DiagramPositions positions = layoutClassDiagram(d);
    QStringList ids = positions.keys();
    ids.sort();
    QStringList out;
    for (const QString &id : ids)
        out << QStringLiteral("%1@%2,%3").arg(id).arg(positions.value(id).x()).arg(positions.value(id).y());
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestClassDiagramLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs arrangements() once for each row added here, pairing the two by the "_data"
    // suffix.
    void arrangements_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("relations");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no classes") << QStringList{} << QStringList{} << QString();
        QTest::newRow("three unrelated in a row")
            << QStringList{"A", "B", "C"} << QStringList{} << QStringLiteral("A@72,48 B@360,48 C@648,48");
        // Columns are 288 apart, 200 of width plus a gap of 88. Four fit in a row, and the fifth
        // class starts at 48 + 80 + 72 = 200.
        QTest::newRow("five wrap to a second row")
            << QStringList{"A", "B", "C", "D", "E"} << QStringList{}
            << QStringLiteral("A@72,48 B@360,48 C@648,48 D@936,48 E@72,200");
        // The subtypes span 72 to 560, so their centre is 316 and S, 200 wide, starts at 216.
        QTest::newRow("supertype centred over its subtypes")
            << QStringList{"S", "A", "B"} << QStringList{"A>S:k", "B>S:k"}
            << QStringLiteral("A@72,200 B@360,200 S@216,48");
        // The first tree ends at 560 and the next begins 120 further on, at 680, a wider gap than
        // the 88 between siblings.
        QTest::newRow("two trees side by side")
            << QStringList{"S", "A", "B", "T", "C"} << QStringList{"A>S:k", "B>S:k", "C>T:k"}
            << QStringLiteral("A@72,200 B@360,200 C@680,200 S@216,48 T@680,48");
        QTest::newRow("two supertypes: the later placement counts")
            << QStringList{"P", "Q", "C"} << QStringList{"C>P:k", "C>Q:k"}
            << QStringLiteral("C@392,200 P@72,48 Q@392,48");
        QTest::newRow("aggregation with neither placed: side by side, top-aligned")
            << QStringList{"W", "P", "X"} << QStringList{"W>P:a"}
            << QStringLiteral("P@360,48 W@72,48 X@72,200");
        QTest::newRow("part beside its placed whole")
            << QStringList{"S", "A", "P"} << QStringList{"A>S:k", "A>P:c"}
            << QStringLiteral("A@72,200 P@360,200 S@72,48");
        // W belongs 288 left of S, at 72 - 288 = -216. Moving the whole drawing right by 288 puts
        // W at 72 and takes S and A from 72 to 360.
        QTest::newRow("whole left of its placed part, then shifted into view")
            << QStringList{"S", "A", "W"} << QStringList{"A>S:k", "W>S:c"}
            << QStringLiteral("A@360,200 S@360,48 W@72,48");
        QTest::newRow("part that is a subtype of the whole stays")
            << QStringList{"S", "A"} << QStringList{"A>S:k", "S>A:c"} << QStringLiteral("A@72,200 S@72,48");
        QTest::newRow("side by side already: nothing moves")
            << QStringList{"S", "A", "B"} << QStringList{"A>S:k", "B>S:k", "A>B:a"}
            << QStringLiteral("A@72,200 B@360,200 S@216,48");
        QTest::newRow("composition with itself")
            << QStringList{"A", "B"} << QStringList{"A>A:c"} << QStringLiteral("A@72,48 B@360,48");
        // X goes beside A at 360 and would cover B, which stood under T at 392. B moves to 360 +
        // 288 = 648 while T keeps its place.
        QTest::newRow("overlap pushed aside")
            << QStringList{"S", "A", "T", "B", "X"} << QStringList{"A>S:k", "B>T:k", "A>X:c"}
            << QStringLiteral("A@72,200 B@648,200 S@72,48 T@392,48 X@360,200");
        QTest::newRow("cycle below a root terminates")
            << QStringList{"R", "A", "B"} << QStringList{"A>R:k", "B>A:k", "A>B:k"}
            << QStringLiteral("A@72,200 B@72,352 R@72,48");
        // Levels joined by associations are 144 apart instead of 72, so they stand at 48, 272 and
        // 496. E has no relation and follows at the normal gap, 496 + 80 + 72 = 648.
        QTest::newRow("associated classes stand as a tree, unrelated ones in the rows below")
            << QStringList{"A", "B", "C", "D", "E"} << QStringList{"A>B:s", "C>A:s", "B>D:s", "D>C:s"}
            << QStringLiteral("A@216,48 B@72,272 C@360,272 D@72,496 E@72,648");
        // X leaves the same 144 below A: 200 + 80 + 144 = 424.
        QTest::newRow("a row class with a line into a tree stands further below it")
            << QStringList{"S", "A", "X"} << QStringList{"A>S:k", "X>A:s"}
            << QStringLiteral("A@72,200 S@72,48 X@72,424");
        QTest::newRow("cycle without a root goes into the rows")
            << QStringList{"P", "Q"} << QStringList{"P>Q:k", "Q>P:k"} << QStringLiteral("P@72,48 Q@360,48");
    }
    void arrangements()
    {
        QFETCH(QStringList, classes);
        QFETCH(QStringList, relations);
        QFETCH(QString, expected);
        QCOMPARE(layout(doc(classes, relations)), expected);
    }

    void sizesComeFromTheBoxes()
    {
        ClassDiagramDocument d = doc({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("B")},
                                     {QStringLiteral("A>S:k"), QStringLiteral("B>S:k")});
        // The subtypes together are only 488 wide, so they start at the same 72 as S. Their top
        // follows the taller box: 48 + 100 + 72 = 220.
        d.classes[0].boxWidth = 600;  // wider than its subtypes together: stands at the slot's left
        d.classes[0].boxHeight = 100;
        QCOMPARE(layout(d), QStringLiteral("A@72,220 B@360,220 S@72,48"));
    }

    void everyClassIsPlacedInAnInheritanceWeb()
    {
        // Below one root, every class inherits from the two before it, and the first ones from the
        // last ones: cycles and shared subtypes everywhere, and a walk that would never end.
        QStringList classes{QStringLiteral("R")}, relations{QStringLiteral("C0>R:k")};
        for (int i = 0; i < 24; ++i)
            classes << QStringLiteral("C%1").arg(i);
        // Adding 23 or 22 before the remainder steps back by one or two without going negative: C5
        // inherits from C4 and C3, C0 from C23 and C22.
        for (int i = 0; i < 24; ++i) {
            relations << QStringLiteral("C%1>C%2:k").arg(i).arg((i + 23) % 24);
            relations << QStringLiteral("C%1>C%2:k").arg(i).arg((i + 22) % 24);
        }
        const DiagramPositions positions = layoutClassDiagram(doc(classes, relations));
        // Only the number of placed classes is checked, not where they stand. Getting here at all
        // shows that the walk ended.
        QCOMPARE(positions.size(), classes.size());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestClassDiagramLayout)
#include "tst_class_diagram_layout.moc"
