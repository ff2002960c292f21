#pragma once

#include "utils/line_drawing.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <stdexcept>

// Shared geometry of every diagram editor, drawing and checker, in logical board units
// (x to the right, y downwards). Nothing here keeps state.

// A document value of the wrong JSON type (a text where a number belongs, ...). Document
// readers let it propagate so that a caller can show the message instead of half a document.
class DiagramFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- JSON forms ------------------------------------------------------------------------------
// Numbers are written as reals ("24.0") and read from integers or reals. A missing or null key
// takes its default; a present key of another type throws DiagramFormatError.

nlohmann::ordered_json offsetToJson(QPointF p);                        // {"dx", "dy"}
QPointF offsetFromJson(const nlohmann::ordered_json &value);           // non-object: (0, 0)
nlohmann::ordered_json sizeToJson(QSizeF s);                           // {"width", "height"}
QSizeF sizeFromJson(const nlohmann::ordered_json &value, QSizeF fallback);
nlohmann::ordered_json rectToJson(const QRectF &r);                    // {"left", "top", "width", "height"}
QRectF rectFromJson(const nlohmann::ordered_json &value);              // defaults 160, 48, 680, 540

// The number at key as a real; def when missing or null; DiagramFormatError for another type.
double diagramJsonReal(const nlohmann::ordered_json &obj, const char *key, double def);

// --- Sides and ports -------------------------------------------------------------------------

enum class DiagramNesw { n, e, s, w };

QString diagramNeswName(DiagramNesw side);                    // "n", "e", "s", "w"
QString diagramNeswText(DiagramNesw side);                    // "DiagramNesw.n", ...
std::optional<DiagramNesw> diagramNeswFromName(const QString &name); // case-sensitive, exact

inline constexpr double kDiagramStubLength = 18.0;
inline constexpr double kDiagramMinLinkLength = 1.0;
inline constexpr double kDiagramStraightTolerance = 1.5;
inline constexpr double kDiagramSameSideClearance = 8.0;
inline constexpr double kDiagramDetourOffset = 28.0;

QPointF diagramNeswPort(const QRectF &r, DiagramNesw side, double t = 0.5);
QPointF diagramEdgeToward(const QRectF &r, QPointF p);
DiagramNesw facingDiagramNesw(const QRectF &r, QPointF p);
// The side a straight link drawn from a port on `side` towards p keeps: that side where the line
// leaves the box outwards (within 60 degrees of straight out), else the side facing p, so that
// no drawn line runs along its own box's edge.
DiagramNesw diagramOutwardSide(const QRectF &r, DiagramNesw side, QPointF p);
QPointF diagramLinkEnd(const QRectF &r, QPointF other, std::optional<DiagramNesw> side, double t = 0.5);
QPointF diagramNeswStub(QPointF p, DiagramNesw side);
double diagramNeswTAlong(const QRectF &r, DiagramNesw side, QPointF p);
double nearestPortT(const QList<double> &candidates, double x);

// The port handles on the board: a square touch area of this size centred on its point.
inline constexpr double kDiagramPortHandleSize = 38.0;
// Below this extent across a side, a node keeps no free spot of its own between handles.
inline constexpr double kDiagramSmallNodeExtent = 48.0;
// Where the handle of the port at p on that side of r is centred: on the port, or, when r is
// narrower than kDiagramSmallNodeExtent across the side, half a handle outwards, so the handles
// lie around a small node (a start, end or decision node, a bar) and a press on it selects it.
QPointF diagramPortHandleCentre(const QRectF &r, DiagramNesw side, QPointF p);

// A right-angled polyline from a to b that leaves a through side sa and enters b through sb.
// Always starts with a and ends with b; never simplified (repeated points stay).
QList<QPointF> diagramOrthogonalPoints(QPointF a, QPointF b, DiagramNesw sa, DiagramNesw sb);

double diagramDistToSegment(QPointF p, QPointF a, QPointF b);
double diagramDistToPolyline(QPointF p, const QList<QPointF> &points); // empty: infinity

// --- Labels beside a link --------------------------------------------------------------------

// A side of a label's line as stored: -1 or +1 at the usual distance, -2 or +2 close beside the
// line (where lines run too near each other for the usual place to read as this line's).
int diagramLabelSide(double side);

struct DiagramLineLabel {
    static constexpr double kOffset = 38.0;
    // A close label's box keeps this gap to its line.
    static constexpr double kNearGap = 6.0;

    double t = 0.5;
    int side = 1; // diagramLabelSide
    double tMin = 0.0;
    double tMax = 1.0;

    DiagramLineLabel() = default;
    DiagramLineLabel(double t, int side, double tMin, double tMax);

    bool close() const { return side <= -2 || side >= 2; }
    // The centre of a label box of that size beside the link from start to end: the usual
    // distance off the line, farther where the box would reach within the near gap of it (a wide
    // box beside a steep line); a close place (or any, with `alwaysClose`) keeps just the gap.
    QPointF position(QPointF start, QPointF end, QSizeF chip = {}, bool alwaysClose = false) const;
    // The label dragged to the pointer p.
    static DiagramLineLabel fromPointer(QPointF start, QPointF end, QPointF p, double tMin, double tMax);
};

// The boxes a drag moved since the board last rested, for what its rest looks at again.
class DiagramMovedBoxes {
public:
    // A drag step of box `id`, which stood at `before`; its first step counts.
    void note(const QString &id, const QRectF &before)
    {
        if (!m_from.contains(id))
            m_from.insert(id, before);
    }
    // The ids moved and the area they left and took (`now`: a box's place now, empty where it is
    // gone), and forgets them.
    std::pair<QSet<QString>, QRectF> take(const std::function<QRectF(const QString &)> &now)
    {
        std::pair<QSet<QString>, QRectF> out;
        for (auto from = m_from.cbegin(); from != m_from.cend(); ++from) {
            out.first.insert(from.key());
            out.second |= *from | now(from.key());
        }
        m_from.clear();
        return out;
    }

private:
    QHash<QString, QRectF> m_from;
};

// The part of a board whose elements stay in the scene (the rest would cost the renderer on
// every frame though nothing of it shows): the view, in board units, grown by a margin and
// rounded out to a grid, so that panning changes it only every few hundred units. An invalid
// view keeps everything.
class DiagramShownArea {
public:
    enum class Change { none, view, area };
    QRectF view() const { return m_view; }
    // `area` when the shown area changed with the view.
    Change setView(const QRectF &view);
    // Whether an element's box reaches into the area.
    bool shows(const QRectF &box) const;
    // The lines that reach into the area, in their order.
    QList<LineDrawing> shown(QList<LineDrawing> lines) const;

private:
    QRectF m_view;
    QRectF m_area;
    // Whether a line asked about before reaches the area, by its shapes (held, so that no other
    // line's shapes come to lie there): a drag step hands most lines back as they were, and
    // a dashed line off the area is tested dash by dash. Dropped when the area moves.
    struct Reach {
        QList<LineShape> shapes;
        bool reaches;
    };
    mutable QHash<const LineShape *, Reach> m_reached;
};

// QRectF::intersects for boxes of positive size, inline: the label searches run it some ten
// thousand times a drag step.
inline bool diagramBoxesOverlap(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Whether the segment from a to b touches the rectangle. The test of a segment wholly to one
// side of the box is inline: the label and lane searches of a drag step ask it of some ten
// thousand segments, nearly all of them apart. diagramSegmentCrossesRectWithin is the rest of
// the test, for a segment that lies across the box's reach on both axes.
bool diagramSegmentCrossesRectWithin(QPointF a, QPointF b, const QRectF &rect);
inline bool diagramSegmentCrossesRect(QPointF a, QPointF b, const QRectF &rect)
{
    const double x0 = rect.x(), x1 = rect.x() + rect.width(), y0 = rect.y(), y1 = rect.y() + rect.height();
    const double left = x0 < x1 ? x0 : x1, right = x0 < x1 ? x1 : x0;
    const double top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
    if ((a.x() < left && b.x() < left) || (a.x() > right && b.x() > right) || (a.y() < top && b.y() < top)
        || (a.y() > bottom && b.y() > bottom))
        return false;
    return diagramSegmentCrossesRectWithin(a, b, rect);
}
// How far the rectangle lies from the segment a-b, or from the nearest piece of the polyline: 0
// where it touches it (a polyline of fewer than two points lies infinitely far).
double diagramSegmentGap(QPointF a, QPointF b, const QRectF &rect);
double diagramPathGap(const QList<QPointF> &path, const QRectF &rect);

// One label of a link to place: the segment it sits beside, the label's size, its current
// place and, for a link drawn as a bent path, the whole path (empty: the segment is the link).
struct DiagramLabelRequest {
    QPointF start;
    QPointF end;
    QSizeF size;
    DiagramLineLabel label;
    QList<QPointF> path;
    // A label close beside its line at every place (a state's trigger), not only where lines
    // crowd it.
    bool close = false;
    // A label that belongs at its line's end (a multiplicity): its box keeps within `endReach`
    // of that end, `endPoint`, where a place allows (0: anywhere along its range).
    QPointF endPoint{};
    double endReach = 0;
};

// Places for the labels, in request order, such that none covers a symbol in `obstacles`, an
// earlier label or another request's link, lies nearer another request's link than its own (a
// reader would take it for that one's), nor reaches past the board's top or left edge: the
// current place when it is clear, else the first clear one of a few places along and on both
// sides of the link; where none is, the one that covers fewest of them (the current place on a
// tie). Without `weighNearer`, a place only nearer another link counts as clear (a quicker
// search for trials). With `closePlaces`, where no place at the usual distance is clear, the
// places close beside the link are tried too. A request of no size (a line without a label)
// keeps its place and only keeps the others off its line.
QList<DiagramLineLabel> diagramPlaceLineLabels(const QList<DiagramLabelRequest> &requests,
                                               const QList<QRectF> &obstacles, bool weighNearer = true,
                                               bool closePlaces = true);
// Each request's owner (a flow, transition or link with labelT and labelSide) takes its place;
// a null owner stands for a request that only keeps the others off its line.
template <class Owner>
void diagramTakeLabelPlaces(const QList<Owner *> &owners, const QList<DiagramLineLabel> &places)
{
    for (qsizetype i = 0; i < owners.size() && i < places.size(); ++i) {
        if (!owners[i])
            continue;
        owners[i]->labelT = places[i].t;
        owners[i]->labelSide = places[i].side;
    }
}
// The size of a line's label chip on the board (its text semi-bold at 11 px, with 6 and 3 of
// padding round it), for the label searches to keep its whole box clear.
QSizeF diagramLineChipSize(const QString &text);
// The box of a label of that size at its place; beside a bent path, moved along its segment (or
// to its other side) where it would cover another piece of the path, the place itself staying
// as stored.
QRectF diagramLineLabelRect(const DiagramLabelRequest &request, const DiagramLineLabel &label);
// The centre of a line's label chip showing `text` (as the board draws it) at its place beside
// the path's longest segment (diagramPathLabelSegment).
QPointF diagramLineChipCentre(const QList<QPointF> &path, const DiagramLineLabel &label, const QString &text);
