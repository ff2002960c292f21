/*
 * Holds the editing state of a class diagram (document, selection, port drag, undo history) and
 * carries out changes to it. Methods that finish a change call edit() first, which stores the
 * document as it stands and refuses in view-only mode; moving and resizing a box or dragging a
 * multiplicity store nothing themselves. A port drag runs from startPortDrag through
 * updatePortDrag to endPortDrag, which passes the two ports found to linkPorts. arrange() lays the
 * whole board out anew and ends with MultiplicityRetry, which reroutes lines whose multiplicities
 * found no clear place. Relations refer to classes by id, so deleting a class also removes its
 * relations.
 */
#include "modules/diagramme/models/class_diagram_editor.h"

#include "modules/diagramme/services/class_diagram_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QPolygonF>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// The editor works with inheritance in place of realization. A loaded realization keeps its own
// kind while it is merely selected; it turns into inheritance once chooseKind writes to it.
ClassRelationKind offeredKind(ClassRelationKind kind)
{
    return kind == ClassRelationKind::realization ? ClassRelationKind::inheritance : kind;
}

constexpr ClassPortSide kSides[] = {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w};

// Relations with an end whose class id is not in the document are left as they are.
void retargetAll(ClassDiagramDocument &document)
{
    for (auto &r : document.relations) {
        const UmlClass *from = document.classById(r.fromId);
        const UmlClass *to = document.classById(r.toId);
        if (from && to)
            retargetClassRelationPorts(r, *from, *to);
    }
}

// On a crowded board a multiplicity may find no clear place by its line's end (another line runs
// beside it there): its line tries the other pairs of sides. Each trial re-places and weighs only
// what lies near the lines it changes (the line itself and those its ports' spreading moves), so
// a board of many classes tries them all quickly.
class MultiplicityRetry {
public:
    explicit MultiplicityRetry(ClassDiagramDocument &document) : m_doc(document), m_router(document)
    {
        for (const UmlClass &c : document.classes) {
            m_classes << c.rect();
            m_classIds << c.id;
        }
        // The three lists run parallel to the document's relations and need their full size before
        // setPath writes into them by index.
        m_paths.resize(document.relations.size());
        m_boxes.resize(document.relations.size());
        m_chips.resize(document.relations.size());
        for (qsizetype i = 0; i < document.relations.size(); ++i)
            setPath(i, m_router.path(document.relations[i]));
    }

    void run()
    {
        // The unclear lines are collected before the first retry, because a retry may move other
        // lines' multiplicities as well. Relations from a class to itself and relations without a
        // routed path are left out.
        QList<qsizetype> unclear;
        for (qsizetype i = 0; i < m_doc.relations.size(); ++i)
            if (m_doc.relations[i].fromId != m_doc.relations[i].toId && m_paths[i].size() >= 2
                && chipFaults(i, true) + chipFaults(i, false) > 0)
                unclear << i;
        // Each line tries the other sides once.
        QSet<qsizetype> tried(unclear.begin(), unclear.end());
        // All unclear lines count as tried from the start, so none of them is retried as
        // somebody's neighbour: it waits for its own turn. Neighbours that were clear join the set
        // when they are tried, which bounds the work to one retry per relation.
        for (const qsizetype i : std::as_const(unclear)) {
            retry(i);
            // Still unclear: the lines that run nearer its multiplicities than its own try theirs.
            QList<qsizetype> near;
            for (const bool fromEnd : {true, false})
                intruders(i, fromEnd, near);
            // The faults are counted again before each neighbour, so the search stops as soon as
            // one neighbour's new route has cleared line i.
            for (const qsizetype k : std::as_const(near))
                if (!tried.contains(k) && chipFaults(i, true) + chipFaults(i, false) > 0) {
                    tried.insert(k);
                    retry(k);
                }
        }
    }

private:
    // Keeps path, box and chips of one relation in step; a path changed elsewhere would leave the
    // other two stale.
    void setPath(qsizetype i, QList<QPointF> path)
    {
        // The box is taken before the path is moved away. Its margin of 1 gives a level or upright
        // line, whose bounding box has no height or width, an area that overlap tests can meet. A
        // path of fewer than two points gets an empty box.
        m_boxes[i] = path.size() >= 2 ? QPolygonF(path).boundingRect().adjusted(-1, -1, 1, 1) : QRectF();
        m_paths[i] = std::move(path);
        placeChips(i);
    }

    void placeChips(qsizetype i)
    {
        for (const bool fromEnd : {true, false})
            m_chips[i][fromEnd ? 0 : 1] = placedChip(i, fromEnd);
    }

    const std::optional<QRectF> &chip(qsizetype i, bool fromEnd) const { return m_chips[i][fromEnd ? 0 : 1]; }

    // Gives no rectangle when the relation has no routed path or when there is no text to show at
    // this end (an empty request size). The callers treat both as nothing to weigh.
    std::optional<QRectF> placedChip(qsizetype i, bool fromEnd) const
    {
        if (m_paths[i].size() < 2)
            return std::nullopt;
        const DiagramLabelRequest request = classMultRequest(m_doc.relations[i], m_paths[i], fromEnd);
        if (request.size.isEmpty())
            return std::nullopt;
        return diagramLineLabelRect(request, request.label);
    }

    static bool crosses(const QList<QPointF> &path, const QRectF &box)
    {
        for (qsizetype p = 1; p < path.size(); ++p)
            if (diagramSegmentCrossesRect(path[p - 1], path[p], box))
                return true;
        return false;
    }

    // What a multiplicity covers or lies nearer than its own line, as the board is read.
    int chipFaults(qsizetype i, bool fromEnd) const
    {
        const auto &rect = chip(i, fromEnd);
        if (!rect)
            return 0;
        // Running over the left or top border counts as one fault, even when both are crossed.
        int n = rect->left() < 0 || rect->top() < 0 ? 1 : 0;
        for (const QRectF &c : m_classes)
            n += diagramBoxesOverlap(*rect, c) ? 1 : 0;
        const QPointF end = fromEnd ? m_paths[i].first() : m_paths[i].last();
        // Distance from the line's end to the rectangle, zero along an axis on which the end lies
        // within it. With a rectangle from x 100 to 140, an end at x 90 gives dx 10 and one at x
        // 120 gives 0. A multiplicity more than 60 away from its end counts as astray.
        const double dx = std::max({rect->left() - end.x(), 0.0, end.x() - rect->right()});
        const double dy = std::max({rect->top() - end.y(), 0.0, end.y() - rect->bottom()});
        n += std::hypot(dx, dy) > 60 ? 1 : 0;
        // Overlapping another relation's multiplicity is one fault per overlap. The k != i test
        // also leaves out the multiplicity at the line's own other end.
        for (qsizetype k = 0; k < m_paths.size(); ++k)
            for (const bool other : {true, false})
                if (const auto &o = chip(k, other); k != i && o && diagramBoxesOverlap(*rect, *o))
                    ++n;
        QList<qsizetype> near;
        intruders(i, fromEnd, near);
        return n + int(near.size());
    }

    // The other lines that run over one of line i's multiplicities or nearer to it than its own
    // line, added to `out`. The board's text may be narrower than the box it was placed by: from
    // a slanted own line it then lies farther, from a level other line as near.
    void intruders(qsizetype i, bool fromEnd, QList<qsizetype> &out) const
    {
        const auto &placed = chip(i, fromEnd);
        if (!placed)
            return;
        const auto add = [&](const QRectF &rect, double own) {
            const QRectF reach = rect.adjusted(-own, -own, own, own);
            for (qsizetype k = 0; k < m_paths.size(); ++k)
                if (k != i && m_paths[k].size() >= 2 && diagramBoxesOverlap(m_boxes[k], reach) && !out.contains(k)
                    && (crosses(m_paths[k], rect) || diagramPathGap(m_paths[k], rect) + 4 < own))
                    out << k;
        };
        const double own = diagramPathGap(m_paths[i], *placed);
        add(*placed, own);
        // Inside the placed box every other line lies as far or farther: only a farther own line
        // makes the narrower text nearer another.
        constexpr double kNarrowest = 0.7;
        // The narrow rectangle keeps the same centre: a box 40 wide loses 6 on each side and
        // leaves 28. Lines found in both passes are listed once, since add() skips what `out`
        // already holds.
        const double cut = placed->width() * (1 - kNarrowest) / 2;
        const QRectF narrow = placed->adjusted(cut, 0, -cut, 0);
        if (const double narrowOwn = diagramPathGap(m_paths[i], narrow); narrowOwn > own)
            add(narrow, narrowOwn);
    }

    // A piece between a line's stubs that runs beside a box's edge, nearer than this, reads as
    // that edge.
    static constexpr double kHug = 12;
    static bool runsAlongEdge(const QList<QPointF> &path, const QRectF &box)
    {
        // The loop leaves out the first and the last piece, the stubs that have to meet the boxes.
        // In a path of four points only the middle piece is looked at, and a path of three points
        // has none.
        for (qsizetype p = 2; p + 1 < path.size(); ++p) {
            const QPointF a = path[p - 1], b = path[p];
            const bool level = std::abs(a.y() - b.y()) < 0.01, upright = std::abs(a.x() - b.x()) < 0.01;
            if (!level && !upright)
                continue;
            const double at = level ? a.y() : a.x();
            const double lo = level ? box.top() : box.left(), hi = level ? box.bottom() : box.right();
            const double from = std::max(level ? std::min(a.x(), b.x()) : std::min(a.y(), b.y()), level ? box.left() : box.top());
            const double to = std::min(level ? std::max(a.x(), b.x()) : std::max(a.y(), b.y()), level ? box.right() : box.bottom());
            // Only a piece outside the box counts, and it must share more than kHug of the edge's
            // length. For a box from x 100 to 200 with its top at 50, a level piece at y 40 from x
            // 150 to 300 lies 10 above the edge and shares 50 of it, so it counts.
            const bool beside = (at > lo - kHug && at < lo) || (at > hi && at < hi + kHug);
            if (beside && to - from > kHug)
                return true;
        }
        return false;
    }

    // The classes a relation's line runs through or beside and the lines it runs along.
    int lineFaults(qsizetype i) const
    {
        const ClassRelation &r = m_doc.relations[i];
        int n = 0;
        for (qsizetype c = 0; c < m_classes.size(); ++c) {
            // The box is widened by kHug because runsAlongEdge also reports lines that pass just
            // outside it; testing the bare box would miss them.
            if (!diagramBoxesOverlap(m_boxes[i], m_classes[c].adjusted(-kHug, -kHug, kHug, kHug)))
                continue;
            // The relation's own classes are shrunk by 3 instead of 1, so that a line ending at
            // their border does not count as running through them. Crossing a class and hugging
            // its edge together still make one fault.
            const bool own = m_classIds[c] == r.fromId || m_classIds[c] == r.toId;
            // A line may end on its own classes' edges, never run inside them.
            n += crosses(m_paths[i], m_classes[c].adjusted(own ? 3 : 1, own ? 3 : 1, own ? -3 : -1, own ? -3 : -1))
                         || runsAlongEdge(m_paths[i], m_classes[c])
                     ? 1
                     : 0;
        }
        for (qsizetype k = 0; k < m_paths.size(); ++k)
            n += k != i && m_paths[k].size() >= 2 && diagramBoxesOverlap(m_boxes[i], m_boxes[k])
                         && diagramPathsOverlap(m_paths[i], m_paths[k])
                     ? 1
                     : 0;
        return n;
    }

    // The lines a trial changes, as they ran before it and as they run in it: a multiplicity
    // within some 100 of one may change what it covers.
    struct Changed {
        QSet<qsizetype> lines;
        QList<QList<QPointF>> paths;
        QList<QRectF> boxes;

        // Both the old and the new run of a changed line are in `paths`, so a multiplicity the
        // line has just left is weighed again as well as one it now approaches.
        bool near(const QRectF &rect) const
        {
            constexpr double kNear = 100;
            const QRectF around = rect.adjusted(-kNear, -kNear, kNear, kNear);
            for (qsizetype k = 0; k < paths.size(); ++k)
                if (diagramBoxesOverlap(boxes[k], around) && diagramPathGap(paths[k], rect) < kNear)
                    return true;
            return false;
        }
        bool touches(qsizetype i, const QRectF &rect) const { return lines.contains(i) || near(rect); }
    };

    // The faults of the changed lines and of the multiplicities near them.
    int faults(const Changed &changed) const
    {
        const QSet<qsizetype> &lines = changed.lines;
        int n = 0;
        for (qsizetype i = 0; i < m_paths.size(); ++i) {
            // A line through a class or along another reads worse than a multiplicity astray.
            if (lines.contains(i))
                n += 4 * lineFaults(i);
            for (const bool fromEnd : {true, false})
                if (const auto &rect = chip(i, fromEnd); rect && changed.touches(i, *rect))
                    n += chipFaults(i, fromEnd);
        }
        return n;
    }

    // Re-places the multiplicities of the changed lines and those near them, off every line near.
    void replace(const Changed &changed)
    {
        QList<DiagramLabelRequest> requests;
        QList<std::pair<qsizetype, bool>> owners;
        QSet<std::pair<qsizetype, bool>> moved;
        // The places a search tries lie within some 100 of their piece of the line.
        QList<QRectF> reaches;
        for (qsizetype i = 0; i < m_paths.size(); ++i)
            for (const bool fromEnd : {true, false})
                if (const auto &rect = chip(i, fromEnd); rect && changed.touches(i, *rect)) {
                    // The set of moving multiplicities is settled here, before anything is placed;
                    // the loops below ask it rather than testing nearness again.
                    moved.insert({i, fromEnd});
                    const auto [start, end] = classMultSegment(m_paths[i], fromEnd);
                    reaches << QRectF(start, end).normalized().adjusted(-160, -160, 160, 160);
                }
        const auto inReach = [&](const QRectF &box) {
            return std::any_of(reaches.begin(), reaches.end(), [&](const QRectF &r) { return diagramBoxesOverlap(box, r); });
        };
        QList<QRectF> obstacles;
        for (const QRectF &c : std::as_const(m_classes))
            if (inReach(c))
                obstacles << c.adjusted(-2, -2, 2, 2);
        for (qsizetype i = 0; i < m_paths.size(); ++i) {
            if (m_paths[i].size() < 2 || !inReach(m_boxes[i]))
                continue;
            const bool movesOne = moved.contains({i, true}) || moved.contains({i, false});
            for (const bool fromEnd : {true, false}) {
                DiagramLabelRequest request = classMultRequest(m_doc.relations[i], m_paths[i], fromEnd);
                if (!moved.contains({i, fromEnd})) {
                    if (const auto &rect = chip(i, fromEnd); rect && inReach(*rect))
                        obstacles << *rect;
                    // With an empty size the request stands for the line alone: the line is still
                    // passed on for the others to avoid, while its multiplicity stays put as an
                    // obstacle. The write-back below skips such requests.
                    request.size = QSizeF();
                    // A line none of whose multiplicities moves keeps the others off it once.
                    if (!movesOne && !fromEnd)
                        continue;
                }
                requests << request;
                owners.append({i, fromEnd});
            }
        }
        // `requests` and `owners` are filled in step, and places[k] is read as the answer to
        // requests[k]. An entry added to one list without the other would write a place to the
        // wrong relation.
        const QList<DiagramLineLabel> places = diagramPlaceLineLabels(requests, obstacles);
        for (qsizetype k = 0; k < owners.size(); ++k) {
            if (requests[k].size.isEmpty())
                continue;
            ClassRelation &r = m_doc.relations[owners[k].first];
            (owners[k].second ? r.fromMultT : r.toMultT) = places[k].t;
            (owners[k].second ? r.fromMultSide : r.toMultSide) = places[k].side;
        }
        for (const auto &[i, fromEnd] : std::as_const(moved))
            placeChips(i);
    }

    // Tries every pair of sides for relation i except its present one, going back to the starting
    // state after each trial. The best pair is applied at the end by running its trial once more
    // without restoring. If no pair lowers the fault count, the board stays as it was.
    void retry(qsizetype i)
    {
        // These copies must cover everything a trial writes: the relations and the three caches.
        // State added to the trials later has to be kept and restored here too, or one trial would
        // leak into the next.
        QList<ClassRelation> kept = m_doc.relations;
        QList<QList<QPointF>> keptPaths = m_paths;
        QList<QRectF> keptBoxes = m_boxes;
        QList<std::array<std::optional<QRectF>, 2>> keptChips = m_chips;
        const auto restore = [&] {
            m_doc.relations = kept;
            m_paths = keptPaths;
            m_boxes = keptBoxes;
            m_chips = keptChips;
        };
        const auto tried = std::pair(kept[i].fromSide, kept[i].toSide);
        // A trial: the sides set, the ports spread again, the lines that changed routed again;
        // what it changes weighed before and after.
        const auto trial = [&](ClassPortSide from, ClassPortSide to) {
            m_doc.relations[i].fromSide = from;
            m_doc.relations[i].toSide = to;
            spreadClassRelationPorts(m_doc);
            Changed changed;
            // Spreading the ports can shift other relations that share a side with this one, so
            // every relation is compared with its kept copy. Those with the same sides and shifts
            // keep their cached path, which is what keeps a trial cheap.
            for (qsizetype k = 0; k < kept.size(); ++k) {
                const ClassRelation &a = kept[k], &b = m_doc.relations[k];
                if (a.fromSide == b.fromSide && a.toSide == b.toSide && a.fromPortShift == b.fromPortShift
                    && a.toPortShift == b.toPortShift)
                    continue;
                changed.lines.insert(k);
                setPath(k, m_router.path(b));
                changed.paths << m_paths[k] << keptPaths[k];
                changed.boxes << m_boxes[k] << keptBoxes[k];
            }
            // The board before the trial, weighed over the same lines and area.
            const auto swapKept = [&] {
                // Swapping puts the old board in the members and the trial in the kept copies, so
                // the same fault functions can weigh either one. The calls have to come in pairs:
                // after a single one, restore() would bring back the trial instead of the old
                // board.
                std::swap(m_doc.relations, kept);
                std::swap(m_paths, keptPaths);
                std::swap(m_boxes, keptBoxes);
                std::swap(m_chips, keptChips);
            };
            const auto lineFaultsOf = [&] {
                int n = 0;
                for (const qsizetype k : std::as_const(changed.lines))
                    n += lineFaults(k);
                return n;
            };
            const int crossed = lineFaultsOf();
            // The old board is weighed after the trial's routes are known, because `changed` names
            // the lines and the area to compare. The second swap has to come before replace(),
            // which writes to the members.
            swapKept();
            const int crossedBefore = lineFaultsOf();
            const int before = faults(changed);
            swapKept();
            // Sides that send a line through a class or along another line are not weighed further.
            if (crossed > crossedBefore)
                return std::numeric_limits<int>::max();
            replace(changed);
            // Negative when the trial improves the board: 7 faults before and 4 after give -3.
            return faults(changed) - before;
        };
        // Starting at 0 with a strict comparison means a pair must remove at least one fault to be
        // chosen; among equally good pairs the first one tried wins. A rejected trial returns the
        // largest int and so can never be chosen.
        int best = 0;
        std::optional<std::pair<ClassPortSide, ClassPortSide>> chosen;
        for (const ClassPortSide from : kSides)
            for (const ClassPortSide to : kSides) {
                if (std::pair(std::optional(from), std::optional(to)) == tried)
                    continue;
                const int delta = trial(from, to);
                restore();
                if (delta < best) {
                    best = delta;
                    chosen = std::pair(from, to);
                }
            }
        if (chosen)
            trial(chosen->first, chosen->second);
    }

    ClassDiagramDocument &m_doc;
    // The classes stay where the arrangement put them; only the relations' sides change.
    const ClassRelationRouter m_router;
    QList<QRectF> m_classes;
    QStringList m_classIds;
    QList<QList<QPointF>> m_paths;
    QList<QRectF> m_boxes;
    // Each relation's multiplicities at its from and its to end, where shown.
    QList<std::array<std::optional<QRectF>, 2>> m_chips;
};

} // namespace

void ClassDiagramEditor::setDocument(ClassDiagramDocument document)
{
    take(std::move(document));
    placeUnmovedMultiplicities();
}

// Places again the multiplicities not moved by hand. With no classes given, it covers all of them;
// otherwise those of relations at the given classes, and those whose chip meets `where` or the box
// around one of these relations' present lines.
void ClassDiagramEditor::placeUnmovedMultiplicities(const QSet<QString> &classes, const QRectF &where)
{
    // A large board's full search takes a quarter of a second: after a drag, only what it can
    // have reached.
    const auto theirs = [&classes](const ClassRelation &r) { return classes.contains(r.fromId) || classes.contains(r.toId); };
    // Their lines may now run over any chip along them.
    QList<QRectF> reach{where};
    if (!classes.isEmpty()) {
        const ClassRelationRouter router(m_document);
        for (const ClassRelation &r : std::as_const(m_document.relations))
            if (theirs(r))
                reach << QPolygonF(router.path(r)).boundingRect().adjusted(-1, -1, 1, 1);
    }
    placeClassMultiplicities(m_document, [&](const ClassRelation &r, bool fromEnd, const QRectF &chip) {
        return !(fromEnd ? r.fromMultMoved : r.toMultMoved)
               && (classes.isEmpty() || theirs(r)
                   || std::any_of(reach.cbegin(), reach.cend(), [&chip](const QRectF &box) { return chip.intersects(box); }));
    });
}

// Replaces the document and drops what referred to the old one: history, selection and a running
// port drag. It leaves the multiplicities where the document has them; setDocument places them
// afterwards, while undo and redo do not, so a snapshot comes back just as it was stored.
void ClassDiagramEditor::take(ClassDiagramDocument document)
{
    m_document = std::move(document);
    QStringList ids;
    for (const auto &c : m_document.classes)
        ids << c.id;
    for (const auto &r : m_document.relations)
        ids << r.id;
    // Classes and relations share one counter, so ids of both go into the list. Starting one above
    // the highest number keeps nextId from repeating an id of the loaded document.
    m_idCounter = DiagramStore::maxIdSeq(ids) + 1;
    m_history.clear();
    m_selectedClass.reset();
    m_selectedRelation.reset();
    m_dragSource.reset();
    m_dragPoint.reset();
}

void ClassDiagramEditor::selectClass(const QString &id)
{
    if (m_viewOnly)
        return;
    m_selectedClass = id;
    m_selectedRelation.reset();
}

// Takes the relation's kind over as the current one, so the next relation drawn gets the same
// kind. An unknown id is still stored as the selection but leaves the kind alone.
void ClassDiagramEditor::selectRelation(const QString &id, bool clearConnect)
{
    if (m_viewOnly)
        return;
    if (clearConnect) {
        m_dragSource.reset();
        m_dragPoint.reset();
    }
    m_selectedRelation = id;
    m_selectedClass.reset();
    for (const auto &r : m_document.relations)
        if (r.id == id) {
            m_currentKind = offeredKind(r.kind);
            break;
        }
}

void ClassDiagramEditor::clearSelection()
{
    m_selectedClass.reset();
    m_selectedRelation.reset();
}

void ClassDiagramEditor::chooseKind(ClassRelationKind kind)
{
    if (!edit())
        return;
    m_currentKind = offeredKind(kind);
    // A selected relation changes along with the choice; without one the choice counts for the
    // relations drawn next.
    if (m_selectedRelation)
        for (auto &r : m_document.relations)
            if (r.id == *m_selectedRelation)
                r.kind = m_currentKind;
}

QString ClassDiagramEditor::nextId(const QString &prefix)
{
    return prefix + QLatin1Char('_') + QString::number(m_idCounter++);
}

// Has to run before the change it belongs to, since it stores the document as it is at that
// moment. False means view-only, and the caller must then leave the document alone.
bool ClassDiagramEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool ClassDiagramEditor::edit()
{
    return remember();
}

bool ClassDiagramEditor::undo()
{
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool ClassDiagramEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool ClassDiagramEditor::restore(std::optional<ClassDiagramDocument> snapshot)
{
    if (!snapshot)
        return false;
    // Undo restores the document only: the chosen kind of the next relation stays.
    const auto kind = m_currentKind;
    // take() clears the history, so the history is set aside during the call and put back;
    // otherwise one undo would lose all further steps.
    auto keep = std::move(m_history);
    take(std::move(*snapshot));
    m_history = std::move(keep);
    m_currentKind = kind;
    return true;
}

// Staggers new boxes so that they do not hide each other: k = 5 gives x 72 + 44 = 116 and y 96 +
// 72 = 168. The pattern repeats after 12 boxes, so k = 12 lands on the place of k = 0.
QPointF ClassDiagramEditor::defaultPosition(int k)
{
    return {72.0 + 44.0 * (k % 4), 96.0 + 36.0 * (k % 3)};
}

// Classes and interfaces are counted apart: with three classes and one interface the next numbers
// are 4 and 2.
int ClassDiagramEditor::nextDefaultNumber(bool isInterface) const
{
    return int(std::count_if(m_document.classes.begin(), m_document.classes.end(),
                             [&](const UmlClass &c) { return c.isInterface == isInterface; }))
        + 1;
}

QString ClassDiagramEditor::addClass(bool isInterface, const QString &name, std::optional<QPointF> at,
                                     const UmlClass *match)
{
    if (!edit())
        return {};
    // The default place depends on the number of boxes before this one is added, so the first box
    // gets k = 0.
    const QPointF pos = at.value_or(defaultPosition(int(m_document.classes.size())));
    std::optional<QList<ClassMember>> members;
    if (match) {
        // A solution class of the same name brings its kind, flag and members along.
        isInterface = match->isInterface;
        members = match->members;
    } else if (isInterface) {
        ClassMember op;
        op.name = QStringLiteral("operation");
        op.type = QStringLiteral("void");
        op.kind = ClassMemberKind::method;
        members = QList<ClassMember>{op};
    }
    // The prefix is chosen after `match` has had its say, so a box that becomes an interface
    // through its solution class gets an "i" id.
    const QString id = nextId(isInterface ? QStringLiteral("i") : QStringLiteral("c"));
    m_document.classes.append(UmlClass(id, name, pos, isInterface, match && match->isAbstract, members));
    m_selectedClass = id;
    m_selectedRelation.reset();
    return id;
}

bool ClassDiagramEditor::deleteSelected()
{
    if (m_viewOnly)
        return false;
    // The select methods clear the other selection, so at most one branch has something to delete.
    // The id is copied first because the selection is reset afterwards.
    if (m_selectedRelation) {
        edit();
        const QString id = *m_selectedRelation;
        m_document.relations.removeIf([&](const ClassRelation &r) { return r.id == id; });
        m_selectedRelation.reset();
        return true;
    }
    if (m_selectedClass) {
        edit();
        const QString id = *m_selectedClass;
        m_document.classes.removeIf([&](const UmlClass &c) { return c.id == id; });
        // Relations at the deleted class go with it, or they would point to an id that no longer
        // exists. Both removals follow one edit(), so a single undo brings back the class and its
        // relations.
        m_document.relations.removeIf([&](const ClassRelation &r) { return r.fromId == id || r.toId == id; });
        m_selectedClass.reset();
        return true;
    }
    return false;
}

bool ClassDiagramEditor::arrange()
{
    if (m_viewOnly || m_document.classes.isEmpty())
        return false;
    const DiagramPositions positions = layoutClassDiagram(m_document);
    edit();
    for (auto &c : m_document.classes)
        if (positions.contains(c.id))
            c.position = positions.value(c.id);
    // The steps from here on build on each other: the sides depend on the new positions, the port
    // spreading on the sides, and the multiplicities on the lines that result. MultiplicityRetry
    // comes last because it starts from placed multiplicities.
    retargetAll(m_document);
    // Sides whose routed lines cut no class and run along no other line where one pair does,
    // and meet few others at a port, where the multiplicities stand.
    diagramChooseLinkSidesOf(m_document.classes, m_document.relations, [](ClassRelation &r, auto sides) {
        r.fromSide = toClassPortSide(sides.first);
        r.toSide = toClassPortSide(sides.second);
    }, false, true);
    spreadClassRelationPorts(m_document);
    // Every multiplicity stands where the new layout places it.
    for (ClassRelation &r : m_document.relations)
        r.fromMultMoved = r.toMultMoved = false;
    placeClassMultiplicities(m_document);
    MultiplicityRetry(m_document).run();
    return true;
}

// Stores no undo step, since a drag may call it many times; the step has to be stored with
// remember() before the first move. During a port drag the box stays put.
void ClassDiagramEditor::moveClass(const QString &id, QPointF delta)
{
    if (m_viewOnly || m_dragSource)
        return;
    if (UmlClass *c = m_document.classById(id))
        c->position += delta;
}

void ClassDiagramEditor::resizeClass(const QString &id, ResizeEdge edge, QPointF delta)
{
    if (m_viewOnly)
        return;
    UmlClass *c = m_document.classById(id);
    if (!c)
        return;
    const QSizeF size = c->size();
    double left = c->position.x(), top = c->position.y();
    double right = left + size.width(), bottom = top + size.height();
    const bool west = edge == ResizeEdge::w || edge == ResizeEdge::nw || edge == ResizeEdge::sw;
    const bool east = edge == ResizeEdge::e || edge == ResizeEdge::ne || edge == ResizeEdge::se;
    const bool north = edge == ResizeEdge::n || edge == ResizeEdge::nw || edge == ResizeEdge::ne;
    const bool south = edge == ResizeEdge::s || edge == ResizeEdge::sw || edge == ResizeEdge::se;
    if (west)
        left += delta.x();
    if (east)
        right += delta.x();
    if (north)
        top += delta.y();
    if (south)
        bottom += delta.y();
    // The height may not fall below what the box needs for its content, so the lower limit depends
    // on the class, unlike the fixed minimum width.
    const double minH = c->autoHeight();
    // At a limit the dragged edge gives way and the opposite one stays: pulling the west edge too
    // far right sets it to the right edge minus kMinWidth. Correcting the other edge instead would
    // push the whole box along with the pointer.
    if (right - left < UmlClass::kMinWidth) {
        if (west)
            left = right - UmlClass::kMinWidth;
        if (east)
            right = left + UmlClass::kMinWidth;
    }
    if (bottom - top < minH) {
        if (north)
            top = bottom - minH;
        if (south)
            bottom = top + minH;
    }
    if (right - left > UmlClass::kMaxWidth) {
        if (west)
            left = right - UmlClass::kMaxWidth;
        if (east)
            right = left + UmlClass::kMaxWidth;
    }
    if (bottom - top > UmlClass::kMaxHeight) {
        if (north)
            top = bottom - UmlClass::kMaxHeight;
        if (south)
            bottom = top + UmlClass::kMaxHeight;
    }
    left = std::max(left, 8.0);
    top = std::max(top, 8.0);
    c->position = {left, top};
    c->boxWidth = right - left;
    c->boxHeight = bottom - top;
}

void ClassDiagramEditor::startPortDrag(const QString &classId, ClassPortSide side)
{
    if (m_viewOnly)
        return;
    const UmlClass *c = m_document.classById(classId);
    if (!c)
        return;
    m_dragSource = PortRef{classId, side};
    m_dragPoint = classPort(*c, side);
    m_selectedClass.reset();
    m_selectedRelation.reset();
}

void ClassDiagramEditor::updatePortDrag(QPointF point)
{
    if (m_dragSource)
        m_dragPoint = point;
}

std::optional<QString> ClassDiagramEditor::endPortDrag(QPointF point)
{
    // The drag ends whatever the drop hits, so its state is cleared before any return. Without a
    // started drag nothing is linked.
    const auto source = m_dragSource;
    m_dragSource.reset();
    m_dragPoint.reset();
    if (!source)
        return std::nullopt;
    // A port within catching distance goes before the box under the pointer, even if it belongs to
    // another box. The source class is left out of both searches, so a drop on it links nothing.
    std::optional<PortRef> target = nearestPortAt(point, source->classId);
    // A drop inside another box links to it as well, at its port nearest to the drop; the
    // topmost box (drawn last) wins.
    for (auto c = m_document.classes.crbegin(); !target && c != m_document.classes.crend(); ++c) {
        if (c->id == source->classId || !c->rect().contains(point))
            continue;
        double best = std::numeric_limits<double>::max();
        for (ClassPortSide side : kSides) {
            const QPointF d = classPort(*c, side) - point;
            if (const double dist = std::hypot(d.x(), d.y()); dist < best) {
                best = dist;
                target = PortRef{c->id, side};
            }
        }
    }
    if (!target)
        return std::nullopt;
    return linkPorts(source->classId, source->side, target->classId, target->side);
}

std::optional<ClassDiagramEditor::PortRef> ClassDiagramEditor::nearestPortAt(QPointF point,
                                                                             const QString &excludedId) const
{
    // Starting at kPortCatch makes it the limit: a port at exactly that distance is not caught. Of
    // two ports equally near, the one of the earlier class wins.
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const auto &c : m_document.classes) {
        if (c.id == excludedId)
            continue;
        for (ClassPortSide side : kSides) {
            const QPointF d = classPort(c, side) - point;
            const double dist = std::hypot(d.x(), d.y());
            if (dist < best) {
                best = dist;
                result = PortRef{c.id, side};
            }
        }
    }
    return result;
}

std::optional<QString> ClassDiagramEditor::linkPorts(const QString &fromId, ClassPortSide fromSide, const QString &toId,
                                                     ClassPortSide toSide)
{
    // The test for a single class comes before edit(), so a refused link leaves no undo step
    // behind. A second relation between the same two classes is accepted.
    if (fromId == toId || !edit())
        return std::nullopt;
    ClassRelation r;
    r.id = nextId(QStringLiteral("r"));
    r.fromId = fromId;
    r.toId = toId;
    r.kind = offeredKind(m_currentKind);
    r.fromSide = fromSide;
    r.toSide = toSide;
    // Starting places near either end of the line, inside the ranges moveMultLabel allows; the
    // placing below may change them.
    r.fromMultT = 0.18;
    r.fromMultSide = -1;
    r.toMultT = 0.82;
    r.toMultSide = -1;
    m_document.relations.append(r);
    m_dragSource.reset();
    m_dragPoint.reset();
    m_selectedRelation.reset();
    placeClassMultiplicities(m_document);
    return r.id;
}

std::optional<QString> ClassDiagramEditor::hitRelation(QPointF point) const
{
    double best = kRelationCatch;
    std::optional<QString> result;
    const ClassRelationRouter router(m_document);
    for (const auto &r : m_document.relations) {
        const QList<QPointF> path = router.path(r);
        // A relation without a routed path keeps an infinite distance and can never be hit.
        // Otherwise the nearest piece of the line counts, and it has to be closer than
        // kRelationCatch.
        double d = std::numeric_limits<double>::infinity();
        for (qsizetype i = 1; i < path.size(); ++i)
            d = std::min(d, diagramDistToSegment(point, path[i - 1], path[i]));
        if (d < best) {
            best = d;
            result = r.id;
        }
    }
    return result;
}

// Turns the direction while the line stays at the same ports: sides and port shifts move with the
// class ids, as do the multiplicity texts. It stores no undo step; both callers do so first.
void ClassDiagramEditor::reverse(ClassRelation &r)
{
    std::swap(r.fromId, r.toId);
    std::swap(r.fromSide, r.toSide);
    std::swap(r.fromPortShift, r.toPortShift);
    std::swap(r.fromMult, r.toMult);
    std::swap(r.fromMultSide, r.toMultSide);
    std::swap(r.fromMultMoved, r.toMultMoved);
}

bool ClassDiagramEditor::reverseSelectedRelation()
{
    if (m_viewOnly || !m_selectedRelation)
        return false;
    auto it = std::find_if(m_document.relations.begin(), m_document.relations.end(),
                           [&](const ClassRelation &r) { return r.id == *m_selectedRelation; });
    if (it == m_document.relations.end())
        return false;
    // An index is kept across edit() rather than the iterator. The stored snapshot can share the
    // list's data with the document, and operator[] on the live list separates the two, whereas
    // writing through the old iterator could change the snapshot too.
    const int index = int(it - m_document.relations.begin());
    edit();
    reverse(m_document.relations[index]);
    return true;
}

bool ClassDiagramEditor::applyRelationDialog(const QString &relationId, const QString &fromMult,
                                             const QString &toMult, bool reverseIt)
{
    if (m_viewOnly)
        return false;
    for (int i = 0; i < m_document.relations.size(); ++i) {
        if (m_document.relations[i].id != relationId)
            continue;
        edit();
        // Fetched after edit() for the same reason: the access separates the live list from the
        // stored snapshot before anything is written.
        ClassRelation &r = m_document.relations[i];
        r.fromMult = fromMult;
        r.toMult = toMult;
        if (reverseIt)
            reverse(r);
        // New texts take a clear place beside the line, off the classes' rows.
        placeClassMultiplicities(m_document);
        return true;
    }
    return false;
}

// Keeps each multiplicity in its own part of the line, so the two cannot change places: a `t` of
// 0.5 becomes 0.34 for the from end and 0.66 for the to end. The moved flag keeps
// placeUnmovedMultiplicities from placing it again, until arrange() clears the flag. No undo step
// is stored here.
void ClassDiagramEditor::moveMultLabel(const QString &relationId, bool fromLabel, double t, int side)
{
    if (m_viewOnly || m_dragSource)
        return;
    for (auto &r : m_document.relations)
        if (r.id == relationId) {
            if (fromLabel) {
                r.fromMultT = std::clamp(t, 0.1, 0.34);
                r.fromMultSide = side;
                r.fromMultMoved = true;
            } else {
                r.toMultT = std::clamp(t, 0.66, 0.9);
                r.toMultSide = side;
                r.toMultMoved = true;
            }
        }
}

// Writes the dialog's result into a class without touching the history, so it works on any class
// object. An empty name keeps the old one, and members with empty names are dropped.
void ClassDiagramEditor::applyClassDialogTo(UmlClass &cls, const ClassDialogResult &result)
{
    const QString name = result.name.trimmed();
    if (!name.isEmpty())
        cls.name = name;
    cls.isInterface = result.isInterface;
    const bool anyAbstractMethod = std::any_of(result.members.begin(), result.members.end(),
                                               [](const ClassMember &m) { return m.isMethod() && m.isAbstract; });
    // An abstract method makes its class abstract even if the dialog's flag is off. An interface
    // never carries the flag, and its methods lose theirs below.
    cls.isAbstract = !result.isInterface && (result.isAbstract || anyAbstractMethod);
    QList<ClassMember> members;
    for (ClassMember m : result.members) {
        m.name = m.name.trimmed();
        if (m.name.isEmpty())
            continue;
        if (result.isInterface && m.isMethod())
            m.isAbstract = false;
        members.append(m);
    }
    ClassMembersOrder::attributesThenMethods(members);
    // A class never leaves the dialog without members: when none with a name remain, it gets a
    // private "id" of type int.
    if (members.isEmpty()) {
        ClassMember id;
        id.name = QStringLiteral("id");
        id.type = QStringLiteral("int");
        id.visibility = ClassVisibility::private_;
        members.append(id);
    }
    cls.members = members;
}

bool ClassDiagramEditor::applyClassDialog(const QString &classId, const ClassDialogResult &result)
{
    if (m_viewOnly || !m_document.classById(classId))
        return false;
    edit();
    // The class is looked up again after edit(), so that the write goes to the live document's
    // data and not to data shared with the snapshot.
    applyClassDialogTo(*m_document.classById(classId), result);
    return true;
}

void ClassDiagramEditor::addDialogMember(QList<ClassMember> &members, ClassMemberKind kind)
{
    const bool method = kind == ClassMemberKind::method;
    // Numbers the new member by the count of its own kind: with two attributes and one method
    // present, the next are "attribut3" and "methode2". A method goes to the end of the list,
    // while an attribute is inserted according to its kind.
    const auto count = std::count_if(members.begin(), members.end(),
                                     [method](const ClassMember &m) { return m.isMethod() == method; });
    ClassMember m;
    m.kind = kind;
    m.name = (method ? QStringLiteral("methode") : QStringLiteral("attribut")) + QString::number(count + 1);
    m.type = method ? QStringLiteral("void") : QStringLiteral("String");
    if (method)
        members.append(m);
    else
        ClassMembersOrder::insertByKind(members, m);
}
