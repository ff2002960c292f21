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

QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options,
                                     const QList<QList<QPointF>> &paths)
{
    QList<LineDrawing> out;
    for (qsizetype i = 0; i < document.flows.size(); ++i) {
        const ActivityFlow &flow = document.flows[i];
        QColor color = options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61);
        double width = 1.6;
        if (options.highlightIds.contains(flow.id)) {
            color = options.highlightColor.value_or(kHighlight);
            width = 3.8;
        } else if (options.selectedId && *options.selectedId == flow.id) {
            color = kSelection;
            width = 2.6;
        }
        // Empty where a node is missing.
        QList<QPointF> path = paths.value(i);
        if (path.size() < 2)
            continue;
        // The head sits on the last segment.
        const QPointF a = path[path.size() - 2];
        const QPointF b = path.last();
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        LineDrawing line{flow.id, {}};
        if (!options.arrowheadsOnly) {
            // The line stops short of the head; closer than that the last segment shrinks to its start.
            path.last() = length < kArrowLength + 1 ? a : b - d / length * kArrowLength;
            line.shapes << LineShape::stroke(QPolygonF(path), color, width, Qt::FlatCap);
        } else if (length >= 0.5) {
            const double angle = std::atan2(d.y(), d.x());
            auto back = [&](double wing) {
                return b - kArrowLength * QPointF(std::cos(wing), std::sin(wing));
            };
            line.shapes << LineShape::fill({b, back(angle - kArrowSpread), back(angle + kArrowSpread)}, color);
        }
        out << line;
    }
    if (!options.arrowheadsOnly && options.rubberStart && options.rubberEnd) {
        QColor c = kSelection;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*options.rubberStart, *options.rubberEnd}, c, 2, Qt::FlatCap)}};
    }
    return out;
}
