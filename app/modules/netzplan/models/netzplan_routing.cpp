/*
 * Finds right-angled routes between two points by trying simple shapes in a fixed order and taking
 * the first that clears the obstacles. orthogonalPoints chooses among a straight line, an elbow
 * and a detour, builds them with midElbow and aroundY, and tests them through pathHits. If nothing
 * is clear it still returns a route, so an arrow can cross a box but does not vanish. arrowHead,
 * dashes and distanceToRoute work on finished points and keep no state.
 */
#include "netzplan_routing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NetzplanRouting {

// Both anchors sit at half height. A box at (24, 24) has its right anchor at (200, 83) and its
// left one at (24, 83).
QPointF anchorRight(QPointF p) { return {p.x() + kBoxWidth, p.y() + kBoxHeight / 2}; }
QPointF anchorLeft(QPointF p) { return {p.x(), p.y() + kBoxHeight / 2}; }
QRectF boxRect(QPointF p) { return {p.x(), p.y(), kBoxWidth, kBoxHeight}; }

// Horizontal to x, vertical there, then horizontal to the end.
QList<QPointF> midElbow(QPointF s, QPointF e, double x)
{
    return {s, QPointF(x, s.y()), QPointF(x, e.y()), e};
}

// Leaves the start's height at x, runs along y and drops or rises onto the end at e.x, so the last
// stretch is vertical.
QList<QPointF> aroundY(QPointF s, QPointF e, double x, double y)
{
    return {s, QPointF(x, s.y()), QPointF(x, y), QPointF(e.x(), y), e};
}

bool segmentHitsRect(QPointF a, QPointF b, const QRectF &r)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    // Too short to have a direction; dividing by the length would blow up, so it is tested as a
    // point.
    if (len < 1)
        return r.left() <= a.x() && a.x() < r.right() && r.top() <= a.y() && a.y() < r.bottom();
    const QPointF u(dx / len, dy / len);
    // Below a length of 8 the two shortened ends pass each other, which is why the tests below use
    // min and max instead of relying on their order.
    const QPointF a2 = a + 4 * u;
    const QPointF b2 = b - 4 * u;
    // Vertical here, horizontal below. The borders count as a hit, so a route must stay clear of
    // the edge itself.
    if (std::abs(a2.x() - b2.x()) < 0.5)
        return r.left() <= a2.x() && a2.x() <= r.right() && std::max(a2.y(), b2.y()) >= r.top()
               && std::min(a2.y(), b2.y()) <= r.bottom();
    if (std::abs(a2.y() - b2.y()) < 0.5)
        return r.top() <= a2.y() && a2.y() <= r.bottom() && std::max(a2.x(), b2.x()) >= r.left()
               && std::min(a2.x(), b2.x()) <= r.right();
    return false;
}

bool pathHits(const QList<QPointF> &route, const QList<QRectF> &rects)
{
    for (qsizetype i = 0; i + 1 < route.size(); ++i)
        for (const QRectF &r : rects)
            if (segmentHitsRect(route.at(i), route.at(i + 1), r))
                return true;
    return false;
}

QList<QPointF> orthogonalPoints(QPointF s, QPointF e, const QList<QRectF> &obstacles)
{
    QList<QRectF> enlarged;
    QList<QRectF> blocking;
    // Two sets are needed: a route must clear all boxes with a margin of 10, but a detour between
    // s and e only has to get past those that overlap the horizontal span between them.
    for (const QRectF &o : obstacles) {
        const QRectF big = o.adjusted(-10, -10, 10, 10);
        enlarged.append(big);
        if (big.right() > s.x() && big.left() < e.x())
            blocking.append(big);
    }
    const auto free = [&](const QList<QPointF> &route) { return !pathHits(route, enlarged); };
    // On an empty list this and bottomOf return extreme values, so the code below handles that
    // case before using them.
    const auto topOf = [](const QList<QRectF> &rs) {
        double t = std::numeric_limits<double>::max();
        for (const QRectF &r : rs)
            t = std::min(t, r.top());
        return t;
    };
    const auto bottomOf = [](const QList<QRectF> &rs) {
        double b = std::numeric_limits<double>::lowest();
        for (const QRectF &r : rs)
            b = std::max(b, r.bottom());
        return b;
    };

    if (std::abs(s.y() - e.y()) < 1.5) {
        const QList<QPointF> straight{s, e};
        if (free(straight) || blocking.isEmpty())
            return straight;
        // The extra 6 keeps the detour off the enlarged border, which would count as a hit. A box
        // top at 100 is enlarged to 90 and passed at 84.
        const double top = topOf(blocking) - 6, bottom = bottomOf(blocking) + 6;
        const double mx = (s.x() + e.x()) / 2;
        const QList<QPointF> upper = aroundY(s, e, mx, top);
        const QList<QPointF> lower = aroundY(s, e, mx, bottom);
        if (free(upper))
            return upper;
        if (free(lower))
            return lower;
        // Both detours are blocked, so the shorter way out is taken, upwards on a tie.
        return std::abs(s.y() - top) <= std::abs(bottom - s.y()) ? upper : lower;
    }

    if (e.x() >= s.x() + 20) {
        const double w = e.x() - s.x();
        // The middle is tried first because it looks most even, then positions further out, and
        // last a fixed 28 from either end.
        const double candidates[] = {s.x() + 0.5 * w, s.x() + 0.35 * w, s.x() + 0.65 * w, s.x() + 0.25 * w,
                                     s.x() + 0.75 * w, s.x() + 28, e.x() - 28};
        for (double x : candidates) {
            // Keeps the bend off both ends. With w = 30, s.x + 28 is only 2 from the end and e.x -
            // 28 only 2 from the start, so both drop out.
            if (x <= s.x() + 4 || x >= e.x() - 4)
                continue;
            const QList<QPointF> route = midElbow(s, e, x);
            if (free(route))
                return route;
        }
        if (blocking.isEmpty())
            return midElbow(s, e, s.x() + 0.5 * w);
        const double m = (s.y() + e.y()) / 2;
        const double yTop = topOf(blocking) - 6, yBottom = bottomOf(blocking) + 6;
        // m is the mean height of both ends; the side nearer to it is tried first and also serves
        // as the fallback.
        const bool topNearer = std::abs(m - yTop) <= std::abs(yBottom - m);
        const QList<QPointF> first = aroundY(s, e, s.x() + 0.5 * w, topNearer ? yTop : yBottom);
        const QList<QPointF> second = aroundY(s, e, s.x() + 0.5 * w, topNearer ? yBottom : yTop);
        if (free(first))
            return first;
        if (free(second))
            return second;
        return first;
    }

    // The end lies to the left or less than 20 to the right, so the route swings out 36 beyond the
    // further of the two.
    const double x = std::max(s.x(), e.x()) + 36;
    const QList<QPointF> simple = midElbow(s, e, x);
    if (free(simple) || enlarged.isEmpty())
        return simple;
    // Uses all enlarged boxes and not just blocking, which may well be empty when the end lies to
    // the left of the start.
    const double m = (s.y() + e.y()) / 2;
    const double yTop = topOf(enlarged) - 6, yBottom = bottomOf(enlarged) + 6;
    const double y = std::abs(m - yTop) <= std::abs(yBottom - m) ? yTop : yBottom;
    // Comes down 24 to the left of the end and enters it rightwards, whereas simple arrives from
    // the right.
    const QList<QPointF> detour{s, QPointF(x, s.y()), QPointF(x, y), QPointF(e.x() - 24, y),
                                QPointF(e.x() - 24, e.y()), e};
    return free(detour) ? detour : simple;
}

QList<QLineF> arrowHead(const QList<QPointF> &route)
{
    if (route.size() < 2)
        return {};
    const QPointF tip = route.last();
    const QPointF from = route.at(route.size() - 2);
    // The last segment alone sets the direction. For one arriving rightwards theta is 0, and both
    // strokes reach about 8.3 back and 3.5 to either side of the tip.
    const double theta = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    return {QLineF(tip, tip - 9 * QPointF(std::cos(theta - 0.4), std::sin(theta - 0.4))),
            QLineF(tip, tip - 9 * QPointF(std::cos(theta + 0.4), std::sin(theta + 0.4)))};
}

QList<QLineF> dashes(QPointF a, QPointF b)
{
    const double len = QLineF(a, b).length();
    if (len < 1)
        return {};
    const QPointF u = (b - a) / len;
    QList<QLineF> out;
    // The last dash is cut at the end point: a length of 30 gives 0-8, 13-21 and 26-30.
    for (double t = 0; t < len; t += 13)
        out.append(QLineF(a + t * u, a + std::min(t + 8, len) * u));
    return out;
}

double distanceToRoute(QPointF p, const QList<QPointF> &route)
{
    double best = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i + 1 < route.size(); ++i) {
        const QPointF a = route.at(i), b = route.at(i + 1);
        const QPointF d = b - a;
        const double len2 = d.x() * d.x() + d.y() * d.y();
        // t is the position of the perpendicular foot along the segment. Clamping it to 0..1 makes
        // points beyond an end measure to that end, and a segment without length counts as its
        // first point.
        double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, QLineF(p, a + t * d).length());
    }
    // A single point has no segment for the loop. An empty route keeps the largest double, so it
    // is farther away than any threshold.
    if (route.size() == 1)
        best = QLineF(p, route.first()).length();
    return best;
}

} // namespace NetzplanRouting
