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

// Dashes of 6 beginning every 10 from a, the last one cut at b.
QList<QLineF> dashed(QPointF a, QPointF b)
{
    QList<QLineF> out;
    const QLineF whole(a, b);
    const double length = whole.length();
    if (length <= 0)
        return out;
    for (int k = 0;; ++k) {
        const double s = 10.0 * k;
        if (s >= length)
            break;
        const double e = qMin(s + 6.0, length);
        out.append(QLineF(whole.pointAt(s / length), whole.pointAt(e / length)));
    }
    return out;
}

} // namespace

namespace {

// One relation's drawing, or none when its ends lie less than 1 apart.
std::optional<ClassRelationDrawing> relationDrawing(const ClassRelation &rel, const UmlClass &from, const UmlClass &to,
                                                    const ClassRelationPaintOptions &options, QColor color, double width)
{
    using K = ClassRelationKind;
    using D = ClassRelationDrawing::Decoration;
    const QColor background = options.dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white);
    ClassRelationDrawing d;
    d.relationId = rel.id;
    d.color = color;
    d.width = width;

    const QPointF start = relationEnd(from, to, rel.fromSide);
    const QPointF end = relationEnd(to, from, rel.toSide);
    const QPointF delta = end - start;
    const double length = std::hypot(delta.x(), delta.y());
    if (length < 1)
        return std::nullopt;
    const QPointF u = delta / length;
    const double theta = std::atan2(delta.y(), delta.x());

    QPointF lineStart = start, lineEnd = end;
    if (rel.kind == K::aggregation || rel.kind == K::composition)
        lineStart = start + 18 * u;
    if (rel.kind == K::inheritance || rel.kind == K::realization || rel.kind == K::dependency)
        lineEnd = end - 14 * u;
    if (!options.decorationsOnly) {
        if (rel.kind == K::dependency || rel.kind == K::realization)
            d.line = dashed(lineStart, lineEnd);
        else
            d.line = {QLineF(lineStart, lineEnd)};
    } else {
        switch (rel.kind) {
        case K::inheritance:
        case K::realization:
            d.decoration = D::hollowTriangle;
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
            d.decorationPoints = {start, start + polar(11, theta - 0.7), start + polar(18.15, theta),
                                  start + polar(11, theta + 0.7)};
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
    if (d.line.size() == 1) {
        line.shapes << LineShape::stroke({d.line[0].p1(), d.line[0].p2()}, d.color, d.width, Qt::FlatCap);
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
    forDrawnRelations(document, [&](const ClassRelation &rel, const UmlClass &from, const UmlClass &to) {
        const auto [color, width] = relationPen(rel, options);
        if (auto d = relationDrawing(rel, from, to, options, color, width))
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
    const bool sameLists = m_known && settings == m_settings && m_relations.constData() == document.relations.constData();
    if (!sameLists || (m_classes.constData() != document.classes.constData() && !drawMoved(document, options))) {
        m_settings = std::move(settings);
        drawAll(document, options);
    }
    m_classes = document.classes;
    m_relations = document.relations;
    m_known = true;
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
        if (!index.contains(c.id))
            index.insert(c.id, i);
        m_boxes.append(c.rect());
    }
    m_ends.clear();
    m_drawn.clear();
    for (const ClassRelation &rel : document.relations) {
        const qsizetype from = index.value(rel.fromId, -1), to = index.value(rel.toId, -1);
        m_ends.append({from, to});
        m_drawn.append(std::nullopt);
        if (from < 0 || to < 0)
            continue;
        const auto [color, width] = relationPen(rel, options);
        if (const auto d = relationDrawing(rel, document.classes[from], document.classes[to], options, color, width))
            m_drawn.last() = relationLine(*d);
    }
    collect();
}

bool ClassRelationLineCache::drawMoved(const ClassDiagramDocument &document, const ClassRelationPaintOptions &options)
{
    const QList<UmlClass> &classes = document.classes;
    const QList<UmlClass> &keptClasses = m_classes; // read only: a write would copy it
    if (classes.size() != keptClasses.size())
        return false;
    std::vector<char> moved(classes.size(), 0);
    bool any = false;
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const UmlClass &c = classes[i], &kept = keptClasses[i];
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
            m_boxes[i] = box;
            moved[i] = any = true;
        }
    }
    if (!any)
        return true;
    bool presenceChanged = false;
    for (qsizetype r = 0; r < m_ends.size(); ++r) {
        const auto [from, to] = m_ends[r];
        if (from < 0 || to < 0 || !(moved[from] || moved[to]))
            continue;
        const ClassRelation &rel = document.relations[r];
        const auto [color, width] = relationPen(rel, options);
        std::optional<LineDrawing> line;
        if (const auto d = relationDrawing(rel, classes[from], classes[to], options, color, width))
            line = relationLine(*d);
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
        if (!m_drawn[r])
            continue;
        const auto [from, to] = m_ends[r];
        if (moved[from] || moved[to])
            m_lines[row] = *m_drawn[r];
        ++row;
    }
    return true;
}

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
    for (const LineDrawing &line : classRelationLines(m_document, m_options))
        paintLineDrawing(painter, line);
}
