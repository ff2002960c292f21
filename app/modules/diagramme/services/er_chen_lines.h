#pragma once

#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/utils/diagram_box_grid.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_line_reuse.h"
#include "utils/line_drawing.h"

#include <QColor>
#include <QHash>
#include <QSet>

#include <optional>

// What the board keeps between two drawings of its lines: the cardinality label places and
// each drawing with what it was drawn from.
struct ErChenLineCache {
    DiagramLabelCache labels;
    // What the labels keep off (boxes, ovals, diamonds, lines), by cell.
    DiagramBoxGrid obstacles;
    // An entity's connectors: its centre and position, its attributes, the colour.
    DiagramLineReuse<QPointF, QPointF, QList<ErAttribute>, QColor> connectors;
    // A relationship's line: its two ends and the diamond centre, the colour and width.
    DiagramLineReuse<QPointF, QPointF, QPointF, QColor, double> relations;
    // A relationship's two labels: their boxes, texts, text and background colours.
    DiagramLineReuse<QRectF, QRectF, QString, QString, QColor, QColor> cards;
};

// The lines of the ER board in Chen notation, in two stacked passes: beneath the items the
// attribute connectors, the relationship lines (to the diamond centre, which the diamond
// covers) and the rubber band; above them the cardinality labels near each line end.
struct ErChenLineOptions {
    bool dark = false;
    bool cardsOnly = false;
    std::optional<QString> selectedId;
    std::optional<QPointF> rubberStart;
    std::optional<QPointF> rubberEnd;
    QSet<QString> highlightIds;
    std::optional<QColor> highlightColor;
    // What the last drawing leaves for the next.
    ErChenLineCache *cache = nullptr;
};

QList<LineDrawing> erChenLines(const ErDiagramDocument &document, const ErChenLineOptions &options);

// Where a cardinality label sits for the line end `end` and the diamond centre `centre`: 22
// along the line, 14 across it (a fixed offset when the two nearly meet).
QPointF erCardinalityLabelCentre(QPointF end, QPointF centre);
// The boxes of every relationship's two cardinality labels (from end, to end), by relationship
// id. A label starts at erCardinalityLabelCentre(); where it would cover another label at the
// same entity or another line leaving that entity, it moves further along its line or to the
// line's other side. With a cache, only the labels whose surroundings changed since its last
// drawing are placed anew. With a grid (kept between drawings), a label's search looks only at
// what lies near its places; the places are the same as without.
QHash<QString, std::pair<QRectF, QRectF>> erCardinalityLabelRects(const ErDiagramDocument &document,
                                                                  DiagramLabelCache *cache = nullptr,
                                                                  DiagramBoxGrid *grid = nullptr);
// The labels at the from and to end: "1" or "n", and "1", "n" or "m".
std::pair<QString, QString> erCardinalityTexts(const ErRelation &relation);
