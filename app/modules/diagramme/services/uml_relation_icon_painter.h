#pragma once

#include "modules/diagramme/models/class_models.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QSizeF>

class QPainter;

// The small picture of a relation kind on the class editor's palette and relation dialog:
// plain line, hollow or filled diamond, hollow triangle, dashed arrow, dashed triangle.
struct UmlRelationIconShape {
    struct Path {
        QPolygonF points;  // closed
        bool filled = false;
    };
    QList<QLineF> strokes;
    QList<Path> paths;
};

class UmlRelationIconPainter {
public:
    static constexpr double kSize = 20;
    static constexpr double kStrokeWidth = 1.7;

    explicit UmlRelationIconPainter(ClassRelationKind kind, QColor color = QColor(0x00, 0x91, 0xFC))
        : m_kind(kind), m_color(color)
    {
    }

    ClassRelationKind kind() const { return m_kind; }
    static UmlRelationIconShape shape(ClassRelationKind kind, QSizeF size);
    void paint(QPainter &painter, QSizeF size) const;
    // Only a different kind needs a repaint.
    bool shouldRepaint(const UmlRelationIconPainter &previous) const { return previous.m_kind != m_kind; }

private:
    ClassRelationKind m_kind;
    QColor m_color;
};
