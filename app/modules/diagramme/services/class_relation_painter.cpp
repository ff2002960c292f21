/*
 * Turns each class relation into plain line data: a routed path becomes solid pieces or dashes in
 * one pass, and end decorations in another, chosen by decorationsOnly. relationPen picks colour
 * and width, relationDrawing builds the geometry and relationLine converts it to shapes, for both
 * the direct functions and the cache. The cache keeps one slot per relation and per class, matched
 * by index, and redraws only relations whose own boxes moved or whose recorded route a moved box
 * can touch. Its private steps rely on lines() running them, because draw() reads ends and boxes
 * filled in beforehand.
 */
#include "modules/diagramme/services/class_relation_painter.h"

#include "modules/diagramme/utils/diagram_drawing_memo.h"

#include <cmath>
#include <vector>

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);
const QColor kHighlight(0xC6, 0x28, 0x28);

QPointF polar(double length, double angle)
{
    return {length * std::cos(angle), length * std::sin(angle)};
}

// Dashes of 6 beginning every 10 along the path, the last one cut at its end.
QList<QLineF> dashed(const QList<QPointF> &path)
{
    QList<QLineF> out;
    double at = 0; // where along the whole path the piece begins
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QLineF piece(path[i - 1], path[i]);
        const double length = piece.length();
        // Repeated points give a piece of no length; skipping it avoids dividing by zero below.
        if (length <= 0)
            continue;
        // The first dash that reaches into this piece.
        for (int k = int(std::floor(at / 10.0));; ++k) {
            // s and e are measured from this piece's start, so s is negative for a dash begun on
            // an earlier piece. With at = 13, k starts at 1: s = -3 and e = 3 draw the rest of
            // that dash, and the next one runs from 7 to 13.
            const double s = 10.0 * k - at, e = std::min(s + 6.0, length);
            if (s >= length)
                break;
            // With at = 18 the first k gives e = -2: that dash ended before the piece, so nothing
            // is drawn for it.
            if (e > 0)
                out.append(QLineF(piece.pointAt(std::max(s, 0.0) / length), piece.pointAt(e / length)));
        }
        // Carrying the full length on keeps the dash rhythm unbroken round corners.
        at += length;
    }
    return out;
}

QPointF unit(QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // Coinciding points yield (0, 0), so a shift along this direction then moves nothing.
    return length > 0 ? d / length : QPointF();
}

} // namespace

namespace {

// One relation's drawing, or none when its ends lie less than 1 apart.
std::optional<ClassRelationDrawing> relationDrawing(const ClassRelation &rel, const QList<QPointF> &path,
                                                    const ClassRelationPaintOptions &options, QColor color, double width)
{
    using K = ClassRelationKind;
    using D = ClassRelationDrawing::Decoration;
    const QColor background = options.dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white);
    ClassRelationDrawing d;
    d.relationId = rel.id;
    d.color = color;
    d.width = width;

    // The size test comes first because the code below reads path[0] and path[1]. The distance is
    // between the two ends, so even a long path that returns to its start draws nothing.
    if (path.size() < 2 || QLineF(path.first(), path.last()).length() < 1)
        return std::nullopt;
    const QPointF start = path.first(), end = path.last();
    // The decorations follow the first and the last piece of the line.
    const QPointF uStart = unit(path[0], path[1]), uEnd = unit(path[path.size() - 2], end);
    // thetaStart points away from the first class, theta into the second. That is why the shapes
    // below add their offsets at the start but subtract them at the end.
    const double thetaStart = std::atan2(uStart.y(), uStart.x());
    const double theta = std::atan2(uEnd.y(), uEnd.x());

    // Only this copy is shortened; the decorations still sit on the untrimmed start and end. The
    // cut of 18 stays just under the diamond's length of 18.15, so line and diamond meet without a
    // gap.
    QList<QPointF> drawn = path;
    if (rel.kind == K::aggregation || rel.kind == K::composition)
        drawn.first() = start + 18 * uStart;
    if (rel.kind == K::inheritance || rel.kind == K::realization || rel.kind == K::dependency)
        drawn.last() = end - 14 * uEnd;
    // A drawing holds either the line or the decoration, not both: this pass leaves decoration at
    // none, the other leaves line empty.
    if (!options.decorationsOnly) {
        d.dashed = rel.kind == K::dependency || rel.kind == K::realization;
        if (d.dashed) {
            d.line = dashed(drawn);
        } else {
            for (qsizetype i = 1; i < drawn.size(); ++i)
                d.line.append(QLineF(drawn[i - 1], drawn[i]));
        }
    } else {
        switch (rel.kind) {
        case K::inheritance:
        case K::realization:
            d.decoration = D::hollowTriangle;
            // The tip lies on the end of the path. For a level line ending at (100, 0), the other
            // corners fall near (87.4, 6.1) and (87.4, -6.1).
            d.decorationPoints = {end, end - polar(14, theta - 0.45), end - polar(14, theta + 0.45)};
            d.decorationFill = background;
            break;
        case K::dependency:
            d.decoration = D::openArrow;
            d.decorationPoints = {end - polar(10, theta - 0.4), end, end - polar(10, theta + 0.4)};
            break;
        case K::composition:
        case K::aggregation:
            d.decoration = rel.kind == K::composition ? D::filledDiamond : D::hollowDiamond;
            // Starting at (0, 0) and heading right, the corners are about (0, 0), (8.4, -7.1),
            // (18.15, 0) and (8.4, 7.1).
            d.decorationPoints = {start, start + polar(11, thetaStart - 0.7), start + polar(18.15, thetaStart),
                                  start + polar(11, thetaStart + 0.7)};
            d.decorationFill = rel.kind == K::composition ? d.color : background;
            break;
        case K::association:
            break;
        }
    }
    return d;
}

// The pen of a relation: highlighted, selected or plain.
std::pair<QColor, double> relationPen(const ClassRelation &rel, const ClassRelationPaintOptions &options)
{
    // Highlighting wins over selection, so a relation that is both gets the highlight colour and
    // the wider pen.
    if (options.highlightIds.contains(rel.id))
        return {options.highlightColor.value_or(kHighlight), 3.8};
    if (options.selectedId && *options.selectedId == rel.id)
        return {kAccent, 2.6};
    return {options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42), 1.6};
}

LineDrawing relationLine(const ClassRelationDrawing &d)
{
    using D = ClassRelationDrawing::Decoration;
    LineDrawing line{d.relationId, {}};
    // Joining the pieces into one polyline works because each solid piece begins where the one
    // before ended. Dashes have gaps, so they need the pairs below.
    if (!d.dashed && !d.line.isEmpty()) {
        QPolygonF points{d.line.first().p1()};
        for (const QLineF &piece : d.line)
            points << piece.p2();
        line.shapes << LineShape::stroke(points, d.color, d.width, Qt::FlatCap);
    } else if (!d.line.isEmpty()) {
        // The dashes as one shape, not one each.
        QPolygonF pairs;
        for (const QLineF &segment : d.line)
            pairs << segment.p1() << segment.p2();
        line.shapes << LineShape::segments(pairs, d.color, d.width, Qt::FlatCap);
    }
    switch (d.decoration) {
    case D::none:
        break;
    case D::openArrow:
        line.shapes << LineShape::stroke(d.decorationPoints, d.color, d.width, Qt::FlatCap);
        break;
    case D::filledDiamond:
        line.shapes << LineShape::fill(d.decorationPoints, d.decorationFill);
        break;
    case D::hollowTriangle:
    case D::hollowDiamond:
        // The fill goes first so that the outline is painted over its edge.
        line.shapes << LineShape::fill(d.decorationPoints, d.decorationFill)
                    << LineShape::stroke(d.decorationPoints, d.color, d.width, Qt::FlatCap, true);
        break;
    }
    return line;
}

// Calls `each(relation, from, to)` for the relations whose classes both exist, in order.
template <class Each>
void forDrawnRelations(const ClassDiagramDocument &document, Each each)
{
    const QHash<QString, const UmlClass *> byId = diagramIndexById(document.classes);
    for (const ClassRelation &rel : document.relations) {
        // A missing id gives a null pointer here, which drops the relation.
        const UmlClass *from = byId.value(rel.fromId);
        const UmlClass *to = byId.value(rel.toId);
        if (from && to)
            each(rel, *from, *to);
    }
}

void appendRubber(QList<LineDrawing> &out, const ClassRelationPaintOptions &options)
{
    if (!options.decorationsOnly && options.rubberStart && options.rubberEnd) {
        QColor c = kAccent;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*options.rubberStart, *options.rubberEnd}, c, 2, Qt::SquareCap)}};
    }
}

} // namespace

QList<ClassRelationDrawing> classRelationDrawings(const ClassDiagramDocument &document,
                                                  const ClassRelationPaintOptions &options)
{
    QList<ClassRelationDrawing> out;
    // One router serves all relations of this call.
    const ClassRelationRouter router(document);
    forDrawnRelations(document, [&](const ClassRelation &rel, const UmlClass &, const UmlClass &) {
        const auto [color, width] = relationPen(rel, options);
        if (auto d = relationDrawing(rel, router.path(rel), options, color, width))
            out.append(std::move(*d));
    });
    return out;
}

QList<LineDrawing> classRelationLines(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options)
{
    QList<LineDrawing> out;
    for (const ClassRelationDrawing &d : classRelationDrawings(document, options))
        out << relationLine(d);
    appendRubber(out, options);
    return out;
}

QList<LineDrawing> ClassRelationLineCache::lines(const ClassDiagramDocument &document,
                                                 const ClassRelationPaintOptions &options)
{
    Settings settings{options.dark, options.decorationsOnly, options.highlightColor, options.selectedId,
                      options.highlightIds};
    // Equal data pointers mean the same shared list. The cache's own copy keeps that storage
    // alive, so its address cannot be reused by another list, and a write to the document's list
    // detaches it to a new address.
    const bool sameLists = m_known && settings == m_settings && m_relations.constData() == document.relations.constData();
    // With the class list also unchanged, nothing is redrawn. drawMoved may return false after
    // updating some boxes, which does no harm because drawAll rebuilds them all.
    if (!sameLists || (m_classes.constData() != document.classes.constData() && !drawMoved(document, options))) {
        m_settings = std::move(settings);
        drawAll(document, options);
    }
    // Stored only now, since drawMoved compares the document with the previous classes.
    m_classes = document.classes;
    m_relations = document.relations;
    m_known = true;
    // The dragged line is added to a copy, so m_lines keeps relations only. Its ends are not part
    // of Settings either, so moving it alone redraws no relation.
    QList<LineDrawing> out = m_lines;
    appendRubber(out, options);
    return out;
}

void ClassRelationLineCache::drawAll(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options)
{
    QHash<QString, qsizetype> index;
    index.reserve(document.classes.size());
    m_boxes.clear();
    for (qsizetype i = 0; i < document.classes.size(); ++i) {
        const UmlClass &c = document.classes[i];
        // When ids repeat, the first class keeps the id, but each class still gets its box so that
        // indexes match document.classes.
        if (!index.contains(c.id))
            index.insert(c.id, i);
        m_boxes.append(c.rect());
    }
    m_ends.clear();
    m_drawn.clear();
    m_traces.clear();
    m_reaches.clear();
    for (qsizetype r = 0; r < document.relations.size(); ++r) {
        const ClassRelation &rel = document.relations[r];
        const qsizetype from = index.value(rel.fromId, -1), to = index.value(rel.toId, -1);
        // Every relation gets a slot in all four lists, even with a class missing, so r means the
        // same relation throughout. The slots must exist before draw() runs, as it reads m_ends[r]
        // and writes the trace and reach.
        m_ends.append({from, to});
        m_drawn.append(std::nullopt);
        m_traces.append(DiagramRouteTrace());
        m_reaches.append(QRectF());
        if (from >= 0 && to >= 0)
            m_drawn.last() = draw(document, r, options);
    }
    collect();
}

bool ClassRelationLineCache::drawMoved(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options)
{
    const QList<UmlClass> &classes = document.classes;
    const QList<UmlClass> &keptClasses = m_classes; // read only: a write would copy it
    if (classes.size() != keptClasses.size())
        return false;
    // All boxes are brought up to date before any relation is redrawn, because a route also
    // depends on the boxes of classes it does not join.
    std::vector<char> moved(classes.size(), 0);
    QList<std::pair<QRectF, QRectF>> shifts; // where the moved boxes were and are
    bool any = false;
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const UmlClass &c = classes[i], &kept = keptClasses[i];
        // Shared string data settles most comparisons without reading characters.
        if (c.id.constData() != kept.id.constData() && c.id != kept.id)
            return false;
        // What the box follows, the members by their shared data: working the box out reads
        // every member, and a drag step would do it for each class.
        if (c.position.x() == kept.position.x() && c.position.y() == kept.position.y() && c.boxWidth == kept.boxWidth
            && c.boxHeight == kept.boxHeight && c.isInterface == kept.isInterface && c.isAbstract == kept.isAbstract
            && c.members.constData() == kept.members.constData())
            continue;
        const QRectF box = c.rect();
        const QRectF &was = m_boxes[i];
        // Exactly: QRectF's == is fuzzy.
        if (box.x() != was.x() || box.y() != was.y() || box.width() != was.width() || box.height() != was.height()) {
            shifts.append({was, box});
            m_boxes[i] = box;
            moved[i] = any = true;
        }
    }
    // Changes that leave every box as it was need no new lines.
    if (!any)
        return true;
    // Whether a box's move can change a route that read `trace`.
    const auto reaches = [&shifts](const DiagramRouteTrace &trace, const QRectF &reach) {
        // The cheap rectangle test runs first and spares the closer look at the trace. Both
        // positions count: a box can free a route by leaving as well as block one by arriving.
        for (const auto &[before, after] : shifts) {
            if ((reach.intersects(before) || reach.intersects(after)) && diagramTraceReaches(trace, before, after))
                return true;
        }
        return false;
    };
    std::vector<char> redrawn(m_ends.size(), 0);
    bool presenceChanged = false;
    for (qsizetype r = 0; r < m_ends.size(); ++r) {
        const auto [from, to] = m_ends[r];
        // The tests for -1 must come first, since the values index moved.
        if (from < 0 || to < 0 || !(moved[from] || moved[to] || reaches(m_traces[r], m_reaches[r])))
            continue;
        redrawn[r] = true;
        std::optional<LineDrawing> line = draw(document, r, options);
        // A line can appear or vanish when its ends come to lie less than 1 apart or move away
        // again. Later rows then shift, so m_lines has to be rebuilt.
        presenceChanged |= line.has_value() != m_drawn[r].has_value();
        m_drawn[r] = std::move(line);
    }
    if (presenceChanged) {
        collect();
        return true;
    }
    // The same lines in the same rows: put the redrawn ones in place.
    qsizetype row = 0;
    for (qsizetype r = 0; r < m_drawn.size(); ++r) {
        // Rows count only relations that draw something: if relation 1 of 0 to 2 draws nothing,
        // relation 2 is row 1.
        if (!m_drawn[r])
            continue;
        if (redrawn[r])
            m_lines[row] = *m_drawn[r];
        ++row;
    }
    return true;
}

std::optional<LineDrawing> ClassRelationLineCache::draw(const ClassDiagramDocument &document, qsizetype r,
                                                       const ClassRelationPaintOptions &options)
{
    // Both indexes must be valid here; the callers skip relations with a missing class.
    const auto [from, to] = m_ends[r];
    QList<QRectF> others;
    others.reserve(m_boxes.size());
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        if (i != from && i != to)
            others << m_boxes[i];
    const ClassRelation &rel = document.relations[r];
    DiagramRouteTrace &trace = m_traces[r];
    // Cleared before routing, so that the record describes this route alone.
    trace = {};
    const QList<QPointF> path = classRelationPath(rel, document.classes[from], document.classes[to], others, &trace);
    QRectF &reach = m_reaches[r];
    reach = {};
    for (const QRectF &strip : std::as_const(trace.channels))
        reach |= strip;
    // A path's test meets only the boxes within a few pixels of its points.
    constexpr double kMargin = 8;
    // The margin also gives a level or upright path an area, since QRectF::intersects matches
    // nothing with a box of zero height or width. A path from (0, 50) to (100, 50) reaches from
    // (-8, 42) to (108, 58).
    for (const QList<QPointF> &tested : std::as_const(trace.tested))
        reach |= QPolygonF(tested).boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const auto [color, width] = relationPen(rel, options);
    if (const auto d = relationDrawing(rel, path, options, color, width))
        return relationLine(*d);
    return std::nullopt;
}

// Keeps relation order, which drawMoved relies on when it counts rows.
void ClassRelationLineCache::collect()
{
    m_lines.clear();
    m_lines.reserve(m_drawn.size() + 1);
    for (const std::optional<LineDrawing> &line : m_drawn)
        if (line)
            m_lines << *line;
}

void ClassRelationPainter::paint(QPainter &painter, QSizeF) const
{
    // Works everything out afresh on each call from the referenced document, which must therefore
    // outlive the painter.
    for (const LineDrawing &line : classRelationLines(m_document, m_options))
        paintLineDrawing(painter, line);
}
