#include "modules/diagramme/utils/diagram_link_routing.h"

#include "modules/diagramme/utils/diagram_label_cache.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

// A path keeps this far from the boxes it passes.
constexpr double kClearance = 24.0;
// Boxes count as touched a little outside their edges, and a path runs inside its own box only
// when it is this far in.
constexpr double kTouch = 2.0;
constexpr double kInside = 1.0;
// Two segments closer than this, side by side over more than this, run along each other.
constexpr double kAlong = 4.0;
// A path's bends keep this far inside the board's top and left edges.
constexpr double kEdge = 12.0;

double len(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

QPointF outward(DiagramNesw side)
{
    switch (side) {
    case DiagramNesw::n:
        return {0, -1};
    case DiagramNesw::e:
        return {1, 0};
    case DiagramNesw::s:
        return {0, 1};
    case DiagramNesw::w:
        return {-1, 0};
    }
    return {};
}

// Whether simplified() would drop point i (i >= 1) of points it kept so far.
bool dropsPoint(const QList<QPointF> &points, qsizetype i)
{
    if (len(points[i] - points[i - 1]) < 0.01)
        return true;
    if (i < 2)
        return false;
    const QPointF u = points[i - 1] - points[i - 2];
    const QPointF v = points[i] - points[i - 1];
    return std::abs(cross(u, v)) < 0.01 * len(u) * len(v) && u.x() * v.x() + u.y() * v.y() > 0;
}

QList<QPointF> simplified(const QList<QPointF> &points)
{
    // Paths drawn again on every drag step are mostly simple already: kept without a copy.
    bool simple = points.size() >= 2;
    for (qsizetype i = 1; simple && i < points.size(); ++i)
        simple = !dropsPoint(points, i);
    if (simple)
        return points;
    QList<QPointF> out;
    for (QPointF p : points) {
        if (!out.isEmpty() && len(p - out.last()) < 0.01)
            continue;
        if (out.size() >= 2) {
            const QPointF u = out.last() - out[out.size() - 2];
            const QPointF v = p - out.last();
            // Straight on in the same direction: the middle point adds nothing.
            if (std::abs(cross(u, v)) < 0.01 * len(u) * len(v) && u.x() * v.x() + u.y() * v.y() > 0)
                out.removeLast();
        }
        out << p;
    }
    if (out.size() == 1)
        out << out.first();
    return out;
}

bool rangesOverlap(double a0, double a1, double b0, double b1)
{
    return std::max(std::min(a0, a1), std::min(b0, b1)) <= std::min(std::max(a0, a1), std::max(b0, b1));
}

// The coordinate of a run parallel to one axis, moved outwards past every box it would pass
// through, or come nearer than `room` to. `vertical`: the run is x = c from y0 to y1; otherwise
// y = c from x0 to x1. `sign` says which way it moves (+1 right or down, -1 left or up).
double channel(double c, double from, double to, bool vertical, int sign, const QList<QRectF> &boxes, double room)
{
    const double grow = std::max(kTouch, room);
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRectF &r : boxes) {
            const QRectF box = r.adjusted(-kTouch, -kTouch, kTouch, kTouch);
            const bool spans = vertical ? rangesOverlap(box.top(), box.bottom(), from, to)
                                        : rangesOverlap(box.left(), box.right(), from, to);
            const double lo = vertical ? r.left() - grow : r.top() - grow;
            const double hi = vertical ? r.right() + grow : r.bottom() + grow;
            if (spans && c >= lo && c <= hi) {
                // Past the box's edge by the clearance (more than any room kept).
                c = sign > 0 ? (vertical ? box.right() : box.bottom()) + kClearance
                             : (vertical ? box.left() : box.top()) - kClearance;
                moved = true;
            }
        }
    }
    return c;
}

double pathLength(const QList<QPointF> &path)
{
    double total = 0;
    for (qsizetype i = 1; i < path.size(); ++i)
        total += len(path[i] - path[i - 1]);
    return total;
}

bool straightLeavesOutwards(QPointF a, DiagramNesw sa, QPointF b, DiagramNesw sb)
{
    const QPointF d = b - a;
    const QPointF na = outward(sa), nb = outward(sb);
    return d.x() * na.x() + d.y() * na.y() > 0 && -(d.x() * nb.x() + d.y() * nb.y()) > 0;
}

bool properlyCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    // Pieces that cross meet inside both their boxes: most pairs of a board lie apart.
    if (std::max(c.x(), d.x()) < std::min(a.x(), b.x()) || std::min(c.x(), d.x()) > std::max(a.x(), b.x())
        || std::max(c.y(), d.y()) < std::min(a.y(), b.y()) || std::min(c.y(), d.y()) > std::max(a.y(), b.y()))
        return false;
    const double d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const double d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    const double eps = 1e-6 * (len(b - a) * len(d - c) + 1);
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

bool segmentsAlong(QPointF a, QPointF b, QPointF c, QPointF d)
{
    // Pieces along each other lie within kAlong of each other's boxes: most pairs of a board
    // lie farther apart.
    if (std::max(c.x(), d.x()) < std::min(a.x(), b.x()) - kAlong || std::min(c.x(), d.x()) > std::max(a.x(), b.x()) + kAlong
        || std::max(c.y(), d.y()) < std::min(a.y(), b.y()) - kAlong || std::min(c.y(), d.y()) > std::max(a.y(), b.y()) + kAlong)
        return false;
    const double lab = len(b - a), lcd = len(d - c);
    if (lab < kAlong || lcd < kAlong)
        return false;
    const QPointF u = (b - a) / lab;
    // Parallel within about three degrees, and c and d close to the line through a and b.
    if (std::abs(cross(u, (d - c) / lcd)) > 0.05)
        return false;
    if (std::abs(cross(u, c - a)) > kAlong || std::abs(cross(u, d - a)) > kAlong)
        return false;
    const double t0 = (c - a).x() * u.x() + (c - a).y() * u.y();
    const double t1 = (d - a).x() * u.x() + (d - a).y() * u.y();
    return std::min(lab, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1)) > kAlong;
}

// Whether a level or upright piece of p and one of q lie on one line, end to end less than
// `apart` apart (and not along each other) across open room: drawn, they read as one line with
// a gap. Across one of `through` (a bar one comes into and the other leaves) they are one flow.
bool piecesEndToEnd(const QList<QPointF> &p, const QList<QPointF> &q, double apart, const QList<QRectF> &through)
{
    for (qsizetype i = 1; i < p.size(); ++i)
        for (qsizetype k = 1; k < q.size(); ++k) {
            const QPointF a = p[i - 1], b = p[i], c = q[k - 1], d = q[k];
            const bool flat = std::abs(a.y() - b.y()) < 0.01 && std::abs(c.y() - d.y()) < 0.01;
            if (!flat && !(std::abs(a.x() - b.x()) < 0.01 && std::abs(c.x() - d.x()) < 0.01))
                continue;
            if (std::abs(flat ? a.y() - c.y() : a.x() - c.x()) > kAlong)
                continue;
            const auto along = [flat](QPointF x) { return flat ? x.x() : x.y(); };
            const double from = std::min(std::max(along(a), along(b)), std::max(along(c), along(d)));
            const double to = std::max(std::min(along(a), along(b)), std::min(along(c), along(d)));
            if (to - from <= -kAlong || to - from >= apart)
                continue;
            const double middle = (from + to) / 2;
            const QPointF gap = flat ? QPointF(middle, a.y()) : QPointF(a.x(), middle);
            if (std::none_of(through.begin(), through.end(), [&](const QRectF &box) { return box.contains(gap); }))
                return true;
        }
    return false;
}

} // namespace

int diagramPathCuts(const QList<QPointF> &path, const QRectF &from, const QRectF &to, const QList<QRectF> &others)
{
    int cuts = 0;
    // Boards test every link on every drag step: most boxes lie nowhere near the path.
    const QRectF span = QPolygonF(path).boundingRect().adjusted(-kTouch - 1, -kTouch - 1, kTouch + 1, kTouch + 1);
    for (const QRectF &r : others) {
        if (!r.intersects(span))
            continue;
        const QRectF box = r.adjusted(-kTouch, -kTouch, kTouch, kTouch);
        for (qsizetype i = 1; i < path.size(); ++i) {
            if (diagramSegmentCrossesRect(path[i - 1], path[i], box)) {
                ++cuts;
                break;
            }
        }
    }
    // Past or along the board's edge counts as one more box: the port ends stay where they are.
    for (qsizetype i = 1; i + 1 < path.size(); ++i) {
        if (path[i].x() < kEdge || path[i].y() < kEdge) {
            ++cuts;
            break;
        }
    }
    for (const bool start : {true, false}) {
        const QRectF &own = start ? from : to;
        const QRectF inner = own.adjusted(kInside, kInside, -kInside, -kInside);
        if (!inner.isValid())
            continue;
        // Only the piece at its port may touch a box: another piece that touches it runs along
        // its edge (a straight piece from one box along the edge of the other, too).
        // A little more than "touched": a piece exactly that far out still runs along the edge.
        const QRectF touched = own.adjusted(-kTouch - 0.5, -kTouch - 0.5, kTouch + 0.5, kTouch + 0.5);
        for (qsizetype i = 1; i < path.size(); ++i) {
            const bool port = start ? i == 1 : i == path.size() - 1;
            if (diagramSegmentCrossesRect(path[i - 1], path[i], port ? inner : touched)) {
                ++cuts;
                break;
            }
        }
    }
    return cuts;
}

bool diagramPathsOverlap(const QList<QPointF> &p, const QList<QPointF> &q)
{
    for (qsizetype i = 1; i < p.size(); ++i)
        for (qsizetype k = 1; k < q.size(); ++k)
            if (segmentsAlong(p[i - 1], p[i], q[k - 1], q[k]))
                return true;
    return false;
}

int diagramPathCrossings(const QList<QPointF> &p, const QList<QPointF> &q)
{
    int n = 0;
    for (qsizetype i = 1; i < p.size(); ++i)
        for (qsizetype k = 1; k < q.size(); ++k)
            if (properlyCross(p[i - 1], p[i], q[k - 1], q[k]))
                ++n;
    return n;
}

std::pair<QPointF, QPointF> diagramPathLabelSegment(const QList<QPointF> &path)
{
    if (path.isEmpty())
        return {};
    if (path.size() == 1)
        return {path.first(), path.first()};
    qsizetype best = 1;
    for (qsizetype i = 2; i < path.size(); ++i)
        if (len(path[i] - path[i - 1]) > len(path[best] - path[best - 1]) + 0.01)
            best = i;
    return {path[best - 1], path[best]};
}

namespace {

// The bends of a path moved inside the board's top and left edge (as far as its ports lie
// inside): a stub from a port near the edge gets shorter. A right-angled path stays so.
QList<QPointF> insideBoard(QList<QPointF> path)
{
    if (path.size() < 3)
        return path;
    const double minX = std::min({kEdge, path.first().x(), path.last().x()});
    const double minY = std::min({kEdge, path.first().y(), path.last().y()});
    for (qsizetype i = 1; i + 1 < path.size(); ++i)
        path[i] = QPointF(std::max(path[i].x(), minX), std::max(path[i].y(), minY));
    return simplified(path);
}

QList<QPointF> routeLink(QPointF a, DiagramNesw sa, const QRectF &from, QPointF b, DiagramNesw sb, const QRectF &to,
                         const QList<QRectF> &others, bool rightAngled, DiagramRouteTrace *trace, double room)
{
    const QList<QPointF> straight{a, b};
    if (len(b - a) < kDiagramMinLinkLength)
        return straight;
    // With room kept, a path first counts the boxes it passes nearer than that as cut; where
    // every path does, the boxes themselves.
    const QList<QRectF> roomy = diagramRoomAround(others, room);
    const QList<QRectF> *tested = &roomy;
    if (trace)
        trace->room = std::max(trace->room, room);
    const auto cuts = [&](const QList<QPointF> &path) {
        if (trace)
            trace->tested << path;
        return diagramPathCuts(path, from, to, *tested);
    };
    const QList<QPointF> orthogonal = simplified(diagramOrthogonalPoints(a, b, sa, sb));
    if (!rightAngled && straightLeavesOutwards(a, sa, b, sb) && cuts(straight) == 0)
        return straight;

    const QPointF A = diagramNeswStub(a, sa);
    const QPointF B = diagramNeswStub(b, sb);
    QList<QRectF> all = others;
    all << from << to;
    // A channel's search meets only the boxes within the strip it swept.
    const auto swept = [&](double start, double lo, double hi, bool vertical, int sign) {
        const double c = channel(start, lo, hi, vertical, sign, all, room);
        if (trace) {
            // A box comes into the search as it meets the strip grown by the room kept to boxes.
            const double grow = std::max(kTouch, room) + 1;
            const QRectF strip = vertical ? QRectF(QPointF(std::min(start, c), std::min(lo, hi)),
                                                   QPointF(std::max(start, c), std::max(lo, hi)))
                                          : QRectF(QPointF(std::min(lo, hi), std::min(start, c)),
                                                   QPointF(std::max(lo, hi), std::max(start, c)));
            trace->channels << strip.adjusted(-grow, -grow, grow, grow);
        }
        return c;
    };
    const double right = swept(std::max({from.right(), to.right()}) + kClearance, A.y(), B.y(), true, 1);
    const double left = swept(std::min({from.left(), to.left()}) - kClearance, A.y(), B.y(), true, -1);
    const double below = swept(std::max({from.bottom(), to.bottom()}) + kClearance, A.x(), B.x(), false, 1);
    const double above = swept(std::min({from.top(), to.top()}) - kClearance, A.x(), B.x(), false, -1);
    QList<QList<QPointF>> detours{
        simplified({a, A, QPointF(right, A.y()), QPointF(right, B.y()), B, b}),
        simplified({a, A, QPointF(left, A.y()), QPointF(left, B.y()), B, b}),
        simplified({a, A, QPointF(A.x(), below), QPointF(B.x(), below), B, b}),
        simplified({a, A, QPointF(A.x(), above), QPointF(B.x(), above), B, b}),
    };
    std::stable_sort(detours.begin(), detours.end(),
                     [](const auto &p, const auto &q) { return pathLength(p) < pathLength(q) - 0.01; });
    detours.prepend(orthogonal);
    for (const QList<QPointF> &path : std::as_const(detours))
        if (cuts(path) == 0)
            return path;
    if (room > kTouch) {
        tested = &others;
        for (const QList<QPointF> &path : std::as_const(detours))
            if (cuts(path) == 0)
                return path;
    }
    return rightAngled ? orthogonal : straight;
}

} // namespace

QList<QPointF> diagramRouteLink(QPointF a, DiagramNesw sa, const QRectF &from, QPointF b, DiagramNesw sb,
                                const QRectF &to, const QList<QRectF> &others, bool rightAngled,
                                DiagramRouteTrace *trace, double room)
{
    return insideBoard(routeLink(a, sa, from, b, sb, to, others, rightAngled, trace, room));
}

namespace {

bool axisAligned(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.01 || std::abs(a.y() - b.y()) < 0.01;
}

// The pieces of the placed paths by the line they lie on: vertical ones by x, horizontal ones by
// y, each in a bucket a little wider than "along", so a piece meets only its neighbours' pieces.
// A search asks it some thousand times a path: the buckets are a list by their number, each a
// chain through one list of pieces, so that neither a look-up nor an add allocates a bucket.
class LaneIndex {
public:
    void add(const QList<QPointF> &path)
    {
        for (qsizetype i = 1; i < path.size(); ++i) {
            const QPointF a = path[i - 1], b = path[i];
            if (std::abs(a.x() - b.x()) < 0.01)
                m_vertical.add(bucket(a.x()), {a, b}, m_pieces);
            else if (std::abs(a.y() - b.y()) < 0.01)
                m_horizontal.add(bucket(a.y()), {a, b}, m_pieces);
            else
                m_slanted.add(0, {a, b}, m_pieces);
        }
    }
    bool along(QPointF a, QPointF b) const
    {
        const bool vertical = std::abs(a.x() - b.x()) < 0.01;
        const bool horizontal = !vertical && std::abs(a.y() - b.y()) < 0.01;
        const double x0 = std::min(a.x(), b.x()) - kAlong, x1 = std::max(a.x(), b.x()) + kAlong;
        const double y0 = std::min(a.y(), b.y()) - kAlong, y1 = std::max(a.y(), b.y()) + kAlong;
        const auto meets = [&](const Buckets &in, int k) {
            for (int at = in.head(k); at >= 0; at = m_pieces[std::size_t(at)].next) {
                const QPointF c = m_pieces[std::size_t(at)].a, d = m_pieces[std::size_t(at)].b;
                if (comesNear(x0, x1, y0, y1, c, d) && segmentsAlong(a, b, c, d))
                    return true;
            }
            return false;
        };
        if (meets(m_slanted, 0))
            return true;
        if (!vertical && !horizontal) {
            for (const Buckets *in : {&m_vertical, &m_horizontal})
                for (int k = in->first(); k < in->end(); ++k)
                    if (meets(*in, k))
                        return true;
            return false;
        }
        const Buckets &byLine = vertical ? m_vertical : m_horizontal;
        const int k = bucket(vertical ? a.x() : a.y());
        return meets(byLine, k - 1) || meets(byLine, k) || meets(byLine, k + 1);
    }

    // Only a piece c-d whose box comes within "along" of a-b's can run along it: the one place
    // where a placed piece can change what along(a, b) says.
    static bool mayRunAlong(QPointF a, QPointF b, QPointF c, QPointF d)
    {
        return comesNear(std::min(a.x(), b.x()) - kAlong, std::max(a.x(), b.x()) + kAlong,
                         std::min(a.y(), b.y()) - kAlong, std::max(a.y(), b.y()) + kAlong, c, d);
    }

private:
    static bool comesNear(double x0, double x1, double y0, double y1, QPointF c, QPointF d)
    {
        return std::max(c.x(), d.x()) >= x0 && std::min(c.x(), d.x()) <= x1 && std::max(c.y(), d.y()) >= y0
               && std::min(c.y(), d.y()) <= y1;
    }
    struct Piece {
        QPointF a, b;
        int next;
    };
    // The first piece of each bucket from number `first` on (-1: none).
    class Buckets {
    public:
        int first() const { return m_first; }
        int end() const { return m_first + int(m_heads.size()); }
        int head(int k) const { return k >= m_first && k < end() ? m_heads[std::size_t(k - m_first)] : -1; }
        void add(int k, std::pair<QPointF, QPointF> piece, std::vector<Piece> &pieces)
        {
            if (m_heads.empty())
                m_first = k;
            if (k < m_first) {
                m_heads.insert(m_heads.begin(), std::size_t(m_first - k), -1);
                m_first = k;
            }
            if (k >= end())
                m_heads.resize(std::size_t(k - m_first + 1), -1);
            int &headOfK = m_heads[std::size_t(k - m_first)];
            pieces.push_back({piece.first, piece.second, headOfK});
            headOfK = int(pieces.size() - 1);
        }

    private:
        int m_first = 0;
        std::vector<int> m_heads;
    };
    static int bucket(double c) { return int(std::floor(c / (kAlong + 1))); }
    std::vector<Piece> m_pieces;
    Buckets m_vertical, m_horizontal, m_slanted;
};

} // namespace

void diagramSpreadLanes(QList<QList<QPointF>> &paths, const QList<std::pair<int, int>> &ends,
                        const QList<QRectF> &boxes, double lane, double portReach, DiagramLaneMemo *memo,
                        double room)
{
    for (QList<QPointF> &path : paths)
        if (path.size() >= 2)
            path = simplified(path);
    // Ends on one point, entered from one direction: their last pieces lie on each other.
    struct End {
        qsizetype path;
        bool last;
    };
    // By the point and direction, in that order, each point's ends in path order: one sorted list,
    // as every drag step builds it anew.
    using Key = std::tuple<qint64, qint64, int>;
    std::vector<std::pair<Key, End>> byPoint;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QList<QPointF> &path = paths[i];
        if (path.size() < 3)
            continue;
        for (const bool last : {false, true}) {
            const QPointF end = last ? path.last() : path.first();
            const QPointF next = last ? path[path.size() - 2] : path[1];
            // Only ends whose piece is level part up and down.
            if (std::abs(end.y() - next.y()) > 0.01)
                continue;
            const int direction = next.x() > end.x() ? 1 : -1;
            byPoint.push_back({{std::llround(end.x() * 2), std::llround(end.y() * 2), direction}, {i, last}});
        }
    }
    std::stable_sort(byPoint.begin(), byPoint.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto first = byPoint.begin(); first != byPoint.end();) {
        const auto end = std::find_if(first, byPoint.end(), [&](const auto &e) { return e.first != first->first; });
        const auto size = end - first;
        if (size < 2) {
            first = end;
            continue;
        }
        // The one coming from higher up takes the upper lane, so the lanes do not cross there.
        const auto from = [&](const End &e) {
            const QList<QPointF> &path = paths[e.path];
            return e.last ? path[path.size() - 3].y() : path[2].y();
        };
        std::stable_sort(first, end, [&](const auto &a, const auto &b) { return from(a.second) < from(b.second); });
        const double step = std::min(lane, 2 * portReach / double(size - 1));
        for (auto g = first; g != end; ++g) {
            const double dy = (double(g - first) - double(size - 1) / 2) * step;
            QList<QPointF> &path = paths[g->second.path];
            const qsizetype a = g->second.last ? path.size() - 1 : 0, b = g->second.last ? path.size() - 2 : 1;
            path[a].ry() += dy;
            path[b].ry() += dy;
        }
        first = end;
    }
    constexpr int kLanes = 4;
    const double margin = kLanes * lane + kClearance + kAlong + kTouch + room;
    // Whether a change comes within reach of one of the path's pieces.
    const auto reaches = [&](const QList<QPointF> &p, const QList<QRectF> &changes) {
        for (qsizetype k = 1; k < p.size(); ++k) {
            const QRectF piece = QRectF(p[k - 1], p[k]).normalized().adjusted(-margin, -margin, margin, margin);
            if (std::any_of(changes.begin(), changes.end(), [&](const QRectF &r) { return r.intersects(piece); }))
                return true;
        }
        return false;
    };
    // The pieces of one path missing from the other.
    using Piece = std::pair<QPointF, QPointF>;
    const auto gone = [](const QList<QPointF> &p, const QList<QPointF> &q, QList<Piece> &into) {
        for (qsizetype k = 1; k < p.size(); ++k) {
            bool kept = false;
            for (qsizetype m = 1; m < q.size() && !kept; ++m)
                kept = p[k - 1] == q[m - 1] && p[k] == q[m];
            if (!kept)
                into.append({p[k - 1], p[k]});
        }
    };
    // 1 for a piece that runs up or down, 2 for one that runs sideways, 0 for any other.
    const auto direction = [](QPointF a, QPointF b) {
        const double dx = std::abs(a.x() - b.x()), dy = std::abs(a.y() - b.y());
        return dx < 0.01 && dy >= 0.01 ? 1 : dy < 0.01 && dx >= 0.01 ? 2 : 0;
    };
    // Whether a changed piece of an earlier path comes within reach of one of the path's pieces.
    // The search moves pieces sideways and keeps their direction, and a piece runs along only
    // pieces of its own direction: one across it never changes what the search finds. A piece
    // moves sideways only as far as its search could move it (`aside`), and grows or shrinks
    // at its ends.
    const auto meetsPiece = [&](const QList<QPointF> &p, const QList<double> &asides, const QList<Piece> &pieces) {
        for (qsizetype k = 1; k < p.size(); ++k) {
            const int own = direction(p[k - 1], p[k]);
            const double aside = own == 0 ? margin : asides.value(k, margin);
            const QRectF piece = QRectF(p[k - 1], p[k]).normalized().adjusted(
                own == 1 ? -aside : -margin, own == 2 ? -aside : -margin, own == 1 ? aside : margin,
                own == 2 ? aside : margin);
            for (const auto &[c, d] : pieces) {
                const int other = direction(c, d);
                if ((own == 0 || other == 0 || own == other)
                    && piece.intersects(QRectF(c, d).normalized().adjusted(-1, -1, 1, 1)))
                    return true;
            }
        }
        return false;
    };
    // What changed since the memo's call: boxes where they were and are, and pieces of earlier
    // results.
    const bool remembered = memo && memo->in.size() == paths.size() && memo->boxes.size() == boxes.size();
    QList<QRectF> changed;
    if (remembered)
        for (qsizetype b = 0; b < boxes.size(); ++b)
            if (boxes[b] != memo->boxes[b])
                changed << memo->boxes[b] << boxes[b];
    QList<Piece> changedPieces;
    const QList<QList<QPointF>> in = memo ? paths : QList<QList<QPointF>>();
    // How far aside a search moves a piece: not at all (a change counts only where it runs along
    // it), by one round of lanes, or over the rounds (as far as the boxes are looked at).
    constexpr double kStill = kAlong + 1;
    const double oneRound = kLanes * lane + kAlong + 1;
    // Only an inner piece moves (below): where no path has one, every path stays as it is, and
    // the memo holds what the search below would have left.
    if (std::none_of(paths.begin(), paths.end(), [](const QList<QPointF> &p) { return p.size() >= 4; })) {
        if (memo) {
            memo->in = in;
            memo->out = paths;
            memo->aside.clear();
            for (const QList<QPointF> &path : std::as_const(paths))
                memo->aside.append(QList<double>(path.size(), kStill));
            memo->answers = QList<QList<DiagramLaneMemo::Answer>>(paths.size());
            memo->boxes = boxes;
        }
        return;
    }
    QList<QList<double>> asides(paths.size());
    QList<QList<DiagramLaneMemo::Answer>> answers(paths.size());
    LaneIndex placed;
    // Whether every answer a path's last search had from the placed pieces still holds: only
    // those whose piece a changed one comes near are asked again. The search then takes the
    // same steps to the same result.
    const auto sameAnswers = [&](const QList<DiagramLaneMemo::Answer> &asked, const QList<Piece> &pieces) {
        if (pieces.isEmpty())
            return true;
        // Most answers lie away from every changed piece: the box round them all tells first.
        QPointF low = pieces.first().first, high = low;
        for (const auto &[c, d] : pieces)
            for (const QPointF p : {c, d}) {
                low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
                high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
            }
        for (const DiagramLaneMemo::Answer &q : asked) {
            if (!LaneIndex::mayRunAlong(q.a, q.b, low, high))
                continue;
            const bool near = std::any_of(pieces.begin(), pieces.end(), [&](const Piece &c) {
                return LaneIndex::mayRunAlong(q.a, q.b, c.first, c.second);
            });
            if (near && placed.along(q.a, q.b) != q.along)
                return false;
        }
        return true;
    };
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QList<QPointF> &path = paths[i];
        // A path whose search moved nothing cut no trial against the boxes.
        if (remembered) {
            const QList<double> &aside = i < memo->aside.size() ? memo->aside[i] : QList<double>(path.size(), margin);
            const bool tried = std::any_of(aside.begin(), aside.end(), [&](double a) { return a > kStill; });
            if (memo->in[i] == path && !(tried && reaches(path, changed))
                && (!meetsPiece(path, aside, changedPieces)
                    || (i < memo->answers.size() && sameAnswers(memo->answers[i], changedPieces)))) {
                path = memo->out[i];
                asides[i] = aside;
                if (i < memo->answers.size())
                    answers[i] = memo->answers[i];
                placed.add(path);
                continue;
            }
        }
        const QList<QPointF> before = remembered ? memo->out[i] : QList<QPointF>();
        const auto done = [&] {
            placed.add(path);
            // The search asks many pieces more than once, of the same placed pieces: the next
            // call checks each answer once.
            QList<DiagramLaneMemo::Answer> &kept = answers[i];
            const auto key = [](const DiagramLaneMemo::Answer &q) {
                return std::tuple(q.a.x(), q.a.y(), q.b.x(), q.b.y());
            };
            std::sort(kept.begin(), kept.end(), [&](const auto &p, const auto &q) { return key(p) < key(q); });
            kept.erase(std::unique(kept.begin(), kept.end(), [&](const auto &p, const auto &q) { return key(p) == key(q); }),
                       kept.end());
            if (remembered && before != path) {
                gone(before, path, changedPieces);
                gone(path, before, changedPieces);
            }
        };
        // Which pieces of `path` run along a placed one.
        QList<bool> alongs;
        int alongTotal = 0;
        // Read through a const view: an element access on a list that may be shared checks for
        // a copy each time, and the search reads these lists a great many times.
        const QList<QPointF> &searched = path;
        // Every answer of the placed pieces, kept for the next call's memo.
        QList<DiagramLaneMemo::Answer> &asked = answers[i];
        const auto along = [&](QPointF a, QPointF b) {
            const bool found = placed.along(a, b);
            if (memo)
                asked.append({a, b, found});
            return found;
        };
        const auto countAlongs = [&] {
            alongs.resize(path.size());
            alongTotal = 0;
            for (qsizetype s = 1; s < path.size(); ++s)
                alongTotal += (alongs[s] = along(searched[s - 1], searched[s])) ? 1 : 0;
        };
        asides[i] = QList<double>(path.size(), kStill);
        // Only an inner piece moves: a path of three pieces or fewer stays as it is.
        if (path.size() < 4) {
            done();
            continue;
        }
        countAlongs();
        if (alongTotal == 0) {
            done();
            continue;
        }
        // Only the boxes within reach of a moved piece can be cut by it.
        const auto [from, to] = ends.value(i, {-1, -1});
        const double grow = kLanes * lane + kClearance + room;
        QList<QRectF> corridor;
        for (qsizetype k = 1; k < path.size(); ++k)
            corridor << QRectF(searched[k - 1], searched[k]).normalized().adjusted(-grow, -grow, grow, grow);
        QList<QRectF> near;
        for (qsizetype b = 0; b < boxes.size(); ++b)
            if (b != from && b != to
                && std::any_of(corridor.begin(), corridor.end(), [&](const QRectF &c) { return c.intersects(boxes[b]); }))
                near << boxes[b];
        // A moved piece keeps the room to the boxes it passes.
        near = diagramRoomAround(near, room);
        const QRectF fromBox = from >= 0 && from < boxes.size() ? boxes[from] : QRectF();
        const QRectF toBox = to >= 0 && to < boxes.size() ? boxes[to] : QRectF();
        const int cutsBefore = diagramPathCuts(path, fromBox, toBox, near);
        // The near boxes as a path's test grows them, and which pieces of `path` touch each: a
        // trial that moved pieces first … last asks only those again (a path of more pieces
        // than a mask holds is tested whole).
        QList<QRectF> grown;
        for (const QRectF &r : std::as_const(near))
            grown << r.adjusted(-kTouch, -kTouch, kTouch, kTouch);
        QList<quint64> touchedBy;
        const bool masked = path.size() <= 64;
        const auto noteTouches = [&] {
            touchedBy.fill(0, grown.size());
            for (qsizetype b = 0; masked && b < grown.size(); ++b)
                for (qsizetype k = 1; k < path.size(); ++k)
                    if (diagramSegmentCrossesRect(searched[k - 1], searched[k], std::as_const(grown)[b]))
                        touchedBy[b] |= quint64(1) << k;
        };
        noteTouches();
        const auto cuts = [&](const QList<QPointF> &p, qsizetype first, qsizetype last) {
            if (!masked)
                return diagramPathCuts(p, fromBox, toBox, near);
            int n = diagramPathCuts(p, fromBox, toBox, {});
            quint64 moved = 0;
            for (qsizetype k = first; k <= last; ++k)
                moved |= quint64(1) << k;
            for (qsizetype b = 0; b < grown.size(); ++b) {
                bool touched = (std::as_const(touchedBy)[b] & ~moved) != 0;
                for (qsizetype k = first; k <= last && !touched; ++k)
                    touched = diagramSegmentCrossesRect(p[k - 1], p[k], std::as_const(grown)[b]);
                n += touched ? 1 : 0;
            }
            return n;
        };
        // An inner piece between two pieces across it moves sideways by whole lanes; the ports stay.
        const auto movable = [&](const QList<QPointF> &p, qsizetype s) {
            return s >= 2 && s + 1 < p.size() && axisAligned(p[s - 2], p[s - 1]) && axisAligned(p[s - 1], p[s])
                   && axisAligned(p[s], p[s + 1]);
        };
        // Moves piece s of `p` aside by whole lanes, in place; gives its two points as they were.
        const auto shift = [&](QList<QPointF> &p, qsizetype s, int lanes) {
            const std::pair<QPointF, QPointF> was{p[s - 1], p[s]};
            const bool vertical = std::abs(p[s - 1].x() - p[s].x()) < 0.01;
            const QPointF by = vertical ? QPointF(lanes * lane, 0) : QPointF(0, lanes * lane);
            p[s - 1] += by;
            p[s] += by;
            return was;
        };
        const auto restore = [](QList<QPointF> &p, qsizetype s, std::pair<QPointF, QPointF> was) {
            p[s - 1] = was.first;
            p[s] = was.second;
        };
        int best = alongTotal;
        // Fewer pieces along others and no more boxes cut; the boxes are asked last, as most
        // moves meet another line. Moving pieces lo … hi changes the pieces next to them too:
        // those are asked again, the moved ones first, until the count reaches the best.
        const auto better = [&](const QList<QPointF> &p, qsizetype lo, qsizetype hi) {
            const qsizetype first = std::max<qsizetype>(lo - 1, 1), last = std::min(hi + 1, p.size() - 1);
            int count = alongTotal;
            for (qsizetype s = first; s <= last; ++s)
                count -= std::as_const(alongs)[s] ? 1 : 0;
            const auto ask = [&](qsizetype s) {
                if (count < best && along(p[s - 1], p[s]))
                    ++count;
            };
            for (qsizetype s = lo; s <= hi; ++s)
                ask(s);
            if (first < lo)
                ask(first);
            if (last > hi)
                ask(last);
            if (count >= best || cuts(p, first, last) > cutsBefore)
                return false;
            best = count;
            return true;
        };
        // A piece along another path moves aside, alone or with a neighbour across it (alone
        // it would move onto its neighbour's lane); the cheapest move each round while one helps.
        for (int round = 0; round < 3 && best > 0; ++round) {
            QList<QPointF> chosen;
            QList<QPointF> trial = path;
            for (qsizetype s = 2; s + 1 < path.size(); ++s) {
                if (!movable(path, s) || !std::as_const(alongs)[s])
                    continue;
                for (const qsizetype t : {s - 1, s, s + 1})
                    if (movable(path, t))
                        asides[i][t] = std::max(asides[i][t], oneRound);
                for (int n = -kLanes; n <= kLanes; ++n) {
                    if (n == 0)
                        continue;
                    const auto wasS = shift(trial, s, n);
                    if (better(trial, s, s))
                        chosen = trial;
                    for (const qsizetype t : {s - 1, s + 1}) {
                        if (!chosen.isEmpty() || !movable(path, t))
                            continue;
                        for (int m = -kLanes; m <= kLanes; ++m)
                            if (m != 0) {
                                const auto wasT = shift(trial, t, m);
                                if (better(trial, std::min(s, t), std::max(s, t)))
                                    chosen = trial;
                                restore(trial, t, wasT);
                            }
                    }
                    restore(trial, s, wasS);
                }
            }
            if (chosen.isEmpty())
                break;
            // A later round starts from the moved path: any piece may have moved further.
            asides[i].fill(margin);
            path = chosen;
            countAlongs();
            noteTouches();
        }
        done();
    }
    if (memo) {
        memo->in = in;
        memo->out = paths;
        memo->aside = std::move(asides);
        memo->answers = std::move(answers);
        memo->boxes = boxes;
    }
}

void diagramPartMeetingEnds(QList<QList<QPointF>> &paths, const QList<std::pair<int, int>> &ends,
                            const QList<QRectF> &boxes, const QList<DiagramBoxOutline> &outlines, double apart,
                            bool alongOnly, QSet<qsizetype> *meeting)
{
    // Every end, sorted by the cell of a 4-unit grid it lies in, so that the ends near one point
    // are found in the cells round it without a pass over all (ports of boxes in one column
    // share their x).
    struct End {
        QPointF at;
        qsizetype path;
        bool last;
        std::pair<qint64, qint64> cell;
    };
    constexpr double kCell = 4;
    const auto cellOf = [](QPointF p) {
        return std::pair{qint64(std::floor(p.x() / kCell)), qint64(std::floor(p.y() / kCell))};
    };
    std::vector<End> all;
    all.reserve(std::size_t(2 * paths.size()));
    // Read without writing: a path shared with the routes it came from stays shared unless it moves.
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (const QList<QPointF> &path = std::as_const(paths)[i]; path.size() >= 2) {
            all.push_back({path.first(), i, false, cellOf(path.first())});
            all.push_back({path.last(), i, true, cellOf(path.last())});
        }
    const auto byCell = [](const End &a, const End &b) { return a.cell < b.cell; };
    std::sort(all.begin(), all.end(), byCell);
    const auto near = [&](QPointF p, auto visit) {
        const auto [cx, cy] = cellOf(p);
        for (qint64 x = cx - 1; x <= cx + 1; ++x) {
            End from{};
            from.cell = {x, cy - 1};
            for (auto e = std::lower_bound(all.begin(), all.end(), from, byCell);
                 e != all.end() && e->cell.first == x && e->cell.second <= cy + 1; ++e)
                if (QLineF(e->at, p).length() < 2)
                    visit(*e);
        }
    };
    // An end piece: from the end to the point next to it.
    const auto piece = [&](qsizetype path, bool last) {
        const QList<QPointF> &p = std::as_const(paths)[path];
        return last ? std::pair{p.last(), p[p.size() - 2]} : std::pair{p.first(), p[1]};
    };
    // Pairs of ends on one point that read as one line: one path's start on another's end, or
    // two starts (two ends) whose pieces there run along each other, one bent and one not (two
    // alike are one link drawn twice); in path order, each looked at anew as ends move.
    struct Meeting {
        qsizetype a;
        bool aLast;
        qsizetype b;
        bool bLast;
    };
    const auto meet = [&](const Meeting &g) {
        const auto [p, p1] = piece(g.a, g.aLast);
        const auto [q, q1] = piece(g.b, g.bLast);
        return QLineF(p, q).length() < 2
               && ((g.aLast != g.bLast && !alongOnly)
                   || (paths[g.a].size() != paths[g.b].size() && segmentsAlong(p, p1, q, q1)));
    };
    QList<Meeting> meetings;
    for (const End &e : all)
        near(e.at, [&](const End &o) {
            const Meeting g{e.path, e.last, o.path, o.last};
            if (o.path != e.path && (e.last != o.last ? !e.last : e.path < o.path) && meet(g))
                meetings.append(g);
        });
    std::sort(meetings.begin(), meetings.end(),
              [](const Meeting &x, const Meeting &y) {
                  return std::tuple{x.a, x.b, x.aLast, x.bLast} < std::tuple{y.a, y.b, y.aLast, y.bLast};
              });
    if (meeting)
        for (const Meeting &g : std::as_const(meetings))
            meeting->unite({g.a, g.b});
    // Whether another path has an end at p: one that stayed where it was sorted in, or one that
    // moved since, filed by the cell it moved to (a board's drag step asks this of every meeting).
    std::multimap<std::pair<qint64, qint64>, End> movedEnds;
    const auto taken = [&](QPointF p, qsizetype path) {
        const auto at = [&](const End &e) {
            const QList<QPointF> &q = std::as_const(paths)[e.path];
            return e.path != path && QLineF(e.last ? q.last() : q.first(), p).length() < 2;
        };
        bool found = false;
        near(p, [&](const End &e) { found = found || at(e); });
        const auto [cx, cy] = cellOf(p);
        for (qint64 x = cx - 1; x <= cx + 1 && !found; ++x)
            for (auto e = movedEnds.lower_bound({x, cy - 1}); e != movedEnds.end() && e->first <= std::pair{x, cy + 1}; ++e)
                found = found || at(e->second);
        return found;
    };
    for (const Meeting &g : std::as_const(meetings)) {
        if (!meet(g))
            continue;
        const bool moveA = paths[g.a].size() != paths[g.b].size() ? paths[g.a].size() > paths[g.b].size() : g.a > g.b;
        const qsizetype m = moveA ? g.a : g.b, partnerPath = moveA ? g.b : g.a;
        const bool last = moveA ? g.aLast : g.bLast, partnerLast = moveA ? g.bLast : g.aLast;
        QList<QPointF> &path = paths[m];
        const int box = last ? ends.value(m).second : ends.value(m).first;
        if (box < 0 || box >= boxes.size() || box >= outlines.size())
            continue;
        const QRectF &r = boxes[box];
        const qsizetype at = last ? path.size() - 1 : 0, next = last ? path.size() - 2 : 1;
        const QPointF p = path[at];
        const bool across = std::abs(p.y() - r.top()) < 0.5 || std::abs(p.y() - r.bottom()) < 0.5;
        if (!across && std::abs(p.x() - r.left()) >= 0.5 && std::abs(p.x() - r.right()) >= 0.5)
            continue;
        const auto lateral = [across](QPointF q) { return across ? q.x() : q.y(); };
        const DiagramBoxOutline &outline = outlines[box];
        const double middle = lateral(r.center()), half = (across ? outline.flat.width() : outline.flat.height()) / 2;
        // Into a rounded corner no farther than where its arc turns a fifth of its radius in.
        const double reach = half + 0.6 * outline.corner;
        const QPointF inwards = across ? QPointF(0, std::abs(p.y() - r.top()) < 0.5 ? 1 : -1)
                                       : QPointF(std::abs(p.x() - r.left()) < 0.5 ? 1 : -1, 0);
        // How far an end `off` from the side's middle lies inside the box, on the corner's arc.
        const auto inset = [&](double off) {
            const double u = std::abs(off) - half;
            return u <= 0 ? 0.0 : outline.corner - std::sqrt(outline.corner * outline.corner - u * u);
        };
        // Towards where the path runs on.
        double heading = 1;
        for (qsizetype k = 1; k < path.size(); ++k) {
            const double d = lateral(path[last ? path.size() - 1 - k : k]) - lateral(p);
            if (std::abs(d) > 0.5) {
                heading = d > 0 ? 1 : -1;
                break;
            }
        }
        // The other line's piece at the point: the moved end keeps clear of it, as far as it can.
        const QPointF c = piece(partnerPath, partnerLast).second, e = p;
        const bool straightOut = std::abs(lateral(path[next]) - lateral(p)) < 0.01;
        const int other = last ? ends.value(m).first : ends.value(m).second;
        // A straight line between two sides moves whole where the other side has room too.
        const auto wholeFits = [&](QPointF d) {
            return path.size() == 2 && straightOut && other >= 0 && other < boxes.size() && other < outlines.size()
                   && std::abs(lateral(path[next] + d) - lateral(boxes[other].center()))
                          <= (across ? outlines[other].flat.width() : outlines[other].flat.height()) / 2
                   && !taken(path[next] + d, m);
        };
        // Two lanes aside or four, else as far as a short side lets it where that is a lane.
        const double offset = lateral(p) - middle, room = reach - std::abs(offset);
        QList<double> tries{heading * apart, -heading * apart, 2 * heading * apart, -2 * heading * apart};
        if (room < apart && room >= apart / 2)
            tries << heading * room << -heading * room;
        std::optional<QPointF> best;
        double bestGap = -1;
        for (const double by : std::as_const(tries)) {
            const QPointF d = across ? QPointF(by, 0) : QPointF(0, by);
            const QPointF moved = p + d + inwards * inset(offset + by);
            if (std::abs(offset + by) > reach + 0.01 || taken(moved, m))
                continue;
            const QPointF a = moved, b = straightOut && (path.size() > 2 || wholeFits(d)) ? path[next] + d : path[next];
            const double gap = properlyCross(a, b, c, e) ? 0
                               : std::min({diagramDistToSegment(a, c, e), diagramDistToSegment(b, c, e),
                                           diagramDistToSegment(c, a, b), diagramDistToSegment(e, a, b)});
            if (gap > bestGap) {
                bestGap = gap;
                best = d;
            }
            if (gap >= apart / 2)
                break;
        }
        if (!best)
            continue;
        // The piece straight out of the side moves with the end.
        if (straightOut && (path.size() > 2 || wholeFits(*best)))
            path[next] += *best;
        path[at] += *best + inwards * inset(offset + lateral(*best));
        for (const bool end : {false, true}) {
            const QPointF now = end ? path.last() : path.first();
            movedEnds.insert({cellOf(now), End{now, m, end, cellOf(now)}});
        }
    }
}

void diagramPartMeetingEndsKept(QList<QList<QPointF>> &paths, const QList<std::pair<int, int>> &ends,
                                const QList<QRectF> &boxes, const QList<DiagramBoxOutline> &outlines, double apart,
                                DiagramPartingMemo &memo)
{
    const auto full = [&] {
        memo.given = paths;
        memo.meeting.clear();
        diagramPartMeetingEnds(paths, ends, boxes, outlines, apart, false, &memo.meeting);
        memo.parted = paths;
        memo.ends = ends;
        memo.boxes = boxes;
        memo.outlines = outlines;
        memo.apart = apart;
    };
    if (memo.apart != apart || memo.given.size() != paths.size() || memo.ends != ends
        || memo.boxes.size() != boxes.size() || memo.outlines != outlines) {
        full();
        return;
    }
    // A drag step changes the paths of the moved boxes' links alone (compared exactly: the
    // result must be the full pass's).
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QList<QPointF> &now = std::as_const(paths)[i], &was = std::as_const(memo.given)[i];
        if (now.constData() == was.constData() && now.size() == was.size())
            continue;
        if (!diagramSamePoints(now, was))
            changed << i;
    }
    if (changed.size() > 8) {
        full();
        return;
    }
    for (qsizetype k = 0; k < boxes.size(); ++k) {
        if (diagramSameBox(boxes[k], std::as_const(memo.boxes)[k]))
            continue;
        for (const qsizetype m : std::as_const(memo.meeting))
            if (ends[m].first == k || ends[m].second == k) {
                full();
                return;
            }
    }
    // A meeting's moved end tries places up to twice `apart` along the side and a corner's
    // depth inwards, each free where no end lies nearer than 2, also at its path's other end.
    double corner = 0;
    for (const DiagramBoxOutline &o : outlines)
        corner = std::max(corner, o.corner);
    const double reach = 2 * apart + corner + 4;
    // The changed paths' ends, where they were and are.
    QList<std::pair<QPointF, qsizetype>> moved;
    for (const qsizetype c : std::as_const(changed)) {
        if (memo.meeting.contains(c)) {
            full();
            return;
        }
        for (const QList<QPointF> *p : {&std::as_const(paths)[c], &std::as_const(memo.given)[c]})
            if (p->size() >= 2)
                moved << std::pair{p->first(), c} << std::pair{p->last(), c};
    }
    for (qsizetype j = 0; j < paths.size(); ++j) {
        const double keep = memo.meeting.contains(j) ? reach : 2.5;
        const QList<QPointF> &now = std::as_const(paths)[j], &was = std::as_const(memo.given)[j];
        for (const QList<QPointF> *p : {&now, &was}) {
            if (p->size() < 2 || (p == &was && was.constData() == now.constData()))
                continue;
            for (const QPointF e : {p->first(), p->last()})
                for (const auto &[q, own] : std::as_const(moved))
                    if (own != j && std::abs(e.x() - q.x()) < keep && std::abs(e.y() - q.y()) < keep
                        && QLineF(e, q).length() < keep) {
                        full();
                        return;
                    }
        }
    }
    // The changed paths meet nothing: the full pass leaves them as given, and the rest as before.
    QList<QList<QPointF>> parted = memo.parted;
    for (const qsizetype c : std::as_const(changed))
        parted[c] = std::as_const(paths)[c];
    memo.given = paths;
    memo.boxes = boxes;
    memo.parted = parted;
    paths = std::move(parted);
}

namespace {

// The side choice of diagramChooseLinkSides for the links marked in `free` (every link where it
// is empty); the others keep their pair in `sides` and their path in `paths`.
void chooseLinkSides(const QList<QRectF> &boxes, const QList<DiagramSideLink> &links,
                     QList<std::pair<DiagramNesw, DiagramNesw>> &sides, QList<QList<QPointF>> &paths,
                     const QList<bool> &free, bool lanes, bool endsApart, double endToEnd)
{
    using S = DiagramNesw;
    static const std::pair<S, S> kPairs[] = {{S::e, S::e}, {S::w, S::w}, {S::e, S::n}, {S::w, S::n}, {S::e, S::s},
                                             {S::w, S::s}, {S::e, S::w}, {S::w, S::e}, {S::s, S::n}, {S::n, S::s},
                                             {S::s, S::s}, {S::n, S::n}};
    const auto valid = [&](const DiagramSideLink &l) {
        return l.from != l.to && l.from >= 0 && l.to >= 0 && l.from < boxes.size() && l.to < boxes.size();
    };
    const auto chosen = [&](qsizetype i) { return free.isEmpty() || free[i]; };
    // A link chosen again may keep the pair it has, where that is best.
    const QList<std::pair<S, S>> given = free.isEmpty() ? QList<std::pair<S, S>>() : sides;
    // Each path's bounding box, grown by the distance at which two run along each other: paths
    // whose boxes part can neither run along nor cross each other.
    QList<QRectF> spans;
    const auto spanOf = [](const QList<QPointF> &path) {
        return QPolygonF(path).boundingRect().adjusted(-kAlong, -kAlong, kAlong, kAlong);
    };
    const auto othersOf = [&](const DiagramSideLink &l) {
        QList<QRectF> others;
        others.reserve(boxes.size());
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (i != l.from && i != l.to)
                others << boxes[i];
        return others;
    };
    const auto route = [&](const DiagramSideLink &l, std::pair<S, S> pair, const QList<QRectF> &others) {
        const QRectF &f = boxes[l.from], &t = boxes[l.to];
        return diagramRouteLink(diagramNeswPort(f, pair.first), pair.first, f, diagramNeswPort(t, pair.second),
                                pair.second, t, others);
    };
    sides.resize(links.size());
    paths.resize(links.size());
    for (qsizetype i = 0; i < links.size(); ++i) {
        const DiagramSideLink &l = links[i];
        if (!valid(l)) {
            sides[i] = {S::n, S::s};
            paths[i].clear();
            spans.append(QRectF());
            continue;
        }
        if (chosen(i)) {
            const QRectF &f = boxes[l.from], &t = boxes[l.to];
            sides[i] = {facingDiagramNesw(f, t.center()), facingDiagramNesw(t, f.center())};
            paths[i] = route(l, sides[i], othersOf(l));
        }
        spans.append(spanOf(paths[i]));
    }
    // The first sweep weighs each link against the kept ones and the chosen ones before it, so
    // that of two links that would share a line the earlier keeps it; the second weighs it
    // against all of them.
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (qsizetype i = 0; i < links.size(); ++i) {
            const DiagramSideLink &l = links[i];
            if (!valid(l) || !chosen(i))
                continue;
            const QRectF &f = boxes[l.from], &t = boxes[l.to];
            QList<std::pair<S, S>> candidates{{facingDiagramNesw(f, t.center()), facingDiagramNesw(t, f.center())}};
            for (const auto &pair : kPairs)
                if (pair != candidates.first())
                    candidates << pair;
            if (!given.isEmpty() && !candidates.contains(given[i]))
                candidates << given[i];
            // Cuts, then lines run along, then crossings; on a tie the facing pair, then the
            // shortest path.
            std::tuple<int, int, double> best;
            const QList<QRectF> others = othersOf(l);
            for (qsizetype c = 0; c < candidates.size(); ++c) {
                const QList<QPointF> path = route(l, candidates[c], others);
                const QRectF span = spanOf(path);
                int penalty = 1000 * diagramPathCuts(path, f, t, others);
                // Labels by a line's ends need room on both sides of a piece by the board's edge.
                if (endsApart)
                    for (qsizetype p = 1; p + 1 < path.size(); ++p)
                        penalty += path[p].x() < 48 || path[p].y() < 48 ? 40 : 0;
                for (qsizetype k = 0; k < links.size(); ++k) {
                    if (k == i || (sweep == 0 && k > i && chosen(k)) || paths[k].isEmpty())
                        continue;
                    // Lanes draw two links on the same sides of the same two boxes apart.
                    const DiagramSideLink &o = links[k];
                    const bool sameLane = lanes && ((o.from == l.from && o.to == l.to && sides[k] == candidates[c])
                                                    || (o.from == l.to && o.to == l.from && sides[k].first == candidates[c].second
                                                        && sides[k].second == candidates[c].first));
                    const bool near = span.intersects(spans[k]);
                    if (!sameLane && near && diagramPathsOverlap(path, paths[k]))
                        penalty += 300;
                    // One leaving a box where the other comes in reads as one line through it.
                    const auto meet = [](QPointF a, QPointF b) {
                        const double dx = a.x() - b.x(), dy = a.y() - b.y();
                        return dx * dx + dy * dy < 4;
                    };
                    if (!sameLane && !path.isEmpty()
                        && (meet(path.first(), paths[k].last()) || meet(path.last(), paths[k].first())))
                        penalty += 300;
                    // Two ending at one point leave no room there for what stands by a line's end.
                    else if (endsApart && !path.isEmpty()
                             && (meet(path.first(), paths[k].first()) || meet(path.last(), paths[k].last())))
                        penalty += 40;
                    // Two pieces end to end on one line read as one line with a gap.
                    else if (endToEnd > 0 && near
                             && piecesEndToEnd(path, paths[k], endToEnd, {f, t, boxes[o.from], boxes[o.to]}))
                        penalty += 300;
                    if (near)
                        penalty += 10 * diagramPathCrossings(path, paths[k]);
                }
                const std::tuple<int, int, double> cost{penalty, c == 0 ? 0 : 1, pathLength(path)};
                if (c == 0 || cost < best) {
                    best = cost;
                    sides[i] = candidates[c];
                    paths[i] = path;
                    spans[i] = span;
                }
            }
        }
    }
}

} // namespace

QList<std::pair<DiagramNesw, DiagramNesw>> diagramChooseLinkSides(const QList<QRectF> &boxes,
                                                                  const QList<DiagramSideLink> &links, bool lanes,
                                                                  bool endsApart, double endToEnd)
{
    QList<std::pair<DiagramNesw, DiagramNesw>> sides;
    QList<QList<QPointF>> paths;
    chooseLinkSides(boxes, links, sides, paths, {}, lanes, endsApart, endToEnd);
    return sides;
}

void diagramChooseSomeLinkSides(const QList<QRectF> &boxes, const QList<DiagramSideLink> &links,
                                QList<std::pair<DiagramNesw, DiagramNesw>> &sides, QList<QList<QPointF>> paths,
                                const QList<bool> &free, bool lanes, bool endsApart, double endToEnd)
{
    if (sides.size() != links.size() || paths.size() != links.size() || free.size() != links.size())
        return;
    chooseLinkSides(boxes, links, sides, paths, free, lanes, endsApart, endToEnd);
}

bool diagramSideFacesAway(const QRectF &box, DiagramNesw side, QPointF other)
{
    switch (side) {
    case DiagramNesw::n:
        return other.y() > box.top();
    case DiagramNesw::e:
        return other.x() < box.right();
    case DiagramNesw::s:
        return other.y() < box.bottom();
    case DiagramNesw::w:
        return other.x() > box.left();
    }
    return false;
}

bool diagramTraceReaches(const DiagramRouteTrace &trace, const QRectF &before, const QRectF &after)
{
    for (const QRectF &strip : trace.channels)
        if (strip.intersects(before) || strip.intersects(after))
            return true;
    // A straight route tried no path: asked of every link on each drag step.
    if (trace.tested.isEmpty())
        return false;
    // The tested paths asked of the boxes as they were and are, and of the room kept around them.
    const QList<QRectF> was{before}, is{after};
    const bool room = trace.room > kTouch;
    const QList<QRectF> roomWas = diagramRoomAround(was, trace.room), roomIs = diagramRoomAround(is, trace.room);
    for (const QList<QPointF> &path : trace.tested)
        if (diagramPathCuts(path, {}, {}, was) != diagramPathCuts(path, {}, {}, is)
            || (room && diagramPathCuts(path, {}, {}, roomWas) != diagramPathCuts(path, {}, {}, roomIs)))
            return true;
    return false;
}

QList<QRectF> diagramRoomAround(const QList<QRectF> &boxes, double room)
{
    if (room <= kTouch)
        return boxes;
    QList<QRectF> out;
    out.reserve(boxes.size());
    const double grow = room - kTouch;
    for (const QRectF &r : boxes)
        out << r.adjusted(-grow, -grow, grow, grow);
    return out;
}
