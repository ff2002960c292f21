#pragma once

#include "netzplan_plan.h"

#include "utils/line_drawing.h"

#include <QSet>
#include <QStringList>

#include <optional>

// What the network-plan boards draw for their arrows, routed around the other boxes. One
// description for the screen's line layer and for the PDF.
namespace NetzplanEdges {

struct BoardInput {
    NetzplanLayout positions;
    QList<NetzplanEdge> edges;
    // The box a link drag started from and the pointer, both set while one runs.
    QString dragSource;
    std::optional<QPointF> dragPoint;
    // Of the last check; empty without one.
    QStringList extraEdges;
    QStringList missingEdges;
};

// The learner's arrows (surplus ones red and dashed), the missing ones orange and dashed, and
// the rubber band of a link drag.
QList<LineDrawing> boardLines(const BoardInput &input);

// A finished plan's arrows, critical ones red.
QList<LineDrawing> previewLines(const NetzplanPlan &plan, const NetzplanLayout &positions, bool dark);

// The rectangles of all positioned boxes but the two given ones, in position order.
QList<QRectF> obstacles(const NetzplanLayout &positions, const QString &fromId, const QString &toId = {});

// The route of an arrow between two positioned boxes.
QList<QPointF> route(const NetzplanLayout &positions, const QString &fromId, const QString &toId);

} // namespace NetzplanEdges
