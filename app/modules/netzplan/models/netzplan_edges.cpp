/*
 * Turns boxes and edges into coloured line drawings for the board and for a preview. Both go
 * through route(), which finds the way between two boxes, and addArrow(), which adds the strokes
 * and the head. boardLines() returns the learner's arrows first, then the missing ones, then the
 * arrow being dragged. Each drawing has a text key with a prefix for its kind, and an arrow whose
 * box has no position is left out.
 */
#include "netzplan_edges.h"

#include "netzplan_checker.h"
#include "netzplan_routing.h"

namespace NetzplanEdges {

namespace {

const QColor kBlue(0x00, 0x91, 0xFC);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kOrange(0xE6, 0x51, 0x00);

// Appends to the given drawing. In the dashed form every dash becomes a stroke of its own, whereas
// the solid form is a single polyline; the head is added undashed in both cases.
void addArrow(LineDrawing &line, const QList<QPointF> &points, const QColor &color, qreal width, bool dashed)
{
    if (dashed) {
        // Works segment by segment: four points give three dashed segments.
        for (qsizetype i = 0; i + 1 < points.size(); ++i)
            for (const QLineF &dash : NetzplanRouting::dashes(points.at(i), points.at(i + 1)))
                line.shapes << LineShape::stroke(QPolygonF{dash.p1(), dash.p2()}, color, width, Qt::RoundCap);
    } else {
        line.shapes << LineShape::stroke(QPolygonF(points), color, width, Qt::RoundCap);
    }
    for (const QLineF &stroke : NetzplanRouting::arrowHead(points))
        line.shapes << LineShape::stroke(QPolygonF{stroke.p1(), stroke.p2()}, color, width, Qt::RoundCap);
}

} // namespace

// The boxes at the two ends are no obstacles, because the line starts at one and ends at the
// other.
QList<QRectF> obstacles(const NetzplanLayout &positions, const QString &fromId, const QString &toId)
{
    QList<QRectF> out;
    for (const auto &[id, point] : positions)
        if (id != fromId && id != toId)
            out.append(NetzplanRouting::boxRect(point));
    return out;
}

QList<QPointF> route(const NetzplanLayout &positions, const QString &fromId, const QString &toId)
{
    const auto from = netzplanPosition(positions, fromId);
    const auto to = netzplanPosition(positions, toId);
    // An empty list means that an end has no position. The callers test for it and skip the arrow.
    if (!from || !to)
        return {};
    return NetzplanRouting::orthogonalPoints(NetzplanRouting::anchorRight(*from), NetzplanRouting::anchorLeft(*to),
                                             obstacles(positions, fromId, toId));
}

QList<LineDrawing> boardLines(const BoardInput &in)
{
    QList<LineDrawing> out;
    QStringList drawnKeys;
    for (const NetzplanEdge &e : in.edges) {
        const QString key = NetzplanChecker::edgeKey(e.from, e.to);
        // Recorded before the route is known, so an edge without a position still counts as drawn
        // in the check of the missing keys below.
        drawnKeys.append(key);
        const QList<QPointF> points = route(in.positions, e.from, e.to);
        if (points.isEmpty())
            continue;
        LineDrawing line{QStringLiteral("edge:") + e.from + u'>' + e.to, {}};
        // The lookup needs the cleaned key, since extraEdges holds keys in that form. The
        // drawing's own key above keeps the ids as they were given.
        const bool extra = in.extraEdges.contains(key);
        addArrow(line, points, extra ? kRed : kBlue, extra ? 3.0 : 2.2, extra);
        out.append(line);
    }
    // A missing key is upper-cased: find boxes placed under another case by their cleaned id.
    const auto resolve = [&](const QString &id) -> QString {
        // The exact spelling wins; otherwise "A1" also finds a box placed as "a1". An empty result
        // means no such box.
        if (netzplanPosition(in.positions, id))
            return id;
        for (const auto &entry : in.positions)
            if (entry.first.toUpper() == id)
                return entry.first;
        return {};
    };
    for (const QString &key : in.missingEdges) {
        const QStringList parts = key.split(u'>');
        // Skips keys without two parts, and also edges that are already on the board. Without the
        // second test an edge in both lists would get an orange dashed arrow on top of its own.
        if (parts.size() < 2 || drawnKeys.contains(key))
            continue;
        const QString from = resolve(parts.at(0));
        const QString to = resolve(parts.at(1));
        if (from.isEmpty() || to.isEmpty())
            continue;
        LineDrawing line{QStringLiteral("missing:") + key, {}};
        addArrow(line, route(in.positions, from, to), kOrange, 2.6, true);
        out.append(line);
    }
    if (!in.dragSource.isEmpty() && in.dragPoint) {
        // The dragged arrow ends at the free point instead of a box anchor, and the call to
        // obstacles() names just the source box. It is appended last, after the other arrows.
        if (const auto from = netzplanPosition(in.positions, in.dragSource)) {
            QColor color = kBlue;
            color.setAlphaF(0.7);
            LineDrawing line{QStringLiteral("drag"), {}};
            addArrow(line,
                     NetzplanRouting::orthogonalPoints(NetzplanRouting::anchorRight(*from), *in.dragPoint,
                                                       obstacles(in.positions, in.dragSource)),
                     color, 2.4, false);
            out.append(line);
        }
    }
    return out;
}

QList<LineDrawing> previewLines(const NetzplanPlan &plan, const NetzplanLayout &positions, bool dark)
{
    const QStringList &critical = plan.criticalPath();
    QList<LineDrawing> out;
    for (const NetzplanActivity &a : plan.activities()) {
        for (const QString &p : a.predecessors) {
            const QList<QPointF> points = route(positions, p, a.id);
            if (points.isEmpty())
                continue;
            // Two critical ends are not enough: the successor must start exactly when the
            // predecessor ends, the same test as in isAlsoCriticalPath(). If A ends at 3 and C
            // starts at 8, the arrow stays grey. values() is read only after both ids were found
            // on the path.
            const bool isCritical =
                critical.contains(p) && critical.contains(a.id) && plan.values(p).fez == plan.values(a.id).faz;
            LineDrawing line{QStringLiteral("edge:") + p + u'>' + a.id, {}};
            addArrow(line, points, isCritical ? kRed : dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x75, 0x75, 0x75),
                     isCritical ? 2.4 : 1.8, false);
            out.append(line);
        }
    }
    return out;
}

} // namespace NetzplanEdges
