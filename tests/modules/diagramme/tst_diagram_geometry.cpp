#include "support/test_main.h"
#include "modules/diagramme/utils/diagram_box_grid.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_line_reuse.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using S = DiagramNesw;

Q_DECLARE_METATYPE(DiagramNesw)
Q_DECLARE_METATYPE(DiagramLineLabel)

namespace {

QString pointsText(const QList<QPointF> &points)
{
    QStringList parts;
    for (QPointF p : points)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestDiagramGeometry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jsonReadersTakeDefaultsAndRejectWrongTypes()
    {
        QCOMPARE(offsetFromJson(ordered_json()), QPointF(0, 0));
        QCOMPARE(offsetFromJson(ordered_json(5)), QPointF(0, 0));
        QCOMPARE(offsetFromJson(ordered_json::array({1, 2})), QPointF(0, 0));
        QCOMPARE(offsetFromJson(ordered_json::parse(R"({"dx": 3})")), QPointF(3, 0));
        QCOMPARE(offsetFromJson(ordered_json::parse(R"({"dx": 2.5, "dy": null})")), QPointF(2.5, 0));
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, offsetFromJson(ordered_json::parse(R"({"dx": "3"})")));
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, offsetFromJson(ordered_json::parse(R"({"dy": true})")));

        QCOMPARE(sizeFromJson(ordered_json::parse(R"({"width": 10})"), QSizeF(100, 50)), QSizeF(10, 50));
        QCOMPARE(sizeFromJson(ordered_json::array(), QSizeF(100, 50)), QSizeF(100, 50));

        QCOMPARE(rectFromJson(ordered_json()), QRectF(QPointF(160, 48), QPointF(840, 588)));
        QCOMPARE(rectFromJson(ordered_json::parse(R"({"left": 0})")), QRectF(0, 48, 680, 540));
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, rectFromJson(ordered_json::parse(R"({"top": {}})")));
    }

    void jsonWritersUseRealsInKeyOrder()
    {
        QCOMPARE(offsetToJson(QPointF(24, -3.5)).dump(), std::string(R"({"dx":24.0,"dy":-3.5})"));
        QCOMPARE(sizeToJson(QSizeF(200, 80)).dump(), std::string(R"({"width":200.0,"height":80.0})"));
        QCOMPARE(rectToJson(QRectF(QPointF(10, 20), QPointF(110, 70))).dump(),
                 std::string(R"({"left":10.0,"top":20.0,"width":100.0,"height":50.0})"));
        const QRectF r(1.5, 2, 3, 4);
        QCOMPARE(rectFromJson(rectToJson(r)), r);
    }

    void sideNamesAreExact()
    {
        QCOMPARE(diagramNeswFromName(QStringLiteral("w")), std::optional<DiagramNesw>(S::w));
        QCOMPARE(diagramNeswFromName(QStringLiteral("N")), std::nullopt);
        QCOMPARE(diagramNeswFromName(QStringLiteral("north")), std::nullopt);
        QCOMPARE(diagramNeswFromName(QString()), std::nullopt);
        QCOMPARE(diagramNeswText(S::s), QStringLiteral("DiagramNesw.s"));
    }

    void portsEdgesAndFacingSides()
    {
        const QRectF r(0, 0, 100, 50);
        QCOMPARE(diagramNeswPort(r, S::e, 1.7), QPointF(100, 50));
        QCOMPARE(diagramNeswPort(r, S::n, -1), QPointF(0, 0));
        QCOMPARE(diagramNeswPort(r, S::s), QPointF(50, 50));
        QCOMPARE(diagramNeswPort(r, S::w, 0.2), QPointF(0, 10));

        QCOMPARE(diagramEdgeToward(r, QPointF(30, 20)), QPointF(30, 20));
        QCOMPARE(diagramEdgeToward(r, r.center()), r.center());
        QCOMPARE(diagramEdgeToward(r, QPointF(250, 25)), QPointF(100, 25));
        QCOMPARE(diagramEdgeToward(r, QPointF(50, -100)), QPointF(50, 0));
        QCOMPARE(diagramLinkEnd(r, QPointF(250, 25), S::n), QPointF(50, 0));
        QCOMPARE(diagramLinkEnd(r, QPointF(250, 25), std::nullopt), QPointF(100, 25));

        QCOMPARE(facingDiagramNesw(r, r.center()), S::e);
        QCOMPARE(facingDiagramNesw(r, QPointF(50, -300)), S::n);
        QCOMPARE(facingDiagramNesw(r, QPointF(50, 300)), S::s);
        QCOMPARE(facingDiagramNesw(r, QPointF(-300, 25)), S::w);
        // Inside the box the aspect rule decides.
        QCOMPARE(facingDiagramNesw(r, QPointF(55, 40)), S::s);
        // A corner exit of a square: the aspect rule prefers the horizontal sides on equality.
        const QRectF square(0, 0, 40, 40);
        QCOMPARE(facingDiagramNesw(square, QPointF(100, 100)), S::e);
        QCOMPARE(facingDiagramNesw(square, QPointF(-60, -60)), S::w);

        QCOMPARE(diagramNeswStub(QPointF(10, 10), S::n), QPointF(10, -8));
        QCOMPARE(diagramNeswStub(QPointF(10, 10), S::w), QPointF(-8, 10));
        QCOMPARE(diagramNeswTAlong(QRectF(5, 0, 0, 50), S::n, QPointF(7, 0)), 0.5);
        QCOMPARE(diagramNeswTAlong(r, S::e, QPointF(100, 40)), 0.8);
        QCOMPARE(diagramNeswTAlong(r, S::s, QPointF(300, 50)), 1.0);
        QCOMPARE(nearestPortT({}, 0.3), 0.5);
        QCOMPARE(nearestPortT({0.25, 0.75}, 0.5), 0.25);
        QCOMPARE(nearestPortT({0.25, 0.75}, 0.6), 0.75);
    }

    void routerRulesAndDetours_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<DiagramNesw>("sa");
        QTest::addColumn<DiagramNesw>("sb");
        QTest::addColumn<QList<QPointF>>("expected");
        using P = QPointF;
        QTest::newRow("coincident ends") << P(5, 5) << P(5.5, 5.5) << S::s << S::n << QList<P>{P(5, 5), P(5.5, 5.5)};
        QTest::newRow("one horizontal line, facing away")
            << P(100, 0) << P(0, 1) << S::e << S::w << QList<P>{P(100, 0), P(0, 1)};
        QTest::newRow("one vertical line") << P(0, 0) << P(1.4, 100) << S::s << S::s << QList<P>{P(0, 0), P(1.4, 100)};
        QTest::newRow("e to w, facing")
            << P(0, 0) << P(100, 50) << S::e << S::w
            << QList<P>{P(0, 0), P(18, 0), P(50, 0), P(50, 50), P(82, 50), P(100, 50)};
        QTest::newRow("e to w, facing away: detour above")
            << P(100, 0) << P(0, 50) << S::e << S::w
            << QList<P>{P(100, 0), P(118, 0), P(118, -28), P(-18, -28), P(-18, 50), P(0, 50)};
        QTest::newRow("e to w, facing away, start lower: detour below")
            << P(100, 50) << P(0, 0) << S::e << S::w
            << QList<P>{P(100, 50), P(118, 50), P(118, 78), P(-18, 78), P(-18, 0), P(0, 0)};
        QTest::newRow("w to e, facing away")
            << P(0, 0) << P(100, 50) << S::w << S::e
            << QList<P>{P(0, 0), P(-18, 0), P(-18, -28), P(118, -28), P(118, 50), P(100, 50)};
        QTest::newRow("e to e: right of the farther stub")
            << P(0, 0) << P(50, 100) << S::e << S::e
            << QList<P>{P(0, 0), P(18, 0), P(76, 0), P(76, 100), P(68, 100), P(50, 100)};
        QTest::newRow("w to w") << P(0, 0) << P(50, 100) << S::w << S::w
                                << QList<P>{P(0, 0), P(-18, 0), P(-26, 0), P(-26, 100), P(32, 100), P(50, 100)};
        QTest::newRow("s to n, facing")
            << P(0, 0) << P(50, 100) << S::s << S::n
            << QList<P>{P(0, 0), P(0, 18), P(0, 50), P(50, 50), P(50, 82), P(50, 100)};
        QTest::newRow("s to n, facing away: detour left")
            << P(0, 100) << P(50, 0) << S::s << S::n
            << QList<P>{P(0, 100), P(0, 118), P(-28, 118), P(-28, -18), P(50, -18), P(50, 0)};
        QTest::newRow("n to s, facing away: detour right")
            << P(50, 0) << P(0, 100) << S::n << S::s
            << QList<P>{P(50, 0), P(50, -18), P(78, -18), P(78, 118), P(0, 118), P(0, 100)};
        QTest::newRow("n to s, facing")
            << P(0, 100) << P(50, 0) << S::n << S::s
            << QList<P>{P(0, 100), P(0, 82), P(0, 50), P(50, 50), P(50, 18), P(50, 0)};
        QTest::newRow("n to n") << P(0, 0) << P(50, 100) << S::n << S::n
                                << QList<P>{P(0, 0), P(0, -18), P(0, -26), P(50, -26), P(50, 82), P(50, 100)};
        QTest::newRow("s to s") << P(0, 0) << P(50, 100) << S::s << S::s
                                << QList<P>{P(0, 0), P(0, 18), P(0, 126), P(50, 126), P(50, 118), P(50, 100)};
        QTest::newRow("e to n") << P(0, 0) << P(100, 100) << S::e << S::n
                                << QList<P>{P(0, 0), P(18, 0), P(18, 82), P(100, 82), P(100, 100)};
        QTest::newRow("s to w") << P(0, 0) << P(100, 100) << S::s << S::w
                                << QList<P>{P(0, 0), P(0, 18), P(82, 18), P(82, 100), P(100, 100)};
        // Overlapping boxes: the stubs still give a finite right-angled path, never simplified.
        QTest::newRow("same point on one side, different sides")
            << P(10, 10) << P(10, 12) << S::e << S::e
            << QList<P>{P(10, 10), P(28, 10), P(36, 10), P(36, 12), P(28, 12), P(10, 12)};
    }
    void routerRulesAndDetours()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(DiagramNesw, sa);
        QFETCH(DiagramNesw, sb);
        QFETCH(QList<QPointF>, expected);
        const QList<QPointF> got = diagramOrthogonalPoints(a, b, sa, sb);
        QCOMPARE(pointsText(got), pointsText(expected));
        // Right angles throughout.
        for (qsizetype i = 1; i < got.size() && got.size() > 2; ++i)
            QVERIFY(got[i].x() == got[i - 1].x() || got[i].y() == got[i - 1].y());
    }

    // A path may touch each of its boxes only with the piece at that box's port: the first
    // piece of a line from an actor run along the bottom edge of the use case it ends on.
    void onlyThePortPieceTouchesItsBox()
    {
        const QRectF from(100, 660, 92, 110), to(416, 652, 140, 64);
        const QList<QPointF> alongTo{{192, 715}, {582, 715}, {582, 684}, {556, 684}};
        QCOMPARE(diagramPathCuts(alongTo, from, to, {}), 1);
        const QList<QPointF> clear{{192, 740}, {582, 740}, {582, 684}, {556, 684}};
        QCOMPARE(diagramPathCuts(clear, from, to, {}), 0);
    }

    void distances()
    {
        QCOMPARE(diagramDistToSegment(QPointF(5, 5), QPointF(0, 0), QPointF(10, 0)), 5.0);
        QCOMPARE(diagramDistToSegment(QPointF(13, 4), QPointF(0, 0), QPointF(10, 0)), 5.0);
        QCOMPARE(diagramDistToSegment(QPointF(3, 4), QPointF(0, 0), QPointF(0.001, 0)), 5.0);
        QVERIFY(std::isinf(diagramDistToPolyline(QPointF(1, 1), {})));
        QCOMPARE(diagramDistToPolyline(QPointF(3, 4), {QPointF(0, 0)}), 5.0);
        QCOMPARE(diagramDistToPolyline(QPointF(12, 5), {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}), 2.0);
    }

    void labelPlacement()
    {
        const QPointF a(0, 0), b(100, 0);
        // Clamped to the range at both ends; +1 sits on the right of the direction of travel.
        QCOMPARE(DiagramLineLabel(0, 1, 0.18, 0.82).position(a, b), QPointF(18, 38));
        QCOMPARE(DiagramLineLabel(1, -1, 0.18, 0.82).position(a, b), QPointF(82, -38));
        QCOMPARE(DiagramLineLabel(0.5, 0, 0.18, 0.82).side, 1);
        QCOMPARE(DiagramLineLabel(0.5, 1, 0, 1).position(QPointF(0, 0), QPointF(0, 100)), QPointF(-38, 50));
        // A link shorter than 1: straight below or above the point.
        QCOMPARE(DiagramLineLabel(0.5, 1, 0.1, 0.34).position(QPointF(5, 5), QPointF(5.5, 5)), QPointF(5.17, 43));
        QCOMPARE(DiagramLineLabel(0.5, -1, 0.1, 0.34).position(QPointF(5, 5), QPointF(5, 5)), QPointF(5, -33));

        // Close beside the line, the chip's edge keeps its gap whatever way the line runs.
        QCOMPARE(DiagramLineLabel(0.5, -5, 0, 1).side, -2);
        QCOMPARE(DiagramLineLabel(0.5, 2, 0, 1).position(a, b, QSizeF(40, 20)), QPointF(50, 16));
        QCOMPARE(DiagramLineLabel(0.5, -2, 0, 1).position(QPointF(0, 0), QPointF(0, 100), QSizeF(40, 20)), QPointF(26, 50));
        const QRectF diagonal = diagramLineLabelRect(
            {QPointF(0, 0), QPointF(100, 100), QSizeF(40, 20), {}, {}}, DiagramLineLabel(0.5, 2, 0, 1));
        QCOMPARE(qRound(diagramSegmentGap(QPointF(-500, -500), QPointF(500, 500), diagonal) * 100), 600);
        // At the usual distance too, a box too wide for it beside a steep line keeps the gap.
        QCOMPARE(DiagramLineLabel(0.5, 1, 0, 1).position(QPointF(0, 0), QPointF(0, 100), QSizeF(120, 20)), QPointF(-66, 50));
        QCOMPARE(DiagramLineLabel(0.5, 1, 0, 1).position(a, b, QSizeF(120, 20)), QPointF(50, 38));
        for (const QPointF end : {QPointF(30, 100), QPointF(100, 100), QPointF(100, 40)}) {
            const QRectF wide = diagramLineLabelRect({QPointF(0, 0), end, QSizeF(140, 21), {}, {}}, DiagramLineLabel(0.5, -1, 0, 1));
            QCOMPARE(qRound(diagramSegmentGap(-end * 5, end * 5, wide) * 100), 600);
        }

        const DiagramLineLabel dragged = DiagramLineLabel::fromPointer(a, b, QPointF(150, -20), 0.18, 0.82);
        QCOMPARE(dragged.t, 0.82);
        QCOMPARE(dragged.side, -1);
        QCOMPARE(dragged.position(a, b), QPointF(82, -38));
        QCOMPARE(DiagramLineLabel::fromPointer(a, b, QPointF(30, 0), 0.18, 0.82).side, 1);
        const DiagramLineLabel onPoint =
            DiagramLineLabel::fromPointer(QPointF(5, 5), QPointF(5, 5), QPointF(0, 0), 0.66, 0.9);
        QCOMPARE(onPoint.t, 0.78);
        QCOMPARE(onPoint.side, -1);
    }
    // The search keeps a chip off symbols, and where it can a few units away from them; a chip
    // that must cover something covers least.
    void labelSearchKeepsChipsClear_data()
    {
        QTest::addColumn<QList<QRectF>>("obstacles");
        QTest::addColumn<int>("side");
        // The chip's first place, below the line: 80..120 x 128..148.
        QTest::newRow("first place clear") << QList<QRectF>{QRectF(60, 160, 80, 40)} << 1;
        QTest::newRow("a box 2 below it: above the line") << QList<QRectF>{QRectF(60, 150, 80, 40)} << -1;
        QTest::newRow("a box on it: above the line") << QList<QRectF>{QRectF(90, 130, 20, 10)} << -1;
        QTest::newRow("boxes near both: the first place")
            << QList<QRectF>{QRectF(-50, 150, 300, 40), QRectF(-50, 10, 300, 40)} << 1;
    }
    void labelSearchKeepsChipsClear()
    {
        QFETCH(QList<QRectF>, obstacles);
        QFETCH(int, side);
        const DiagramLabelRequest request{QPointF(0, 100), QPointF(200, 100), QSizeF(40, 20),
                                          DiagramLineLabel(0.5, 1, 0.18, 0.82), {}};
        const QList<DiagramLineLabel> placed = diagramPlaceLineLabels({request}, obstacles);
        QCOMPARE(placed.size(), 1);
        QCOMPARE(placed[0].side, side);
        if (side == 1)
            QCOMPARE(placed[0].t, 0.5);
    }

    // A line running along the edge of a chip's place (a detour 6 below the line whose chip keeps
    // 6 from it, here drawn right to left) reads as on the chip: the chip takes the line's other side.
    void labelSearchKeepsOffALineAlongItsEdge()
    {
        const DiagramLabelRequest chip{QPointF(0, 100), QPointF(300, 100), QSizeF(40, 20),
                                       DiagramLineLabel(0.5, 1, 0.18, 0.82), {}, true};
        const DiagramLabelRequest along{QPointF(300, 106), QPointF(0, 106), QSizeF(), {}, {}};
        QCOMPARE(diagramLineLabelRect(chip, chip.label).top(), 106.0);
        const QList<DiagramLineLabel> placed = diagramPlaceLineLabels({chip, along}, {});
        QVERIFY(placed[0].side < 0);
    }

    // Lines 44 apart: at the usual distance a chip lies nearer the next line than its own
    // wherever it goes, so it sits close beside its own; once the next line has gone, back at
    // the usual distance.
    void labelSearchGoesCloseBetweenCrowdedLines()
    {
        const QSizeF chip(40, 20);
        QList<DiagramLabelRequest> requests;
        for (const double y : {56.0, 100.0, 144.0})
            requests.append({QPointF(0, y), QPointF(300, y), chip, DiagramLineLabel(0.5, 1, 0.18, 0.82), {}});
        const QList<DiagramLineLabel> placed = diagramPlaceLineLabels(requests, {});
        QVERIFY(placed[1].close());
        const QRectF box = diagramLineLabelRect(requests[1], placed[1]);
        QCOMPARE(diagramSegmentGap(requests[1].start, requests[1].end, box), DiagramLineLabel::kNearGap);

        requests[1].label = placed[1];
        const QList<DiagramLineLabel> alone = diagramPlaceLineLabels({requests[1]}, {});
        QCOMPARE(alone[0].side, placed[1].side / 2);
    }

    // A chip at its stored place beside a bent path's longest piece would cover the next piece:
    // it is drawn along its piece clear of the path, or on the piece's other side where the
    // piece is too short for it.
    void aChipKeepsOffItsOwnBends_data()
    {
        QTest::addColumn<QList<QPointF>>("path");
        QTest::addColumn<DiagramLineLabel>("stored");
        QTest::addColumn<int>("drawnSide");
        QTest::newRow("along its piece") << QList<QPointF>{{0, 100}, {200, 100}, {200, 200}, {260, 200}}
                                         << DiagramLineLabel(0.82, 1, 0.18, 0.82) << 1;
        QTest::newRow("to the other side") << QList<QPointF>{{100, 140}, {100, 82}, {160, 82}, {160, 140}}
                                           << DiagramLineLabel(0.5, 1, 0.18, 0.82) << -1;
    }
    void aChipKeepsOffItsOwnBends()
    {
        QFETCH(QList<QPointF>, path);
        QFETCH(DiagramLineLabel, stored);
        QFETCH(int, drawnSide);
        const auto [start, end] = diagramPathLabelSegment(path);
        const QSizeF size(120, 21);
        QVERIFY(diagramPathGap(path, QRectF(stored.position(start, end, size) - QPointF(60, 10.5), size)) == 0);
        const QRectF drawn = diagramLineLabelRect({start, end, size, stored, path}, stored);
        QVERIFY2(diagramPathGap(path, drawn) > 0, QTest::toString(drawn));
        const QPointF d = end - start;
        const double across = d.x() * (drawn.center().y() - start.y()) - d.y() * (drawn.center().x() - start.x());
        QCOMPARE(across > 0 ? 1 : -1, drawnSide);
    }

    // A routed line bends inside the board: a detour that would run past the top or left edge
    // is passed over, and a stub from a port near the edge gets shorter.
    void routesBendInsideTheBoard_data()
    {
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<DiagramNesw>("sa");
        QTest::addColumn<QRectF>("to");
        QTest::addColumn<DiagramNesw>("sb");
        QTest::addColumn<double>("lowestBend");
        // East port of a box to the top of one left of it, both near the top.
        QTest::newRow("to a top port near the edge") << QRectF(300, 24, 150, 52) << S::e << QRectF(80, 30, 120, 8) << S::n
                                                     << 12.0;
        // The shortest detour round a box between them ran above the board.
        QTest::newRow("past a box at the top") << QRectF(40, 60, 100, 40) << S::n << QRectF(400, 60, 100, 40) << S::n
                                               << 12.0;
        QTest::newRow("from a port on the edge") << QRectF(60, 4, 100, 40) << S::n << QRectF(300, 200, 100, 40) << S::w
                                                 << 4.0;
    }
    void routesBendInsideTheBoard()
    {
        QFETCH(QRectF, from);
        QFETCH(DiagramNesw, sa);
        QFETCH(QRectF, to);
        QFETCH(DiagramNesw, sb);
        QFETCH(double, lowestBend);
        const QList<QRectF> others{QRectF(200, 20, 100, 60)};
        const QList<QPointF> path =
            diagramRouteLink(diagramNeswPort(from, sa), sa, from, diagramNeswPort(to, sb), sb, to, others, true);
        for (qsizetype i = 1; i + 1 < path.size(); ++i) {
            QVERIFY2(path[i].y() >= lowestBend && path[i].x() >= lowestBend, qPrintable(pointsText(path)));
            QVERIFY(path[i].x() == path[i - 1].x() || path[i].y() == path[i - 1].y());
        }
    }

    // Boxes moved a few at a time (some far beyond the others, one to no finite place), one
    // added, then all at new places: every box that meets an area is visited, each once.
    // Kept line drawings over passes: a pass in the same order, one in another order with a
    // line gone and one new, and inputs that moved by less than QPointF's fuzzy == sees. Each
    // line is drawn anew exactly where its inputs changed, else handed back as drawn before.
    void keptLinesAreDrawnAnewWhereTheirInputsChanged()
    {
        DiagramLineReuse<QPointF, QString> reuse;
        QStringList drawn;
        const auto pass = [&](const QList<std::pair<QString, QPointF>> &lines) {
            drawn.clear();
            QList<LineDrawing> out;
            for (const auto &[id, at] : lines)
                out << reuse.draw(id, at, id, [&, id = id, at = at] {
                    drawn << id;
                    return LineDrawing{id, {LineShape::stroke(QPolygonF({at, at + QPointF(10, 0)}), QColor(Qt::black), 1, Qt::FlatCap)}};
                });
            reuse.finish();
            for (qsizetype i = 0; i < out.size(); ++i)
                if (out[i].id != lines[i].first || out[i].shapes.first().points.first() != lines[i].second)
                    return false;
            return true;
        };
        const QPointF a(1, 1), b(2, 2), c(3, 3);
        QVERIFY(pass({{"a", a}, {"b", b}, {"c", c}}));
        QCOMPARE(drawn, QStringList({"a", "b", "c"}));
        QVERIFY(pass({{"a", a}, {"b", b + QPointF(4, 0)}, {"c", c}}));
        QCOMPARE(drawn, QStringList({"b"}));
        QVERIFY(pass({{"c", c}, {"d", a}, {"a", a}}));
        QCOMPARE(drawn, QStringList({"d"}));
        QCOMPARE(reuse.drawnAnew(), 1);
        // b is gone from the last pass: back again, it is drawn anew.
        QVERIFY(pass({{"c", c}, {"d", a}, {"a", a + QPointF(1e-13, 0)}, {"b", b + QPointF(4, 0)}}));
        QCOMPARE(drawn, QStringList({"a", "b"}));
    }

    void boxGridFindsEveryBoxNearAnArea()
    {
        SeededRandom random(256);
        const auto box = [&](double spread) {
            const double w = 1 + random.nextInt(300), h = 1 + random.nextInt(300);
            return QRectF(random.nextInt(int(spread)) - spread / 4, random.nextInt(int(spread)) - spread / 4, w, h);
        };
        QList<QRectF> boxes;
        for (int i = 0; i < 120; ++i)
            boxes << box(3000);
        DiagramBoxGrid grid;
        const auto check = [&](const QString &what) {
            grid.update(boxes);
            for (int q = 0; q < 40; ++q) {
                const QRectF area = box(q % 8 ? 3000 : 12000);
                QList<int> visited, expected;
                grid.visit(area, [&](int i) { visited << i; });
                for (int i = 0; i < boxes.size(); ++i)
                    if (!std::isfinite(boxes[i].x()) || diagramBoxesOverlap(boxes[i], area))
                        expected << i;
                std::sort(visited.begin(), visited.end());
                QVERIFY2(std::adjacent_find(visited.begin(), visited.end()) == visited.end(), qPrintable(what));
                QVERIFY2(std::includes(visited.begin(), visited.end(), expected.begin(), expected.end()),
                         qPrintable(what));
            }
        };
        check(QStringLiteral("first"));
        for (int step = 0; step < 60; ++step) {
            for (int k = 0; k < 3; ++k)
                boxes[random.nextInt(int(boxes.size()))].translate(random.nextInt(700) - 350, random.nextInt(700) - 350);
            // Box 7 leaves the others by 9000 and comes back.
            boxes[7].translate(step < 30 ? 300 : -300, 0);
            check(QStringLiteral("step %1").arg(step));
        }
        QVERIFY(grid.layouts() > 1);
        boxes[9].moveLeft(std::numeric_limits<double>::quiet_NaN());
        check(QStringLiteral("no finite place"));
        boxes << box(3000);
        check(QStringLiteral("added"));
        for (QRectF &b : boxes)
            b.translate(5000, 5000);
        check(QStringLiteral("all moved"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDiagramGeometry)
#include "tst_diagram_geometry.moc"
