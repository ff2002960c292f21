#pragma once

#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/utils/diagram_box_grid.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_line_reuse.h"
#include "utils/line_drawing.h"

#include <QColor>
#include <QHash>
#include <QSet>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

// What the drawings of a document look up: each relationship's two entities, and the line ends
// of the relationships joining two in the labels' placement order (by entity, the entities in
// the order their first end comes). Kept between drawings while the ids stay the same, as they
// do through a drag: a drawing then only compares the ids, which share their text with the
// last drawing's. The first entity of an id wins, as in entityById().
class ErChenIndex {
public:
    struct End {
        qsizetype relation;
        bool fromEnd;
    };

    void update(const ErDiagramDocument &document);
    // The entity at one end of relationship `relation` of the document last given, or null.
    const ErEntity *entity(const ErDiagramDocument &document, qsizetype relation, bool fromEnd) const
    {
        const int i = (fromEnd ? m_from : m_to)[relation];
        return i < 0 ? nullptr : &document.entities[i];
    }
    const QList<End> &ends() const { return m_ends; }
    // A relationship's diamond centre and line ends, or none where an entity is missing. Kept
    // between calls: found anew only where its entities' boxes, its diamond or its sides changed.
    struct Line {
        QPointF centre, from, to;
    };
    std::optional<Line> line(const ErDiagramDocument &document, qsizetype relation);
    // An id per end: the relationship's with "<" (from) or ">" (to).
    const QStringList &endIds() const { return m_endIds; }
    // How often the index was made anew.
    int rebuilds() const { return m_rebuilds; }

    // What the labels keep off (boxes, ovals, diamonds, lines), by cell.
    DiagramBoxGrid obstacles;

private:
    QStringList m_entityIds, m_relationIds, m_fromIds, m_toIds;
    QList<int> m_from, m_to;
    // What each relationship's line was found from, and the line.
    struct KeptLine {
        QPointF from, to;
        std::optional<QPointF> diamond;
        std::optional<DiagramNesw> fromSide, toSide;
        Line line;
    };
    QList<std::optional<KeptLine>> m_lines;
    QList<End> m_ends;
    QStringList m_endIds;
    int m_rebuilds = 0;
};

// What the board keeps between two drawings of its lines: the cardinality label places and
// each drawing with what it was drawn from.
struct ErChenLineCache {
    DiagramLabelCache labels;
    ErChenIndex index;
    // The last drawing at rest, in the labels' order: each label's line ends, text and box,
    // and the index they were found with.
    struct Rest {
        QList<std::pair<QPointF, QPointF>> ends;
        QStringList texts;
        QList<QRectF> rects;
        int rebuilds = -1;
    } rest;
    // An entity's connectors: its centre and position, its attributes, the colour.
    DiagramLineReuse<QPointF, QPointF, QList<ErAttribute>, QColor> connectors;
    // A relationship's line: its two ends and the diamond centre, the colour and width.
    DiagramLineReuse<QPointF, QPointF, QPointF, QColor, double> relations;
    // A relationship's two labels: their boxes, cardinalities, text and background colours.
    DiagramLineReuse<QRectF, QRectF, ErCardinality, ErCardinality, QColor, QColor> cards;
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
    // With a cache: whether a box lies near what the board shows. A cardinality label whose
    // every place lies elsewhere keeps its last one until it comes near.
    std::function<bool(const QRectF &)> shows;
    // With a cache: a drag runs. No label is searched for: each stays where the last drawing at
    // rest put it, or shows at its first place beside its line where the line moved; the next
    // drawing without `moving` places them all as a placement from scratch does.
    bool moving = false;
};

QList<LineDrawing> erChenLines(const ErDiagramDocument &document, const ErChenLineOptions &options);

// Where a cardinality label of that size sits for the line end `end` and the diamond centre
// `centre`: 22 along the line, beside it as every close label sits (a fixed offset when the two
// nearly meet).
QPointF erCardinalityLabelCentre(QPointF end, QPointF centre, QSizeF size);
// The boxes of every relationship's two cardinality labels (from end, to end), by relationship
// id. A label starts at erCardinalityLabelCentre(), clear of its own line; where it would cover
// another label at the same entity, another relationship's line or an attribute connector, it
// moves further along its line, a little farther off it or to the line's other side. With a cache, only the labels whose surroundings
// changed since its last drawing are placed anew. With an index (kept between drawings), a
// label's search looks only at what its grid files near the label's places; the places are the
// same as without.
QHash<QString, std::pair<QRectF, QRectF>> erCardinalityLabelRects(const ErDiagramDocument &document,
                                                                  DiagramLabelCache *cache = nullptr,
                                                                  ErChenIndex *index = nullptr);
// The labels at the from and to end: "1" or "n", and "1", "n" or "m".
std::pair<QString, QString> erCardinalityTexts(const ErRelation &relation);
