#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include "utils/line_drawing.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// qBound rather than std::clamp: a caller's reversed range must not be undefined behaviour.
double clampTo(double v, double lo, double hi)
{
    return qMax(lo, qMin(hi, v));
}

bool horizontal(DiagramNesw s)
{
    return s == DiagramNesw::e || s == DiagramNesw::w;
}

} // namespace

double diagramJsonReal(const ordered_json &obj, const char *key, double def)
{
    if (!obj.is_object())
        return def;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return def;
    if (!it->is_number())
        throw DiagramFormatError(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

ordered_json offsetToJson(QPointF p)
{
    ordered_json j = ordered_json::object();
    j["dx"] = p.x();
    j["dy"] = p.y();
    return j;
}

QPointF offsetFromJson(const ordered_json &value)
{
    if (!value.is_object())
        return {0, 0};
    return {diagramJsonReal(value, "dx", 0), diagramJsonReal(value, "dy", 0)};
}

ordered_json sizeToJson(QSizeF s)
{
    ordered_json j = ordered_json::object();
    j["width"] = s.width();
    j["height"] = s.height();
    return j;
}

QSizeF sizeFromJson(const ordered_json &value, QSizeF fallback)
{
    if (!value.is_object())
        return fallback;
    return {diagramJsonReal(value, "width", fallback.width()), diagramJsonReal(value, "height", fallback.height())};
}

ordered_json rectToJson(const QRectF &r)
{
    ordered_json j = ordered_json::object();
    j["left"] = r.left();
    j["top"] = r.top();
    j["width"] = r.width();
    j["height"] = r.height();
    return j;
}

QRectF rectFromJson(const ordered_json &value)
{
    constexpr double kLeft = 160, kTop = 48, kWidth = 680, kHeight = 540;
    if (!value.is_object())
        return {kLeft, kTop, kWidth, kHeight};
    return {diagramJsonReal(value, "left", kLeft), diagramJsonReal(value, "top", kTop),
            diagramJsonReal(value, "width", kWidth), diagramJsonReal(value, "height", kHeight)};
}

QString diagramNeswName(DiagramNesw side)
{
    switch (side) {
    case DiagramNesw::n:
        return QStringLiteral("n");
    case DiagramNesw::e:
        return QStringLiteral("e");
    case DiagramNesw::s:
        return QStringLiteral("s");
    case DiagramNesw::w:
        return QStringLiteral("w");
    }
    return QStringLiteral("n");
}

QString diagramNeswText(DiagramNesw side)
{
    return QStringLiteral("DiagramNesw.") + diagramNeswName(side);
}

std::optional<DiagramNesw> diagramNeswFromName(const QString &name)
{
    for (DiagramNesw s : {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w}) {
        if (name == diagramNeswName(s))
            return s;
    }
    return std::nullopt;
}

QPointF diagramNeswPort(const QRectF &r, DiagramNesw side, double t)
{
    t = clampTo(t, 0, 1);
    switch (side) {
    case DiagramNesw::n:
        return {r.left() + r.width() * t, r.top()};
    case DiagramNesw::s:
        return {r.left() + r.width() * t, r.bottom()};
    case DiagramNesw::e:
        return {r.right(), r.top() + r.height() * t};
    case DiagramNesw::w:
        return {r.left(), r.top() + r.height() * t};
    }
    return r.center();
}

QPointF diagramPortHandleCentre(const QRectF &r, DiagramNesw side, QPointF p)
{
    const bool across = side == DiagramNesw::n || side == DiagramNesw::s;
    if ((across ? r.height() : r.width()) >= kDiagramSmallNodeExtent)
        return p;
    const double out = kDiagramPortHandleSize / 2;
    switch (side) {
    case DiagramNesw::n:
        return p - QPointF(0, out);
    case DiagramNesw::s:
        return p + QPointF(0, out);
    case DiagramNesw::e:
        return p + QPointF(out, 0);
    case DiagramNesw::w:
        return p - QPointF(out, 0);
    }
    return p;
}

QPointF diagramEdgeToward(const QRectF &r, QPointF p)
{
    const QPointF c = r.center();
    const QPointF d = p - c;
    if (length(d) < 0.001)
        return c;
    double k = 1;
    auto consider = [&k](double f) {
        if (f > 0.0001 && f <= 1 && f < k)
            k = f;
    };
    if (d.x() != 0) {
        consider((r.left() - c.x()) / d.x());
        consider((r.right() - c.x()) / d.x());
    }
    if (d.y() != 0) {
        consider((r.top() - c.y()) / d.y());
        consider((r.bottom() - c.y()) / d.y());
    }
    return c + d * k;
}

DiagramNesw diagramOutwardSide(const QRectF &r, DiagramNesw side, QPointF p)
{
    const QPointF d = p - diagramNeswPort(r, side);
    const double out = side == DiagramNesw::n ? -d.y() : side == DiagramNesw::s ? d.y() : side == DiagramNesw::w ? -d.x() : d.x();
    return out >= 0.5 * length(d) ? side : facingDiagramNesw(r, p);
}

DiagramNesw facingDiagramNesw(const QRectF &r, QPointF p)
{
    const QPointF d = p - r.center();
    if (length(d) < 0.001)
        return DiagramNesw::e;
    const QPointF q = diagramEdgeToward(r, p);
    constexpr double tol = 1.5;
    const bool nearTop = std::abs(q.y() - r.top()) <= tol;
    const bool nearBottom = std::abs(q.y() - r.bottom()) <= tol;
    const bool nearLeft = std::abs(q.x() - r.left()) <= tol;
    const bool nearRight = std::abs(q.x() - r.right()) <= tol;
    const bool corner = (nearTop || nearBottom) && (nearLeft || nearRight);
    if (!corner) {
        if (nearTop)
            return DiagramNesw::n;
        if (nearBottom)
            return DiagramNesw::s;
        if (nearLeft)
            return DiagramNesw::w;
        if (nearRight)
            return DiagramNesw::e;
    }
    if (std::abs(d.x()) * r.height() >= std::abs(d.y()) * r.width())
        return d.x() >= 0 ? DiagramNesw::e : DiagramNesw::w;
    return d.y() >= 0 ? DiagramNesw::s : DiagramNesw::n;
}

QPointF diagramLinkEnd(const QRectF &r, QPointF other, std::optional<DiagramNesw> side, double t)
{
    return side ? diagramNeswPort(r, *side, t) : diagramEdgeToward(r, other);
}

QPointF diagramNeswStub(QPointF p, DiagramNesw side)
{
    switch (side) {
    case DiagramNesw::n:
        return {p.x(), p.y() - kDiagramStubLength};
    case DiagramNesw::e:
        return {p.x() + kDiagramStubLength, p.y()};
    case DiagramNesw::s:
        return {p.x(), p.y() + kDiagramStubLength};
    case DiagramNesw::w:
        return {p.x() - kDiagramStubLength, p.y()};
    }
    return p;
}

double diagramNeswTAlong(const QRectF &r, DiagramNesw side, QPointF p)
{
    double t;
    if (!horizontal(side)) {
        if (r.width() < 0.001)
            return 0.5;
        t = (p.x() - r.left()) / r.width();
    } else {
        if (r.height() < 0.001)
            return 0.5;
        t = (p.y() - r.top()) / r.height();
    }
    return clampTo(t, 0, 1);
}

double nearestPortT(const QList<double> &candidates, double x)
{
    if (candidates.isEmpty())
        return 0.5;
    double best = candidates.first();
    for (double c : candidates) {
        if (std::abs(c - x) < std::abs(best - x))
            best = c;
    }
    return best;
}

QList<QPointF> diagramOrthogonalPoints(QPointF a, QPointF b, DiagramNesw sa, DiagramNesw sb)
{
    using S = DiagramNesw;
    if (length(b - a) < kDiagramMinLinkLength)
        return {a, b};
    if (std::abs(a.y() - b.y()) < kDiagramStraightTolerance && horizontal(sa) && horizontal(sb))
        return {a, b};
    if (std::abs(a.x() - b.x()) < kDiagramStraightTolerance && !horizontal(sa) && !horizontal(sb))
        return {a, b};

    const QPointF A = diagramNeswStub(a, sa);
    const QPointF B = diagramNeswStub(b, sb);
    if (horizontal(sa) && !horizontal(sb))
        return {a, A, QPointF(A.x(), B.y()), B, b};
    if (!horizontal(sa) && horizontal(sb))
        return {a, A, QPointF(B.x(), A.y()), B, b};

    if (!horizontal(sa)) {
        // Both vertical: a horizontal middle segment, or a vertical detour when the stubs point
        // past each other.
        const bool detour = (sa == S::s && sb == S::n && A.y() > B.y()) || (sa == S::n && sb == S::s && A.y() < B.y());
        if (detour) {
            const double x = A.x() > B.x() ? A.x() + kDiagramDetourOffset : A.x() - kDiagramDetourOffset;
            return {a, A, QPointF(x, A.y()), QPointF(x, B.y()), B, b};
        }
        double y;
        if (sa == S::n && sb == S::n)
            y = qMin(A.y(), B.y()) - kDiagramSameSideClearance;
        else if (sa == S::s && sb == S::s)
            y = qMax(A.y(), B.y()) + kDiagramSameSideClearance;
        else
            y = (A.y() + B.y()) / 2;
        return {a, A, QPointF(A.x(), y), QPointF(B.x(), y), B, b};
    }

    const bool detour = (sa == S::e && sb == S::w && A.x() > B.x()) || (sa == S::w && sb == S::e && A.x() < B.x());
    if (detour) {
        const double y = A.y() > B.y() ? A.y() + kDiagramDetourOffset : A.y() - kDiagramDetourOffset;
        return {a, A, QPointF(A.x(), y), QPointF(B.x(), y), B, b};
    }
    double x;
    if (sa == S::w && sb == S::w)
        x = qMin(A.x(), B.x()) - kDiagramSameSideClearance;
    else if (sa == S::e && sb == S::e)
        x = qMax(A.x(), B.x()) + kDiagramSameSideClearance;
    else
        x = (A.x() + B.x()) / 2;
    return {a, A, QPointF(x, A.y()), QPointF(x, B.y()), B, b};
}

double diagramDistToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF v = b - a;
    const double len2 = dot(v, v);
    if (len2 < 0.0001)
        return length(p - a);
    const double t = clampTo(dot(p - a, v) / len2, 0, 1);
    return length(p - (a + v * t));
}

double diagramDistToPolyline(QPointF p, const QList<QPointF> &points)
{
    if (points.isEmpty())
        return std::numeric_limits<double>::infinity();
    if (points.size() == 1)
        return length(p - points.first());
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double d = diagramDistToSegment(p, points[i - 1], points[i]);
        if (d < best)
            best = d;
    }
    return best;
}

int diagramLabelSide(double side)
{
    if (side <= -2)
        return -2;
    return side < 0 ? -1 : side >= 2 ? 2 : 1;
}

DiagramLineLabel::DiagramLineLabel(double t, int side, double tMin, double tMax)
    : t(t), side(diagramLabelSide(side)), tMin(tMin), tMax(tMax)
{
}

QPointF DiagramLineLabel::position(QPointF start, QPointF end, QSizeF chip, bool alwaysClose) const
{
    const QPointF d = end - start;
    const QPointF q = start + d * clampTo(t, tMin, tMax);
    const double L = length(d);
    const QPointF normal = L >= 1 ? QPointF(-d.y(), d.x()) / L : QPointF(0, 1);
    // The box's nearest corner or edge keeps the gap to the line: close beside it always, at
    // the usual distance once a wide box beside a steep line (or a tall one beside a flat line)
    // would reach nearer.
    const double clear = kNearGap + (std::abs(normal.x()) * chip.width() + std::abs(normal.y()) * chip.height()) / 2;
    const double offset = close() || alwaysClose ? clear : std::max(kOffset, clear);
    return q + normal * (side >= 0 ? offset : -offset);
}

DiagramLineLabel DiagramLineLabel::fromPointer(QPointF start, QPointF end, QPointF p, double tMin, double tMax)
{
    const QPointF d = end - start;
    const double L = length(d);
    if (L >= 1) {
        const double t = clampTo(dot(p - start, d) / (L * L), tMin, tMax);
        const double cross = d.x() * (p.y() - start.y()) - d.y() * (p.x() - start.x());
        return {t, cross >= 0 ? 1 : -1, tMin, tMax};
    }
    return {clampTo((tMin + tMax) / 2, tMin, tMax), p.y() >= start.y() ? 1 : -1, tMin, tMax};
}

DiagramShownArea::Change DiagramShownArea::setView(const QRectF &view)
{
    if (view == m_view)
        return Change::none;
    m_view = view;
    QRectF area;
    if (view.isValid()) {
        constexpr double kGrid = 256;
        const auto down = [](double v) { return std::floor(v / kGrid - 1) * kGrid; };
        const auto up = [](double v) { return std::ceil(v / kGrid + 1) * kGrid; };
        area = QRectF(QPointF(down(view.left()), down(view.top())), QPointF(up(view.right()), up(view.bottom())));
    }
    if (area == m_area)
        return Change::view;
    m_area = area;
    m_reached.clear();
    return Change::area;
}

bool DiagramShownArea::shows(const QRectF &box) const
{
    if (!m_area.isValid())
        return true;
    const QRectF b = box.normalized();
    return b.right() >= m_area.left() && b.left() <= m_area.right() && b.bottom() >= m_area.top()
           && b.top() <= m_area.bottom();
}

QList<LineDrawing> DiagramShownArea::shown(QList<LineDrawing> lines) const
{
    if (!m_area.isValid())
        return lines;
    const auto reaches = [this](const LineShape &s) {
        if (s.kind != LineShape::Kind::stroke && s.kind != LineShape::Kind::segments)
            return shows(s.kind == LineShape::Kind::fill ? s.points.boundingRect() : s.rect);
        const QRectF area = m_area.adjusted(-s.width, -s.width, s.width, s.width);
        const qsizetype step = s.kind == LineShape::Kind::segments ? 2 : 1;
        for (qsizetype i = 1; i < s.points.size(); i += step)
            if (diagramSegmentCrossesRect(s.points[i - 1], s.points[i], area))
                return true;
        if (s.closed && s.points.size() > 2 && diagramSegmentCrossesRect(s.points.last(), s.points.first(), area))
            return true;
        return s.points.size() == 1 && area.contains(s.points.first());
    };
    // Bounded: each drag step adds the lines it moved.
    constexpr qsizetype kKept = 2048;
    lines.removeIf([&](const LineDrawing &line) {
        if (line.shapes.isEmpty())
            return true;
        const auto kept = m_reached.constFind(line.shapes.constData());
        if (kept != m_reached.cend() && kept->shapes.size() == line.shapes.size())
            return !kept->reaches;
        const bool reached = std::any_of(line.shapes.begin(), line.shapes.end(), reaches);
        if (m_reached.size() >= kKept)
            m_reached.clear();
        m_reached.insert(line.shapes.constData(), Reach{line.shapes, reached});
        return !reached;
    });
    return lines;
}

bool diagramSegmentCrossesRectWithin(QPointF a, QPointF b, const QRectF &r)
{
    if (r.contains(a) || r.contains(b))
        return true;
    const QPointF corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    const auto cross = [](QPointF o, QPointF p, QPointF q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    for (int i = 0; i < 4; ++i) {
        const QPointF c = corners[i], d = corners[(i + 1) % 4];
        const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
        if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)))
            return true;
    }
    return false;
}

double diagramSegmentGap(QPointF a, QPointF b, const QRectF &r)
{
    if (diagramSegmentCrossesRect(a, b, r))
        return 0;
    // Apart, the nearest points are a corner of the box or an end of the segment.
    double gap = std::min({diagramDistToSegment(r.topLeft(), a, b), diagramDistToSegment(r.topRight(), a, b),
                           diagramDistToSegment(r.bottomLeft(), a, b), diagramDistToSegment(r.bottomRight(), a, b)});
    for (const QPointF p : {a, b}) {
        const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
        const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
        gap = std::min(gap, std::hypot(dx, dy));
    }
    return gap;
}

double diagramPathGap(const QList<QPointF> &path, const QRectF &r)
{
    double gap = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < path.size() && gap > 0; ++i)
        gap = std::min(gap, diagramSegmentGap(path[i - 1], path[i], r));
    return gap;
}

QSizeF diagramLineChipSize(const QString &text)
{
    return lineLabelRect({}, text, 11, QFont::DemiBold).size() + QSizeF(4, 2);
}

namespace {
QRectF labelBoxAt(const DiagramLabelRequest &request, const DiagramLineLabel &label)
{
    const QPointF c = label.position(request.start, request.end, request.size, request.close);
    return {c.x() - request.size.width() / 2, c.y() - request.size.height() / 2, request.size.width(),
            request.size.height()};
}

bool pathCrossesRect(const QList<QPointF> &path, const QRectF &rect)
{
    for (qsizetype p = 1; p < path.size(); ++p)
        if (diagramSegmentCrossesRect(path[p - 1], path[p], rect))
            return true;
    return false;
}
} // namespace

QRectF diagramLineLabelRect(const DiagramLabelRequest &request, const DiagramLineLabel &label)
{
    const QRectF box = labelBoxAt(request, label);
    if (request.path.size() < 3 || request.size.isEmpty() || !pathCrossesRect(request.path, box))
        return box;
    // Beside a short piece of a bent path the box covers the next piece: it moves along its own
    // piece to the nearest place clear of the path, else to the piece's other side (where there
    // is none, it stays).
    const double t = clampTo(label.t, label.tMin, label.tMax), span = label.tMax - label.tMin;
    for (const int side : {label.side, -label.side})
        for (int k = side == label.side ? 1 : 0; k <= 20; ++k)
            for (const int way : {-1, 1}) {
                const double along = t + way * span * k / 20;
                if ((k == 0 && way > 0) || along < label.tMin - 1e-9 || along > label.tMax + 1e-9)
                    continue;
                DiagramLineLabel moved = label;
                moved.t = along;
                moved.side = side;
                const QRectF clear = labelBoxAt(request, moved);
                if (!pathCrossesRect(request.path, clear))
                    return clear;
            }
    return box;
}

QPointF diagramLineChipCentre(const QList<QPointF> &path, const DiagramLineLabel &label, const QString &text)
{
    const auto [start, end] = diagramPathLabelSegment(path);
    return diagramLineLabelRect({start, end, diagramLineChipSize(text), label, path}, label).center();
}

namespace {
// Closer than this to a symbol or a label, a chip seems to touch it.
constexpr double kLabelGap = 4;
} // namespace

QList<DiagramLineLabel> diagramPlaceLineLabels(const QList<DiagramLabelRequest> &requests,
                                               const QList<QRectF> &obstacles, bool weighNearer, bool closePlaces)
{
    QList<DiagramLineLabel> out;
    QList<QRectF> placed;
    // Each request's link as a polyline, with its bounding box.
    QList<QList<QPointF>> links;
    QList<QRectF> linkBoxes;
    for (const DiagramLabelRequest &r : requests) {
        links << (r.path.size() < 2 ? QList<QPointF>{r.start, r.end} : r.path);
        linkBoxes << QPolygonF(links.last()).boundingRect().adjusted(-1, -1, 1, 1); // a straight one has no height
    }
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const DiagramLabelRequest &r = requests[i];
        // A request without a label only keeps the others off its line.
        if (r.size.isEmpty()) {
            placed << QRectF();
            out << r.label;
            continue;
        }
        // What a place covers: other links, each counting four, earlier labels, symbols and
        // the board's edge eight, and each other link it lies nearer than its own counting two
        // (where no place is clear, better read as another line's than hide a symbol or cross a
        // line); a
        // place clear of them all counts one more where it comes within a few units of a
        // symbol or a label (it would seem to touch it).
        // A place whose count reaches `least` is not counted further (it cannot win).
        // Every place tried, grown by the gap and by its own line's distance, lies this near its
        // line: what lies farther off counts for none of them, so on a large board each place
        // is weighed against what is near its line only.
        const double margin = 100 + 3 * (r.size.width() + r.size.height());
        const QRectF region = (linkBoxes[i] | QRectF(r.start, r.end).normalized()).adjusted(-margin, -margin, margin, margin);
        const auto nearRegion = [&region](const QRectF &box) { return region.intersects(box.adjusted(-1, -1, 1, 1)); };
        QList<QRectF> nearObstacles, nearPlaced;
        for (const QRectF &o : obstacles)
            if (nearRegion(o))
                nearObstacles << o;
        for (const QRectF &o : std::as_const(placed))
            if (!o.isEmpty() && nearRegion(o))
                nearPlaced << o;
        QList<qsizetype> nearLinks;
        for (qsizetype k = 0; k < requests.size(); ++k)
            if (k != i && nearRegion(linkBoxes[k]))
                nearLinks << k;
        const auto conflicts = [&](const QRectF &rect, int least) {
            int n = rect.left() < 0 || rect.top() < 0 ? 2 : 0;
            bool near = false;
            const QRectF around = rect.adjusted(-kLabelGap, -kLabelGap, kLabelGap, kLabelGap);
            // A symbol covered hides what it says: worse than a line crossed.
            for (const QRectF &o : std::as_const(nearObstacles)) {
                n += diagramBoxesOverlap(rect, o) ? 2 : 0;
                near = near || diagramBoxesOverlap(around, o);
            }
            // A label on a label hides both texts, as one on a symbol hides the symbol's.
            for (const QRectF &o : std::as_const(nearPlaced)) {
                n += rect.intersects(o) ? 2 : 0;
                near = near || around.intersects(o);
            }
            for (const qsizetype k : std::as_const(nearLinks))
                n += diagramBoxesOverlap(linkBoxes[k], rect) && pathCrossesRect(links[k], rect) ? 1 : 0;
            if (r.endReach > 0) {
                const double dx = std::max({rect.left() - r.endPoint.x(), 0.0, r.endPoint.x() - rect.right()});
                const double dy = std::max({rect.top() - r.endPoint.y(), 0.0, r.endPoint.y() - rect.bottom()});
                n += std::hypot(dx, dy) > r.endReach ? 1 : 0;
            }
            // Its own link, a bent one's other segments and bends included, as any other.
            n += pathCrossesRect(links[i], rect) ? 1 : 0;
            if (4 * n >= least || !weighNearer)
                return 4 * n + (n == 0 && near ? 1 : 0);
            // A link nearer than its own (past the few units of a line's width) counts too: only
            // one that passes through the place grown by its own line's distance can be.
            int nearer = 0;
            const double own = std::max(diagramPathGap(links[i], rect) - 1, 0.0);
            const QRectF reach = rect.adjusted(-own, -own, own, own);
            for (qsizetype j = 0; j < nearLinks.size() && 4 * n + 2 * nearer < least; ++j) {
                const qsizetype k = nearLinks[j];
                if (!diagramBoxesOverlap(linkBoxes[k], reach) || !pathCrossesRect(links[k], reach))
                    continue;
                // A link along the place's edge (gap 0 without crossing it) reads as on it too.
                const double gap = diagramPathGap(links[k], rect);
                nearer += gap < own && (gap > 0 || !pathCrossesRect(links[k], rect)) ? 1 : 0;
            }
            return 4 * n + 2 * nearer + (n + nearer == 0 && near ? 1 : 0);
        };
        // A close label goes back to the usual distance where a place there is clear.
        const int sign = r.label.side < 0 ? -1 : 1;
        DiagramLineLabel chosen(r.label.t, sign, r.label.tMin, r.label.tMax);
        int least = conflicts(diagramLineLabelRect(r, chosen), std::numeric_limits<int>::max());
        const auto tryAt = [&](double t, int side) {
            if (least == 0)
                return;
            const DiagramLineLabel candidate(clampTo(t, r.label.tMin, r.label.tMax), side, r.label.tMin, r.label.tMax);
            const int n = conflicts(diagramLineLabelRect(r, candidate), least);
            if (n < least) {
                least = n;
                chosen = candidate;
            }
        };
        // The range's quarter points last: a narrow range (a line end's) has few of the others.
        // Where no place is clear, the one covering least (the current place on a tie).
        const double lo = r.label.tMin, span = r.label.tMax - r.label.tMin;
        // Then the tenths of the range, for a short line crowded at both ends.
        const double ts[] = {r.label.t,         0.5,               0.35,              0.65,
                             0.25,              0.75,              lo,                r.label.tMax,
                             lo + span / 4,     lo + span / 2,     lo + span * 3 / 4, lo + span / 10,
                             lo + span * 2 / 10, lo + span * 3 / 10, lo + span * 4 / 10, lo + span * 6 / 10,
                             lo + span * 7 / 10, lo + span * 8 / 10, lo + span * 9 / 10};
        for (const double t : ts)
            for (const int side : {sign, -sign})
                tryAt(t, side);
        // Still no clear place: the twentieths between, for a long line crossed by many others.
        for (int k = 1; k < 20; k += 2)
            for (const int side : {sign, -sign})
                tryAt(lo + span * k / 20, side);
        // Lines too near each other for any place at the usual distance (more than a symbol a
        // few units off): close beside the line (the current place first, kept on a tie).
        if (closePlaces && least > 1) {
            const int closeSide = r.label.close() ? r.label.side : 2 * sign;
            for (const double t : ts)
                for (const int side : {closeSide, -closeSide})
                    tryAt(t, side);
            for (int k = 1; k < 20; k += 2)
                for (const int side : {closeSide, -closeSide})
                    tryAt(lo + span * k / 20, side);
        }
        placed << diagramLineLabelRect(r, chosen);
        out << chosen;
    }
    return out;
}
