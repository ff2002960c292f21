/*
 * Turns use-case diagrams into ordered JSON and back, and works out where links touch nodes and
 * which path each link takes. UcDocument::fromJson reads the nodes first and then drops links
 * whose ends are not among them. ucLinkPaths picks both ends of every link, spreads ends pinned to
 * one side, routes links pinned at both ends around the other nodes, moves overlapping pieces
 * apart and last puts the ends back on the node outlines. An optional memo carries one call's
 * results to the next, so that a drag step recalculates little more than what the moved nodes
 * affect.
 */
#include "modules/diagramme/models/use_case_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include "modules/diagramme/utils/diagram_label_cache.h"

#include <QPolygonF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

// kindByName searches these tables, so a kind missing here is still written by toJson but reads
// back as the default kind.
constexpr UcNodeKind kNodeKinds[] = {UcNodeKind::actor, UcNodeKind::useCase, UcNodeKind::system};
constexpr UcLinkKind kLinkKinds[] = {UcLinkKind::association, UcLinkKind::include, UcLinkKind::extend,
                                     UcLinkKind::generalization};

// A name that is no kind gives the default; a value that is no text throws.
template <class Kind, std::size_t N, class NameOf>
Kind kindByName(const ordered_json &j, const char *key, const Kind (&kinds)[N], NameOf nameOf, Kind def)
{
    const std::optional<QString> name = optionalText(j, key);
    if (!name)
        return def;
    for (Kind k : kinds) {
        if (nameOf(k) == *name)
            return k;
    }
    return def;
}

// An absent key gives no side, which leaves that end free to follow the other node instead of
// being pinned.
std::optional<UcPortSide> side(const ordered_json &j, const char *key)
{
    if (const std::optional<QString> name = optionalText(j, key))
        return diagramNeswFromName(*name);
    return std::nullopt;
}

// The name a node gets in UcNode::fromJson when its JSON has none.
QString defaultName(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor:
        return QStringLiteral("Akteur");
    case UcNodeKind::useCase:
        return QStringLiteral("Use Case");
    case UcNodeKind::system:
        return QStringLiteral("System");
    }
    return QStringLiteral("Use Case");
}

// Lower bound first, so that an empty range (a node larger than the boundary) gives the lower
// bound instead of undefined behaviour.
double clampLowerWins(double v, double lo, double hi)
{
    // A use case 140 wide in a boundary from 0 to 100 has lo = 12 and hi = 100 - 12 - 140 = -52:
    // the inner qMin gives at most -52, and qMax then gives 12.
    return qMax(lo, qMin(hi, v));
}

} // namespace

// These names are the stored form that kindByName compares with, so a changed spelling makes saved
// nodes of that kind read back as use cases.
QString ucNodeKindName(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor:
        return QStringLiteral("actor");
    case UcNodeKind::useCase:
        return QStringLiteral("useCase");
    case UcNodeKind::system:
        return QStringLiteral("system");
    }
    return QStringLiteral("useCase");
}

// Stored names as well: a link whose name matches none of them reads back as an association.
QString ucLinkKindName(UcLinkKind kind)
{
    switch (kind) {
    case UcLinkKind::association:
        return QStringLiteral("association");
    case UcLinkKind::include:
        return QStringLiteral("include");
    case UcLinkKind::extend:
        return QStringLiteral("extend");
    case UcLinkKind::generalization:
        return QStringLiteral("generalization");
    }
    return QStringLiteral("association");
}

// Anything but include gives the extend text, associations and generalizations too, so the result
// has a meaning just for the two stereotyped kinds.
QString ucLinkChipText(UcLinkKind kind)
{
    return kind == UcLinkKind::include ? QStringLiteral("<<include>>") : QStringLiteral("<<extend>>");
}

QSizeF ucDefaultNodeSize(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor:
        return {72, 110};
    case UcNodeKind::useCase:
        return {140, 64};
    case UcNodeKind::system:
        return {100, 72};
    }
    return {140, 64};
}

ordered_json UcNode::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = ucNodeKindName(kind);
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["size"] = sizeToJson(size);
    if (!otherNames.isEmpty())
        j["otherNames"] = diagram_json::textsToJson(otherNames);
    return j;
}

UcNode UcNode::fromJson(const ordered_json &j)
{
    UcNode n;
    n.id = requiredText(j, "id");
    // The kind has to be read before the name and the size, because both take their defaults from
    // it.
    n.kind = kindByName(j, "kind", kNodeKinds, ucNodeKindName, UcNodeKind::useCase);
    n.name = text(j, "name", defaultName(n.kind));
    n.position = diagram_json::offset(j, "position");
    const auto size = j.find("size");
    // An absent size is handed on as a null value, since the end iterator must not be
    // dereferenced.
    n.size = sizeFromJson(size == j.end() ? ordered_json() : *size, ucDefaultNodeSize(n.kind));
    n.otherNames = diagram_json::texts(j, "otherNames");
    return n;
}

ordered_json UcLink::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["kind"] = ucLinkKindName(kind);
    // A side is written only when the end is pinned; the missing key is what reads back as a free
    // end.
    if (fromSide)
        j["fromSide"] = diagramNeswName(*fromSide);
    if (toSide)
        j["toSide"] = diagramNeswName(*toSide);
    j["labelT"] = labelT;
    j["labelSide"] = labelSide;
    return j;
}

UcLink UcLink::fromJson(const ordered_json &j)
{
    UcLink l;
    l.id = requiredText(j, "id");
    l.fromId = requiredText(j, "fromId");
    l.toId = requiredText(j, "toId");
    l.kind = kindByName(j, "kind", kLinkKinds, ucLinkKindName, UcLinkKind::association);
    l.fromSide = side(j, "fromSide");
    l.toSide = side(j, "toSide");
    l.labelT = diagramJsonReal(j, "labelT", 0.5);
    l.labelSide = diagramLabelSide(diagramJsonReal(j, "labelSide", -1));
    return l;
}

// Searches in list order, so the first of several nodes with one id wins. The pointer leads into
// nodes and is invalid once that list is changed or reallocated; null means no such node.
const UcNode *UcDocument::nodeById(const QString &id) const
{
    for (const UcNode &n : nodes) {
        if (n.id == id)
            return &n;
    }
    return nullptr;
}

// Keeps use cases inside the system boundary and moves other nodes out of it, sideways only. It
// changes the node passed in, which need not be in nodes.
void UcDocument::clampNode(UcNode &node) const
{
    const QRectF &b = systemBounds;
    const double w = node.size.width(), h = node.size.height();
    // The margins are 12 at the left, right and bottom and 36 at the top. In a boundary 400 by 300
    // at the origin, a 140 by 64 use case may have x from 12 to 248 and y from 36 to 224.
    if (node.kind == UcNodeKind::useCase) {
        node.position = {clampLowerWins(node.position.x(), b.left() + 12, b.right() - 12 - w),
                         clampLowerWins(node.position.y(), b.top() + 36, b.bottom() - 12 - h)};
        return;
    }
    const QPointF c = node.center();
    // Only the centre counts: a node that overlaps the boundary with its centre outside stays
    // where it is.
    if (!b.contains(c))
        return;
    // With a boundary from x = 100 to 500 and a node 72 wide, a centre at 400 is nearer the right
    // and x becomes 524; a centre at 200 gives 100 - 72 - 24 = 4. A tie goes left.
    const bool nearerRight = b.right() - c.x() < c.x() - b.left();
    node.position.setX(nearerRight ? b.right() + 24 : b.left() - w - 24);
}

ordered_json UcDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["systemName"] = systemName;
    j["systemBounds"] = rectToJson(systemBounds);
    j["nodes"] = list(nodes);
    j["links"] = list(links);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

UcDocument UcDocument::fromJson(const ordered_json &j)
{
    // Checked before any key lookup, so arrays and plain values end in a format error.
    if (!j.is_object())
        throw DiagramFormatError("a use-case diagram must be a JSON object");
    UcDocument doc;
    doc.nodes = objects<UcNode>(j, "nodes");
    doc.systemName = text(j, "systemName", QStringLiteral("System"));
    std::optional<QRectF> bounds;
    const auto b = j.find("systemBounds");
    if (b != j.end() && !b->is_null())
        bounds = rectFromJson(*b);
    // Without stored bounds the first system node supplies both boundary and system name,
    // replacing the name read above. Its size is held to 280 to 800 by 200 to 600, so a box of the
    // default 100 by 72 becomes 280 by 200.
    if (!bounds) {
        const auto legacy = std::find_if(doc.nodes.cbegin(), doc.nodes.cend(),
                                         [](const UcNode &n) { return n.kind == UcNodeKind::system; });
        if (legacy != doc.nodes.cend()) {
            // A copy, because removeIf moves the list's elements while its test still needs the
            // box's id.
            const UcNode box = *legacy;
            bounds = QRectF(box.position.x(), box.position.y(), qBound(280.0, box.size.width(), 800.0),
                            qBound(200.0, box.size.height(), 600.0));
            doc.systemName = box.name;
            doc.nodes.removeIf([&](const UcNode &n) { return n.id == box.id; });
        }
    }
    // With neither bounds nor a system node, the document keeps the bounds it was constructed
    // with.
    if (bounds)
        doc.systemBounds = *bounds;
    // Collected after the system node is taken out, so links to that node are dropped below along
    // with those to unknown ids.
    QSet<QString> ids;
    for (const UcNode &n : std::as_const(doc.nodes))
        ids.insert(n.id);
    doc.links = objects<UcLink>(j, "links");
    doc.links.removeIf([&](const UcLink &l) { return !ids.contains(l.fromId) || !ids.contains(l.toId); });
    doc.title = text(j, "title", QStringLiteral("Use-Case-Diagramm"));
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

// The point where the line from the node's centre to the target crosses the outline: the box for
// actors and systems, the ellipse for use cases.
QPointF ucEdgeToward(const UcNode &node, QPointF target)
{
    if (node.kind != UcNodeKind::useCase)
        return diagramEdgeToward(node.rect(), target);
    const QPointF c = node.center();
    const QPointF d = target - c;
    // A target at the centre gives no direction, and scaling by it would divide by almost zero.
    if (std::hypot(d.x(), d.y()) < 0.001)
        return c;
    const double rx = node.size.width() / 2, ry = node.size.height() / 2;
    // k is the squared distance measured in radii, so dividing d by its root lands on the ellipse.
    // For a 140 by 64 node and d = (140, 0), k = (140 / 70)² = 4 and the offset becomes (70, 0).
    const double k = d.x() * d.x() / (rx * rx) + d.y() * d.y() / (ry * ry);
    if (k > 0 || std::isnan(k))
        return c + d / std::sqrt(k);
    return c;
}

// The ellipse of a use case touches its box at the middle of each side, so the box's port serves
// both shapes.
QPointF ucPort(const UcNode &node, UcPortSide side)
{
    return diagramNeswPort(node.rect(), side);
}

// On an actor the handle moves outward by the dot's radius, so that the dot touches the box from
// outside. Link ends still use ucPort.
QPointF ucPortHandlePoint(const UcNode &node, UcPortSide side)
{
    const QPointF p = ucPort(node, side);
    if (node.kind != UcNodeKind::actor)
        return p;
    switch (side) {
    case UcPortSide::n: return p - QPointF(0, kUcPortDotRadius);
    case UcPortSide::e: return p + QPointF(kUcPortDotRadius, 0);
    case UcPortSide::s: return p + QPointF(0, kUcPortDotRadius);
    case UcPortSide::w: return p - QPointF(kUcPortDotRadius, 0);
    }
    return p;
}

// A pinned side wins; a free end points at the other node's centre and so shifts whenever either
// node moves.
QPointF ucLinkEnd(const UcNode &node, const UcNode &other, std::optional<UcPortSide> side)
{
    return side ? ucPort(node, *side) : ucEdgeToward(node, other.center());
}

namespace {

// The point `offset` along a pinned side from its middle, on the node's outline (a use case's
// ellipse).
QPointF ucPortShifted(const UcNode &node, UcPortSide side, double offset)
{
    const bool across = side == UcPortSide::e || side == UcPortSide::w; // the offset runs up or down
    QPointF p = ucPort(node, side) + (across ? QPointF(0, offset) : QPointF(offset, 0));
    if (node.kind != UcNodeKind::useCase)
        return p;
    const double rx = node.size.width() / 2, ry = node.size.height() / 2;
    const QPointF c = node.center();
    // Solves the ellipse equation for the remaining coordinate. On a 140 by 64 use case an offset
    // of 16 on the east side gives 70 * sqrt(1 - 0.5²), about 60.6 right of the centre. The max
    // keeps the root real for offsets beyond the radius.
    if (across)
        p.setX(c.x() + (side == UcPortSide::e ? 1 : -1) * rx * std::sqrt(std::max(0.0, 1 - std::pow(offset / ry, 2))));
    else
        p.setY(c.y() + (side == UcPortSide::s ? 1 : -1) * ry * std::sqrt(std::max(0.0, 1 - std::pow(offset / rx, 2))));
    return p;
}

// How far from a side's middle an end may lie: within 60 % of the side, and on a use case where
// its ellipse keeps within 2.5 of the box's edge, so that the line seems to end on the box.
double ucPortReach(const UcNode &node, UcPortSide side)
{
    const bool across = side == UcPortSide::e || side == UcPortSide::w;
    const double half = (across ? node.size.height() : node.size.width()) / 2;
    if (node.kind != UcNodeKind::useCase)
        return 0.6 * half;
    const double depth = (across ? node.size.width() : node.size.height()) / 2;
    // For the east side of a 140 by 64 use case, depth is 70 and k about 0.964, so the ellipse
    // allows 32 * 0.265, about 8.5, which is less than the 60 % limit of 19.2.
    const double k = std::max(0.0, 1 - 2.5 / depth);
    return std::min(0.6 * half, half * std::sqrt(1 - k * k));
}

// An end on the ellipse away from a side's middle moved out onto the box's edge, straight on.
QPointF ucOnEdge(const UcNode &node, UcPortSide side, QPointF p)
{
    // Just the coordinate across the side changes, so the short piece between outline and box edge
    // runs at a right angle to that side.
    const QPointF port = ucPort(node, side);
    return side == UcPortSide::e || side == UcPortSide::w ? QPointF(port.x(), p.y()) : QPointF(p.x(), port.y());
}

} // namespace

// Gives one path per link, in link order, with an empty path where an end's node is missing. The
// memo may be null; otherwise it is read and then updated, so it should stay with one board.
QList<QList<QPointF>> ucLinkPaths(const UcDocument &doc, UcLinkPathMemo *memo)
{
    if (memo && !memo->paths.isEmpty() && memo->links == doc.links && memo->nodes == doc.nodes)
        return memo->paths;
    // A drag step moves nodes and keeps their ids and the links: the last call's index and
    // ends still hold, and a straight link whose ends stayed keeps its path.
    const bool sameIds = memo && memo->nodes.size() == doc.nodes.size()
                         && std::equal(doc.nodes.begin(), doc.nodes.end(), memo->nodes.begin(),
                                       [](const UcNode &a, const UcNode &b) { return a.id == b.id; });
    // Compares addresses instead of contents: the memo holds a shared copy of the links, so an
    // edit detaches doc.links to another buffer. Equal links in a different buffer merely cost a
    // recalculation.
    const bool sameLinks = sameIds && memo->links.constData() == doc.links.constData()
                           && memo->links.size() == doc.links.size() && memo->ends.size() == doc.links.size()
                           && memo->paths.size() == doc.links.size();
    // The first node of a duplicate id is kept, as in nodeById.
    QHash<QString, qsizetype> built;
    if (!sameIds)
        for (qsizetype i = 0; i < doc.nodes.size(); ++i)
            if (!built.contains(doc.nodes[i].id))
                built.insert(doc.nodes[i].id, i);
    // A drag step on a board of straight links alone (none pinned to a side): only the links of
    // the moved nodes change, each the line between its two ends.
    if (sameLinks && memo->boxes.size() == doc.nodes.size()
        && std::none_of(doc.links.begin(), doc.links.end(), [](const UcLink &l) { return l.fromSide || l.toSide; })) {
        QList<bool> moved(doc.nodes.size(), false);
        for (qsizetype k = 0; k < doc.nodes.size(); ++k) {
            const QRectF r = doc.nodes[k].rect();
            // The memo's box is replaced right after the comparison, so the next drag step
            // measures from this one.
            moved[k] = !diagramSameBox(r, memo->boxes[k]);
            if (moved[k])
                memo->boxes[k] = r;
        }
        QList<QList<QPointF>> out = memo->paths;
        for (qsizetype i = 0; i < doc.links.size(); ++i) {
            const auto [f, t] = memo->ends[i];
            // Links with a missing end keep the empty path copied from the memo.
            if (f >= 0 && t >= 0 && (moved[f] || moved[t]))
                out[i] = {ucLinkEnd(doc.nodes[f], doc.nodes[t]), ucLinkEnd(doc.nodes[t], doc.nodes[f])};
        }
        // The memo's links, ends and index still hold here, so they need no update.
        memo->nodes = doc.nodes;
        memo->paths = out;
        return out;
    }
    const QHash<QString, qsizetype> &index = sameIds ? memo->index : built;
    QList<QRectF> rects;
    rects.reserve(doc.nodes.size());
    for (const UcNode &n : doc.nodes)
        rects << n.rect();
    QList<std::pair<int, int>> nodesOf;
    nodesOf.reserve(doc.links.size());
    QList<std::pair<QPointF, QPointF>> points;
    // Links pinned to one side of one node leave it side by side, not on one line: their ends
    // spread along the side in the order of where they go.
    struct End {
        qsizetype link;
        // True for the link's "to" end: tells which of its two points the spread writes back.
        bool last;
        // Sort key: the other node's centre along this side, its y for e and w and its x for n and
        // s. Sorting by it keeps neighbouring links from crossing at the node.
        double toward;
    };
    std::map<std::pair<qsizetype, int>, QList<End>> pinned;
    for (qsizetype i = 0; i < doc.links.size(); ++i) {
        const UcLink &l = doc.links[i];
        const qsizetype f = sameLinks ? memo->ends[i].first : index.value(l.fromId, -1);
        const qsizetype t = sameLinks ? memo->ends[i].second : index.value(l.toId, -1);
        nodesOf.append({int(f), int(t)});
        // The placeholder keeps points and nodesOf in step with the link indices.
        if (f < 0 || t < 0) {
            points.append(std::pair<QPointF, QPointF>());
            continue;
        }
        const UcNode &from = doc.nodes[f], &to = doc.nodes[t];
        points.append({ucLinkEnd(from, to, l.fromSide), ucLinkEnd(to, from, l.toSide)});
        // A link from a node to itself takes no part in the spread, as its own centre says nothing
        // about order.
        if (f == t)
            continue;
        const auto along = [](UcPortSide side, QPointF p) {
            return side == UcPortSide::e || side == UcPortSide::w ? p.y() : p.x();
        };
        if (l.fromSide)
            pinned[{f, int(*l.fromSide)}].append({i, false, along(*l.fromSide, to.center())});
        if (l.toSide)
            pinned[{t, int(*l.toSide)}].append({i, true, along(*l.toSide, from.center())});
    }
    for (auto &[key, group] : pinned) {
        // A lone end stays at the side's middle; this also keeps the division by size - 1 below
        // from dividing by zero.
        if (group.size() < 2)
            continue;
        const UcNode &node = doc.nodes[key.first];
        const auto side = UcPortSide(key.second);
        const double room = 2 * ucPortReach(node, side);
        // Three ends on the east side of an actor 110 high have room 2 * 0.6 * 55 = 66, so the
        // step is at most 33 and the offsets are -step, 0 and +step.
        const double step = std::min(kUcPortSpread, room / double(group.size() - 1));
        // Stable, so that ends with equal targets keep their link order and don't swap places
        // between calls.
        std::stable_sort(group.begin(), group.end(), [](const End &a, const End &b) { return a.toward < b.toward; });
        for (qsizetype g = 0; g < group.size(); ++g) {
            const QPointF p = ucPortShifted(node, side, (double(g) - double(group.size() - 1) / 2) * step);
            (group[g].last ? points[group[g].link].second : points[group[g].link].first) = p;
        }
    }
    QList<QList<QPointF>> out;
    out.reserve(doc.links.size());
    // Where the memo's boxes moved since its call (exactly: QRectF's == is fuzzy).
    QList<std::pair<QRectF, QRectF>> shifts;
    // Boxes are matched by index; with another number of nodes the indices mean nothing, and the
    // kept routes go.
    const bool kept = memo && memo->boxes.size() == rects.size();
    if (memo) {
        if (!kept)
            memo->routes.clear();
        memo->routes.resize(doc.links.size());
        for (qsizetype k = 0; kept && k < rects.size(); ++k)
            if (!diagramSameBox(rects[k], memo->boxes[k]))
                shifts.append({memo->boxes[k], rects[k]});
        // Replaced only now, because the shifts above need the old boxes.
        memo->boxes = rects;
    }
    // A kept route holds while no moved box touches what its search looked at. The old place
    // counts as well as the new one, since a box that leaves may open a better way. The reach
    // rectangle is a cheap test before the exact one.
    const auto stays = [&](const UcLinkPathMemo::Route &r) {
        for (const auto &[before, after] : shifts)
            if ((r.reach.intersects(before) || r.reach.intersects(after)) && diagramTraceReaches(r.trace, before, after))
                return false;
        return true;
    };
    QList<QRectF> others;
    for (qsizetype i = 0; i < doc.links.size(); ++i) {
        const auto [f, t] = nodesOf[i];
        if (f < 0 || t < 0) {
            out.append(QList<QPointF>());
            continue;
        }
        const UcLink &l = doc.links[i];
        const UcNode &from = doc.nodes[f], &to = doc.nodes[t];
        // Only links pinned at both ends, between two different nodes, are routed; the rest are
        // straight lines.
        if (!l.fromSide || !l.toSide || f == t) {
            const QList<QPointF> *was = sameLinks ? &memo->paths[i] : nullptr;
            if (was && was->size() == 2 && diagramSamePoint(was->first(), points[i].first)
                && diagramSamePoint(was->last(), points[i].second))
                out.append(*was);
            else
                out.append(QList<QPointF>{points[i].first, points[i].second});
            continue;
        }
        // The route leaves from the boxes' edges, which an end on the ellipse lies a little inside of.
        const QPointF a = ucOnEdge(from, *l.fromSide, points[i].first), b = ucOnEdge(to, *l.toSide, points[i].second);
        if (memo) {
            const std::optional<UcLinkPathMemo::Route> &r = memo->routes[i];
            // Coordinates are compared one by one because QPointF's == is fuzzy, and a slightly
            // shifted end needs its own route.
            if (kept && r && r->a.x() == a.x() && r->a.y() == a.y() && r->b.x() == b.x() && r->b.y() == b.y()
                && r->sides == std::pair(*l.fromSide, *l.toSide) && r->nodes == std::pair(f, t) && stays(*r)) {
                out.append(r->path);
                continue;
            }
        }
        // The link's own two nodes are passed to the router separately and must not count as
        // obstacles.
        others.clear();
        for (qsizetype k = 0; k < rects.size(); ++k)
            if (k != f && k != t)
                others << rects[k];
        DiagramRouteTrace trace;
        out.append(diagramRouteLink(a, *l.fromSide, from.rect(), b, *l.toSide, to.rect(), others, false,
                                    memo ? &trace : nullptr));
        if (memo) {
            // A path's test meets only the boxes within a few pixels of its points.
            QRectF reach;
            for (const QRectF &strip : std::as_const(trace.channels))
                reach |= strip;
            for (const QList<QPointF> &tested : std::as_const(trace.tested))
                reach |= QPolygonF(tested).boundingRect().adjusted(-8, -8, 8, 8);
            // Stored before the lanes are spread, so a reused route enters that step in the same
            // state as a new one. The trace is moved, so reach has to be worked out first.
            memo->routes[i] = UcLinkPathMemo::Route{a, b, {*l.fromSide, *l.toSide}, {f, t}, out.last(),
                                                    std::move(trace), reach};
        }
    }
    // Pieces of two paths on one line move apart: only paths with a bend have pieces that can
    // (a board of straight links skips the search on every drag step).
    if (std::any_of(out.begin(), out.end(), [](const QList<QPointF> &p) { return p.size() >= 3; }))
        diagramSpreadLanes(out, nodesOf, rects, 8, 12, memo ? &memo->lanes : nullptr);
    else if (memo)
        memo->lanes = {};
    // Written only where they differ: a kept path stays shared.
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out[i].size() >= 2) {
            // A routed path begins at the box's edge, and this puts its ends back on the outline.
            // Reading through as_const matters: a non-const first() would already detach the list
            // from the memo's copy.
            if (!diagramSamePoint(std::as_const(out[i]).first(), points[i].first))
                out[i].first() = points[i].first;
            if (!diagramSamePoint(std::as_const(out[i]).last(), points[i].second))
                out[i].last() = points[i].second;
        }
    if (memo) {
        // Until here index may refer to built, so it must not be used after this move.
        if (!sameIds)
            memo->index = std::move(built);
        memo->nodes = doc.nodes;
        // This shared copy is what lets the address comparison succeed in the next call.
        memo->links = doc.links;
        memo->paths = out;
        memo->ends = std::move(nodesOf);
    }
    return out;
}
