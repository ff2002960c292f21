#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;

// The look of the lines of a board (links, cables, their arrow heads, badges and the line
// being dragged out), computed once and drawn by two targets: QPainter (PDF, and the screen
// when Qt Quick renders in software) and scene-graph triangles (the screen otherwise).

struct LineShape {
    enum class Kind {
        stroke,  // `points` as a polyline (closed: back to the first point), pen `color`/`width`/`cap`
        segments, // `points` in pairs, each pair a stroke of its own (the dashes of a dashed line)
        fill,    // `points` as a convex polygon filled with `color`
        ellipse, // `rect`'s ellipse filled with `color`
        label,   // `rect` as a rounded rectangle in `color` with `text` centred in `textColor`
    };

    Kind kind = Kind::stroke;
    QPolygonF points;
    bool closed = false;
    QColor color;
    qreal width = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    QRectF rect;
    qreal radius = 0;
    QString text;
    QColor textColor;
    int pixelSize = 9;
    QFont::Weight weight = QFont::Normal;

    static LineShape stroke(QPolygonF points, QColor color, qreal width, Qt::PenCapStyle cap, bool closed = false);
    // The strokes from each points[2k] to points[2k + 1]; an odd last point is left out.
    static LineShape segments(QPolygonF pointPairs, QColor color, qreal width, Qt::PenCapStyle cap);
    // A straight dashed line from `a` to `b`: dashes of `dash` every `period`, the last one cut at `b`.
    static LineShape dashed(QPointF a, QPointF b, qreal dash, qreal period, QColor color, qreal width);
    static LineShape fill(QPolygonF points, QColor color);
    static LineShape ellipse(QPointF centre, qreal radius, QColor color);
    static LineShape label(QRectF rect, qreal radius, QColor background, QString text, QColor textColor,
                           int pixelSize, QFont::Weight weight);

    bool operator==(const LineShape &) const = default;
};

// One line of a board with everything drawn for it, in drawing order.
struct LineDrawing {
    QString id;
    QList<LineShape> shapes;

    bool operator==(const LineDrawing &) const = default;
    // Everything the shapes may touch, antialiasing included.
    QRectF bounds() const;
};

// Disjoint rectangles, each within one cell of a grid of `cell` units, that together hold
// everything bounds() holds that the drawing may touch: a long line painted in these pieces
// repaints a band along itself when it moves, not its whole bounding box.
QList<QRectF> lineDrawingTiles(const LineDrawing &drawing, qreal cell);

// The label's font: the application font at the shape's pixel size and weight.
QFont lineLabelFont(const LineShape &label);
// A label's rectangle of `pixelSize`/`weight` text centred at `centre`, with 4 units of room
// left and right and 2 above and below.
QRectF lineLabelRect(QPointF centre, const QString &text, int pixelSize, QFont::Weight weight);

void paintLineShape(QPainter &painter, const LineShape &shape);
// Antialiased, in the painter's current coordinates.
void paintLineDrawing(QPainter &painter, const LineDrawing &drawing);
// The same on a raster screen, where only `visible` (in the drawing's coordinates) is shown:
// opaque strokes of flat or square caps, and thin round-capped ones, go as separate segments
// with square joins and caps, which the raster engine draws many times faster than a stroked
// polyline and which at board widths look the same; segments outside `visible` are left out. It leaves the painter's pen,
// brush, font and antialiasing changed: the caller saves and restores its state around it.
void paintLineDrawingOnScreen(QPainter &painter, const LineDrawing &drawing, const QRectF &visible);

// A label drawn alone, for a texture of `scale` pixels a unit; `origin` receives the point
// where the image's top left corner belongs.
QImage lineLabelImage(const LineShape &label, qreal scale, QPointF *origin);

// A vertex of the scene-graph triangles: position and premultiplied colour, laid out as Qt
// Quick's coloured 2D point.
struct LineVertex {
    float x, y;
    unsigned char r, g, b, a;
};

// The triangles of the shapes that are not labels, antialiased by a fringe of `fringe` units
// whose alpha falls to 0 (one pixel at the scale drawn).
void appendLineTriangles(const LineShape &shape, QList<LineVertex> &out, qreal fringe = 1.0);
