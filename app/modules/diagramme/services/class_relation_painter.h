#pragma once

#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QSet>
#include <QSizeF>

#include <array>
#include <optional>

class QPainter;

// The relations of a class diagram as the board and the PDF draw them. Two passes are stacked
// over the boxes: the lines beneath them, the end decorations above them, so lines vanish under
// a box while arrowheads and diamonds stay visible.

struct ClassRelationPaintOptions {
    bool dark = false;
    std::optional<QString> selectedId;
    std::optional<QPointF> rubberStart;   // the line of a relation being dragged out
    std::optional<QPointF> rubberEnd;
    bool decorationsOnly = false;
    QSet<QString> highlightIds;
    std::optional<QColor> highlightColor;
};

// What one relation draws, computed apart from the painting so both targets share it.
struct ClassRelationDrawing {
    enum class Decoration { none, hollowTriangle, openArrow, filledDiamond, hollowDiamond };

    QString relationId;
    QColor color;
    double width = 1.6;
    QList<QLineF> line;          // the pieces of the line, or the dashes of a dashed line
    bool dashed = false;
    Decoration decoration = Decoration::none;
    QPolygonF decorationPoints;  // triangle and diamond: closed; open arrow: wing, tip, wing
    QColor decorationFill;       // the background fill of the hollow shapes
};

// Relations whose classes are missing, or whose ends lie less than 1 apart, draw nothing.
QList<ClassRelationDrawing> classRelationDrawings(const ClassDiagramDocument &document,
                                                  const ClassRelationPaintOptions &options);

// The same as board lines, one per relation in document order, then the line being dragged
// out (id "#rubber") on top.
QList<LineDrawing> classRelationLines(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options);

// classRelationLines() for a board that asks again on every drag step. It keeps the document's
// lists it drew from (shared with the document, whose writes detach them): while the relations
// and pens stay, a pass compares the boxes alone and draws again only the relations of the
// boxes that moved or changed size; anything else draws all afresh.
class ClassRelationLineCache {
public:
    QList<LineDrawing> lines(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options);

private:
    struct Settings {
        bool dark = false;
        bool decorationsOnly = false;
        std::optional<QColor> highlightColor;
        std::optional<QString> selectedId;
        QSet<QString> highlightIds;
        bool operator==(const Settings &) const = default;
    };
    void drawAll(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options);
    // False when the boxes are other boxes (ids or count differ); else redraws the moved ones'.
    bool drawMoved(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options);
    // Relation r's line from its classes' boxes as last drawn; keeps what its route read.
    std::optional<LineDrawing> draw(const ClassDiagramDocument &document, qsizetype r,
                                    const ClassRelationPaintOptions &options);
    void collect();

    bool m_known = false;
    Settings m_settings;
    QList<UmlClass> m_classes;
    QList<ClassRelation> m_relations;
    QList<QRectF> m_boxes;                          // per class, as last drawn
    QList<std::pair<qsizetype, qsizetype>> m_ends;  // per relation: its classes' indexes, -1 if missing
    // Per relation: what its route read of the other classes, and the box that holds all of it.
    QList<DiagramRouteTrace> m_traces;
    QList<QRectF> m_reaches;
    QList<std::optional<LineDrawing>> m_drawn;      // per relation
    QList<LineDrawing> m_lines;                     // the drawn ones in order
};

class ClassRelationPainter {
public:
    ClassRelationPainter(const ClassDiagramDocument &document, ClassRelationPaintOptions options)
        : m_document(document), m_options(std::move(options))
    {
    }

    void paint(QPainter &painter, QSizeF size) const;
    // The board rebuilds with every change, so the painter always repaints.
    bool shouldRepaint(const ClassRelationPainter &) const { return true; }

private:
    const ClassDiagramDocument &m_document;
    ClassRelationPaintOptions m_options;
};
