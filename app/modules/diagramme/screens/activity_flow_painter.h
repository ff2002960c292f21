#pragma once

#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "utils/line_drawing.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

#include <optional>

// The flows of an activity document as the board draws them, in two passes stacked around the
// node views: the straight lines beneath them (with the rubber band of a flow being drawn),
// the filled arrowheads above them. Guards and labels are label chips, not drawn here.

struct ActivityFlowPaintOptions {
    bool dark = false;
    std::optional<QString> selectedId;
    std::optional<QPointF> rubberStart;
    std::optional<QPointF> rubberEnd;
    bool arrowheadsOnly = false;
    QSet<QString> highlightIds;
    std::optional<QColor> highlightColor; // none: the default red
};

// One drawing per flow whose two nodes exist, in document order, then the rubber band
// ("#rubber") in the lines pass.
QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options);
// The same with the lines already routed (activityFlowPaths of the document).
QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options,
                                     const QList<QList<QPointF>> &paths);

// The same for a board that asks again on every drag step: a flow whose route and pen stayed
// the same is handed back from `cache` as drawn before.
QList<LineDrawing> activityFlowLines(const ActivityDocument &document, const ActivityFlowPaintOptions &options,
                                     const QList<QList<QPointF>> &paths, DiagramPathLineCache &cache);
