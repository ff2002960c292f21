#pragma once

#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_line_reuse.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>

#include <functional>
#include <optional>

// The foreign-key lines of a relational model as the board draws them, over the table cards:
// a right-angled line from the referencing to the referenced table with an open arrow head at
// the referenced end and its column label at the middle, then the rubber band of a connect drag
// or a rewiring.

// The keys' lines of the last drawing, each with what its route read of the other tables: a
// drag step routes again only the keys at a moved table and those whose route a moved table
// could change; every other line is the one a new routing would give.
class RelFkLineCache {
public:
    // By key in document order: its line as relFkPolylines() gives it, empty where one of its
    // tables is missing. While `moving` (a drag's steps), only the keys routed otherwise than at
    // the last call at rest take lanes, among themselves; every other key keeps its line of
    // that call. The next call at rest gives every line as relFkPolylines() does.
    QList<QList<QPointF>> lines(const RelModelDocument &document, bool moving = false);
    // How many keys the last call routed anew.
    int routedAnew() const { return m_routedAnew; }

private:
    struct Entry {
        QRectF from, to;
        QPointF fromPoint, toPoint;
        DiagramNesw fromSide, toSide;
        // What the ends were found from besides the boxes: the tables' columns (kept, so an
        // edit of them detaches and shows as other data) and the key as it was.
        QList<RelColumn> fromColumns, toColumns;
        RelForeignKey key;
        QList<QPointF> path;
        DiagramRouteTrace trace;
        // Everything the trace read, widened as a route's test of a box is: a table that moves
        // outside it cannot change the route.
        QRectF reach;
        // The pass that last asked for it.
        quint64 pass = 0;
    };
    QStringList m_tableIds;
    QList<QRectF> m_tables;
    // The first table of each id, kept while the ids stay, and each key's two tables by it.
    QHash<QString, qsizetype> m_tableIndex;
    QList<std::pair<int, int>> m_ends;
    DiagramLaneMemo m_lanes;
    RelFkPassMemo m_passes;
    QHash<QString, Entry> m_entries;
    // The last call at rest: the document's keys, each key's two tables, route before the
    // lanes and line.
    struct Rest {
        QList<RelForeignKey> source;
        QList<std::pair<int, int>> ends;
        QList<QList<QPointF>> routed, drawn;
    } m_rest;
    quint64 m_pass = 0;
    int m_routedAnew = 0;
};

// The keys' labels of the last drawing at rest, in the order of the keys drawn, and the
// document's keys it drew from.
struct RelFkLabelRest {
    QList<RelForeignKey> source;
    QStringList keys, texts;
    QList<QList<QPointF>> lines;
    QList<QRectF> rects;
};

// What the board keeps between two drawings of its keys.
struct RelFkDrawingCache {
    RelFkLineCache lines;
    DiagramLabelCache labels;
    RelFkLabelRest restLabels;
    // A key's drawing: its line, colour and width, label box, text and its colours.
    DiagramLineReuse<QList<QPointF>, QColor, double, QRectF, QString, QColor, QColor> drawings;
};

struct RelFkPaintOptions {
    bool dark = false;
    std::optional<QString> selectedFkId;
    std::optional<QPointF> rubberStart;
    std::optional<QPointF> rubberEnd;
    QSet<QString> highlightFkIds;
    std::optional<QColor> highlightColor; // none: red #C62828
    // The lines and label places of the last drawing, kept for the next.
    RelFkDrawingCache *cache = nullptr;
    // The keys' lines kept where others ask for them too (a press or hover hit test), in place
    // of the cache's.
    RelFkLineCache *lines = nullptr;
    // With a cache: whether a box lies near what the board shows. A label whose every place
    // lies elsewhere keeps its last one until it comes near.
    std::function<bool(const QRectF &)> shows;
    // With a cache: a drag runs. No label is searched for: one whose line and text stayed since
    // the last drawing at rest is drawn where that drawing put it, another at the first place
    // close beside its line that covers no table; the keys' lines are kept as
    // RelFkLineCache::lines() keeps them while moving. The next drawing without `moving`
    // equals a drawing from scratch.
    bool moving = false;
};

// The point at that fraction (clamped to 0 … 1) of a polyline's length; (0, 0) for none, the
// first point for a length below 0.001. relPolylineMid is the point half way.
QPointF relPolylineAt(const QList<QPointF> &points, double fraction);
QPointF relPolylineMid(const QList<QPointF> &points);
// The box of a label of that size beside a right-angled line at that fraction of its length:
// clear of the piece it lies by as every close label keeps off its line, `further` off beyond
// that; side 1 above a level piece or right of an upright one, -1 on the other side.
QRectF relBesideLine(const QList<QPointF> &points, double fraction, QSizeF size, int side, double further = 0);

// The box of every drawn foreign key's label by id: beside the middle of its line (off it) where
// that covers no table, no other key's line and no earlier label and lies nearer its own line
// than any other, else further along its line, on its other side or stacked beside it (parallel
// keys between two tables). With a cache, only the labels whose surroundings changed since its
// last drawing are placed anew; with `lines`, the keys' lines are those it keeps.
QHash<QString, QRectF> relFkLabelRects(const RelModelDocument &document, DiagramLabelCache *cache = nullptr,
                                       RelFkLineCache *lines = nullptr);

// One drawing per foreign key whose two tables exist, in document order, then the rubber band
// (id "#rubber"). A line's shapes: the polyline, the arrow head (wing, tip, wing), the label.
QList<LineDrawing> relFkLines(const RelModelDocument &document, const RelFkPaintOptions &options);
