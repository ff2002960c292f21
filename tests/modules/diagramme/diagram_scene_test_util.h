#pragma once

// What a drawn diagram board shows, in plain geometry, and every way its pieces cover one
// another: one check for every diagram kind, its board built from the kind's document.

#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/models/diagram_files.h"
#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/models/pap_diagram_editor.h"
#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/models/seq_diagram_editor.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/models/use_case_diagram_editor.h"
#include "modules/diagramme/services/er_chen_lines.h"
#include "modules/diagramme/services/rel_fk_painter.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <QHash>
#include <QRectF>
#include <QStringList>

#include <cmath>
#include <limits>

namespace scenetest {

// The drawn board in plain geometry: symbols, lines (with the symbols they join) and labels
// (with the line they belong to), each under an owner name for the failure message.
struct Scene {
    struct Line {
        QString id;
        QList<QPointF> path;
        QStringList ends; // the symbols it joins
    };
    QList<std::pair<QString, QRectF>> symbols;
    QList<Line> lines;
    QList<std::pair<QString, QRectF>> labels; // owner: a line id
    // Boxes drawn over the lines that cross them (sequence life bars, fragment tags and guards):
    // no label may lie on one.
    QList<std::pair<QString, QRectF>> covers;
    // Labels that belong at one end of their line (by index in `labels`): that end.
    QHash<qsizetype, QPointF> labelEnds;
    // Lines that may lie on one another (a connector fan from one box).
    bool linesMayMeet = false;
    // Lines that may leave a symbol where another comes in (one port a side, as states have).
    bool endsMayMeet = false;
    // Right-angled lines that keep this far off the edges of the symbols they pass (and do not
    // join), and whose pieces on one line lie at least `linesApart` apart end to end (closer,
    // two lines read as one).
    double edgeRoom = 0;
    double linesApart = 0;
};

inline QString where(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline bool pathTouches(const QList<QPointF> &path, const QRectF &r)
{
    for (qsizetype i = 1; i < path.size(); ++i)
        if (diagramSegmentCrossesRect(path[i - 1], path[i], r))
            return true;
    return false;
}

// Whether a piece of the path runs along one of the box's edges, over more than 10 units.
inline bool runsAlongEdge(const QList<QPointF> &path, const QRectF &r)
{
    const auto along = [](double a0, double a1, double b0, double b1, double lo, double hi, double edge) {
        return std::abs(b0 - edge) <= 2 && std::abs(b1 - edge) <= 2
               && std::min(std::max(a0, a1), hi) - std::max(std::min(a0, a1), lo) > 10;
    };
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QPointF a = path[i - 1], b = path[i];
        for (const double y : {r.top(), r.bottom()})
            if (along(a.x(), b.x(), a.y(), b.y(), r.left(), r.right(), y))
                return true;
        for (const double x : {r.left(), r.right()})
            if (along(a.y(), b.y(), a.x(), b.x(), r.top(), r.bottom(), x))
                return true;
    }
    return false;
}

// Whether a level or upright piece of the path runs beside the box, outside it and less than
// `room` from its edge (more than the touch of 2 that runsAlongEdge finds), over more than 10.
inline bool runsBesideEdge(const QList<QPointF> &path, const QRectF &r, double room)
{
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QPointF a = path[i - 1], b = path[i];
        const bool flat = std::abs(a.y() - b.y()) < 0.01;
        if (!flat && std::abs(a.x() - b.x()) >= 0.01)
            continue;
        const double at = flat ? a.y() : a.x();
        const double lo = flat ? r.left() : r.top(), hi = flat ? r.right() : r.bottom();
        const double near = flat ? r.top() : r.left(), far = flat ? r.bottom() : r.right();
        const double gap = at < near ? near - at : at - far;
        const double from = flat ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
        const double to = flat ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
        if (gap > 2 && gap < room && std::min(hi, to) - std::max(lo, from) > 10)
            return true;
    }
    return false;
}

// How far apart two level or upright paths' pieces on one line (within 4) lie end to end, at
// the closest: below 0 where they lie on each other, infinity where none share a line.
inline double endToEnd(const QList<QPointF> &p, const QList<QPointF> &q)
{
    double closest = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < p.size(); ++i)
        for (qsizetype k = 1; k < q.size(); ++k) {
            const QPointF a = p[i - 1], b = p[i], c = q[k - 1], d = q[k];
            const bool flat = std::abs(a.y() - b.y()) < 0.01 && std::abs(c.y() - d.y()) < 0.01;
            if (!flat && !(std::abs(a.x() - b.x()) < 0.01 && std::abs(c.x() - d.x()) < 0.01))
                continue;
            const auto along = [flat](QPointF x) { return flat ? x.x() : x.y(); };
            if (std::abs(flat ? a.y() - c.y() : a.x() - c.x()) > 4)
                continue;
            closest = std::min(closest, std::max(std::min(along(a), along(b)), std::min(along(c), along(d)))
                                            - std::min(std::max(along(a), along(b)), std::max(along(c), along(d))));
        }
    return closest;
}

// Whether a path runs through an ER diamond's own outline (grown by `grow`), not only its box.
inline bool pathTouchesDiamond(const QList<QPointF> &path, const QRectF &box, double grow)
{
    const QPointF c = box.center();
    const double w = box.width() / 2 + grow, h = box.height() / 2 + grow;
    const auto inside = [&](QPointF p) { return std::abs(p.x() - c.x()) / w + std::abs(p.y() - c.y()) / h < 1; };
    const QPolygonF outline{QPointF(c.x(), c.y() - h), QPointF(c.x() + w, c.y()), QPointF(c.x(), c.y() + h),
                            QPointF(c.x() - w, c.y()), QPointF(c.x(), c.y() - h)};
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (inside(path[i - 1]) || inside(path[i]))
            return true;
        for (qsizetype k = 1; k < outline.size(); ++k)
            if (diagramPathCrossings({path[i - 1], path[i]}, {outline[k - 1], outline[k]}) > 0)
                return true;
    }
    return false;
}

// Whether two symbols lie on each other: by their boxes, two ER diamonds by their own outline.
inline bool symbolsMeet(const std::pair<QString, QRectF> &a, const std::pair<QString, QRectF> &b)
{
    const QLatin1String diamond("#diamond");
    if (!a.first.endsWith(diamond) || !b.first.endsWith(diamond))
        return a.second.intersects(b.second);
    const QPointF c = a.second.center() - b.second.center();
    return std::abs(c.x()) / a.second.width() + std::abs(c.y()) / a.second.height() < 0.999;
}

// How far the box r lies from the segment a-b: 0 where it touches it.
inline double segmentGap(QPointF a, QPointF b, const QRectF &r)
{
    if (diagramSegmentCrossesRect(a, b, r))
        return 0;
    double gap = std::min(diagramDistToSegment(r.topLeft(), a, b), diagramDistToSegment(r.topRight(), a, b));
    gap = std::min({gap, diagramDistToSegment(r.bottomLeft(), a, b), diagramDistToSegment(r.bottomRight(), a, b)});
    for (const QPointF p : {a, b}) {
        const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
        const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
        gap = std::min(gap, std::hypot(dx, dy));
    }
    return gap;
}

inline double pathGap(const QList<QPointF> &path, const QRectF &r)
{
    double gap = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < path.size(); ++i)
        gap = std::min(gap, segmentGap(path[i - 1], path[i], r));
    return gap;
}

// Every fault an arranged board shows: an element past the top or left edge, two labels or two
// symbols on each other, a label on a symbol or on any line, its own included, or nearer
// another line than its own (a reader takes it for that line's), a line through
// a symbol it does not join (or close beside it, where the scene keeps room to edges; or
// through the inside of one it joins, or along its edge), a line's bend along the top or left
// edge, two lines along each other (or end to end on one line, where the scene keeps them
// apart) or one leaving a symbol where another comes in.
inline QStringList sceneFaults(const Scene &scene)
{
    QStringList faults;
    for (const auto &[id, r] : scene.symbols + scene.labels)
        if (r.left() < 0 || r.top() < 0)
            faults << id + QStringLiteral(" off the board ") + where(r);
    for (qsizetype i = 0; i < scene.labels.size(); ++i) {
        const auto &[owner, rect] = scene.labels[i];
        for (qsizetype k = i + 1; k < scene.labels.size(); ++k)
            if (rect.intersects(scene.labels[k].second))
                faults << QStringLiteral("label of %1 on label of %2").arg(owner, scene.labels[k].first);
        for (const auto &[id, symbol] : scene.symbols + scene.covers)
            if (rect.intersects(symbol))
                faults << QStringLiteral("label of %1 on %2").arg(owner, id);
        if (const auto end = scene.labelEnds.constFind(i); end != scene.labelEnds.constEnd()) {
            const double dx = std::max({rect.left() - end->x(), 0.0, end->x() - rect.right()});
            const double dy = std::max({rect.top() - end->y(), 0.0, end->y() - rect.bottom()});
            if (std::hypot(dx, dy) > 60)
                faults << QStringLiteral("label of %1 %2 from its line's end").arg(owner).arg(std::hypot(dx, dy), 0, 'f', 0);
        }
        double own = std::numeric_limits<double>::infinity();
        for (const Scene::Line &line : scene.lines)
            if (line.id == owner)
                own = std::min(own, pathGap(line.path, rect));
        if (own == 0)
            faults << QStringLiteral("label of %1 on its own line %2").arg(owner, where(rect));
        for (const Scene::Line &line : scene.lines) {
            if (line.id == owner)
                continue;
            if (pathTouches(line.path, rect))
                faults << QStringLiteral("label of %1 on the line of %2").arg(owner, line.id);
            else if (const double gap = pathGap(line.path, rect); std::isfinite(own) && gap + 4 < own)
                faults << QStringLiteral("label of %1 %2 from the line of %3, %4 from its own %5")
                              .arg(owner).arg(gap, 0, 'f', 0).arg(line.id).arg(own, 0, 'f', 0).arg(where(rect));
        }
    }
    for (qsizetype i = 0; i < scene.symbols.size(); ++i)
        for (qsizetype k = i + 1; k < scene.symbols.size(); ++k)
            if (symbolsMeet(scene.symbols[i], scene.symbols[k]))
                faults << QStringLiteral("%1 on %2").arg(scene.symbols[i].first, scene.symbols[k].first);
    for (qsizetype i = 0; i < scene.lines.size(); ++i) {
        const Scene::Line &line = scene.lines[i];
        for (const auto &[id, symbol] : scene.symbols) {
            const bool own = line.ends.contains(id);
            // A self loop runs round its symbol's rounded corners, which its box does not have.
            if (own && line.ends.size() == 2 && line.ends.first() == line.ends.last())
                continue;
            // A line may end on the border of its own symbols (or start at their centre), never
            // pass through one.
            const QRectF inner = symbol.adjusted(3, 3, -3, -3);
            const bool fromCentre = inner.contains(line.path.first()) || inner.contains(line.path.last());
            // Another line passes a diamond where it misses the diamond's outline.
            const bool diamond = id.endsWith(QLatin1String("#diamond"));
            if (!own && diamond ? pathTouchesDiamond(line.path, symbol, -1)
                : (!own || !fromCentre) && pathTouches(line.path, own ? inner : symbol.adjusted(1, 1, -1, -1)))
                faults << QStringLiteral("line %1 through %2").arg(line.id, id);
            else if (own && runsAlongEdge(line.path, symbol))
                faults << QStringLiteral("line %1 along the edge of %2").arg(line.id, id);
            else if (!own && scene.edgeRoom > 0 && runsBesideEdge(line.path, symbol, scene.edgeRoom))
                faults << QStringLiteral("line %1 close beside the edge of %2").arg(line.id, id);
        }
        // Its bends lie inside the board, off its top and left edge.
        for (qsizetype p = 1; p + 1 < line.path.size(); ++p)
            if (line.path[p].x() < 10 || line.path[p].y() < 10)
                faults << QStringLiteral("line %1 along the board's edge").arg(line.id);
        if (scene.linesMayMeet)
            continue;
        for (qsizetype k = i + 1; k < scene.lines.size(); ++k) {
            const Scene::Line &other = scene.lines[k];
            if (diagramPathsOverlap(line.path, other.path))
                faults << QStringLiteral("lines %1 and %2 on one line").arg(line.id, other.id);
            else if (const double gap = endToEnd(line.path, other.path); line.id != other.id && gap < scene.linesApart)
                faults << QStringLiteral("lines %1 and %2 end to end on one line, %3 apart")
                              .arg(line.id, other.id).arg(gap, 0, 'f', 0);
            // One leaving a symbol where the other comes in reads as one line through it.
            else if (!scene.endsMayMeet && line.id != other.id
                     && (QLineF(line.path.last(), other.path.first()).length() < 2
                         || QLineF(other.path.last(), line.path.first()).length() < 2))
                faults << QStringLiteral("line %1 leaves where %2 comes in").arg(line.id, other.id);
        }
    }
    return faults;
}

// A label chip as the board draws it beside its path.
inline QRectF chipAt(const QList<QPointF> &path, const QString &text, const DiagramLineLabel &label)
{
    const QSizeF size = diagramLineChipSize(text);
    return QRectF(diagramLineChipCentre(path, label, text) - QPointF(size.width(), size.height()) / 2, size);
}

inline Scene papScene(const PapDocument &doc)
{
    Scene scene;
    for (const PapNode &n : doc.nodes)
        scene.symbols.append({n.id, n.rect()});
    const QList<QList<QPointF>> paths = papFlowPaths(doc);
    for (qsizetype i = 0; i < doc.flows.size(); ++i) {
        const PapFlow &f = doc.flows[i];
        const QList<QPointF> &path = paths[i];
        scene.lines.append({f.id, path, {f.fromId, f.toId}});
        const QString text = f.label.isEmpty() ? QStringLiteral("→") : f.label;
        scene.labels.append({f.id, chipAt(path, text,
                                          DiagramLineLabel(f.labelT, f.labelSide, PapDiagramEditor::kLabelTMin,
                                                           PapDiagramEditor::kLabelTMax))});
    }
    return scene;
}

inline Scene activityScene(const ActivityDocument &doc)
{
    Scene scene;
    for (const ActivityNode &n : doc.nodes)
        scene.symbols.append({n.id, n.rect()});
    const QList<QList<QPointF>> paths = activityFlowPaths(doc);
    for (qsizetype i = 0; i < doc.flows.size(); ++i) {
        const ActivityFlow &f = doc.flows[i];
        const QList<QPointF> &path = paths[i];
        scene.lines.append({f.id, path, {f.fromId, f.toId}});
        if (f.displayLabel().isEmpty())
            continue;
        scene.labels.append({f.id, chipAt(path, f.displayLabel(),
                                          DiagramLineLabel(f.labelT, f.labelSide, ActivityDiagramEditor::kLabelTMin,
                                                           ActivityDiagramEditor::kLabelTMax))});
    }
    return scene;
}

inline Scene stateScene(const StateDocument &doc)
{
    Scene scene;
    scene.endsMayMeet = true;
    for (const StateNode &n : doc.nodes)
        scene.symbols.append({n.id, n.rect()});
    const StateTransitionEndMap ends = stateTransitionEndMap(doc);
    for (const StateTransition &t : doc.transitions) {
        const StateNode *loop = t.fromId == t.toId ? doc.nodeById(t.fromId) : nullptr;
        if (!loop && !ends.contains(t.id))
            continue;
        // A self loop joins its state at two ports, its curve round the state's right.
        const QList<QPointF> path = loop ? stateSelfLoopPoints(*loop, t) : ends.value(t.id).line();
        scene.lines.append({t.id, path, {t.fromId, t.toId}});
        if (!t.label().isEmpty()) {
            const DiagramLabelRequest label = StateDiagramEditor::labelRequest(doc, t, ends);
            scene.labels.append({t.id, diagramLineLabelRect(label, label.label)});
        }
    }
    return scene;
}

inline Scene erScene(const ErDiagramDocument &doc)
{
    Scene scene;
    scene.linesMayMeet = true; // the connectors of one entity all start at its centre
    for (const ErEntity &e : doc.entities) {
        scene.symbols.append({e.id, e.rect()});
        for (int i = 0; i < e.attributes.size(); ++i) {
            const ErAttribute &a = e.attributes[i];
            const QRectF oval(e.position + a.offset, a.size());
            const QString id = e.id + QLatin1Char('.') + a.name;
            scene.symbols.append({id, oval});
            scene.lines.append({id + QStringLiteral("#line"), {e.center(), oval.center()}, {e.id, id}});
        }
    }
    const auto chips = erCardinalityLabelRects(doc);
    for (const ErRelation &r : doc.relations) {
        const ErEntity *from = doc.entityById(r.fromEntityId);
        const ErEntity *to = doc.entityById(r.toEntityId);
        if (!from || !to)
            continue;
        const QPointF centre = doc.diamondCenter(r);
        const QString diamond = r.id + QStringLiteral("#diamond");
        scene.symbols.append({diamond, QRectF(doc.diamondTopLeft(r), QSizeF(ErRelation::kDiamondWidth,
                                                                          ErRelation::kDiamondHeight))});
        scene.lines.append({r.id, {erLineEnd(from->rect(), centre, r.fromSide), centre}, {from->id, diamond}});
        scene.lines.append({r.id, {erLineEnd(to->rect(), centre, r.toSide), centre}, {to->id, diamond}});
        scene.labels.append({r.id, chips.value(r.id).first});
        scene.labels.append({r.id, chips.value(r.id).second});
    }
    return scene;
}

// The cardinality chips whose own line is not plainly the nearest: another line (or connector)
// less than `lead` times as far from the chip as its own (lines fanning out of one point).
inline QStringList erChipLeadFaults(const ErDiagramDocument &doc, double lead = 1.5)
{
    const Scene scene = erScene(doc);
    QStringList faults;
    for (const auto &[owner, rect] : scene.labels) {
        double own = std::numeric_limits<double>::infinity(), other = own;
        QString nearest;
        for (const Scene::Line &line : scene.lines) {
            const double gap = pathGap(line.path, rect);
            if (line.id == owner)
                own = std::min(own, gap);
            else if (gap < other) {
                other = gap;
                nearest = line.id;
            }
        }
        if (std::isfinite(own) && other < lead * own)
            faults << QStringLiteral("label of %1 %2 from its own line, %3 from the line of %4 %5")
                          .arg(owner).arg(own, 0, 'f', 1).arg(other, 0, 'f', 1).arg(nearest, where(rect));
    }
    return faults;
}

inline Scene relScene(const RelModelDocument &doc)
{
    Scene scene;
    scene.edgeRoom = 14;
    scene.linesApart = 20;
    for (const RelTable &t : doc.tables)
        scene.symbols.append({t.id, t.rect()});
    const QHash<QString, QRectF> labels = relFkLabelRects(doc);
    const QList<QList<QPointF>> lines = relFkPolylines(doc);
    for (qsizetype k = 0; k < doc.foreignKeys.size(); ++k) {
        const RelForeignKey &fk = doc.foreignKeys[k];
        scene.lines.append({fk.id, lines[k], {fk.fromTableId, fk.toTableId}});
        scene.labels.append({fk.id, labels.value(fk.id)});
    }
    return scene;
}

inline Scene classScene(const ClassDiagramDocument &doc)
{
    Scene scene;
    for (const UmlClass &c : doc.classes)
        scene.symbols.append({c.id, c.rect()});
    for (const ClassRelation &r : doc.relations) {
        const UmlClass *from = doc.classById(r.fromId);
        const UmlClass *to = doc.classById(r.toId);
        if (!from || !to)
            continue;
        const QList<QPointF> path = classRelationPath(doc, r);
        scene.lines.append({r.id, path, {r.fromId, r.toId}});
        // The board's chip, centred where the editor placed it.
        const auto chip = [&path](bool fromEnd, const QString &text, const DiagramLineLabel &place) {
            const QSizeF size = diagramLineChipSize(text);
            return QRectF(classMultCentre(path, fromEnd, place, text) - QPointF(size.width(), size.height()) / 2, size);
        };
        if (!r.fromMult.trimmed().isEmpty()) {
            scene.labelEnds.insert(scene.labels.size(), path.first());
            scene.labels.append({r.id, chip(true, r.fromMult, r.multLabel(true))});
        }
        if (!r.toMult.trimmed().isEmpty()) {
            scene.labelEnds.insert(scene.labels.size(), path.last());
            scene.labels.append({r.id, chip(false, r.toMult, r.multLabel(false))});
        }
    }
    return scene;
}

// Use cases u_1, u_2 and u_3 in a row, 110 apart, and an association l_4 from the east port of
// u_1 to the west port of u_3, whose straight line would run through u_2.
inline UcDocument useCasesJoinedPastTheMiddle()
{
    UcDocument doc;
    for (const auto &[id, x] : {std::pair("u_1", 200.0), {"u_2", 450.0}, {"u_3", 700.0}}) {
        UcNode n;
        n.id = QString::fromLatin1(id);
        n.name = n.id;
        n.position = QPointF(x, 100);
        n.size = ucDefaultNodeSize(UcNodeKind::useCase);
        doc.nodes << n;
    }
    UcLink l;
    l.id = QStringLiteral("l_4");
    l.fromId = QStringLiteral("u_1");
    l.toId = QStringLiteral("u_3");
    l.fromSide = UcPortSide::e;
    l.toSide = UcPortSide::w;
    doc.links = {l};
    return doc;
}

inline Scene useCaseScene(const UcDocument &doc)
{
    Scene scene;
    for (const UcNode &n : doc.nodes)
        scene.symbols.append({n.id, n.rect()});
    const QList<QList<QPointF>> paths = ucLinkPaths(doc);
    for (qsizetype i = 0; i < doc.links.size(); ++i) {
        const UcLink &l = doc.links[i];
        if (paths[i].isEmpty())
            continue;
        scene.lines.append({l.id, paths[i], {l.fromId, l.toId}});
        if (l.kind == UcLinkKind::include || l.kind == UcLinkKind::extend)
            scene.labels.append({l.id, chipAt(paths[i], ucLinkChipText(l.kind),
                                              DiagramLineLabel(l.labelT, l.labelSide, UseCaseDiagramEditor::kLabelTMin,
                                                               UseCaseDiagramEditor::kLabelTMax))});
    }
    return scene;
}

// The lifeline heads as the board places them and the messages with their labels; messages
// run across life bars by design, but a label on a bar hides the bar or is cut by it. With a
// `textScale`, the labels as a page whose text is that much larger places them.
inline Scene sequenceScene(const SeqDocument &doc, double textScale = 1)
{
    Scene scene;
    for (const SeqLifeline &l : doc.lifelines)
        scene.symbols.append({l.id, QRectF(l.x - 48, 28, 96, 56)});
    for (const QRectF &bar : SeqDiagramEditor::barRects(doc))
        scene.covers.append({QStringLiteral("a life bar at x %1").arg(bar.center().x()), bar});
    const QList<SeqDiagramEditor::MessageLabel> labels = SeqDiagramEditor::messageLabels(doc, nullptr, nullptr, textScale);
    // A fragment's tag, guards and frame lines (a label on one cuts the frame).
    const double right = SeqDiagramEditor::fragmentRight(doc, labels);
    for (const SeqFragment &f : doc.fragments) {
        const SeqDiagramEditor::FragmentTexts texts = SeqDiagramEditor::fragmentTexts(doc, f, right);
        for (const QRectF &text : {texts.tag, texts.guard, texts.elseGuard})
            if (!text.isNull())
                scene.covers.append({f.id + QStringLiteral(" text ") + where(text), text});
        const QRectF &frame = texts.frame;
        QList<QLineF> edges{{frame.topLeft(), frame.topRight()}, {frame.topRight(), frame.bottomRight()},
                            {frame.bottomLeft(), frame.bottomRight()}, {frame.topLeft(), frame.bottomLeft()}};
        if (f.kind == SeqFragmentKind::alt)
            edges.append({QPointF(frame.left(), texts.elseLineY), QPointF(frame.right(), texts.elseLineY)});
        for (const QLineF &edge : edges)
            scene.covers.append({f.id + QStringLiteral(" frame line ") + where(QRectF(edge.p1(), edge.p2())),
                                 QRectF(edge.p1(), edge.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5)});
    }
    for (qsizetype i = 0; i < doc.messages.size(); ++i) {
        const SeqMessage &m = doc.messages[i];
        const SeqLifeline *from = doc.lifelineById(m.fromId);
        const SeqLifeline *to = doc.lifelineById(m.toId);
        if (!from || !to)
            continue;
        scene.lines.append({m.id, SeqDiagramEditor::messagePath(*from, *to, m.y), {}});
        if (!labels[i].rect.isNull())
            scene.labels.append({m.id, labels[i].rect});
    }
    return scene;
}

// The board of a document of any kind; a kind without free placement (the structogram nests
// its blocks) shows nothing to keep apart.
inline Scene sceneOf(DiagramKind kind, const nlohmann::ordered_json &json)
{
    switch (kind) {
    case DiagramKind::er:
        return erScene(ErDiagramDocument::fromJson(json));
    case DiagramKind::rel:
        return relScene(RelModelDocument::fromJson(json));
    case DiagramKind::useCase:
        return useCaseScene(UcDocument::fromJson(json));
    case DiagramKind::classDiagram:
        return classScene(ClassDiagramDocument::fromJson(json));
    case DiagramKind::sequence:
        return sequenceScene(SeqDocument::fromJson(json));
    case DiagramKind::state:
        return stateScene(StateDocument::fromJson(json));
    case DiagramKind::activity:
        return activityScene(ActivityDocument::fromJson(json));
    case DiagramKind::pap:
        return papScene(PapDocument::fromJson(json));
    case DiagramKind::struktogramm:
        break;
    }
    return {};
}

// The document after the kind's "Anordnen", or none for a kind without it.
template <class Editor, class Document>
nlohmann::ordered_json arrangedWith(const nlohmann::ordered_json &json)
{
    Editor editor;
    editor.setDocument(Document::fromJson(json));
    editor.arrange();
    return editor.document().toJson();
}

inline std::optional<nlohmann::ordered_json> arranged(DiagramKind kind, const nlohmann::ordered_json &json)
{
    switch (kind) {
    case DiagramKind::er:
        return arrangedWith<ErDiagramEditor, ErDiagramDocument>(json);
    case DiagramKind::rel:
        return arrangedWith<RelModelEditor, RelModelDocument>(json);
    case DiagramKind::useCase:
        return arrangedWith<UseCaseDiagramEditor, UcDocument>(json);
    case DiagramKind::classDiagram:
        return arrangedWith<ClassDiagramEditor, ClassDiagramDocument>(json);
    case DiagramKind::sequence:
        return arrangedWith<SeqDiagramEditor, SeqDocument>(json);
    case DiagramKind::state:
        return arrangedWith<StateDiagramEditor, StateDocument>(json);
    case DiagramKind::activity:
        return arrangedWith<ActivityDiagramEditor, ActivityDocument>(json);
    case DiagramKind::pap:
        return arrangedWith<PapDiagramEditor, PapDocument>(json);
    case DiagramKind::struktogramm:
        break;
    }
    return std::nullopt;
}

// A diagram of `count` elements of the kind, all at one point: a tree (element i under element
// (i - 1) / 2), every fifth element linked back to its grandparent and every seventh on to
// the next one, so that arranging it meets back, skip and side links.
inline std::optional<nlohmann::ordered_json> treeDiagram(DiagramKind kind, int count)
{
    QList<std::pair<int, int>> links;
    for (int i = 1; i < count; ++i) {
        links.append({(i - 1) / 2, i});
        if (i % 5 == 0 && i > 2)
            links.append({i, ((i - 1) / 2 - 1) / 2});
        if (i % 7 == 3 && i + 1 < count)
            links.append({i, i + 1});
    }
    const auto id = [](const char *prefix, int i) -> QString { return QString::fromLatin1(prefix) + QString::number(i + 1); };
    const auto name = [](const char *word, int i) -> QString { return QString::fromUtf8(word) + QString::number(i + 1); };
    switch (kind) {
    case DiagramKind::er: {
        ErDiagramDocument doc;
        for (int i = 0; i < count; ++i)
            doc.entities.append(ErEntity(id("e", i), name("Entität", i), QPointF(),
                                         QList<ErAttribute>{{QStringLiteral("id"), true, {}}, {QStringLiteral("name"), false, {}}}));
        for (qsizetype k = 0; k < links.size(); ++k) {
            ErRelation r;
            r.id = id("r", static_cast<int>(k));
            r.fromEntityId = id("e", links[k].first);
            r.toEntityId = id("e", links[k].second);
            r.fromCard = ErCardinality::one;
            r.toCard = k % 2 ? ErCardinality::many : ErCardinality::one;
            r.label = QStringLiteral("hat");
            doc.relations.append(r);
        }
        return doc.toJson();
    }
    case DiagramKind::rel: {
        RelModelDocument doc;
        for (int i = 0; i < count; ++i) {
            QList<RelColumn> columns{{QStringLiteral("id"), QStringLiteral("INTEGER"), true, false}};
            for (const auto &[from, to] : links)
                if (from == i)
                    columns.append({QStringLiteral("t%1_id").arg(to + 1), QStringLiteral("INTEGER"), false, true});
            doc.tables.append(RelTable(id("t", i), name("tabelle", i), QPointF(), columns));
        }
        for (qsizetype k = 0; k < links.size(); ++k) {
            RelForeignKey fk;
            fk.id = id("fk", static_cast<int>(k));
            fk.fromTableId = id("t", links[k].first);
            fk.toTableId = id("t", links[k].second);
            fk.fromColumn = QStringLiteral("t%1_id").arg(links[k].second + 1);
            fk.toColumn = QStringLiteral("id");
            doc.foreignKeys.append(fk);
        }
        return doc.toJson();
    }
    case DiagramKind::useCase: {
        UcDocument doc;
        for (int i = 0; i < count; ++i) {
            UcNode n;
            n.id = id("u", i);
            n.kind = i % 10 == 0 ? UcNodeKind::actor : UcNodeKind::useCase;
            n.name = name(n.kind == UcNodeKind::actor ? "Akteur" : "Fall", i);
            n.size = ucDefaultNodeSize(n.kind);
            doc.nodes.append(n);
        }
        for (qsizetype k = 0; k < links.size(); ++k) {
            UcLink l;
            l.id = id("l", static_cast<int>(k));
            l.fromId = id("u", links[k].first);
            l.toId = id("u", links[k].second);
            l.kind = k % 3 == 0 ? UcLinkKind::include : k % 3 == 1 ? UcLinkKind::extend : UcLinkKind::association;
            doc.links.append(l);
        }
        return doc.toJson();
    }
    case DiagramKind::classDiagram: {
        ClassDiagramDocument doc;
        for (int i = 0; i < count; ++i)
            doc.classes.append(UmlClass(id("c", i), name("Klasse", i), QPointF()));
        for (qsizetype k = 0; k < links.size(); ++k) {
            ClassRelation r;
            r.id = id("r", static_cast<int>(k));
            r.fromId = id("c", links[k].first);
            r.toId = id("c", links[k].second);
            r.kind = ClassRelationKind::association;
            r.fromMult = QStringLiteral("1");
            r.toMult = QStringLiteral("0..*");
            doc.relations.append(r);
        }
        return doc.toJson();
    }
    case DiagramKind::sequence: {
        SeqDocument doc;
        for (int i = 0; i < count; ++i) {
            SeqLifeline l;
            l.id = id("l", i);
            l.name = name("Objekt", i);
            doc.lifelines.append(l);
        }
        for (qsizetype k = 0; k < links.size(); ++k) {
            SeqMessage m;
            m.id = id("m", static_cast<int>(k));
            m.fromId = id("l", links[k].first);
            m.toId = id("l", links[k].second);
            m.label = QStringLiteral("nachricht()");
            doc.messages.append(m);
        }
        return doc.toJson();
    }
    case DiagramKind::state: {
        StateDocument doc;
        for (int i = 0; i < count; ++i)
            doc.nodes.append(StateNode(id("s", i), StateNodeKind::simple, name("Zustand", i), QPointF()));
        for (qsizetype k = 0; k < links.size(); ++k)
            doc.transitions.append(StateTransition(id("t", static_cast<int>(k)), id("s", links[k].first),
                                                   id("s", links[k].second), name("ereignis", static_cast<int>(k))));
        return doc.toJson();
    }
    case DiagramKind::activity: {
        ActivityDocument doc;
        for (int i = 0; i < count; ++i)
            doc.nodes.append(ActivityNode(id("n", i), ActivityNodeKind::action, name("Aktion", i), QPointF()));
        for (qsizetype k = 0; k < links.size(); ++k) {
            ActivityFlow f;
            f.id = id("f", static_cast<int>(k));
            f.fromId = id("n", links[k].first);
            f.toId = id("n", links[k].second);
            if (k % 4 == 0)
                f.guard = QStringLiteral("ok");
            doc.flows.append(f);
        }
        return doc.toJson();
    }
    case DiagramKind::pap: {
        PapDocument doc;
        for (int i = 0; i < count; ++i)
            doc.nodes.append(PapNode(id("p", i), PapNodeKind::process, name("Schritt", i), QPointF()));
        for (qsizetype k = 0; k < links.size(); ++k)
            doc.flows.append(PapFlow(id("f", static_cast<int>(k)), id("p", links[k].first), id("p", links[k].second),
                                     k % 4 == 0 ? QStringLiteral("ja") : QString(), 0.5, -1, std::nullopt, std::nullopt));
        return doc.toJson();
    }
    case DiagramKind::struktogramm:
        break;
    }
    return std::nullopt;
}

} // namespace scenetest

