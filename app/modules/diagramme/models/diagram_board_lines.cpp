/*
 * Keeps each line with its bounding box, so that lineAt() measures the exact distance only for
 * lines whose box, widened by the tolerance, holds the point.
 */
#include "models/diagram_board_lines.h"

#include "utils/diagram_geometry.h"

#include <limits>

void DiagramBoardLines::add(const QString &id, const QList<QPointF> &points)
{
    // Corners are compared by hand so that a level or upright line, whose box has no height or
    // width, keeps its true position.
    QRectF bounds;
    if (!points.isEmpty()) {
        double l = points.first().x(), r = l, t = points.first().y(), b = t;
        for (const QPointF &p : points) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
        bounds = QRectF(QPointF(l, t), QPointF(r, b));
    }
    // An empty line is stored and counted too, but lineAt() skips it.
    m_lines.append({id, points, bounds});
}

std::optional<QString> DiagramBoardLines::lineAt(QPointF p, double tolerance) const
{
    std::optional<QString> best;
    double bestDist = std::numeric_limits<double>::infinity();
    for (const Line &line : m_lines) {
        if (line.points.isEmpty())
            continue;
        // Cheap rejection first: a line whose bounds are farther than the tolerance cannot hit.
        if (p.x() < line.bounds.left() - tolerance || p.x() > line.bounds.right() + tolerance
            || p.y() < line.bounds.top() - tolerance || p.y() > line.bounds.bottom() + tolerance)
            continue;
        const double d = diagramDistToPolyline(p, line.points);
        // With a tolerance of 6 and distances 4, 3 and 3, the third line wins; a distance of
        // exactly 6 is no hit.
        if (d < tolerance && d <= bestDist) {
            bestDist = d;
            best = line.id;
        }
    }
    return best;
}
