#include "modules/diagramme/services/class_relation_painter.h"

#include "modules/diagramme/utils/diagram_drawing_memo.h"

#include <cmath>

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);
const QColor kHighlight(0xC6, 0x28, 0x28);

QPointF polar(double length, double angle)
{
    return {length * std::cos(angle), length * std::sin(angle)};
}

// Dashes of 6 beginning every 10 from a, the last one cut at b.
QList<QLineF> dashed(QPointF a, QPointF b)
{
    QList<QLineF> out;
    const QLineF whole(a, b);
    const double length = whole.length();
    if (length <= 0)
        return out;
    for (int k = 0;; ++k) {
        const double s = 10.0 * k;
        if (s >= length)
            break;
        const double e = qMin(s + 6.0, length);
        out.append(QLineF(whole.pointAt(s / length), whole.pointAt(e / length)));
    }
    return out;
}

} // namespace

QList<ClassRelationDrawing> classRelationDrawings(const ClassDiagramDocument &document,
                                                  const ClassRelationPaintOptions &options)
{
    using K = ClassRelationKind;
    using D = ClassRelationDrawing::Decoration;
    QList<ClassRelationDrawing> out;
    const QColor background = options.dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white);
    const QHash<QString, const UmlClass *> byId = diagramIndexById(document.classes);
    for (const ClassRelation &rel : document.relations) {
        const UmlClass *from = byId.value(rel.fromId);
        const UmlClass *to = byId.value(rel.toId);
        if (!from || !to)
            continue;
        ClassRelationDrawing d;
        d.relationId = rel.id;
        const bool highlighted = options.highlightIds.contains(rel.id);
        const bool selected = options.selectedId && *options.selectedId == rel.id;
        if (highlighted) {
            d.color = options.highlightColor.value_or(kHighlight);
            d.width = 3.8;
        } else if (selected) {
            d.color = kAccent;
            d.width = 2.6;
        } else {
            d.color = options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42);
            d.width = 1.6;
        }

        const QPointF start = relationEnd(*from, *to, rel.fromSide);
        const QPointF end = relationEnd(*to, *from, rel.toSide);
        const QPointF delta = end - start;
        const double length = std::hypot(delta.x(), delta.y());
        if (length < 1)
            continue;
        const QPointF u = delta / length;
        const double theta = std::atan2(delta.y(), delta.x());

        QPointF lineStart = start, lineEnd = end;
        if (rel.kind == K::aggregation || rel.kind == K::composition)
            lineStart = start + 18 * u;
        if (rel.kind == K::inheritance || rel.kind == K::realization || rel.kind == K::dependency)
            lineEnd = end - 14 * u;
        if (!options.decorationsOnly) {
            if (rel.kind == K::dependency || rel.kind == K::realization)
                d.line = dashed(lineStart, lineEnd);
            else
                d.line = {QLineF(lineStart, lineEnd)};
        } else {
            switch (rel.kind) {
            case K::inheritance:
            case K::realization:
                d.decoration = D::hollowTriangle;
                d.decorationPoints = {end, end - polar(14, theta - 0.45), end - polar(14, theta + 0.45)};
                d.decorationFill = background;
                break;
            case K::dependency:
                d.decoration = D::openArrow;
                d.decorationPoints = {end - polar(10, theta - 0.4), end, end - polar(10, theta + 0.4)};
                break;
            case K::composition:
            case K::aggregation:
                d.decoration = rel.kind == K::composition ? D::filledDiamond : D::hollowDiamond;
                d.decorationPoints = {start, start + polar(11, theta - 0.7), start + polar(18.15, theta),
                                      start + polar(11, theta + 0.7)};
                d.decorationFill = rel.kind == K::composition ? d.color : background;
                break;
            case K::association:
                break;
            }
        }
        out.append(d);
    }
    return out;
}

QList<LineDrawing> classRelationLines(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options)
{
    using D = ClassRelationDrawing::Decoration;
    QList<LineDrawing> out;
    for (const ClassRelationDrawing &d : classRelationDrawings(document, options)) {
        LineDrawing line{d.relationId, {}};
        if (d.line.size() == 1) {
            line.shapes << LineShape::stroke({d.line[0].p1(), d.line[0].p2()}, d.color, d.width, Qt::FlatCap);
        } else if (!d.line.isEmpty()) {
            // The dashes as one shape, not one each.
            QPolygonF pairs;
            for (const QLineF &segment : d.line)
                pairs << segment.p1() << segment.p2();
            line.shapes << LineShape::segments(pairs, d.color, d.width, Qt::FlatCap);
        }
        switch (d.decoration) {
        case D::none:
            break;
        case D::openArrow:
            line.shapes << LineShape::stroke(d.decorationPoints, d.color, d.width, Qt::FlatCap);
            break;
        case D::filledDiamond:
            line.shapes << LineShape::fill(d.decorationPoints, d.decorationFill);
            break;
        case D::hollowTriangle:
        case D::hollowDiamond:
            line.shapes << LineShape::fill(d.decorationPoints, d.decorationFill)
                        << LineShape::stroke(d.decorationPoints, d.color, d.width, Qt::FlatCap, true);
            break;
        }
        out << line;
    }
    if (!options.decorationsOnly && options.rubberStart && options.rubberEnd) {
        QColor c = kAccent;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*options.rubberStart, *options.rubberEnd}, c, 2, Qt::SquareCap)}};
    }
    return out;
}

void ClassRelationPainter::paint(QPainter &painter, QSizeF) const
{
    for (const LineDrawing &line : classRelationLines(m_document, m_options))
        paintLineDrawing(painter, line);
}
