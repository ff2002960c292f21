/*
 * Compares three ways of drawing the same line shapes: triangles meant for the scene graph, the
 * plain painter and the faster painter used on screen. The plain painter gives the reference; the
 * triangles are turned into pixels by a small rasteriser here, and pictures are then compared by
 * alpha, by total ink or pixel for pixel. Further tests hold the bounds, the tiles and the label
 * images to the geometry they must cover. Data rows build a LineShape or a LineDrawing, and one
 * set of rows serves both the triangle test and the screen test.
 */
#include "support/test_main.h"
#include "utils/line_drawing.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(LineShape)
Q_DECLARE_METATYPE(LineDrawing)

namespace {

// Width and height of the test pictures. The shapes compared by pixels lie within this square, so
// nothing of them is lost at an edge.
constexpr int kSize = 120;

// The scene graph's picture of the triangles: every pixel centre inside a triangle takes its
// interpolated premultiplied colour over what lies beneath.
QImage rasterise(const QList<LineVertex> &v)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Three vertices in a row make one triangle, with none shared through an index; a tail of one
    // or two vertices is ignored.
    for (qsizetype t = 0; t + 2 < v.size(); t += 3) {
        const LineVertex &a = v[t], &b = v[t + 1], &c = v[t + 2];
        // Twice the signed area; its sign depends on the direction in which the corners run.
        // Dividing the weights by it makes them positive inside for either direction. Triangles
        // with almost no area are skipped, as the division would blow up.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-9f)
            continue;
        // The box around the triangle is cut to the image, so pixels outside are never read or
        // written.
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(kSize - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(kSize - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Each weight is the share of the triangle opposite its corner. For corners (0,0),
                // (4,0), (0,4) and the centre (0.5,0.5) the area value is 16 and the weights are
                // 12/16 = 0.75, 2/16 = 0.125 and the remaining 0.125.
                const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float wc = 1 - wa - wb;
                // A weight of exactly zero counts as inside, so a pixel centre lying on the edge
                // between two triangles leaves no gap.
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                // The pointer to member lets one lambda interpolate all four channels; the result
                // runs from 0 to 1.
                auto mix = [&](unsigned char LineVertex::*channel) {
                    return (wa * (a.*channel) + wb * (b.*channel) + wc * (c.*channel)) / 255.0f;
                };
                const float sa = mix(&LineVertex::a);
                const QRgb d = image.pixel(x, y);
                // Source over destination for premultiplied colour: the source is added as it is
                // and only what lies beneath is scaled. A source of 0.5 at alpha 0.5 over a full
                // 255 gives 0.5 + 1 * 0.5 = 1, hence 255.
                auto over = [&](float s, int dst) { return int(std::lround((s + dst / 255.0f * (1 - sa)) * 255)); };
                image.setPixel(x, y, qRgba(over(mix(&LineVertex::r), qRed(d)), over(mix(&LineVertex::g), qGreen(d)),
                                           over(mix(&LineVertex::b), qBlue(d)), over(sa, qAlpha(d))));
            }
        }
    }
    return image;
}

// Gives the reference. The painter is handed over with its default hints, so any smoothing of
// edges is up to paintLineDrawing.
QImage painted(const LineShape &shape)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintLineDrawing(p, LineDrawing{QStringLiteral("x"), {shape}});
    return image;
}

// The painter is not clipped to `visible`: whatever is drawn beyond it stays in the image, where a
// test can find it.
QImage paintedOnScreen(const LineShape &shape, const QRectF &visible = QRectF(0, 0, kSize, kSize))
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintLineDrawingOnScreen(p, LineDrawing{QStringLiteral("x"), {shape}}, visible);
    return image;
}

// The pixels above row `rows` whose alpha differs by more than `threshold`.
int differingPixels(const QImage &a, const QImage &b, int threshold, int rows = kSize)
{
    int n = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kSize; ++x)
            n += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > threshold;
    return n;
}

} // namespace

// The scene-graph triangles must cover what QPainter covers: the same width, caps, joins and
// fills, with only the antialiased rim differing a little.
class TestLineDrawing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void trianglesCoverWhatThePainterCovers_data()
    {
        const QColor grey(0x42, 0x42, 0x42);
        QTest::addColumn<LineShape>("shape");
        // How far the total ink may differ; QPainter draws lines thinner than a pixel a little fainter.
        QTest::addColumn<double>("inkTolerance");
        QTest::newRow("flat line") << LineShape::stroke({{10, 20}, {110, 60}}, grey, 1.6, Qt::FlatCap) << 0.06;
        QTest::newRow("thick square-capped line") << LineShape::stroke({{20, 20}, {100, 20}}, grey, 6, Qt::SquareCap) << 0.06;
        QTest::newRow("round caps, translucent")
            << LineShape::stroke({{20, 60}, {100, 90}}, QColor(0, 0x91, 0xFC, 72), 12, Qt::RoundCap) << 0.06;
        QTest::newRow("orthogonal route with bevels")
            << LineShape::stroke({{10, 10}, {60, 10}, {60, 100}, {110, 100}}, grey, 3, Qt::SquareCap) << 0.06;
        QTest::newRow("open arrow head")
            << LineShape::stroke({{40, 30}, {100, 60}, {40, 90}}, grey, 2.6, Qt::FlatCap) << 0.06;
        QTest::newRow("closed triangle outline")
            << LineShape::stroke({{100, 60}, {30, 20}, {30, 100}}, grey, 2, Qt::FlatCap, true) << 0.06;
        QTest::newRow("filled diamond") << LineShape::fill({{10, 60}, {60, 20}, {110, 60}, {60, 100}}, grey) << 0.06;
        // The same diamond with its corners in the opposite order; the fill must not depend on the
        // direction.
        QTest::newRow("clockwise fill") << LineShape::fill({{10, 60}, {60, 100}, {110, 60}, {60, 20}}, grey) << 0.06;
        QTest::newRow("circle") << LineShape::ellipse({60, 60}, 40, QColor(0xC6, 0x28, 0x28)) << 0.06;
        QTest::newRow("dashed line, cut at its end") << LineShape::dashed({10, 20}, {110, 95}, 7, 11, grey, 1.6) << 0.06;
        // Points are taken in pairs, (20,20) to (100,20) and (20,60) to (60,100). The fifth has no
        // partner, and both pictures must agree on that as well.
        QTest::newRow("separate square-capped segments")
            << LineShape::segments({{20, 20}, {100, 20}, {20, 60}, {60, 100}, {90, 90}}, grey, 3, Qt::SquareCap) << 0.06;
        QTest::newRow("hairline thinner than a pixel") << LineShape::stroke({{10, 30}, {110, 80}}, grey, 0.5, Qt::FlatCap) << 0.15;
    }
    void trianglesCoverWhatThePainterCovers()
    {
        QFETCH(LineShape, shape);
        QFETCH(double, inkTolerance);
        QList<LineVertex> vertices;
        appendLineTriangles(shape, vertices);
        QVERIFY(!vertices.isEmpty());
        const QImage triangles = rasterise(vertices);
        const QImage reference = painted(shape);
        double inkPainted = 0, inkTriangles = 0;
        int far = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int a = qAlpha(reference.pixel(x, y)), b = qAlpha(triangles.pixel(x, y));
                inkPainted += a;
                inkTriangles += b;
                // The limit is a little under half of full alpha. A rim pixel at 60 in one picture
                // and 130 in the other passes, while a pixel drawn in one and left empty in the
                // other, 255 against 0, counts.
                if (std::abs(a - b) > 110)
                    ++far;
            }
        }
        // Same amount of ink, and no pixel that one draws and the other leaves (a missing cap,
        // join or dash, or a wrong width, would leave a row of them; a bevel may differ in one).
        QVERIFY2(std::abs(inkTriangles - inkPainted) < inkTolerance * inkPainted,
                 qPrintable(QStringLiteral("ink %1 vs painted %2").arg(inkTriangles).arg(inkPainted)));
        QVERIFY2(far <= 6, qPrintable(QStringLiteral("%1 pixels differ").arg(far)));
        // The colour comes through premultiplied.
        const QPoint probe = [&] {
            // Finds the first pixel with the shape's full alpha in both pictures, that is, one
            // away from the rim. On the rim the premultiplied colour shrinks with the coverage, so
            // the two could differ there without a wrong colour.
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (qAlpha(reference.pixel(x, y)) == shape.color.alpha() && qAlpha(triangles.pixel(x, y)) == shape.color.alpha())
                        return QPoint(x, y);
            // No such pixel need exist, for instance with a line thinner than a pixel; the colour
            // check is then left out.
            return QPoint(-1, -1);
        }();
        if (probe.x() >= 0)
            QVERIFY(std::abs(qRed(triangles.pixel(probe)) - qRed(reference.pixel(probe))) <= 2);
    }

    // The screen's faster way (segments with square joins) draws what the painter draws: at
    // most the two outer corner pixels of a join differ.
    void screenPaintingMatchesThePainter_data()
    {
        // Declares the columns and adds the shared rows, so this has to come first and the rows
        // below must fit the same two columns.
        trianglesCoverWhatThePainterCovers_data();
        const QColor grey(0x42, 0x42, 0x42);
        QTest::newRow("flat-capped route") << LineShape::stroke({{10, 10}, {60, 10}, {60, 100}, {110, 100}}, grey, 1.5, Qt::FlatCap) << 0.06;
        QTest::newRow("thin round-capped cable") << LineShape::stroke({{15, 20}, {105, 95}}, QColor(0x19, 0x76, 0xD2), 2.5, Qt::RoundCap) << 0.06;
        QTest::newRow("thin round-capped arrow head") << LineShape::stroke({{40, 30}, {100, 60}, {40, 90}}, grey, 1.5, Qt::RoundCap) << 0.06;
        // Level and upright pieces off the pixel grid, filled as rectangles on the screen.
        QTest::newRow("level dashes between pixels") << LineShape::dashed({10.3, 20.5}, {110.7, 20.5}, 7, 5, grey, 1.6) << 0.06;
        QTest::newRow("upright dashes between pixels") << LineShape::dashed({60.5, 8.2}, {60.5, 111.4}, 6, 4, grey, 1.5) << 0.06;
        QTest::newRow("route off the grid, square joins")
            << LineShape::stroke({{10.25, 10.75}, {60.5, 10.75}, {60.5, 100.3}, {110.1, 100.3}}, grey, 1.5, Qt::SquareCap) << 0.06;
    }
    void screenPaintingMatchesThePainter()
    {
        QFETCH(LineShape, shape);
        QFETCH(double, inkTolerance);
        // The column comes with the shared rows. Both pictures are made by QPainter here, so one
        // stricter limit of 3 percent holds for all rows, the hairline included.
        Q_UNUSED(inkTolerance);
        const QImage reference = painted(shape);
        const QImage screen = paintedOnScreen(shape);
        // An open route of four points has two inner corners, so four pixels may differ. A line of
        // two points and shapes of any other kind get no allowance.
        const int joins = shape.kind == LineShape::Kind::stroke ? std::max<int>(0, int(shape.points.size()) - 2) : 0;
        const int differing = differingPixels(reference, screen, 110);
        QVERIFY2(differing <= 2 * joins, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        double inkPainted = 0, inkScreen = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                inkPainted += qAlpha(reference.pixel(x, y));
                inkScreen += qAlpha(screen.pixel(x, y));
            }
        QVERIFY2(std::abs(inkScreen - inkPainted) < 0.03 * inkPainted,
                 qPrintable(QStringLiteral("ink %1 vs painted %2").arg(inkScreen).arg(inkPainted)));
    }

    // Segments away from what the frame shows are left out, and those that reach into it are
    // cut a pen's reach beyond it: what shows is what the painter draws.
    void screenPaintingLeavesOutWhatIsNotShown()
    {
        const LineShape route = LineShape::stroke({{10, 10}, {110, 10}, {110, 60}, {10, 60}, {10, 110}}, Qt::black, 2, Qt::SquareCap);
        // Only the rows above 40 are declared visible: the top run lies inside, the right-hand run
        // enters from below, and the last two runs lie outside.
        const QImage screen = paintedOnScreen(route, QRectF(0, 0, kSize, 40));
        QVERIFY(differingPixels(painted(route), screen, 110, 40) <= 2); // one join shows
        QCOMPARE(qAlpha(screen.pixel(60, 10)), 255);
        QCOMPARE(qAlpha(screen.pixel(110, 38)), 255);
        // Belongs to the run that reaches into the frame, but lies past the cut; it would be black
        // if that run were drawn at full length.
        QCOMPARE(qAlpha(screen.pixel(110, 50)), 0);
        // The next two pixels lie on runs wholly outside, which must not be drawn at all.
        QCOMPARE(qAlpha(screen.pixel(60, 60)), 0);
        QCOMPARE(qAlpha(screen.pixel(10, 90)), 0);
    }

    // A slanted line painted one rectangle at a time, as a frame repaints the places that
    // changed, leaves the pixels that painting it whole leaves: at a screen's scale of 1 and 2,
    // on a translucent and an opaque image.
    void aSlantedLinePaintedInPartsEqualsItPaintedWhole()
    {
        const LineDrawing d{QStringLiteral("x"),
                            {LineShape::stroke({{7.3, 12.6}, {70.2, 40.1}, {20.5, 110.7}}, QColor(0x42, 0x42, 0x42), 1.5, Qt::SquareCap),
                             LineShape::dashed({100, 10}, {15, 100}, 7, 11, Qt::darkMagenta, 2),
                             LineShape::stroke({{110, 60}, {60, 118}}, QColor(0x19, 0x76, 0xD2), 2.5, Qt::RoundCap)}};
        QList<QRect> parts;
        // Steps of 29 and 37 do not divide 120, so the seams cross the lines at uneven places and
        // the last parts reach past the edge. The parts must not overlap, as smoothed rims would
        // then be blended twice.
        for (int y = 0; y < kSize; y += 37)
            for (int x = 0; x < kSize; x += 29)
                parts << QRect(x, y, 29, 37);
        for (const qreal scale : {1.0, 2.0})
            for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
                const auto paint = [&](const QList<QRect> &rects) {
                    QImage image(int(kSize * scale), int(kSize * scale), format);
                    // With a ratio of 2 the painter still works in the drawing's units, so a part
                    // 29 wide covers 58 pixels and the same rectangles serve both scales.
                    image.setDevicePixelRatio(scale);
                    image.fill(Qt::white);
                    for (const QRect &r : rects) {
                        QPainter p(&image);
                        // The same rectangle is both the clip and the visible area, so cutting a
                        // line to the visible area must not shift the shading of the pixels left
                        // inside the clip.
                        p.setClipRect(r);
                        paintLineDrawingOnScreen(p, d, r);
                    }
                    return image;
                };
                const QImage whole = paint({QRect(0, 0, kSize, kSize)});
                QCOMPARE(paint(parts), whole);
                // Without parts the image stays white. This makes sure that the equality above did
                // not compare two blank pictures.
                QVERIFY(whole != paint({}));
            }
    }

    void boundsHoldEveryTriangleAndLabel()
    {
        LineDrawing d{QStringLiteral("x"),
                      {LineShape::stroke({{10, 10}, {60, 10}, {60, 100}}, Qt::black, 5, Qt::SquareCap),
                       LineShape::ellipse({100, 100}, 8, Qt::red),
                       LineShape::label(lineLabelRect({30, 50}, QStringLiteral("eth0"), 9, QFont::ExtraBold), 4, Qt::blue,
                                        QStringLiteral("eth0"), Qt::white, 9, QFont::ExtraBold)}};
        const QRectF bounds = d.bounds();
        QList<LineVertex> vertices;
        for (const LineShape &s : d.shapes)
            appendLineTriangles(s, vertices);
        // Points on the edge count as contained, so bounds that fit exactly pass.
        for (const LineVertex &v : vertices)
            QVERIFY(bounds.contains(QPointF(v.x, v.y)));
        QVERIFY(bounds.contains(d.shapes[2].rect));
    }

    // The screen paints labels from kept pictures: each frame, at any place within a pixel and
    // under any pan, they equal the painted label, and a label whose look changed is not
    // painted from the old picture.
    void screenLabelsEqualThePaintedLabel()
    {
        const QString text = QStringLiteral("n");
        const auto label = [&](QPointF centre, QColor background) {
            return LineShape::label(lineLabelRect(centre, text, 14, QFont::ExtraBold), 4, background, text, Qt::black, 14,
                                    QFont::ExtraBold);
        };
        const auto draw = [](const LineShape &shape, QPointF pan, bool screen) {
            QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            // The visible area is given in the drawing's own units and so moves against the pan:
            // with a pan of (3.5, -7.25) it begins at (-3.5, 7.25).
            p.translate(pan);
            if (screen)
                paintLineDrawingOnScreen(p, LineDrawing{QStringLiteral("x"), {shape}}, QRectF(-pan, QSizeF(kSize, kSize)));
            else
                paintLineDrawing(p, LineDrawing{QStringLiteral("x"), {shape}});
            return image;
        };
        // The order matters. The second frame repeats the first, so a kept picture can be used,
        // and the second background comes when pictures of the same text on the first may still be
        // kept. The fractions in centre and pan put the label at different places within a pixel.
        for (const QColor background : {QColor(255, 255, 255, 242), QColor(0xC6, 0x28, 0x28)})
            for (const QPointF centre : {QPointF(40, 30), QPointF(40.3, 30.6), QPointF(71.5, 80.25)})
                for (const QPointF pan : {QPointF(), QPointF(3.5, -7.25)})
                    for (int frame = 0; frame < 2; ++frame) {
                        const LineShape shape = label(centre, background);
                        QCOMPARE(draw(shape, pan, true), draw(shape, pan, false));
                    }
    }

    // Tiles cover what the drawing may touch, cell by cell and without overlap: a straight
    // run is one band, a long diagonal a staircase far smaller than its bounding box.
    void tilesFollowTheLine_data()
    {
        QTest::addColumn<LineDrawing>("drawing");
        // The exact number expected, or -1 where only area and coverage are checked.
        QTest::addColumn<int>("tiles");
        QTest::addColumn<double>("bareArea"); // at most this share of the bounding box
        const QColor grey(0x42, 0x42, 0x42);
        const auto one = [](LineShape s) { return LineDrawing{QStringLiteral("x"), {s}}; };
        QTest::newRow("horizontal run") << one(LineShape::stroke({{-300, 40}, {700, 40}}, grey, 2, Qt::FlatCap)) << 1 << 1.0;
        // The pen reaches to both sides of x = 128 and so touches two columns of cells, yet a
        // single tile is expected.
        QTest::newRow("vertical run on a cell edge") << one(LineShape::stroke({{128, 10}, {128, 900}}, grey, 2, Qt::FlatCap)) << 1 << 1.0;
        // The share of 0.06 demands tiles trimmed to the line. The bounding box is about 590 by
        // 490, or 289100; the top row of whole cells alone, about 590 by 118, would take 69620,
        // some 24 percent.
        QTest::newRow("orthogonal route") << one(LineShape::stroke({{10, 10}, {600, 10}, {600, 500}}, grey, 2, Qt::FlatCap)) << 3 << 0.06;
        QTest::newRow("long diagonal") << one(LineShape::stroke({{0, 0}, {1000, 700}}, grey, 2, Qt::FlatCap)) << -1 << 0.2;
        QTest::newRow("closed outline") << one(LineShape::stroke({{0, 0}, {500, 0}, {0, 500}}, grey, 2, Qt::FlatCap, true)) << -1 << 0.6;
        QTest::newRow("dashes, label and head")
            << LineDrawing{QStringLiteral("x"),
                           {LineShape::dashed({5, 5}, {900, 300}, 7, 11, grey, 1.6),
                            LineShape::fill({{900, 300}, {890, 290}, {885, 305}}, grey),
                            LineShape::label(QRectF(400, 140, 60, 16), 4, Qt::white, QStringLiteral("hat"), grey, 9, QFont::Normal)}}
            << -1 << 0.3;
    }
    void tilesFollowTheLine()
    {
        QFETCH(LineDrawing, drawing);
        QFETCH(int, tiles);
        QFETCH(double, bareArea);
        const QList<QRectF> t = lineDrawingTiles(drawing, 128);
        if (tiles >= 0)
            QCOMPARE(t.size(), tiles);
        const QRectF bounds = drawing.bounds();
        // Starts as a null rectangle, which a union ignores, so the origin is not drawn into the
        // result.
        QRectF all;
        double area = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            QVERIFY(bounds.contains(t[i]));
            // Tiles that merely share an edge do not count as intersecting.
            for (qsizetype j = i + 1; j < t.size(); ++j)
                QVERIFY2(!t[i].intersects(t[j]), qPrintable(QStringLiteral("tiles %1 and %2 overlap").arg(i).arg(j)));
            all |= t[i];
            area += t[i].width() * t[i].height();
        }
        // The union is the rectangle around all tiles, so this shows that they reach all four
        // sides of the bounds but says nothing about gaps between them. The walk along the strokes
        // below looks for those.
        QCOMPARE(all, bounds);
        QVERIFY2(area <= bareArea * bounds.width() * bounds.height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(area).arg(bounds.width() * bounds.height())));
        // Every point of every stroke lies in a tile, its pen's reach around it included.
        for (const LineShape &s : drawing.shapes) {
            if (s.kind == LineShape::Kind::label)
                continue;
            // Segments hold separate pairs of points, so the walk goes by two; in the other kinds
            // each point is joined to the next.
            for (qsizetype i = 0; i + 1 < s.points.size(); i += s.kind == LineShape::Kind::segments ? 2 : 1)
                for (int k = 0; k <= 100; ++k) {
                    const QPointF p = s.points[i] + (s.points[i + 1] - s.points[i]) * (k / 100.0);
                    // Goes the full pen width to each side, twice what the pen itself covers: a
                    // width of 2 gives a square of 4 by 4.
                    const QRectF reach(p - QPointF(s.width, s.width), p + QPointF(s.width, s.width));
                    // Since the tiles do not overlap, the areas they share with this square add up
                    // to its own area, 16 for a width of 2, exactly when nothing is left
                    // uncovered. With overlaps a gap could be hidden by counting another place
                    // twice.
                    double covered = 0;
                    for (const QRectF &r : t)
                        covered += (r & reach).width() * (r & reach).height();
                    QVERIFY2(std::abs(covered - reach.width() * reach.height()) < 1e-6,
                             qPrintable(QStringLiteral("(%1, %2) not covered").arg(p.x()).arg(p.y())));
                }
        }
    }

    void labelImageMatchesThePaintedLabel()
    {
        const QString text = QStringLiteral("eth3");
        const LineShape label = LineShape::label(lineLabelRect({40.3, 30.6}, text, 9, QFont::ExtraBold), 4,
                                                 QColor(0x8E, 0x24, 0xAA), text, Qt::white, 9, QFont::ExtraBold);
        // Text and rounded rectangle as wide as the text plus 4 each side.
        QVERIFY(label.rect.width() > 16 && label.rect.height() > 9);
        QCOMPARE(label.rect.center(), QPointF(40.3, 30.6));
        for (qreal scale : {1.0, 2.0}) {
            QPointF origin;
            // The image begins on a whole device pixel and not at the label's corner, so the place
            // to draw it comes back through `origin`, in the label's units.
            const QImage image = lineLabelImage(label, scale, &origin);
            // The image starts on the pixel that holds the label's corner and covers all of it.
            QVERIFY(origin.x() <= label.rect.x() && label.rect.x() - origin.x() < 1 / scale);
            QVERIFY(QRectF(origin, QSizeF(image.size()) / scale).contains(label.rect));
            QImage reference(int(kSize * scale), int(kSize * scale), QImage::Format_ARGB32_Premultiplied);
            reference.fill(Qt::transparent);
            QPainter p(&reference);
            p.scale(scale, scale);
            paintLineDrawing(p, LineDrawing{QString(), {label}});
            p.end();
            // Converts the origin to device pixels, where it is a whole number: 28.5 at scale 2 is
            // pixel 57. Rounding only removes floating-point noise.
            const QPoint at = (origin * scale).toPoint();
            int differing = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    differing += image.pixel(x, y) != reference.pixel(at.x() + x, at.y() + y);
            // No tolerance: the image must have the same pixels as the label painted in place,
            // shading at the edges included.
            QCOMPARE(differing, 0);
        }
    }
};

// Not the guiless macro: labels measure and paint text, and Qt's fonts need a QGuiApplication.
VELTARO_TEST_MAIN(TestLineDrawing)
#include "tst_line_drawing.moc"
