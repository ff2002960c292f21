#include "modules/diagramme/models/state_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QLineF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

constexpr std::array kKinds = {StateNodeKind::simple, StateNodeKind::initial, StateNodeKind::final_,
                               StateNodeKind::choice, StateNodeKind::fork};
constexpr std::array kSides = {StatePortSide::n, StatePortSide::e, StatePortSide::s, StatePortSide::w};

StateNodeKind kindFromName(const std::optional<QString> &name)
{
    for (StateNodeKind k : kKinds) {
        if (name == stateEnumName(k))
            return k;
    }
    return StateNodeKind::simple;
}

std::optional<StatePortSide> side(const ordered_json &j, const char *key)
{
    const std::optional<QString> name = optionalText(j, key);
    for (StatePortSide s : kSides) {
        if (name == stateEnumName(s))
            return s;
    }
    return std::nullopt;
}

// The side of `node` whose midpoint lies nearest `toward`; on a tie the earlier of n, e, s, w,
// and e when no distance compares.
StatePortSide nearestSide(const StateNode &node, QPointF toward)
{
    StatePortSide best = StatePortSide::e;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (StatePortSide s : kSides) {
        const double d = QLineF(statePort(node, s), toward).length();
        if (d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

// Keeps an end on its side, at least an inset away from the corners; a side too short for
// the insets takes its midpoint.
QPointF clampOnSide(const QRectF &box, StatePortSide side, QPointF p)
{
    const double insetX = qBound(4.0, box.width() / 2 - 4, 16.0);
    const double insetY = qBound(4.0, box.height() / 2 - 4, 16.0);
    const auto within = [](double v, double lo, double hi, double centre) {
        if (!(lo <= hi))
            return centre;
        return qMax(lo, qMin(v, hi));
    };
    const double x = within(p.x(), box.left() + insetX, box.right() - insetX, box.center().x());
    const double y = within(p.y(), box.top() + insetY, box.bottom() - insetY, box.center().y());
    switch (side) {
    case StatePortSide::n:
        return {x, box.top()};
    case StatePortSide::s:
        return {x, box.bottom()};
    case StatePortSide::e:
        return {box.right(), y};
    case StatePortSide::w:
        return {box.left(), y};
    }
    return p;
}

// The axis along a side, on which the lanes of one group shift their ends.
QPointF sideAxis(StatePortSide side)
{
    return side == StatePortSide::n || side == StatePortSide::s ? QPointF(1, 0) : QPointF(0, 1);
}

} // namespace

QString stateEnumName(StateNodeKind kind)
{
    switch (kind) {
    case StateNodeKind::simple:
        return QStringLiteral("simple");
    case StateNodeKind::initial:
        return QStringLiteral("initial");
    case StateNodeKind::final_:
        return QStringLiteral("final_");
    case StateNodeKind::choice:
        return QStringLiteral("choice");
    case StateNodeKind::fork:
        return QStringLiteral("fork");
    }
    return QStringLiteral("simple");
}

QString stateEnumName(StatePortSide side)
{
    return diagramNeswName(toDiagramNesw(side));
}

QString stateEnumText(StateNodeKind kind)
{
    return QStringLiteral("StateNodeKind.") + stateEnumName(kind);
}

QString stateEnumText(StatePortSide side)
{
    return QStringLiteral("StatePortSide.") + stateEnumName(side);
}

DiagramNesw toDiagramNesw(StatePortSide side)
{
    return static_cast<DiagramNesw>(static_cast<int>(side));
}

StatePortSide toStatePortSide(DiagramNesw side)
{
    return static_cast<StatePortSide>(static_cast<int>(side));
}

QSizeF stateDefaultSize(StateNodeKind kind)
{
    switch (kind) {
    case StateNodeKind::simple:
        return {130, 56};
    case StateNodeKind::initial:
        return {28, 28};
    case StateNodeKind::final_:
        return {32, 32};
    case StateNodeKind::choice:
        return {36, 36};
    case StateNodeKind::fork:
        return {72, 14};
    }
    return {130, 56};
}

// --- Nodes -----------------------------------------------------------------------------------

StateNode::StateNode(QString id, StateNodeKind kind, QString name, QPointF position, QString entry,
                     QString doActivity, QString exit, std::optional<QSizeF> size)
    : id(std::move(id)), kind(kind), name(std::move(name)), position(position),
      size(size.value_or(stateDefaultSize(kind))), entry(std::move(entry)), doActivity(std::move(doActivity)),
      exit(std::move(exit))
{
}

bool StateNode::hasInternal() const
{
    return kind == StateNodeKind::simple && (!entry.isEmpty() || !doActivity.isEmpty() || !exit.isEmpty());
}

ordered_json StateNode::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = stateEnumName(kind);
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["size"] = sizeToJson(size);
    j["entry"] = entry;
    j["doActivity"] = doActivity;
    j["exit"] = exit;
    if (!otherNames.isEmpty())
        j["otherNames"] = diagram_json::textsToJson(otherNames);
    return j;
}

StateNode StateNode::fromJson(const ordered_json &j)
{
    const QString id = requiredText(j, "id");
    const StateNodeKind kind = kindFromName(optionalText(j, "kind"));
    const QString name = text(j, "name");
    const QPointF position = offset(j, "position");
    const auto sizeAt = j.find("size");
    const QSizeF size = sizeFromJson(sizeAt == j.end() ? ordered_json() : *sizeAt, stateDefaultSize(kind));
    StateNode node(id, kind, name, position, text(j, "entry"), text(j, "doActivity"), text(j, "exit"), size);
    node.otherNames = diagram_json::texts(j, "otherNames");
    return node;
}

// --- Transitions -----------------------------------------------------------------------------

StateTransition::StateTransition(QString id, QString fromId, QString toId, QString trigger, QString guard,
                                 QString effect)
    : id(std::move(id)), fromId(std::move(fromId)), toId(std::move(toId)), trigger(std::move(trigger)),
      guard(std::move(guard)), effect(std::move(effect))
{
}

QString StateTransition::label() const
{
    // The arrangement's searches ask it of every transition again and again.
    if (guard.isEmpty() && effect.isEmpty())
        return trigger;
    QString out = trigger;
    const auto append = [&out](QStringView part) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += part;
    };
    if (!guard.isEmpty())
        append(QString(QLatin1Char('[') + guard + QLatin1Char(']')));
    if (!effect.isEmpty())
        append(QString(QStringLiteral("/ ") + effect));
    return out;
}

ordered_json StateTransition::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["trigger"] = trigger;
    j["guard"] = guard;
    j["effect"] = effect;
    j["labelT"] = labelT;
    j["labelSide"] = diagramLabelSide(labelSide);
    if (labelMoved)
        j["labelMoved"] = true;
    if (fromSide)
        j["fromSide"] = stateEnumName(*fromSide);
    if (toSide)
        j["toSide"] = stateEnumName(*toSide);
    if (!labelStated)
        j["labelStated"] = false;
    return j;
}

StateTransition StateTransition::fromJson(const ordered_json &j)
{
    StateTransition t(requiredText(j, "id"), requiredText(j, "fromId"), requiredText(j, "toId"), text(j, "trigger"),
                      text(j, "guard"), text(j, "effect"));
    t.labelT = diagramJsonReal(j, "labelT", 0.5);
    t.labelSide = diagramLabelSide(diagramJsonReal(j, "labelSide", -1));
    t.labelMoved = j.contains("labelMoved") && boolean(j, "labelMoved");
    t.fromSide = side(j, "fromSide");
    t.toSide = side(j, "toSide");
    t.labelStated = !j.contains("labelStated") || boolean(j, "labelStated");
    return t;
}

// --- The document ----------------------------------------------------------------------------

const StateNode *StateDocument::nodeById(const QString &id) const
{
    for (const StateNode &n : nodes) {
        if (n.id == id)
            return &n;
    }
    return nullptr;
}

StateNode *StateDocument::nodeById(const QString &id)
{
    // Through the writing accessors, so a copy sharing the list is not changed with it.
    for (StateNode &n : nodes)
        if (n.id == id)
            return &n;
    return nullptr;
}

ordered_json StateDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["nodes"] = list(nodes);
    j["transitions"] = list(transitions);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

StateDocument StateDocument::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        throw DiagramFormatError("a state diagram must be a JSON object");
    StateDocument doc;
    doc.title = text(j, "title", QStringLiteral("Zustandsdiagramm"));
    doc.nodes = objects<StateNode>(j, "nodes");
    doc.transitions = objects<StateTransition>(j, "transitions");
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

// --- Port geometry ---------------------------------------------------------------------------

QPointF statePort(const StateNode &node, StatePortSide side)
{
    return diagramNeswPort(node.rect(), toDiagramNesw(side));
}

namespace {

// Bends the line of a transition fixed to a side at both ends round the states its straight line
// would cut; any other keeps its straight line.
void routeTransition(const StateDocument &doc, const StateTransition &t, const StateNode &from, const StateNode &to,
                     StateTransitionEnds &ends, StateRouteTraces *traces = nullptr)
{
    ends.path.clear();
    if (traces)
        traces->remove(t.id);
    if (&from == &to || from.id == to.id || !t.fromSide || !t.toSide)
        return;
    // On a board of a task's size, a line going round a state keeps a trigger's room from it
    // where the states leave room for that (the lines between that state and its neighbours
    // carry their chips there), else it goes round close by. A large board's lines go round
    // close by: its states stand closer, and each route would be searched twice.
    constexpr double kChipRoom = 40;
    constexpr qsizetype kRoomyBoard = 40;
    const bool small = doc.nodes.size() <= kRoomyBoard;
    QList<QRectF> others, roomy;
    others.reserve(doc.nodes.size());
    for (const StateNode &n : doc.nodes)
        if (&n != &from && &n != &to) {
            others << n.rect();
            if (small)
                roomy << n.rect().adjusted(-kChipRoom, -kChipRoom, kChipRoom, kChipRoom);
        }
    const auto route = [&](const QList<QRectF> &around, DiagramRouteTrace *trace = nullptr) {
        return diagramRouteLink(ends.from, toDiagramNesw(*t.fromSide), from.rect(), ends.to, toDiagramNesw(*t.toSide),
                                to.rect(), around, false, trace);
    };
    QList<QPointF> path;
    if (small)
        path = route(roomy);
    // A large board's route is searched once: what it read of the other states is kept, so that
    // a drag step routes it again only where the moved state can change it.
    StateRouteTrace trace;
    if (path.isEmpty() || diagramPathCuts(path, from.rect(), to.rect(), roomy) > 0)
        path = route(others, traces && !small ? &trace.trace : nullptr);
    if (traces && !small) {
        for (const QRectF &strip : std::as_const(trace.trace.channels))
            trace.reach |= strip;
        // A tested path meets only the boxes within a few pixels of its points.
        for (const QList<QPointF> &tested : std::as_const(trace.trace.tested))
            trace.reach |= QPolygonF(tested).boundingRect().adjusted(-8, -8, 8, 8);
        traces->insert(t.id, std::move(trace));
    }
    if (path.size() > 2)
        ends.path = path;
}

} // namespace

namespace {

struct Lane {
    const StateTransition *transition;
    const StateNode *from;
    const StateNode *to;
    StatePortSide fromSide;
    StatePortSide toSide;
};

// The transitions whose two nodes differ and exist, and which `take` accepts, grouped by their
// two ends (node and side) in the order they first appear; self transitions go to `loops`.
QList<QList<Lane>> laneGroups(const StateDocument &doc, const QHash<QString, const StateNode *> &byId,
                              const std::function<bool(const StateTransition &)> &take,
                              StateTransitionEndMap *loops)
{
    using End = std::pair<const StateNode *, int>;
    QHash<std::pair<End, End>, qsizetype> groupIndex;
    QList<QList<Lane>> groups;
    for (const StateTransition &t : doc.transitions) {
        // A drag step takes a few of many: asked first.
        if (!take(t))
            continue;
        const StateNode *from = byId.value(t.fromId);
        const StateNode *to = byId.value(t.toId);
        if (!from || !to)
            continue;
        if (from->id == to->id) {
            if (loops)
                loops->insert(t.id, {statePort(*from, t.fromSide.value_or(StatePortSide::n)),
                                     statePort(*to, t.toSide.value_or(StatePortSide::s))});
            continue;
        }
        const StatePortSide fromSide = t.fromSide ? *t.fromSide : nearestSide(*from, to->center());
        const StatePortSide toSide = t.toSide ? *t.toSide : nearestSide(*to, from->center());
        // Undirected: A→B and B→A between the same two sides share a group.
        const End fromEnd{from, int(fromSide)};
        const End toEnd{to, int(toSide)};
        const auto key = from->id < to->id ? std::pair(fromEnd, toEnd) : std::pair(toEnd, fromEnd);
        auto group = groupIndex.constFind(key);
        if (group == groupIndex.constEnd()) {
            group = groupIndex.insert(key, groups.size());
            groups.append(QList<Lane>());
        }
        groups[*group].append({&t, from, to, fromSide, toSide});
    }
    return groups;
}

// The path moved `d` to its left (of its direction), each corner where its two moved pieces meet.
QList<QPointF> offsetPath(const QList<QPointF> &path, double d)
{
    const auto normal = [&path](qsizetype i) {
        const QPointF v = path[i + 1] - path[i];
        const double length = std::hypot(v.x(), v.y());
        return length > 0 ? QPointF(v.y(), -v.x()) / length : QPointF();
    };
    QList<QPointF> out;
    out.reserve(path.size());
    out << path.first() + normal(0) * d;
    for (qsizetype i = 1; i + 1 < path.size(); ++i) {
        const QPointF n0 = normal(i - 1), n1 = normal(i);
        const double join = 1 + n0.x() * n1.x() + n0.y() * n1.y();
        out << path[i] + (join > 0.1 ? (n0 + n1) * (d / join) : n1 * d);
    }
    out << path.last() + normal(path.size() - 2) * d;
    return out;
}

// Lanes 22 apart: a label keeps its gap from its own line on the lane's outer side.
constexpr double kLaneStep = 22;

// The ends (and routes) of one group's transitions, in lanes.
void placeLanes(const StateDocument &doc, QList<Lane> &lanes, StateTransitionEndMap &out, StateRouteTraces *traces)
{
    std::stable_sort(lanes.begin(), lanes.end(),
                     [](const Lane &a, const Lane &b) { return a.transition->id < b.transition->id; });
    const auto count = lanes.size();
    const auto laneOffset = [count](qsizetype i) { return (double(i) - double(count - 1) / 2) * kLaneStep; };
    const Lane &first = lanes.first();
    const QPointF a = statePort(*first.from, first.fromSide), b = statePort(*first.to, first.toSide);
    const QPointF nearAxis = sideAxis(first.fromSide);
    const auto dot = [](QPointF u, QPointF v) { return u.x() * v.x() + u.y() * v.y(); };
    if (count > 1) {
        // Lanes that go round states follow the route of the middle one, each moved aside by its
        // lane along the whole route: routed one by one, they went round on one line.
        StateTransitionEnds middle{a, b};
        routeTransition(doc, *first.transition, *first.from, *first.to, middle);
        if (!middle.path.isEmpty()) {
            const double sign = dot(offsetPath(middle.path, 1).first() - a, nearAxis) < 0 ? -1 : 1;
            QList<StateTransitionEnds> routed;
            QList<QRectF> others;
            for (const StateNode &n : doc.nodes)
                if (&n != first.from && &n != first.to)
                    others << n.rect();
            bool clear = true;
            for (qsizetype i = 0; i < count && clear; ++i) {
                QList<QPointF> path = offsetPath(middle.path, sign * laneOffset(i));
                const Lane &lane = lanes[i];
                if (lane.from != first.from)
                    std::reverse(path.begin(), path.end());
                path.first() = clampOnSide(lane.from->rect(), lane.fromSide, path.first());
                path.last() = clampOnSide(lane.to->rect(), lane.toSide, path.last());
                clear = diagramPathCuts(path, lane.from->rect(), lane.to->rect(), others) == 0;
                routed.append({path.first(), path.last(), path});
            }
            if (clear) {
                for (qsizetype i = 0; i < count; ++i) {
                    out.insert(lanes[i].transition->id, routed[i]);
                    if (traces)
                        traces->remove(lanes[i].transition->id);
                }
                return;
            }
        }
    }
    // Each end shifts along its own side. Where the sides of the two ends lie across each
    // other (a line from a side to a top), the far end's shift takes the sign that keeps
    // the lanes in one order across the line, so that they do not cross.
    const QPointF across(a.y() - b.y(), b.x() - a.x());
    QPointF farAxis = sideAxis(first.toSide);
    if (farAxis != nearAxis && dot(farAxis, across) * dot(nearAxis, across) < 0)
        farAxis = -farAxis;
    for (qsizetype i = 0; i < count; ++i) {
        const Lane &lane = lanes[i];
        const bool sameWay = lane.from == first.from;
        const QPointF fromShift = (sameWay ? nearAxis : farAxis) * laneOffset(i);
        const QPointF toShift = (sameWay ? farAxis : nearAxis) * laneOffset(i);
        StateTransitionEnds ends{
            clampOnSide(lane.from->rect(), lane.fromSide, statePort(*lane.from, lane.fromSide) + fromShift),
            clampOnSide(lane.to->rect(), lane.toSide, statePort(*lane.to, lane.toSide) + toShift)};
        // Only a lone line's route is kept: lanes follow one route, checked against every state.
        routeTransition(doc, *lane.transition, *lane.from, *lane.to, ends, count == 1 ? traces : nullptr);
        if (count > 1 && traces)
            traces->remove(lane.transition->id);
        out.insert(lane.transition->id, ends);
    }
}

} // namespace

namespace {

// Where a transition may end on a state: a simple state's rounded box (its corners as the board
// draws them), a bar's length; a circle or a diamond only at its four points.
DiagramBoxOutline stateOutline(const StateNode &node)
{
    switch (node.kind) {
    case StateNodeKind::simple:
        return DiagramBoxOutline::rounded(node.size, 28);
    case StateNodeKind::fork:
        return DiagramBoxOutline::bar(node.size);
    default:
        return {};
    }
}

} // namespace

void statePartMeetingEnds(const StateDocument &doc, StateTransitionEndMap &ends)
{
    // Only a line that bends can run along another from one point (a board drawn by hand, with
    // no side fixed, has none: its drag steps skip this).
    if (std::all_of(ends.cbegin(), ends.cend(), [](const StateTransitionEnds &e) { return e.path.isEmpty(); }))
        return;
    QList<QList<QPointF>> paths;
    paths.reserve(doc.transitions.size());
    for (const StateTransition &t : doc.transitions) {
        const auto e = ends.constFind(t.id);
        paths << (e == ends.constEnd() || t.fromId == t.toId ? QList<QPointF>() : e->line());
    }
    // A state has one port a side, where lines meet from every direction: only those that
    // would run along each other part, one of them bent.
    diagramPartMeetingLinkEnds(doc.nodes, doc.transitions, paths, stateOutline, kLaneStep, true);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (paths[i].size() < 2)
            continue;
        // Most stay: only a parted one is written (and the map copied once for it).
        const StateTransitionEnds &was = std::as_const(ends)[doc.transitions[i].id];
        if (paths[i].first() == was.from && paths[i].last() == was.to && (was.path.isEmpty() || paths[i] == was.path))
            continue;
        StateTransitionEnds &e = ends[doc.transitions[i].id];
        e.from = paths[i].first();
        e.to = paths[i].last();
        if (!e.path.isEmpty())
            e.path = paths[i];
    }
}

StateTransitionEndMap stateTransitionEndMap(const StateDocument &doc)
{
    StateTransitionEndMap out = stateTransitionLaneMap(doc);
    statePartMeetingEnds(doc, out);
    return out;
}

StateTransitionEndMap stateTransitionLaneMap(const StateDocument &doc, StateRouteTraces *traces)
{
    const QHash<QString, const StateNode *> byId = diagramIndexById(doc.nodes);
    StateTransitionEndMap out;
    out.reserve(doc.transitions.size());
    if (traces)
        traces->clear();
    for (QList<Lane> &lanes : laneGroups(doc, byId, [](const StateTransition &) { return true; }, &out))
        placeLanes(doc, lanes, out, traces);
    return out;
}

StateTransitionEndMap stateTransitionLaneMapAfterMoves(const StateDocument &doc, StateTransitionEndMap before,
                                                       const QSet<QString> &moved,
                                                       const QHash<QString, QRectF> &movedFrom,
                                                       StateRouteTraces *traces)
{
    if (moved.isEmpty())
        return before;
    const QHash<QString, const StateNode *> byId = diagramIndexById(doc.nodes);
    const auto touches = [&moved](const StateTransition &t) {
        return moved.contains(t.fromId) || moved.contains(t.toId);
    };
    for (QList<Lane> &lanes : laneGroups(doc, byId, touches, &before))
        placeLanes(doc, lanes, before, traces);
    // The others keep their ends; their routes are worked out anew (a moved state may stand in
    // their way), a group of lanes together. Only a transition fixed to a side at both ends
    // has a route: without one, nothing else can change.
    if (std::none_of(doc.transitions.cbegin(), doc.transitions.cend(),
                     [&touches](const StateTransition &t) { return t.fromSide && t.toSide && !touches(t); }))
        return before;
    // Where each moved state was and is: a kept route that neither place can change stays.
    QList<std::pair<QRectF, QRectF>> shifts;
    for (const QString &id : moved) {
        const StateNode *now = byId.value(id);
        const auto was = movedFrom.constFind(id);
        if (!now || was == movedFrom.constEnd()) {
            shifts.clear();
            break;
        }
        shifts.append({*was, now->rect()});
    }
    const auto stays = [&](const QString &id) {
        if (!traces || shifts.isEmpty())
            return false;
        const auto kept = traces->constFind(id);
        if (kept == traces->constEnd())
            return false;
        for (const auto &[was, now] : std::as_const(shifts))
            if ((kept->reach.intersects(was) || kept->reach.intersects(now)) && diagramTraceReaches(kept->trace, was, now))
                return false;
        return true;
    };
    for (QList<Lane> &lanes : laneGroups(doc, byId, [&touches](const StateTransition &t) { return !touches(t); }, nullptr)) {
        if (lanes.size() > 1) {
            placeLanes(doc, lanes, before, traces);
            continue;
        }
        const Lane &lane = lanes.first();
        if (auto e = before.find(lane.transition->id); e != before.end() && !stays(lane.transition->id))
            routeTransition(doc, *lane.transition, *lane.from, *lane.to, *e, traces);
    }
    return before;
}

StateTransitionEnds stateTransitionEnds(const StateDocument &doc, const StateTransition &transition)
{
    return stateTransitionEndMap(doc).value(transition.id, {QPointF(0, 0), QPointF(0, 0)});
}

QPointF stateEdgeToward(const StateNode &node, QPointF p)
{
    return diagramEdgeToward(node.rect(), p);
}

void retargetStateTransitionPorts(StateTransition &transition, const StateNode &from, const StateNode &to)
{
    if (from.id == to.id) {
        transition.fromSide = StatePortSide::n;
        transition.toSide = StatePortSide::s;
        return;
    }
    transition.fromSide = toStatePortSide(facingDiagramNesw(from.rect(), to.center()));
    transition.toSide = toStatePortSide(facingDiagramNesw(to.rect(), from.center()));
}
