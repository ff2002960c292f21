#pragma once

#include "modules/diagramme/utils/diagram_geometry.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <algorithm>
#include <utility>

// Lines between boxes that cut no box: the drawn path of a link from its two ports, and the
// sides an automatic layout gives each link so that lines neither cut boxes nor run along or
// across each other. Pure and deterministic.

// The path from a (on box `from`, leaving through side sa) to b (on box `to`, entering through
// sb): the straight line when it leaves and enters outwards and touches none of `others`; else
// the first clear one of the orthogonal path and the detours past the boxes on the right, the
// left, below and above (shortest first); the straight line when none is clear. With
// `rightAngled` the path never takes the straight line (unless a and b are level) and falls
// back on the orthogonal one. Consecutive points on one line are merged, so a path has two
// points or more.
// What a route read of `others`, for a caller that keeps routes between drawings: a box of
// `others` that moved can change the route only where its old or new place meets one of the
// `channels` or changes how many boxes one of the `tested` paths cuts.
struct DiagramRouteTrace {
    QList<QRectF> channels;
    QList<QList<QPointF>> tested;
    // The room the tested paths kept to the boxes (a box that comes that near counts too).
    double room = 0;
};
// Whether a box that moved from `before` to `after` can change the route the trace records:
// it meets one of its channels, or cuts one of the tried paths at one place and not the other.
bool diagramTraceReaches(const DiagramRouteTrace &trace, const QRectF &before, const QRectF &after);
// With `room`, a detour's run keeps that far from every box it passes (it moves on past one it
// would come nearer).
QList<QPointF> diagramRouteLink(QPointF a, DiagramNesw sa, const QRectF &from, QPointF b, DiagramNesw sb,
                                const QRectF &to, const QList<QRectF> &others, bool rightAngled = false,
                                DiagramRouteTrace *trace = nullptr, double room = 0);

// The boxes grown so that a path's count of cut boxes (which meets a box a little outside its
// edges) counts those it passes nearer than `room`; the boxes as they are for no room.
QList<QRectF> diagramRoomAround(const QList<QRectF> &boxes, double room);
// The number of boxes the path cuts: each of `others` it touches, its own two boxes where it
// runs inside them or, between its first and last piece, touches them, and the board's top and
// left edge where a bend lies past or along them.
int diagramPathCuts(const QList<QPointF> &path, const QRectF &from, const QRectF &to, const QList<QRectF> &others);
// Whether two paths run along each other for more than a few units.
bool diagramPathsOverlap(const QList<QPointF> &p, const QList<QPointF> &q);
// The number of places where two paths cross (touching ends do not count).
int diagramPathCrossings(const QList<QPointF> &p, const QList<QPointF> &q);
// The segment of a path that carries its label: the longest one.
std::pair<QPointF, QPointF> diagramPathLabelSegment(const QList<QPointF> &path);

// Right-angled paths drawn apart, in place, in path order: paths that end on one point from one
// direction part there, `lane` apart up to `portReach` either way (their last pieces shift with
// their ends); then each inner piece that runs along a piece of an earlier path moves aside by
// whole lanes, where the moved path cuts no more boxes. `ends[i]` are path i's two boxes
// (indices into `boxes`, -1 for none).
// With `memo` (kept between calls), a path whose input, boxes and earlier paths near it stayed
// as they were keeps its last result, which is the one a call without it gives. With `room`, a
// moved piece keeps that far from the boxes it passes.
struct DiagramLaneMemo {
    QList<QList<QPointF>> in, out;
    QList<QRectF> boxes;
    // By path and piece of its input: how far aside its last search could move that piece.
    QList<QList<double>> aside;
    // By path: what its last search asked of the pieces placed before it, and their answers.
    struct Answer {
        QPointF a, b;
        bool along;
    };
    QList<QList<Answer>> answers;
};
void diagramSpreadLanes(QList<QList<QPointF>> &paths, const QList<std::pair<int, int>> &ends,
                        const QList<QRectF> &boxes, double lane, double portReach, DiagramLaneMemo *memo = nullptr,
                        double room = 0);

// Where an end may lie on a box's side: along the straight middle of the top and bottom
// (`flat.width()` long) and of the left and right (`flat.height()`), and a little way into
// rounded corners of radius `corner`, on their arc. A diamond or a bare box has no corner.
struct DiagramBoxOutline {
    QSizeF flat;
    double corner = 0;

    // A box of `size` with corners of radius `corner` (at most half its shorter side).
    static DiagramBoxOutline rounded(QSizeF size, double corner)
    {
        corner = std::min({corner, size.width() / 2, size.height() / 2});
        return {QSizeF(size.width() - 2 * corner, size.height() - 2 * corner), corner};
    }
    // A bar: its whole length but 2 at each end.
    static DiagramBoxOutline bar(QSizeF size)
    {
        return {QSizeF(std::max(0.0, size.width() - 4), std::max(0.0, size.height() - 4)), 0};
    }
    bool operator==(const DiagramBoxOutline &) const = default;
};
// A path that leaves a box at the point where another comes in reads as one line through the
// box with it, as do two that leave (or come in) at one point along each other, one of them
// bent: of the two, the one with more bends (the later on a tie) moves that end along the
// side by `apart` (or twice that; on a short side as far as it lets, where that is half of
// `apart`), to the side where it keeps clearest of the other line (where it runs on, of two
// alike), its piece straight out of the side moving with it. Where no outline leaves room (a
// diamond's tip, a small circle) the end stays. With `alongOnly`, a path that leaves where
// another comes in parts from it only as two that leave at one point do: where their pieces
// there run along each other and one of them is bent (a board whose lines meet at one port a
// side from every direction).
// `meeting` (if given) gets the paths of every pair of ends found meeting, parted or not.
void diagramPartMeetingEnds(QList<QList<QPointF>> &paths, const QList<std::pair<int, int>> &ends,
                            const QList<QRectF> &boxes, const QList<DiagramBoxOutline> &outlines, double apart,
                            bool alongOnly = false, QSet<qsizetype> *meeting = nullptr);

// What diagramPartMeetingEnds was last given and gave, for a board that parts its paths again
// on every drag step.
struct DiagramPartingMemo {
    QList<QList<QPointF>> given;
    QList<QList<QPointF>> parted;
    QList<std::pair<int, int>> ends;
    QList<QRectF> boxes;
    QList<DiagramBoxOutline> outlines;
    double apart = -1;
    QSet<qsizetype> meeting;
};
// diagramPartMeetingEnds through `memo`: where the paths that changed since the last call end
// far from every other end and from every meeting, and no box of a meeting moved, the parted
// paths are the last ones with the changed paths as given (which the full pass gives too).
void diagramPartMeetingEndsKept(QList<QList<QPointF>> &paths, const QList<std::pair<int, int>> &ends,
                                const QList<QRectF> &boxes, const QList<DiagramBoxOutline> &outlines, double apart,
                                DiagramPartingMemo &memo);

// One link between two of the boxes (indices); self links are left as they are.
struct DiagramSideLink {
    int from = 0;
    int to = 0;
};

// Side pairs for the links, in link order: each link takes the pair whose routed path cuts the
// fewest boxes, then runs along the fewest other paths, then crosses the fewest; the facing
// pair wins a tie, else the shortest path. Ports sit at the middle of a side. With `lanes` the
// board draws links between the same sides of the same two boxes apart, so those may share them.
// A pair whose path leaves a box where another comes in weighs as one along it. With `endsApart`
// (a board with labels by the line ends), two links that end at one point, and each bend near
// the board's top or left edge, weigh as a few crossings. With `endToEnd`, two paths with
// pieces on one line less than that far apart end to end weigh as one along the other.
QList<std::pair<DiagramNesw, DiagramNesw>> diagramChooseLinkSides(const QList<QRectF> &boxes,
                                                                  const QList<DiagramSideLink> &links,
                                                                  bool lanes = false, bool endsApart = false,
                                                                  double endToEnd = 0);
// The same for the links marked in `free` alone: each takes its pair against the others, which
// keep theirs in `sides` and their drawn lines in `paths` (one of each per link).
void diagramChooseSomeLinkSides(const QList<QRectF> &boxes, const QList<DiagramSideLink> &links,
                                QList<std::pair<DiagramNesw, DiagramNesw>> &sides, QList<QList<QPointF>> paths,
                                const QList<bool> &free, bool lanes = false, bool endsApart = false,
                                double endToEnd = 0);
// Whether a line that ends on `box` through `side` turns its back on `other`, the middle of the
// box at its far end: that lies behind the side, so the line has to go round `box`.
bool diagramSideFacesAway(const QRectF &box, DiagramNesw side, QPointF other);

// The same over a document's nodes (an id and a rect(); the first of a repeated id counts) and
// links (fromId and toId): gives each link whose two nodes exist its pair through
// apply(link, pair).
// The boxes of a document's nodes (an id and a rect()), and in `index` the first box of each id.
template <class Node>
QList<QRectF> diagramNodeBoxes(const QList<Node> &nodes, QHash<QString, int> &index)
{
    index.reserve(nodes.size());
    QList<QRectF> boxes;
    boxes.reserve(nodes.size());
    for (const Node &n : nodes) {
        if (!index.contains(n.id))
            index.insert(n.id, static_cast<int>(boxes.size()));
        boxes << n.rect();
    }
    return boxes;
}

template <class Node, class Link, class Apply>
void diagramChooseLinkSidesOf(const QList<Node> &nodes, QList<Link> &links, Apply apply, bool lanes = false,
                              bool endsApart = false, double endToEnd = 0)
{
    QHash<QString, int> index;
    const QList<QRectF> boxes = diagramNodeBoxes(nodes, index);
    QList<DiagramSideLink> sideLinks;
    for (const Link &l : links)
        sideLinks.append({index.value(l.fromId, -1), index.value(l.toId, -1)});
    const auto sides = diagramChooseLinkSides(boxes, sideLinks, lanes, endsApart, endToEnd);
    for (qsizetype i = 0; i < links.size(); ++i)
        if (sideLinks[i].from >= 0 && sideLinks[i].to >= 0)
            apply(links[i], sides[i]);
}

// After node `id` of a document moved: each of its links (fromId and toId, and fromSide and
// toSide, both set) whose side at either end turns its back on the other end takes the pair
// diagramChooseLinkSides gives it (or keeps its own, where that is best) among the other links,
// drawn as in `paths` (one per link), through apply(link, pair) where the pair changed. Whether
// any link changed.
template <class Node, class Link, class Apply>
bool diagramTurnMovedLinks(const QList<Node> &nodes, QList<Link> &links, const QList<QList<QPointF>> &paths,
                           const QString &id, Apply apply, bool lanes = false, bool endsApart = false,
                           double endToEnd = 0)
{
    QHash<QString, int> index;
    const QList<QRectF> boxes = diagramNodeBoxes(nodes, index);
    QList<DiagramSideLink> sideLinks;
    QList<std::pair<DiagramNesw, DiagramNesw>> sides;
    QList<bool> free;
    for (const Link &l : links) {
        const int f = index.value(l.fromId, -1), t = index.value(l.toId, -1);
        sideLinks.append({f, t});
        sides.append({l.fromSide.value_or(DiagramNesw::s), l.toSide.value_or(DiagramNesw::n)});
        free.append(f >= 0 && t >= 0 && f != t && (l.fromId == id || l.toId == id) && l.fromSide && l.toSide
                    && (diagramSideFacesAway(boxes[f], *l.fromSide, boxes[t].center())
                        || diagramSideFacesAway(boxes[t], *l.toSide, boxes[f].center())));
    }
    if (!free.contains(true))
        return false;
    diagramChooseSomeLinkSides(boxes, sideLinks, sides, paths, free, lanes, endsApart, endToEnd);
    bool changed = false;
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (!free[i] || (sides[i].first == *links[i].fromSide && sides[i].second == *links[i].toSide))
            continue;
        apply(links[i], sides[i]);
        changed = true;
    }
    return changed;
}

// The boxes (indices into diagramNodeBoxes, -1 for none) each link (fromId and toId) ends at.
template <class Link>
QList<std::pair<int, int>> diagramLinkEndBoxes(const QHash<QString, int> &index, const QList<Link> &links)
{
    QList<std::pair<int, int>> ends;
    ends.reserve(links.size());
    for (const Link &l : links)
        ends.append({index.value(l.fromId, -1), index.value(l.toId, -1)});
    return ends;
}

// Each link's route kept from one call to the next with what it depends on: the boxes of the
// nodes it was routed among, and the trace of its search (empty for a route that depends on
// its two nodes alone).
struct DiagramLinkRoutes {
    QList<QList<QPointF>> routes;
    QList<DiagramRouteTrace> traces;
    QList<QRectF> boxes;
    // Each link's two boxes (indices into `boxes`, -1 for none), as diagramLinkEndBoxes gives them.
    QList<std::pair<int, int>> ends;
    // The last parting of the routes' meeting ends.
    DiagramPartingMemo parting;
};
// The route of each of a document's links (fromId and toId into the nodes, an id and a rect()
// each; the first of a repeated id counts) from `route(link, from, to, trace)`, kept in `kept`;
// a link with a missing end gets an empty route. With `onlyMoved`, where `kept` holds the
// routes of these links among these nodes (their boxes aside), only the links a changed box
// can change are routed again: those of a node whose box changed, and those whose trace the
// box reaches where it was or is.
template <class Node, class Link, class Route>
const QList<QList<QPointF>> &diagramKeptLinkRoutes(const QList<Node> &nodes, const QList<Link> &links,
                                                   DiagramLinkRoutes &kept, bool onlyMoved, Route route)
{
    const bool again = onlyMoved && kept.routes.size() == links.size() && kept.traces.size() == links.size()
        && kept.ends.size() == links.size() && kept.boxes.size() == nodes.size();
    // Only boxes moved: the links end at the boxes they ended at, without a lookup by id.
    QHash<QString, int> index;
    QList<QRectF> boxes;
    if (again) {
        boxes.reserve(nodes.size());
        for (const Node &n : nodes)
            boxes << n.rect();
    } else {
        boxes = diagramNodeBoxes(nodes, index);
        kept.ends = diagramLinkEndBoxes(index, links);
    }
    QList<int> changed;
    for (qsizetype k = 0; again && k < boxes.size(); ++k)
        if (boxes[k] != std::as_const(kept.boxes)[k])
            changed << int(k);
    kept.routes.resize(links.size());
    kept.traces.resize(links.size());
    for (qsizetype i = 0; i < links.size(); ++i) {
        const auto [from, to] = std::as_const(kept.ends)[i];
        if (again && std::none_of(changed.begin(), changed.end(), [&](int k) {
                return k == from || k == to
                       || diagramTraceReaches(std::as_const(kept.traces)[i], std::as_const(kept.boxes)[k], boxes[k]);
            }))
            continue;
        kept.traces[i] = {};
        kept.routes[i] = from >= 0 && to >= 0 ? route(links[i], nodes[from], nodes[to], &kept.traces[i]) : QList<QPointF>();
    }
    kept.boxes = boxes;
    return kept.routes;
}

template <class Node, class Outline>
QList<DiagramBoxOutline> diagramNodeOutlines(const QList<Node> &nodes, Outline outline)
{
    QList<DiagramBoxOutline> outlines;
    outlines.reserve(nodes.size());
    for (const Node &n : nodes)
        outlines << outline(n);
    return outlines;
}

// diagramPartMeetingEnds over a document's nodes and links (fromId and toId), one path per
// link, `outline(node)` giving each node's DiagramBoxOutline.
template <class Node, class Link, class Outline>
void diagramPartMeetingLinkEnds(const QList<Node> &nodes, const QList<Link> &links, QList<QList<QPointF>> &paths,
                                Outline outline, double apart, bool alongOnly = false)
{
    QHash<QString, int> index;
    const QList<QRectF> boxes = diagramNodeBoxes(nodes, index);
    diagramPartMeetingEnds(paths, diagramLinkEndBoxes(index, links), boxes, diagramNodeOutlines(nodes, outline), apart,
                           alongOnly);
}

// diagramPartMeetingLinkEnds, then diagramSpreadLanes (with `memo`): the boxes and ends are
// worked out once for both.
template <class Node, class Link, class Outline>
void diagramPartAndSpreadLinks(const QList<Node> &nodes, const QList<Link> &links, QList<QList<QPointF>> &paths,
                               Outline outline, double apart, double lane, double portReach,
                               DiagramLaneMemo *memo = nullptr)
{
    QHash<QString, int> index;
    const QList<QRectF> boxes = diagramNodeBoxes(nodes, index);
    const QList<std::pair<int, int>> ends = diagramLinkEndBoxes(index, links);
    diagramPartMeetingEnds(paths, ends, boxes, diagramNodeOutlines(nodes, outline), apart);
    diagramSpreadLanes(paths, ends, boxes, lane, portReach, memo);
}

// The same over routes that diagramKeptLinkRoutes just gave, with the boxes and ends it found.
template <class Node, class Outline>
void diagramPartAndSpreadKeptLinks(const QList<Node> &nodes, DiagramLinkRoutes &kept, QList<QList<QPointF>> &paths,
                                   Outline outline, double apart, double lane, double portReach,
                                   DiagramLaneMemo *memo = nullptr)
{
    diagramPartMeetingEndsKept(paths, kept.ends, kept.boxes, diagramNodeOutlines(nodes, outline), apart, kept.parting);
    diagramSpreadLanes(paths, kept.ends, kept.boxes, lane, portReach, memo);
}

// How often links drawn straight run through a node that is not one of their two ends (grown
// by `margin`), over a document's nodes (an id and a rect(); the first of a repeated id counts)
// and links (fromId and toId): `ends(link, from, to)` gives a link's two end points, `counts(node)`
// whether a line may not cross that node. The indices of the nodes cut go into `cut`.
template <class Node, class Link, class Ends, class Counts>
int diagramStraightLinkCuts(const QList<Node> &nodes, const QList<Link> &links, Ends ends, Counts counts,
                            double margin, QList<qsizetype> *cut = nullptr)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (!index.contains(nodes[i].id))
            index.insert(nodes[i].id, i);
    int n = 0;
    for (const Link &l : links) {
        const qsizetype f = index.value(l.fromId, -1), t = index.value(l.toId, -1);
        if (f < 0 || t < 0 || f == t)
            continue;
        const auto [a, b] = ends(l, nodes[f], nodes[t]);
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (i == f || i == t || !counts(nodes[i])
                || !diagramSegmentCrossesRect(a, b, nodes[i].rect().adjusted(-margin, -margin, margin, margin)))
                continue;
            ++n;
            if (cut && !cut->contains(i))
                cut->append(i);
        }
    }
    return n;
}
