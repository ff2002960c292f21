/*
 * Checks how relations between classes are drawn, from computed geometry down to painted pixels.
 * Most tests take the one-relation diagram of pair(), ask for its line layer and its decoration
 * layer separately, and compare the shapes as text. A long series of edits then holds the line
 * cache against lines computed afresh. The last tests paint onto transparent images and look for
 * ink, and check the small relation icons.
 */
#include "support/test_main.h"
#include "modules/diagramme/services/class_relation_painter.h"
#include "modules/diagramme/services/uml_relation_icon_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>

// Lets the enum be stored in a test data column and fetched back with QFETCH.
Q_DECLARE_METATYPE(ClassRelationKind)

namespace {

using K = ClassRelationKind;
using D = ClassRelationDrawing::Decoration;

// Two 200 x 80 boxes side by side; the relation runs from (200, 40) to (400, 40).
ClassDiagramDocument pair(ClassRelationKind kind)
{
    ClassDiagramDocument doc;
    doc.classes = {UmlClass(QStringLiteral("a"), QStringLiteral("A"), QPointF(0, 0), false, false, QList<ClassMember>{}),
                   UmlClass(QStringLiteral("b"), QStringLiteral("B"), QPointF(400, 0), false, false, QList<ClassMember>{})};
    // No sides are set, so the ends fall on the middles of the facing edges, x = 200 and x = 400
    // at y = 40.
    ClassRelation r;
    r.id = QStringLiteral("r1");
    r.fromId = QStringLiteral("a");
    r.toId = QStringLiteral("b");
    r.kind = kind;
    doc.relations = {r};
    return doc;
}

// Returns an empty drawing unless there is exactly one, so first() is never called on an empty
// list and the caller's comparison shows the difference.
ClassRelationDrawing only(const ClassDiagramDocument &doc, const ClassRelationPaintOptions &options)
{
    const QList<ClassRelationDrawing> all = classRelationDrawings(doc, options);
    return all.size() == 1 ? all.first() : ClassRelationDrawing{};
}

// Coordinates are printed with up to six significant digits and no trailing zeros, so 400.0 reads
// "400".
QString lines(const QList<QLineF> &segments)
{
    QStringList out;
    for (const QLineF &l : segments)
        out << QStringLiteral("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    return out.join(QLatin1Char(' '));
}

// Rounds to hundredths, because corners computed from angles rarely come out even: 208.413 is
// compared as 208.41.
QString points(const QPolygonF &polygon)
{
    QStringList out;
    for (QPointF p : polygon)
        out << QStringLiteral("%1,%2").arg(std::round(p.x() * 100) / 100).arg(std::round(p.y() * 100) / 100);
    return out.join(QLatin1Char(' '));
}

// Counts a pixel with the slightest opacity as ink, so the image must start out transparent.
// QRect's right() and bottom() are the last pixels inside, hence the <= in both loops.
bool inkIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

class TestClassDrawing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineEndsAndDecorations_data()
    {
        QTest::addColumn<ClassRelationKind>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("decoration");
        QTest::addColumn<QString>("shape");
        QTest::newRow("association") << K::association << QStringLiteral("200,40-400,40") << int(D::none) << QString();
        // The diamond reaches 18.15 along the line and the line starts at 18, so it begins just
        // inside the far corner and leaves no gap.
        QTest::newRow("composition starts behind the diamond")
            << K::composition << QStringLiteral("218,40-400,40") << int(D::filledDiamond)
            << QStringLiteral("200,40 208.41,32.91 218.15,40 208.41,47.09");
        QTest::newRow("aggregation") << K::aggregation << QStringLiteral("218,40-400,40") << int(D::hollowDiamond)
                                     << QStringLiteral("200,40 208.41,32.91 218.15,40 208.41,47.09");
        // The triangle's slanted sides are 14 long and the line stops 14 before the end, at 386,
        // while the base lies at 387.39.
        QTest::newRow("inheritance stops before the triangle")
            << K::inheritance << QStringLiteral("200,40-386,40") << int(D::hollowTriangle)
            << QStringLiteral("400,40 387.39,46.09 387.39,33.91");
        // An empty line text means the line is not compared in this row, as the dashes have a test
        // of their own. The tip at 400,40 is the middle point, so the three points form an open
        // stroke.
        QTest::newRow("dependency: open arrow") << K::dependency << QString() << int(D::openArrow)
                                                << QStringLiteral("390.79,43.89 400,40 390.79,36.11");
    }
    void lineEndsAndDecorations()
    {
        QFETCH(ClassRelationKind, kind);
        QFETCH(QString, line);
        QFETCH(int, decoration);
        QFETCH(QString, shape);
        const ClassDiagramDocument doc = pair(kind);
        // The same relation is requested twice. The first pass may carry only the line, the second
        // only the decoration, so neither is drawn double when both are painted.
        const ClassRelationDrawing lineLayer = only(doc, {});
        if (!line.isEmpty())
            QCOMPARE(lines(lineLayer.line), line);
        QCOMPARE(lineLayer.decoration, D::none);
        ClassRelationPaintOptions top;
        top.decorationsOnly = true;
        const ClassRelationDrawing decorationLayer = only(doc, top);
        QVERIFY(decorationLayer.line.isEmpty());
        QCOMPARE(int(decorationLayer.decoration), decoration);
        QCOMPARE(points(decorationLayer.decorationPoints), shape);
    }

    void dashedKindsDashEveryTen()
    {
        // Dashes start every 10 as long as the start lies before 386, which gives 200 to 380 and
        // so 19 of them. Dependency is shortened by 14 just like realization, although its arrow
        // head is open.
        for (ClassRelationKind kind : {K::dependency, K::realization}) {
            const ClassRelationDrawing d = only(pair(kind), {});
            // 186 long: dashes of 6 from 200, 210, ... 380, the last one cut at 386.
            QCOMPARE(d.line.size(), 19);
            QCOMPARE(d.line.first(), QLineF(200, 40, 206, 40));
            QCOMPARE(d.line.last(), QLineF(380, 40, 386, 40));
        }
    }

    void coloursWidthsAndFills()
    {
        const ClassDiagramDocument doc = pair(K::aggregation);
        // The options are changed step by step and never reset, so each check also includes the
        // settings made before it. The order of the steps matters.
        ClassRelationPaintOptions o;
        QCOMPARE(only(doc, o).color, QColor(0x42, 0x42, 0x42));
        QCOMPARE(only(doc, o).width, 1.6);
        o.dark = true;
        o.decorationsOnly = true;
        QCOMPARE(only(doc, o).color, QColor(0xBD, 0xBD, 0xBD));
        QCOMPARE(only(doc, o).decorationFill, QColor(0x1E, 0x1E, 0x1E));
        // Selection replaces the dark theme's grey and widens the line from 1.6 to 2.6.
        o.selectedId = QStringLiteral("r1");
        QCOMPARE(only(doc, o).color, QColor(0x00, 0x91, 0xFC));
        QCOMPARE(only(doc, o).width, 2.6);
        // Highlight wins over selection.
        o.highlightIds = {QStringLiteral("r1")};
        QCOMPARE(only(doc, o).color, QColor(0xC6, 0x28, 0x28));
        QCOMPARE(only(doc, o).width, 3.8);
        // A colour set here replaces the default red of the highlight. It still applies to the
        // composition checked below, because pair() gives its relation the same id, r1.
        o.highlightColor = QColor(Qt::green);
        QCOMPARE(only(doc, o).color, QColor(Qt::green));
        // A filled diamond takes the relation's own colour, a hollow one the light background.
        QCOMPARE(only(pair(K::composition), o).decorationFill, QColor(Qt::green));
        // Fresh options, free of the dark theme, selection and highlight gathered above.
        ClassRelationPaintOptions light;
        light.decorationsOnly = true;
        QCOMPARE(only(pair(K::composition), light).decorationFill, QColor(0x42, 0x42, 0x42));
        QCOMPARE(only(pair(K::aggregation), light).decorationFill, QColor(Qt::white));
    }

    void relationsThatCannotBeDrawnAreSkipped()
    {
        ClassDiagramDocument doc = pair(K::inheritance);
        // An end whose class is not in the document leaves the relation out of the result instead
        // of drawing half a line.
        doc.relations[0].toId = QStringLiteral("missing");
        QVERIFY(classRelationDrawings(doc, {}).isEmpty());
        // Boxes on top of each other: both ends meet in the common centre.
        doc = pair(K::inheritance);
        doc.classes[1].position = QPointF(0, 0);
        QVERIFY(classRelationDrawings(doc, {}).isEmpty());
        // The decoration pass must skip it as well: with both ends in one point, a triangle has no
        // direction to point in.
        ClassRelationPaintOptions top;
        top.decorationsOnly = true;
        QVERIFY(classRelationDrawings(doc, top).isEmpty());
    }

    // The board's kept lines, after each of a series of edits a drag and the user make, equal
    // lines drawn from scratch, in both passes; a relation no edit touched is handed back as kept.
    void keptLinesEqualAFullRebuild()
    {
        ClassDiagramDocument doc;
        // The classes zigzag: c0 and c2 at the top, c1 and c3 150 lower. This leaves the direct
        // way from c0 to c2 free at first.
        for (int i = 0; i < 4; ++i)
            doc.classes << UmlClass(QStringLiteral("c%1").arg(i), QStringLiteral("C%1").arg(i), QPointF(300 * i, 150 * (i % 2)));
        const K kinds[] = {K::association, K::inheritance, K::realization, K::dependency, K::aggregation, K::composition};
        // The six relations cover three neighbouring pairs twice: r0 and r3 join c0 and c1, r1 and
        // r4 join c1 and c2, r2 and r5 join c2 and c3.
        for (int i = 0; i < 6; ++i) {
            ClassRelation r;
            r.id = QStringLiteral("r%1").arg(i);
            r.fromId = QStringLiteral("c%1").arg(i % 3);
            r.toId = QStringLiteral("c%1").arg(i % 3 + 1);
            r.kind = kinds[i];
            if (i == 2)
                r.fromSide = ClassPortSide::s;
            doc.relations << r;
        }
        // Routed round the classes between: a class moved onto its line bends it.
        ClassRelation routed;
        // With index 6, this one is looked up by number in the bend check at the end, so relations
        // must not be inserted before it.
        routed.id = QStringLiteral("routed");
        routed.fromId = QStringLiteral("c0");
        routed.toId = QStringLiteral("c2");
        routed.fromSide = ClassPortSide::e;
        routed.toSide = ClassPortSide::w;
        doc.relations << routed;
        // Must stay last in the list and away from c0 and c1, since the reuse check below takes
        // the last line and expects the first edits not to touch it.
        ClassRelation untouched;
        untouched.id = QStringLiteral("far");
        untouched.fromId = QStringLiteral("c2");
        untouched.toId = QStringLiteral("c3");
        doc.relations << untouched;

        // A copy of the untouched document, which the undo edit puts back. The options are not
        // restored with it, so selection, highlight and rubber band stay set.
        const ClassDiagramDocument first = doc;
        // One cache per pass, indexed by the decorations flag. They live through the whole series,
        // so leftovers from an earlier edit would show up in a later comparison.
        ClassRelationLineCache caches[2];
        ClassRelationPaintOptions options;
        QList<LineDrawing> before;
        // The edits work on doc and options by reference and build on one another, so their order
        // is fixed. The checks below also rely on positions: step 2 must leave "far" alone, and
        // the last four must move c1 onto the routed line and off it, twice. In the resize, height
        // and top edge change by the same 170, so the bottom edge stays put.
        const std::function<void()> edits[] = {
            [&] {},
            [&] { doc.classes[0].position += QPointF(3, 2); },
            [&] { doc.classes[0].position += QPointF(-1, 2); },
            [&] { doc.classes[1].boxHeight = 160; },
            [&] { doc.classes[1].members << ClassMember{}; },
            [&] { doc.relations[1].kind = K::composition; },
            [&] { doc.relations[3].toSide = ClassPortSide::w; },
            [&] { options.selectedId = QStringLiteral("r0"); },
            [&] { options.highlightIds = {QStringLiteral("r4")}; },
            [&] { options.highlightColor = QColor(Qt::green); },
            [&] { options.rubberStart = QPointF(1, 1); options.rubberEnd = QPointF(90, 40); },
            [&] { doc.relations.removeAt(5); },
            [&] { doc.classes[1].position = doc.classes[0].position; }, // r0 now too short to draw
            [&] { doc.classes[1].position += QPointF(200, 0); },          // and drawn again
            [&] { std::swap(doc.classes[0].id, doc.classes[1].id); },
            [&] { doc.classes.removeAt(3); },                              // "far" loses its end
            [&] { doc.relations << doc.relations[0]; doc.relations.last().id = QStringLiteral("new"); },
            [&] { doc = first; },                                          // an undo to the start
            [&] { doc.classes[2].position += QPointF(5, -4); doc.classes[3].boxWidth = 260; },
            [&] { options.dark = true; },
            [&] { doc.classes[1].position = QPointF(300, -20); }, // onto the routed line
            [&] { doc.classes[1].position = QPointF(300, 150); },
            // A resize through the top edge grows the box onto the routed line, then back off it.
            [&] { doc.classes[1].boxHeight = doc.classes[1].size().height() + 170; doc.classes[1].position.ry() -= 170; },
            [&] { doc.classes[1].boxHeight = doc.classes[1].size().height() - 170; doc.classes[1].position.ry() += 170; },
        };
        for (qsizetype step = 0; step < qsizetype(std::size(edits)); ++step) {
            edits[step]();
            for (bool decorations : {false, true}) {
                options.decorationsOnly = decorations;
                const QList<LineDrawing> kept = caches[decorations].lines(doc, options);
                // The cache must give exactly what a computation without memory gives. On failure
                // the message names the edit and the pass.
                QVERIFY2(kept == classRelationLines(doc, options),
                         qPrintable(QStringLiteral("edit %1, decorations %2").arg(step).arg(decorations)));
                // Equal values would not prove reuse, so the addresses of the shape data are
                // compared: the same address means the line was handed back and not rebuilt.
                if (!decorations && step == 2)
                    QVERIFY(kept.last().shapes.constData() == before.last().shapes.constData());
                // Kept only after the comparison above, so that "before" still holds the previous
                // step there.
                if (!decorations)
                    before = kept;
                // With 24 edits, last is 23: the path has more than two points after edits 20 and
                // 22 and exactly two after 21 and 23. The undo has by then put the routed relation
                // back at index 6.
                const qsizetype last = qsizetype(std::size(edits)) - 1;
                // Bent round c1 where it lies on the routed line, straight where it left it.
                if (!decorations && step >= last - 3)
                    QCOMPARE(classRelationPath(doc, doc.relations[6]).size() > 2, step == last - 3 || step == last - 1);
            }
        }
    }

    void paintsBothLayersOntoAnImage()
    {
        for (ClassRelationKind kind : {K::association, K::aggregation, K::composition, K::inheritance, K::dependency,
                                       K::realization}) {
            const ClassDiagramDocument doc = pair(kind);
            for (bool decorations : {false, true}) {
                // Wide enough for both boxes, which span 0 to 600. Only relations are painted, so
                // ink in the probe areas cannot come from a class.
                QImage image(600, 100, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
                ClassRelationPaintOptions o;
                o.decorationsOnly = decorations;
                o.rubberStart = QPointF(0, 90);
                o.rubberEnd = QPointF(100, 90);
                QPainter p(&image);
                ClassRelationPainter(doc, o).paint(p, image.size());
                p.end();
                // The line layer draws along the link, the decorations at its ends.
                const bool diamond = kind == K::aggregation || kind == K::composition;
                // The line probe is 40 wide, longer than the dash period of 10, so it meets a dash
                // in the dashed kinds too. Diamonds sit at the from end near 200, triangles and
                // arrows at the to end near 400.
                const QRect probe = !decorations ? QRect(280, 35, 40, 10)
                                    : diamond    ? QRect(200, 30, 20, 20)
                                                 : QRect(384, 30, 16, 20);
                // Ink is expected in every combination but one: an association has no decoration,
                // so its second pass must leave the probe empty.
                QCOMPARE(inkIn(image, probe), !(decorations && kind == K::association));
                // The rubber band belongs to the line layer only.
                QCOMPARE(qAlpha(image.pixel(50, 90)) > 0, !decorations);
            }
        }
    }

    void relationIconShapes()
    {
        const QSizeF s(20, 20);
        using P = UmlRelationIconPainter;
        // The stroke keeps 2 free on both sides of the 20 wide icon and runs at half its height.
        QCOMPARE(lines(P::shape(K::association, s).strokes), QStringLiteral("2,10-18,10"));

        const UmlRelationIconShape aggregation = P::shape(K::aggregation, s);
        QCOMPARE(aggregation.paths.size(), 1);
        // The corners lie 7.2 from the centre (10, 10). Aggregation and composition are told apart
        // by the fill.
        QCOMPARE(points(aggregation.paths[0].points), QStringLiteral("10,2.8 17.2,10 10,17.2 2.8,10"));
        QVERIFY(!aggregation.paths[0].filled);
        QVERIFY(P::shape(K::composition, s).paths[0].filled);
        QCOMPARE(points(P::shape(K::inheritance, s).paths[0].points), QStringLiteral("10,2 17,17 3,17"));

        // Three dashes, the fourth would start at 14.6 beyond the end at 13; then the arrow head.
        QCOMPARE(lines(P::shape(K::dependency, s).strokes),
                 QStringLiteral("2,10-4.4,10 6.2,10-8.6,10 10.4,10-12.8,10 18,10-12,6 18,10-12,14"));
        // Two dashes at 72 % of the height, ending before the triangle's base at 8.4.
        const UmlRelationIconShape realization = P::shape(K::realization, s);
        // Dashes of 2.2 start every 3.8, at 2 and 5.8. A third would start at 9.6, already past
        // the base.
        QCOMPARE(lines(realization.strokes), QStringLiteral("2,14.4-4.2,14.4 5.8,14.4-8,14.4"));
        QCOMPARE(points(realization.paths[0].points), QStringLiteral("18,10 8.4,3 8.4,17"));

        QVERIFY(!P(K::inheritance, Qt::red).shouldRepaint(P(K::inheritance)));
        QVERIFY(P(K::inheritance).shouldRepaint(P(K::dependency)));

        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        P(K::composition).paint(p, QSizeF(20, 20));
        p.end();
        // The composition icon is filled, so its centre shows the pure default colour, undisturbed
        // by soft edges.
        QCOMPARE(image.pixelColor(10, 10), QColor(0x00, 0x91, 0xFC));
    }
};

VELTARO_TEST_MAIN(TestClassDrawing)
#include "tst_class_drawing.moc"
