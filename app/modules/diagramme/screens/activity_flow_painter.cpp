/*
 * Turns the flows of an activity document into line drawings: one call gives the strokes, another
 * with arrowheadsOnly gives the heads. forEachFlowLine pairs a flow with its route and pen, and
 * flowLine builds the shapes from them. The overload without routes fetches them first; the one
 * with a cache leaves it to the cache whether flowLine has to run. The rubber band comes last and
 * goes past the cache.
 */
#include "modules/diagramme/screens/activity_flow_painter.h"

#include <cmath>

namespace {

const QColor kSelection(0x00, 0x91, 0xFC);
const QColor kHighlight(0xC6, 0x28, 0x28);

constexpr double kArrowLength = 12;
constexpr double kArrowSpread = 0.45;

} // namespace

QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options)
{
    return activityFlowLines(document, options, activityFlowPaths(document));
}

namespace {

struct FlowPen {
    QColor color;
    double width;
};

// Each drawn flow in document order with its route and pen.
template <class LineOf>
void forEachFlowLine(const ActivityDocument &document, const ActivityFlowPaintOptions &options,
                     const QList<QList<QPointF>> &paths, LineOf lineOf)
{
    // Routes match flows by index, so `paths` must keep the document's order; a shorter list
    // leaves the later flows undrawn.
    for (qsizetype i = 0; i < document.flows.size(); ++i) {
        const ActivityFlow &flow = document.flows[i];
        // Empty where a node is missing.
        const QList<QPointF> &path = i < paths.size() ? paths[i] : QList<QPointF>();
        // flowLine reads the last two points, so a shorter route must not reach it.
        if (path.size() < 2)
            continue;
        // A highlight outranks the selection: a flow that is both gets the 3.8 wide pen.
        FlowPen pen{options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61), 1.6};
        if (options.highlightIds.contains(flow.id))
            pen = {options.highlightColor.value_or(kHighlight), 3.8};
        else if (options.selectedId && *options.selectedId == flow.id)
            pen = {kSelection, 2.6};
        lineOf(flow, path, pen);
    }
}

LineDrawing flowLine(const QString &id, QList<QPointF> path, const FlowPen &pen, bool arrowheadsOnly)
{
    // The head sits on the last segment.
    const QPointF a = path[path.size() - 2];
    const QPointF b = path.last();
    const QPointF d = b - a;
    // A last segment from (0, 0) to (100, 0) has length 100, so its stroke ends at (88, 0). Below
    // 13 the end falls back to `a`, which also keeps a zero length out of the division.
    const double length = std::hypot(d.x(), d.y());
    LineDrawing line{id, {}};
    if (!arrowheadsOnly) {
        // The line stops short of the head; closer than that the last segment shrinks to its start.
        path.last() = length < kArrowLength + 1 ? a : b - d / length * kArrowLength;
        line.shapes << LineShape::stroke(QPolygonF(path), pen.color, pen.width, Qt::FlatCap);
    } else if (length >= 0.5) {
        // Under 0.5 the segment gives no dependable direction, and the drawing is returned without
        // shapes.
        const double angle = std::atan2(d.y(), d.x());
        auto back = [&](double wing) {
            return b - kArrowLength * QPointF(std::cos(wing), std::sin(wing));
        };
        line.shapes << LineShape::fill({b, back(angle - kArrowSpread), back(angle + kArrowSpread)}, pen.color);
    }
    return line;
}

void appendRubber(QList<LineDrawing> &out, const ActivityFlowPaintOptions &options)
{
    if (options.arrowheadsOnly || !options.rubberStart || !options.rubberEnd)
        return;
    QColor c = kSelection;
    c.setAlphaF(0.9f);
    out << LineDrawing{QStringLiteral("#rubber"),
                       {LineShape::stroke({*options.rubberStart, *options.rubberEnd}, c, 2, Qt::FlatCap)}};
}

} // namespace

QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options,
                                     const QList<QList<QPointF>> &paths)
{
    QList<LineDrawing> out;
    forEachFlowLine(document, options, paths, [&](const ActivityFlow &f, const QList<QPointF> &path, const FlowPen &pen) {
        out << flowLine(f.id, path, pen, options.arrowheadsOnly);
    });
    appendRubber(out, options);
    return out;
}

QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options,
                                     const QList<QList<QPointF>> &paths, DiagramPathLineCache &cache)
{
    QList<LineDrawing> out;
    out.reserve(document.flows.size() + 1);
    cache.beginPass();
    forEachFlowLine(document, options, paths, [&](const ActivityFlow &f, const QList<QPointF> &path, const FlowPen &pen) {
        // The pass is part of what the cache is asked for, as the same route and pen give other
        // shapes for the heads. The builder captures this loop step by reference, so it is valid
        // during this call alone.
        out << cache.line(f.id, path, pen.color, pen.width, options.arrowheadsOnly,
                          [&] { return flowLine(f.id, path, pen, options.arrowheadsOnly); });
    });
    cache.endPass();
    appendRubber(out, options);
    return out;
}
