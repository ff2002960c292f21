/*
 * Turns a relation kind into segments and polygons for a given size and draws them in one colour.
 * The static shape computes geometry alone and needs no painter; paint calls it for the stored
 * kind, then draws the polygons before the strokes. Dashes are already cut into separate segments
 * there, so one solid pen serves plain and dashed kinds.
 */
#include "modules/diagramme/services/uml_relation_icon_painter.h"

#include <QPainter>
#include <QPen>

namespace {

// Dashes along y from x0, each `dash` long and starting every `period`, cut at x1.
void dashes(QList<QLineF> &out, double y, double x0, double x1, double dash, double period)
{
    // The period must be positive, or the loop never reaches x1.
    for (int k = 0;; ++k) {
        const double s = x0 + period * k;
        if (s >= x1)
            break;
        out.append(QLineF(s, y, qMin(s + dash, x1), y));
    }
}

} // namespace

UmlRelationIconShape UmlRelationIconPainter::shape(ClassRelationKind kind, QSizeF size)
{
    using K = ClassRelationKind;
    const double w = size.width(), h = size.height();
    UmlRelationIconShape out;
    auto rhombus = [&](bool filled) {
        // The shorter side sets the radius, so both diagonals stay equal: 7.2 at 20 × 20, reaching
        // from 2.8 to 17.2.
        const double r = 0.36 * qMin(w, h);
        out.paths.append({QPolygonF{QPointF(w / 2, h / 2 - r), QPointF(w / 2 + r, h / 2), QPointF(w / 2, h / 2 + r),
                                    QPointF(w / 2 - r, h / 2)},
                          filled});
    };
    switch (kind) {
    case K::association:
        out.strokes.append(QLineF(2, h / 2, w - 2, h / 2));
        break;
    case K::aggregation:
        rhombus(false);
        break;
    case K::composition:
        rhombus(true);
        break;
    case K::inheritance:
        out.paths.append({QPolygonF{QPointF(w / 2, 2), QPointF(w - 3, h - 3), QPointF(3, h - 3)}, false});
        break;
    case K::dependency:
        // At width 20 the dashes start at 2, 6.2 and 10.4; the next would start at 14.6, past the
        // limit of 13.
        dashes(out.strokes, h / 2, 2, w - 7, 2.4, 2.4 + 1.8);
        out.strokes.append(QLineF(w - 2, h / 2, w - 8, h / 2 - 4));
        out.strokes.append(QLineF(w - 2, h / 2, w - 8, h / 2 + 4));
        break;
    case K::realization: {
        const double a = 0.42 * w;
        dashes(out.strokes, 0.72 * h, 2, a, 2.2, 2.2 + 1.6);
        out.paths.append({QPolygonF{QPointF(w - 2, h / 2), QPointF(a, 3), QPointF(a, h - 3)}, false});
        break;
    }
    }
    return out;
}

void UmlRelationIconPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen stroke(m_color, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    const UmlRelationIconShape s = shape(m_kind, size);
    for (const UmlRelationIconShape::Path &path : s.paths) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(path.filled ? QBrush(m_color) : QBrush(Qt::transparent));
        painter.drawPolygon(path.points);
        painter.setPen(stroke);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(path.points);
    }
    // Kinds without polygons skip the loop above, so the pen has to be set here too.
    painter.setPen(stroke);
    for (const QLineF &line : s.strokes)
        painter.drawLine(line);
    painter.restore();
}
