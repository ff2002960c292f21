/*
 * Carries out the edits of a use-case diagram: selecting, moving, linking by dragging from port to
 * port, and arranging the whole board. Changes that make an undo step ask edit() first and stop
 * when it refuses; the small moves of a drag write directly. Any change to a link's course or kind
 * is mostly followed by placeLinkLabels, since the chips sit beside the routed lines. The
 * automatic layout places nodes on a grid, picks sides for the links, places the chips and then
 * weighs the outcome with coverings, keeping the board with the lowest count.
 */
#include "modules/diagramme/models/use_case_diagram_editor.h"

#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// nearestPortAt walks the sides in this order and replaces its choice only for a smaller distance,
// so at equal distance the earlier side wins.
constexpr UcPortSide kSides[] = {UcPortSide::n, UcPortSide::e, UcPortSide::s, UcPortSide::w};

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Strict overlap: rectangles that only touch do not overlap.
bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Grid cells (column, row) for the use cases, placed one by one as a walk along the links from
// the actors meets them, each in the free cell nearest to its neighbours placed before (an
// actor counts at the cell `fixed` gives it), so that most links join neighbouring cells.
QHash<QString, QPoint> nearCells(const UcDocument &doc, const QList<UcNode *> &useCases,
                                 const QHash<QString, QPointF> &fixed, int columns)
{
    QHash<QString, QStringList> neighbours;
    for (const UcLink &l : doc.links)
        if (l.fromId != l.toId) {
            // Entered for both ends, so the walk can follow a link against its direction. Two
            // nodes joined by two links list each other twice, which doubles the pull between
            // them. Links from a node to itself are left out.
            neighbours[l.fromId] << l.toId;
            neighbours[l.toId] << l.fromId;
        }
    QSet<QString> open;
    for (const UcNode *n : useCases)
        open.insert(n->id);
    // Rounded up, plus one spare row so that later use cases still have a choice of cells. Seven
    // use cases in five columns give 2 + 1 = 3 rows, that is 15 cells.
    const int rows = int((useCases.size() + columns - 1) / columns) + 1;
    QList<bool> taken(qsizetype(rows) * columns, false);
    QHash<QString, QPointF> placed = fixed;
    QHash<QString, QPoint> out;
    const auto place = [&](const QString &id) {
        const QStringList &near = neighbours.value(id);
        std::optional<std::pair<double, int>> best;
        for (int cell = 0; cell < taken.size(); ++cell) {
            if (taken[cell])
                continue;
            const QPointF at(cell % columns, cell / columns);
            // Only neighbours that already have a place count. The larger of the two offsets
            // dominates and a quarter of their sum is added, so a cell straight beside a neighbour
            // costs 1.25, a diagonal one 1.5 and one two columns away 2.5.
            double cost = 0;
            for (const QString &other : near)
                if (const auto found = placed.constFind(other); found != placed.constEnd()) {
                    const QPointF d = *found - at;
                    cost += std::max(std::abs(d.x()), std::abs(d.y())) + 0.25 * (std::abs(d.x()) + std::abs(d.y()));
                }
            // The small margin keeps rounding noise from deciding between equal cells: the first
            // in row order stays. A node without placed neighbours costs 0 everywhere and so takes
            // the first free cell.
            if (!best || cost < best->first - 1e-9)
                best = std::pair(cost, cell);
        }
        // The spare row means there are always more cells than use cases. The walk below counts on
        // that, because an id leaves `open` only when it gets a cell.
        if (!best)
            return;
        taken[best->second] = true;
        out.insert(id, QPoint(best->second % columns, best->second / columns));
        placed.insert(id, QPointF(best->second % columns, best->second / columns));
        open.remove(id);
    };
    QList<QString> queue = fixed.keys();
    // A hash returns its keys in no fixed order; sorting by row makes the walk start at the
    // topmost actor and gives the same layout for the same diagram.
    std::sort(queue.begin(), queue.end(), [&](const QString &a, const QString &b) { return fixed[a].y() < fixed[b].y(); });
    // A breadth-first walk: the queue grows while it is read, and the loop goes on until it is
    // used up and no use case is left open.
    for (qsizetype next = 0, start = 0; next < queue.size() || !open.isEmpty();) {
        if (next == queue.size()) {
            // Use cases that no actor reaches start a walk of their own, in document order. The
            // index cannot run past the end, since every id in `open` comes from this list, and it
            // need not go back, since no id returns to `open`.
            while (!open.contains(useCases[start]->id))
                ++start;
            queue << useCases[start]->id;
            place(queue.last());
        }
        // Only use cases are ever in `open`, so a linked system node is neither placed nor walked
        // through.
        for (const QString &other : neighbours.value(queue[next++]))
            if (open.contains(other)) {
                place(other);
                queue << other;
            }
    }
    return out;
}

// How often the drawn board covers itself: a path through a node it does not join, two paths
// along each other, an «include» or «extend» chip on a node, another chip, another path or its
// own, or nearer another path than its own.
int coverings(const UcDocument &doc, const QList<QList<QPointF>> &paths, QList<qsizetype> *unclear = nullptr)
{
    QHash<QString, qsizetype> index;
    QList<QRectF> rects;
    for (qsizetype i = 0; i < doc.nodes.size(); ++i) {
        index.insert(doc.nodes[i].id, i);
        rects << doc.nodes[i].rect();
    }
    const auto touches = [](const QList<QPointF> &path, const QRectF &r) {
        for (qsizetype p = 1; p < path.size(); ++p)
            if (diagramSegmentCrossesRect(path[p - 1], path[p], r))
                return true;
        return false;
    };
    int n = 0;
    QList<std::pair<qsizetype, QRectF>> chips;
    for (qsizetype i = 0; i < doc.links.size(); ++i) {
        // The paths are matched to the links by index, so the caller must pass them in the order
        // of doc.links. A path of fewer than two points has no segment and is left out.
        if (paths[i].size() < 2)
            continue;
        const qsizetype f = index.value(doc.links[i].fromId, -1), t = index.value(doc.links[i].toId, -1);
        const QRectF span = QPolygonF(paths[i]).boundingRect();
        for (qsizetype k = 0; k < rects.size(); ++k)
            if (k != f && k != t && rects[k].intersects(span) && touches(paths[i], rects[k].adjusted(1, 1, -1, -1)))
                ++n;
        // Starting at i + 1 counts each pair of paths once.
        for (qsizetype k = i + 1; k < doc.links.size(); ++k)
            n += diagramPathsOverlap(paths[i], paths[k]) ? 1 : 0;
        const UcLink &l = doc.links[i];
        if (l.kind != UcLinkKind::include && l.kind != UcLinkKind::extend)
            continue;
        const auto [start, end] = diagramPathLabelSegment(paths[i]);
        const DiagramLineLabel label(l.labelT, l.labelSide, UseCaseDiagramEditor::kLabelTMin,
                                     UseCaseDiagramEditor::kLabelTMax);
        chips.append({i, diagramLineLabelRect({start, end, diagramLineChipSize(ucLinkChipText(l.kind)), label, paths[i]},
                                              label)});
    }
    for (qsizetype c = 0; c < chips.size(); ++c) {
        const int before = n;
        const auto &[owner, chip] = chips[c];
        // The nodes at the link's own ends count here too: a chip must not cover them either.
        for (const QRectF &r : std::as_const(rects))
            n += chip.intersects(r) ? 1 : 0;
        // Each pair of chips is counted once and charged to the earlier one, so a clash between
        // two chips alone puts only the earlier link on the unclear list.
        for (qsizetype d = c + 1; d < chips.size(); ++d)
            n += chip.intersects(chips[d].second) ? 1 : 0;
        // A chip on its own line, or nearer another line than its own, reads as that line's.
        const double own = diagramPathGap(paths[owner], chip);
        n += own == 0 ? 1 : 0;
        const QRectF near = chip.adjusted(-own, -own, own, own);
        for (qsizetype k = 0; k < paths.size(); ++k)
            if (k != owner && paths[k].size() >= 2 && QPolygonF(paths[k]).boundingRect().intersects(near)
                && (touches(paths[k], chip) || diagramPathGap(paths[k], chip) + 4 < own))
                ++n;
        // A link has at most one chip, so its index is reported at most once, however many things
        // the chip covers.
        if (unclear && n > before)
            unclear->append(owner);
    }
    return n;
}

} // namespace

// The link kind picked for new links and the view-only state are left as they are, so they outlast
// an undo as well as the loading of another diagram.
void UseCaseDiagramEditor::setDocument(UcDocument document)
{
    m_document = std::move(document);
    m_history.clear();
    m_selectedNode.reset();
    m_selectedLink.reset();
    m_boundarySelected = false;
    clearDrags();
    renumber();
}

void UseCaseDiagramEditor::renumber()
{
    // Nodes and links draw their numbers from one counter, so the ids of both have to be looked
    // at.
    QStringList ids;
    for (const auto &n : m_document.nodes)
        ids << n.id;
    for (const auto &l : m_document.links)
        ids << l.id;
    m_nextSeq = DiagramStore::maxIdSeq(ids) + 1;
}

// The three fields describe one port drag and are cleared together. A leftover m_dragPoint would
// keep moveNode and moveLabel blocked.
void UseCaseDiagramEditor::clearDrags()
{
    m_dragFrom.reset();
    m_dragFromSide.reset();
    m_dragPoint.reset();
}

// Node, link and boundary exclude one another: each of the three select methods clears the other
// two.
void UseCaseDiagramEditor::selectNode(const QString &id)
{
    m_selectedNode = id;
    m_selectedLink.reset();
    m_boundarySelected = false;
}

void UseCaseDiagramEditor::selectLink(const QString &id, bool clearConnect)
{
    if (clearConnect)
        clearDrags();
    m_selectedLink = id;
    m_selectedNode.reset();
    m_boundarySelected = false;
    // The kind of the selected link becomes the kind of the next link drawn, which linkPorts takes
    // from m_linkKind.
    if (const UcLink *l = link(id))
        m_linkKind = l->kind;
}

void UseCaseDiagramEditor::selectBoundary()
{
    m_boundarySelected = true;
    m_selectedNode.reset();
    m_selectedLink.reset();
}

// Has to run before the change it covers, because it stores the document as it stands.
bool UseCaseDiagramEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool UseCaseDiagramEditor::undo()
{
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool UseCaseDiagramEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool UseCaseDiagramEditor::restore(std::optional<UcDocument> snapshot)
{
    if (!snapshot)
        return false;
    // setDocument empties the history, so it is held aside meanwhile. The selection and any drag
    // are dropped, as their ids may not exist in the snapshot.
    auto keep = std::move(m_history);
    setDocument(std::move(*snapshot));
    m_history = std::move(keep);
    return true;
}

// The pointer is good only until the node list changes or detaches, so callers fetch it again
// after edit().
UcNode *UseCaseDiagramEditor::node(const QString &id)
{
    for (auto &n : m_document.nodes)
        if (n.id == id)
            return &n;
    return nullptr;
}

UcLink *UseCaseDiagramEditor::link(const QString &id)
{
    for (auto &l : m_document.links)
        if (l.id == id)
            return &l;
    return nullptr;
}

QPointF UseCaseDiagramEditor::defaultUseCasePosition(QSizeF size) const
{
    const QRectF &b = m_document.systemBounds;
    QPointF p(b.left() + 24, b.top() + 48);
    // The search walks along a row of use cases and then on to the next row. It is bounded: after
    // 24 tries the last computed spot is returned untested.
    for (int attempt = 0; attempt < 24; ++attempt) {
        const QRectF candidate(p, size);
        const UcNode *blocker = nullptr;
        for (const auto &n : m_document.nodes)
            if (n.kind == UcNodeKind::useCase && overlaps(candidate, n.rect().adjusted(-20, -20, 20, 20))) {
                blocker = &n;
                break;
            }
        if (!blocker)
            return p;
        // Lands exactly on the edge of the blocker's widened rectangle. With a blocker ending at
        // 240, the widened edge and the new x are both 260, which counts as free because
        // overlaps() is strict.
        p.setX(blocker->rect().right() + 20);
        // When the node would come closer than 12 to the right edge, the search returns to the
        // left margin, below the use case that blocked it.
        if (p.x() + size.width() > b.right() - 12)
            p = QPointF(b.left() + 24, blocker->rect().bottom() + 20);
    }
    return p;
}

QPointF UseCaseDiagramEditor::defaultOutsidePosition(QSizeF size) const
{
    const QRectF &b = m_document.systemBounds;
    const double cx = b.center().x();
    int left = 0, right = 0;
    for (const auto &n : m_document.nodes) {
        if (n.kind == UcNodeKind::useCase)
            continue;
        (n.center().x() < cx ? left : right)++;
    }
    // The side with fewer outside nodes gets the new one, the left on a tie. Actors and system
    // nodes are counted alike, by which half of the boundary their centre lies in.
    const double x = left <= right ? b.left() - size.width() - 36 : b.right() + 36;
    double y = b.top();
    const double w = size.width(), h = size.height();
    for (int attempt = 0; attempt < 24; ++attempt) {
        const UcNode *blocker = nullptr;
        for (const auto &n : m_document.nodes) {
            if (n.kind == UcNodeKind::useCase)
                continue;
            const QRectF r = n.rect();
            if (x + w + 28 > r.left() && x - 28 < r.right() && y + h + 28 > r.top() && y - 28 < r.bottom()) {
                blocker = &n;
                break;
            }
        }
        if (!blocker)
            return {x, std::max(y, 8.0)};
        // Exactly 28 below the blocker, which the strict comparison above no longer treats as a
        // clash with it.
        y = blocker->rect().bottom() + 28;
    }
    return {x, y};
}

QString UseCaseDiagramEditor::addNode(UcNodeKind kind, const QString &name, std::optional<QPointF> at)
{
    if (!edit())
        return {};
    UcNode n;
    n.kind = kind;
    n.size = ucDefaultNodeSize(kind);
    n.position = at.value_or(kind == UcNodeKind::useCase ? defaultUseCasePosition(n.size)
                                                          : defaultOutsidePosition(n.size));
    n.id = newId(ucNodeKindName(kind));
    n.name = name;
    // Clamped before it is stored, so a position passed in by the caller is held to the same
    // limits as a default one.
    m_document.clampNode(n);
    m_document.nodes.append(n);
    selectNode(n.id);
    return n.id;
}

bool UseCaseDiagramEditor::renameNode(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    // edit() stands last, so a blank name or an unknown id creates no undo step.
    if (trimmed.isEmpty() || !node(id) || !edit())
        return false;
    // Looked up only after edit(): the snapshot shares the node list, and this writable access
    // separates the document from it.
    node(id)->name = trimmed;
    return true;
}

bool UseCaseDiagramEditor::renameSystem(const QString &name)
{
    // The step comes first, so a blank name still returns true and leaves the old name in place.
    if (!edit())
        return false;
    if (!name.trimmed().isEmpty())
        m_document.systemName = name.trimmed();
    return true;
}

// Takes no snapshot, so the many small deltas of one drag do not each become a step; the undo step
// has to be made before the first move. Nodes stay put while a link is being dragged.
void UseCaseDiagramEditor::moveNode(const QString &id, QPointF delta)
{
    if (m_dragPoint)
        return;
    if (UcNode *n = node(id)) {
        n->position += delta;
        m_document.clampNode(*n);
    }
}

void UseCaseDiagramEditor::moveSystem(QPointF delta)
{
    // A boundary a file placed further out may come in, but not go further out (it jumped to 8).
    const QRectF &b = m_document.systemBounds;
    QRectF r = b.translated(delta);
    if (const double edge = std::min(8.0, b.left()); r.left() < edge)
        r.moveLeft(edge);
    if (const double edge = std::min(8.0, b.top()); r.top() < edge)
        r.moveTop(edge);
    // The shift left over after the limits. With the left edge at 20 and a delta of -30 the
    // boundary stops at 8, so the use cases move by -12 as well and keep their place inside it.
    // Actors and system nodes stay where they are.
    const QPointF applied = r.topLeft() - m_document.systemBounds.topLeft();
    if (applied.isNull())
        return;
    m_document.systemBounds = r;
    for (auto &n : m_document.nodes)
        if (n.kind == UcNodeKind::useCase)
            n.position += applied;
}

void UseCaseDiagramEditor::clampUseCases()
{
    for (auto &n : m_document.nodes)
        if (n.kind == UcNodeKind::useCase)
            m_document.clampNode(n);
}

void UseCaseDiagramEditor::resizeSystem(const QString &edge, QPointF delta)
{
    const QRectF &b = m_document.systemBounds;
    double l = b.left(), t = b.top(), r = b.right(), bottom = b.bottom();
    // The edge is given in single letters, so "nw" drags two edges at once. A written-out word
    // would not do: "west" also contains the letters for two other edges.
    const bool west = edge.contains(u'w'), east = edge.contains(u'e');
    const bool north = edge.contains(u'n'), south = edge.contains(u's');
    if (west)
        l += delta.x();
    if (east)
        r += delta.x();
    if (north)
        t += delta.y();
    if (south)
        bottom += delta.y();
    // The dragged edge gives way and the opposite one stays, so the boundary does not slide along
    // once it has reached its smallest width.
    if (r - l < kMinBoundaryWidth) {
        if (west)
            l = r - kMinBoundaryWidth;
        else if (east)
            r = l + kMinBoundaryWidth;
    }
    if (bottom - t < kMinBoundaryHeight) {
        if (north)
            t = bottom - kMinBoundaryHeight;
        else if (south)
            bottom = t + kMinBoundaryHeight;
    }
    // `b` refers to the stored bounds, so these limits must be taken before the bounds are
    // overwritten below. An edge already beyond 8 may stay there but go no further out.
    l = std::max(l, std::min(8.0, b.left()));
    t = std::max(t, std::min(8.0, b.top()));
    m_document.systemBounds = QRectF(QPointF(l, t), QPointF(r, bottom));
    // A smaller boundary may leave use cases outside, so they are clamped again; the other nodes
    // are not bound to it.
    clampUseCases();
}

bool UseCaseDiagramEditor::deleteSelected()
{
    if (m_selectedLink) {
        if (!edit())
            return false;
        const QString id = *m_selectedLink;
        m_document.links.removeIf([&](const UcLink &l) { return l.id == id; });
        m_selectedLink.reset();
        return true;
    }
    if (m_selectedNode) {
        if (!edit())
            return false;
        const QString id = *m_selectedNode;
        m_document.nodes.removeIf([&](const UcNode &n) { return n.id == id; });
        // The node's links go in the same undo step; otherwise they would point to an id that no
        // longer exists.
        m_document.links.removeIf([&](const UcLink &l) { return l.fromId == id || l.toId == id; });
        m_selectedNode.reset();
        return true;
    }
    return false;
}

// Works in two stages. First the whole board is laid out with up to four spacings and the one with
// the fewest coverings is kept; then up to three links whose chips are still unclear try other
// sides. One undo covers it all.
bool UseCaseDiagramEditor::arrange()
{
    // The snapshot first: it shares the nodes until they are written, and the pointers below
    // must point into the document's own copy.
    if (m_document.nodes.isEmpty() || !edit())
        return false;
    QList<UcNode *> actors, useCases, systems;
    // These pointers lead into m_document.nodes, so until the best board is moved in, nothing may
    // add to, remove from or replace that list.
    for (auto &n : m_document.nodes)
        (n.kind == UcNodeKind::actor ? actors : n.kind == UcNodeKind::useCase ? useCases : systems) << &n;
    // Lower bounds for the sizes; a larger node raises them for its whole group. Every step is
    // built from the largest size, so nodes of one group cannot overlap however their sizes
    // differ.
    double ha = 110, wu = 140, hu = 64, hs = 72;
    for (const UcNode *n : actors)
        ha = std::max(ha, n->size.height());
    for (const UcNode *n : useCases) {
        wu = std::max(wu, n->size.width());
        hu = std::max(hu, n->size.height());
    }
    for (const UcNode *n : systems)
        hs = std::max(hs, n->size.height());

    double actorRight = 48;
    for (int i = 0; i < actors.size(); ++i) {
        // With actors of height 110 the step is 270, so they stand at y 120, 390 and 660.
        actors[i]->position = QPointF(120, 120 + i * (ha + 160));
        actorRight = std::max(actorRight, actors[i]->rect().right());
    }
    // The actors' lines into the boundary get a wide lane of their own, with room for chips.
    const double x = (actors.isEmpty() ? 48 : actorRight) + 160;
    // Wider than high, as a screen is; rows and columns leave room for lines going round the
    // use cases between, in lanes, and for an «include» or «extend» chip beside each.
    const int columns = std::max(1, int(std::ceil(1.6 * std::sqrt(double(useCases.size())))));
    // The boundary keeps its edges off the lines going round the outer use cases, with lanes to
    // spare (24 out, up to four lanes of 8 aside), and its name above the top row's.
    constexpr double kMargin = 64;
    const QPointF origin(x + kMargin, 144);
    const auto layOut = [&](double rowStep, double columnStep) {
        QHash<QString, QPointF> actorCells;
        // Puts an actor in column -1, left of the grid, at the row its centre is level with. For a
        // row step of 254 and use cases 64 high, an actor centred at 175 gets about row 0 and one
        // at 445 about row 1.06. The rows are fractions, so use cases are drawn towards the true
        // height.
        for (const UcNode *a : actors)
            actorCells.insert(a->id, QPointF(-1, (a->center().y() - origin.y() - hu / 2) / rowStep));
        const QHash<QString, QPoint> cells = nearCells(m_document, useCases, actorCells, columns);
        for (UcNode *n : useCases)
            if (const auto cell = cells.constFind(n->id); cell != cells.constEnd())
                n->position = origin + QPointF(cell->x() * columnStep, cell->y() * rowStep);
        // Lower limits, so a diagram without use cases still gets a boundary of 280 by 264.
        double right = x + 280, bottom = 312;
        for (const UcNode *n : std::as_const(useCases)) {
            right = std::max(right, n->rect().right() + kMargin);
            bottom = std::max(bottom, n->rect().bottom() + kMargin);
        }
        m_document.systemBounds = QRectF(QPointF(x, 48), QPointF(right, bottom));
        // System nodes stand in a column to the right of the boundary and can be placed only when
        // its right edge is known.
        for (int j = 0; j < systems.size(); ++j)
            systems[j]->position = QPointF(right + 96, 96 + j * (hs + 80));
        // Sides whose lines cut no node and run along no other link; a line that would cut one
        // goes round it.
        diagramChooseLinkSidesOf(m_document.nodes, m_document.links, [](UcLink &l, auto sides) {
            l.fromSide = sides.first;
            l.toSide = sides.second;
        });
        // Runs after the general choice and overrides it: a link from a node to itself gets a
        // fixed pair of different sides.
        for (auto &l : m_document.links)
            if (l.fromId == l.toId) {
                l.fromSide = UcPortSide::n;
                l.toSide = UcPortSide::s;
            }
        // Comes last, because the lines the chips keep to depend on the positions and sides set
        // above.
        placeLinkLabels();
    };
    // A crowded board may still leave a chip without a clear place, or two lines on one: a
    // few other spacings are tried then, and the one that covers least is kept.
    constexpr std::pair<double, double> kGaps[] = {{190, 190}, {180, 210}, {200, 210}, {210, 230}};
    std::optional<std::pair<int, UcDocument>> best;
    for (const auto &[rowGap, columnGap] : kGaps) {
        layOut(hu + rowGap, wu + columnGap);
        const int n = coverings(m_document, allLinkPaths());
        // The comparison is strict, so of two equally good spacings the one listed earlier is
        // kept.
        if (!best || n < best->first) {
            // Only the nodes need detaching after this copy; no pointer into the links is held
            // from one spacing to the next.
            best = std::pair(n, m_document);
            // The next spacing writes the nodes through the pointers above: they stay the document's.
            best->second.nodes.detach();
        }
        if (n == 0)
            break;
    }
    // From here on the node pointers collected at the top no longer belong to the document, and
    // nothing below may use them. `best` is set, since the first spacing always fills it.
    m_document = std::move(best->second);
    // A chip still without a clear place: its line tries the other sides (a few such lines at
    // most, on a crowded board), and keeps the pair whose board covers least.
    QList<qsizetype> unclear;
    // Counted again on the board that was kept, because the list of unclear links must describe
    // this one and not the spacing tried last.
    int least = coverings(m_document, allLinkPaths(), &unclear);
    constexpr qsizetype kRetried = 3;
    for (qsizetype u = 0; u < std::min(unclear.size(), kRetried) && least > 0; ++u) {
        const qsizetype i = unclear[u];
        // Each trial starts from the same board, so the one kept is the one weighed.
        const QList<UcLink> kept = m_document.links;
        if (kept[i].fromId == kept[i].toId)
            continue;
        const auto tried = std::pair(kept[i].fromSide, kept[i].toSide);
        auto chosen = tried;
        const auto trySides = [&](std::optional<UcPortSide> from, std::optional<UcPortSide> to) {
            m_document.links = kept;
            m_document.links[i].fromSide = from;
            m_document.links[i].toSide = to;
            // Moving one line can leave other chips covered or free, so all of them are placed
            // again, each time from the saved links.
            placeLinkLabels();
        };
        for (const UcPortSide from : {UcPortSide::n, UcPortSide::e, UcPortSide::s, UcPortSide::w})
            for (const UcPortSide to : {UcPortSide::n, UcPortSide::e, UcPortSide::s, UcPortSide::w}) {
                if (std::pair(std::optional(from), std::optional(to)) == tried)
                    continue;
                trySides(from, to);
                if (const int n = coverings(m_document, allLinkPaths()); n < least) {
                    least = n;
                    chosen = {from, to};
                }
            }
        // The board now shows the last trial, not the best. Without an improvement the saved links
        // return with their old label places; otherwise the winning pair is applied again from
        // that same start.
        if (chosen == tried)
            m_document.links = kept;
        else
            trySides(chosen.first, chosen.second);
    }
    return true;
}

bool UseCaseDiagramEditor::chooseLinkKind(UcLinkKind kind)
{
    if (!edit())
        return false;
    m_linkKind = kind;
    if (m_selectedLink)
        if (UcLink *l = link(*m_selectedLink)) {
            l->kind = kind;
            // The new kind may gain or lose a chip, or need one of another size.
            placeLinkLabels();
        }
    return true;
}

std::optional<std::pair<QPointF, QPointF>> UseCaseDiagramEditor::linkEnds(const UcLink &l) const
{
    const UcNode *from = m_document.nodeById(l.fromId);
    const UcNode *to = m_document.nodeById(l.toId);
    if (!from || !to)
        return std::nullopt;
    // Each end is worked out towards the other node, with the sides stored in the link passed
    // along.
    return std::pair(ucLinkEnd(*from, *to, l.fromSide), ucLinkEnd(*to, *from, l.toSide));
}

void UseCaseDiagramEditor::startPortDrag(const QString &nodeId, UcPortSide side)
{
    const UcNode *n = m_document.nodeById(nodeId);
    if (!n)
        return;
    m_dragFrom = nodeId;
    m_dragFromSide = side;
    m_dragPoint = ucPort(*n, side);
    m_selectedNode.reset();
    m_selectedLink.reset();
    m_boundarySelected = false;
}

void UseCaseDiagramEditor::updatePortDrag(QPointF point)
{
    // Movement without a started drag is ignored, so m_dragPoint is set only while a port drag is
    // running, which is what moveNode and moveLabel test for.
    if (m_dragFrom)
        m_dragPoint = point;
}

std::optional<UseCaseDiagramEditor::PortRef> UseCaseDiagramEditor::nearestPortAt(QPointF point,
                                                                                 const QString &except) const
{
    // Serves as the catch radius and as the smallest distance so far: a port at exactly kPortCatch
    // is not taken.
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const auto &n : m_document.nodes) {
        if (n.id == except)
            continue;
        for (UcPortSide side : kSides) {
            const double d = distance(ucPort(n, side), point);
            if (d < best) {
                best = d;
                result = PortRef{n.id, side};
            }
        }
    }
    return result;
}

std::optional<QString> UseCaseDiagramEditor::endPortDrag(QPointF point)
{
    // Copied first, because clearDrags() resets both fields. Clearing at once also ends the drag
    // when no port is hit.
    const auto from = m_dragFrom;
    const auto side = m_dragFromSide;
    clearDrags();
    if (!from || !side)
        return std::nullopt;
    const auto target = nearestPortAt(point, *from);
    if (!target)
        return std::nullopt;
    return linkPorts(PortRef{*from, *side}, *target);
}

std::optional<QString> UseCaseDiagramEditor::linkPorts(const PortRef &from, const PortRef &to)
{
    // Joining a node to itself is refused before edit(), so it leaves no step.
    if (from.nodeId == to.nodeId || !edit())
        return std::nullopt;
    UcLink l;
    l.id = newId(QStringLiteral("l"));
    l.fromId = from.nodeId;
    l.toId = to.nodeId;
    l.kind = m_linkKind;
    l.fromSide = from.side;
    l.toSide = to.side;
    // A line between two ports that would run along its own node's edge (the bottoms of two
    // use cases side by side) leaves and enters through the sides facing the other node.
    if (const UcNode *a = m_document.nodeById(from.nodeId), *b = m_document.nodeById(to.nodeId); a && b) {
        // l.fromSide is overwritten in the next line, while the second call still needs the side
        // as it was drawn.
        const UcLink drawn = l;
        l.fromSide = diagramOutwardSide(a->rect(), from.side, ucLinkEnd(*b, *a, drawn.toSide));
        l.toSide = diagramOutwardSide(b->rect(), to.side, ucLinkEnd(*a, *b, drawn.fromSide));
    }
    // A starting place in the middle of the line; placeLinkLabels moves the chip from there if
    // something is in its way.
    l.labelT = 0.5;
    l.labelSide = -1;
    m_document.links.append(l);
    placeLinkLabels();
    clearDrags();
    m_selectedLink.reset();
    m_boundarySelected = false;
    return l.id;
}

std::optional<QString> UseCaseDiagramEditor::hitLink(QPointF point) const
{
    double best = kLineCatch;
    std::optional<QString> result;
    const auto paths = allLinkPaths();
    for (qsizetype i = 0; i < m_document.links.size(); ++i) {
        if (paths[i].isEmpty())
            continue;
        const double d = diagramDistToPolyline(point, paths[i]);
        // kLineCatch is the limit, and at equal distance the link earlier in the document is hit.
        if (d < best) {
            best = d;
            result = m_document.links[i].id;
        }
    }
    return result;
}

std::optional<QPointF> UseCaseDiagramEditor::rubberFrom() const
{
    if (!m_dragFrom || !m_dragFromSide)
        return std::nullopt;
    // Computed from the node on each call rather than stored at the start of the drag; if the node
    // is gone, there is no line to draw.
    const UcNode *n = m_document.nodeById(*m_dragFrom);
    return n ? std::optional(ucPort(*n, *m_dragFromSide)) : std::nullopt;
}

bool UseCaseDiagramEditor::applyLinkDialog(const QString &id, UcLinkKind kind, bool reverse)
{
    if (!link(id) || !edit())
        return false;
    // Looked up again after edit(), so the write goes to the document's own list and not to one
    // shared with the snapshot.
    UcLink *l = link(id);
    l->kind = kind;
    m_linkKind = kind;
    if (reverse) {
        // Ends and sides are swapped together: the line keeps its ports and only its direction
        // turns.
        std::swap(l->fromId, l->toId);
        std::swap(l->fromSide, l->toSide);
    }
    placeLinkLabels();
    return true;
}

void UseCaseDiagramEditor::placeLinkLabels()
{
    // The «include» and «extend» chips keep off the nodes (and the names in them), the other
    // links' lines and each other; a chip already clear stays where it is.
    const auto paths = allLinkPaths();
    QList<DiagramLabelRequest> requests;
    QList<UcLink *> owners;
    for (qsizetype i = 0; i < m_document.links.size(); ++i) {
        if (paths[i].isEmpty())
            continue;
        UcLink &l = m_document.links[i];
        const bool chip = l.kind == UcLinkKind::include || l.kind == UcLinkKind::extend;
        const QSizeF size = chip ? diagramLineChipSize(ucLinkChipText(l.kind)) : QSizeF();
        const auto [start, end] = diagramPathLabelSegment(paths[i]);
        requests.append({start, end, size, DiagramLineLabel(l.labelT, l.labelSide, kLabelTMin, kLabelTMax), paths[i]});
        // Grows in step with `requests`, so both match by index. A link without a chip is entered
        // too, with an empty size and no owner: its line has to be avoided, but it has no label
        // place to take back.
        owners.append(chip ? &l : nullptr);
    }
    QList<QRectF> obstacles;
    for (const UcNode &n : std::as_const(m_document.nodes))
        obstacles << n.rect().adjusted(-2, -2, 2, 2);
    diagramTakeLabelPlaces(owners, diagramPlaceLineLabels(requests, obstacles));
}

bool UseCaseDiagramEditor::reverseSelectedLink()
{
    if (!m_selectedLink || !link(*m_selectedLink) || !edit())
        return false;
    UcLink *l = link(*m_selectedLink);
    std::swap(l->fromId, l->toId);
    std::swap(l->fromSide, l->toSide);
    return true;
}

void UseCaseDiagramEditor::moveLabel(const QString &id, double t, int side)
{
    if (m_dragPoint)
        return;
    if (UcLink *l = link(id)) {
        // Keeps the label away from the ends of the line. The side is reduced to -1 or 1, with 0
        // counting as 1. Like moveNode, this takes no undo step of its own.
        l->labelT = std::clamp(t, kLabelTMin, kLabelTMax);
        l->labelSide = side < 0 ? -1 : 1;
    }
}
