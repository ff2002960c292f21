#include "modules/diagramme/models/state_diagram_editor.h"

#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <QPolygonF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

constexpr StatePortSide kSides[] = {StatePortSide::n, StatePortSide::e, StatePortSide::s, StatePortSide::w};

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Whether the straight line from a to b runs along an edge of the box, within 2 and over more
// than 10: the catalogue's grid sets some states a box's width apart, and the line between two
// corner to corner then follows both their edges.
bool runsAlongEdge(QPointF a, QPointF b, const QRectF &box)
{
    const auto along = [](double a0, double a1, double b0, double b1, double lo, double hi, double edge) {
        return std::abs(b0 - edge) <= 2 && std::abs(b1 - edge) <= 2
               && std::min(std::max(a0, a1), hi) - std::max(std::min(a0, a1), lo) > 10;
    };
    return along(a.x(), b.x(), a.y(), b.y(), box.left(), box.right(), box.top())
           || along(a.x(), b.x(), a.y(), b.y(), box.left(), box.right(), box.bottom())
           || along(a.y(), b.y(), a.x(), b.x(), box.top(), box.bottom(), box.left())
           || along(a.y(), b.y(), a.x(), b.x(), box.top(), box.bottom(), box.right());
}

bool pathCrosses(const QList<QPointF> &path, const QRectF &box)
{
    for (qsizetype i = 1; i < path.size(); ++i)
        if (diagramSegmentCrossesRect(path[i - 1], path[i], box))
            return true;
    return false;
}

// What an arranged board still shows where a line ran: transitions whose line cuts a state it
// does not join or runs along another's, each counting two, and labels on a state, a label or
// another transition's line; with the transitions each of them involves.
struct BoardFaults {
    int score = 0;
    QStringList involved;
};

using Weighing = StateDiagramEditor::Weighing;

// With `only`, just the faults one of whose transitions it names (a trial that changed only
// those compares them alone).
BoardFaults boardFaults(const StateDocument &doc, Weighing weighing, const StateTransitionEndMap &ends,
                        const QSet<QString> *only = nullptr)
{
    struct Drawn {
        const StateTransition *transition;
        QList<QPointF> path;
        std::optional<QRectF> chip;
        QRectF box; // round the path, as far out as a line along it can run
        double ownGap = -1; // from the chip to its own line, worked out when first asked
        bool counts = true; // named in `only`
    };
    QList<Drawn> drawn;
    for (const StateTransition &t : doc.transitions) {
        const auto e = ends.constFind(t.id);
        if (t.fromId == t.toId || e == ends.constEnd())
            continue;
        Drawn d{&t, e->line(), std::nullopt, {}};
        d.box = QPolygonF(d.path).boundingRect().adjusted(-5, -5, 5, 5);
        d.counts = !only || only->contains(t.id);
        if (!t.label().isEmpty()) {
            const DiagramLabelRequest label = StateDiagramEditor::labelRequest(t, d.path);
            d.chip = diagramLineLabelRect(label, label.label);
        }
        drawn.append(d);
    }
    QList<qsizetype> counting;
    for (qsizetype i = 0; i < drawn.size(); ++i)
        if (drawn[i].counts)
            counting << i;
    BoardFaults out;
    const auto fault = [&out](int weight, const StateTransition *a, const StateTransition *b) {
        out.score += weight;
        out.involved << a->id;
        if (b)
            out.involved << b->id;
    };
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        Drawn &d = drawn[i];
        const auto ownGap = [&d] {
            if (d.ownGap < 0)
                d.ownGap = diagramPathGap(d.path, *d.chip);
            return d.ownGap;
        };
        for (const StateNode &n : doc.nodes) {
            if (!d.counts)
                break;
            const QRectF box = n.rect();
            if (d.chip && diagramBoxesOverlap(*d.chip, box))
                fault(1, d.transition, nullptr);
            if (!diagramBoxesOverlap(d.box, box))
                continue;
            // A line through a state it joins too (a straight one from a side facing away).
            if (pathCrosses(d.path, box.adjusted(1, 1, -1, -1)))
                fault(2, d.transition, nullptr);
            for (qsizetype p = 1; p < d.path.size(); ++p)
                if (runsAlongEdge(d.path[p - 1], d.path[p], box))
                    fault(2, d.transition, nullptr);
        }
        // A line that does not count meets only those that do.
        const qsizetype others = d.counts ? drawn.size() : counting.size();
        for (qsizetype n = 0; n < others; ++n) {
            const qsizetype k = d.counts ? n : counting[n];
            const Drawn &o = drawn[k];
            if (k == i)
                continue;
            // Most pairs lie far apart on a large board.
            if (k > i && diagramBoxesOverlap(d.box, o.box) && diagramPathsOverlap(d.path, o.path))
                fault(2, d.transition, o.transition);
            // A chip nearer another line than its own reads as that one's.
            const bool nearer = weighing != Weighing::covering;
            // (Its own line lies within a chip's height of it.)
            constexpr double kOwnReach = 30;
            if (d.chip && diagramBoxesOverlap(o.box, d.chip->adjusted(-kOwnReach, -kOwnReach, kOwnReach, kOwnReach))
                && (pathCrosses(o.path, *d.chip) || (nearer && diagramPathGap(o.path, *d.chip) + 1 < ownGap()))) {
                // A large board's last pass tries the chip's own line alone (the other's trials
                // cost as much and found no more).
                fault(1, d.transition, weighing == Weighing::nearer ? nullptr : o.transition);
                if (weighing == Weighing::blockers) {
                    constexpr double kBeside = 70;
                    const QRectF beside = QPolygonF(d.path).boundingRect().adjusted(-kBeside, -kBeside, kBeside, kBeside);
                    for (const Drawn &b : drawn)
                        if (b.transition != d.transition && diagramPathGap(b.path, beside) <= 0)
                            out.involved << b.transition->id;
                }
            }
            if (k > i && d.chip && o.chip && diagramBoxesOverlap(*d.chip, *o.chip))
                fault(1, d.transition, o.transition);
        }
    }
    out.involved.removeDuplicates();
    return out;
}

BoardFaults boardFaults(const StateDocument &doc, Weighing weighing)
{
    return boardFaults(doc, weighing, stateTransitionEndMap(doc));
}

Weighing weighingOf(const StateDocument &doc)
{
    return doc.nodes.size() <= StateDiagramEditor::kSmallBoard ? Weighing::blockers : Weighing::covering;
}

// The ends after the sides of the transitions between states a and b changed: only theirs are
// worked out again (the lanes of a pair of states are theirs alone, and no route goes round a
// line).
StateTransitionEndMap endsWithPairAgain(const StateDocument &doc, StateTransitionEndMap ends, const QString &a,
                                        const QString &b)
{
    StateDocument pair;
    pair.nodes = doc.nodes;
    for (const StateTransition &t : doc.transitions)
        if ((t.fromId == a && t.toId == b) || (t.fromId == b && t.toId == a))
            pair.transitions << t;
    ends.insert(stateTransitionEndMap(pair));
    return ends;
}

// The transitions a trial that changed the lines `changes` names may move: those, and those
// whose chip lies by where their lines ran or run.
template <class Changes>
QSet<QString> movedByTrial(const StateDocument &trial, const StateTransitionEndMap &before,
                           const StateTransitionEndMap &after, Changes changes)
{
    // A chip that a changed line can reach: on it, or nearer it than its own line.
    constexpr double kChipReach = 12;
    QRectF changed;
    QSet<QString> out;
    for (const StateTransition &t : trial.transitions)
        if (changes(t)) {
            out.insert(t.id);
            for (const StateTransitionEndMap *map : {&before, &after})
                changed |= QPolygonF(map->value(t.id).line()).boundingRect();
        }
    changed.adjust(-kChipReach, -kChipReach, kChipReach, kChipReach);
    for (const StateTransition &t : trial.transitions) {
        const auto e = after.constFind(t.id);
        if (out.contains(t.id) || e == after.constEnd() || t.fromId == t.toId || t.label().isEmpty())
            continue;
        const DiagramLabelRequest label = StateDiagramEditor::labelRequest(t, e->line());
        if (diagramBoxesOverlap(diagramLineLabelRect(label, label.label), changed))
            out.insert(t.id);
    }
    return out;
}

} // namespace

std::array<QPointF, 4> stateSelfLoopCubic(const StateNode &node, const StateTransition &transition)
{
    const QPointF p0 = statePort(node, transition.fromSide.value_or(StatePortSide::n));
    const QPointF p3 = statePort(node, transition.toSide.value_or(StatePortSide::s));
    const double right = node.rect().right() + 44;
    return {p0, QPointF(right, p0.y() - 20), QPointF(right, p3.y() + 20), p3};
}

QPointF stateCubicAt(const std::array<QPointF, 4> &p, double t)
{
    const double u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

QList<QPointF> stateLoopPoints(const std::array<QPointF, 4> &loop)
{
    constexpr int kPieces = 32;
    QList<QPointF> curve;
    curve.reserve(kPieces + 1);
    for (int k = 0; k <= kPieces; ++k)
        curve << stateCubicAt(loop, double(k) / kPieces);
    return curve;
}

QList<QPointF> stateSelfLoopPoints(const StateNode &node, const StateTransition &transition)
{
    return stateLoopPoints(stateSelfLoopCubic(node, transition));
}

void StateDiagramEditor::setDocument(StateDocument document)
{
    take(std::move(document));
    placeUnmovedLabels();
}

void StateDiagramEditor::take(StateDocument document)
{
    m_document = std::move(document);
    m_history.clear();
    m_selectedNode.reset();
    m_selectedTransition.reset();
    clearDrags();
    renumber();
}

void StateDiagramEditor::placeUnmovedLabels(const QSet<QString> &states, const QRectF &where)
{
    if (states.isEmpty()) {
        placeTransitionLabels(m_document, [](const StateTransition &t) { return !t.labelMoved; });
        return;
    }
    // A large board's full search takes a tenth of a second: only what the drag can have reached.
    const StateTransitionEndMap ends = stateTransitionEndMap(m_document);
    // Their lines may now run over any chip along them.
    QList<QRectF> reach{where};
    for (const StateTransition &t : std::as_const(m_document.transitions))
        if ((states.contains(t.fromId) || states.contains(t.toId)) && ends.contains(t.id))
            reach << QPolygonF(labelRequest(m_document, t, ends).path).boundingRect().adjusted(-1, -1, 1, 1);
    QSet<QString> moves;
    for (const StateTransition &t : std::as_const(m_document.transitions)) {
        if (t.labelMoved || t.label().isEmpty() || !ends.contains(t.id))
            continue;
        const DiagramLabelRequest request = labelRequest(m_document, t, ends);
        const QRectF chip = diagramLineLabelRect(request, request.label);
        if (states.contains(t.fromId) || states.contains(t.toId)
            || std::any_of(reach.cbegin(), reach.cend(), [&chip](const QRectF &r) { return chip.intersects(r); }))
            moves.insert(t.id);
    }
    if (!moves.isEmpty())
        placeTransitionLabels(m_document, [&moves](const StateTransition &t) { return moves.contains(t.id); }, true,
                              &ends);
}

void StateDiagramEditor::renumber()
{
    QStringList ids;
    for (const auto &n : m_document.nodes)
        ids << n.id;
    for (const auto &t : m_document.transitions)
        ids << t.id;
    m_nextSeq = DiagramStore::maxIdSeq(ids) + 1;
}

void StateDiagramEditor::selectNode(const QString &id)
{
    m_selectedNode = id;
    m_selectedTransition.reset();
    m_rewireFromEnd.reset();
}

void StateDiagramEditor::selectTransition(const QString &id, bool clearConnect)
{
    if (clearConnect) {
        m_dragSource.reset();
        m_dragPoint.reset();
    }
    m_selectedTransition = id;
    m_selectedNode.reset();
    m_rewireFromEnd.reset();
}

void StateDiagramEditor::clearDrags()
{
    m_dragSource.reset();
    m_dragPoint.reset();
    m_rewireFromEnd.reset();
}

bool StateDiagramEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool StateDiagramEditor::undo()
{
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool StateDiagramEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool StateDiagramEditor::restore(std::optional<StateDocument> snapshot)
{
    if (!snapshot)
        return false;
    auto keep = std::move(m_history);
    take(std::move(*snapshot));
    m_history = std::move(keep);
    return true;
}

QPointF StateDiagramEditor::defaultSlot(int n)
{
    return {72.0 + 40.0 * (n % 5), 96.0 + 36.0 * (n % 4)};
}

QSizeF StateDiagramEditor::boxSizeFor(const StateNode &node)
{
    if (!node.hasInternal())
        return {130, 56};
    const int lines = int(!node.entry.isEmpty()) + int(!node.doActivity.isEmpty()) + int(!node.exit.isEmpty());
    return {140, std::clamp(36.0 + 16.0 * (1 + lines), 56.0, 160.0)};
}

QString StateDiagramEditor::addNode(StateNodeKind kind, const QString &language, std::optional<QPointF> at)
{
    if (!edit())
        return {};
    const int n = int(m_document.nodes.size());
    QString name;
    if (kind == StateNodeKind::simple) {
        const auto simple = std::count_if(m_document.nodes.begin(), m_document.nodes.end(),
                                          [](const StateNode &s) { return s.kind == StateNodeKind::simple; });
        name = localizedDefaultName(kind, language) + QLatin1Char(' ')
               + QString::number(simple + 1);
    }
    const QString id = newId(stateEnumName(kind));
    m_document.nodes.append(StateNode(id, kind, name, at.value_or(defaultSlot(n))));
    m_selectedNode = id;
    m_selectedTransition.reset();
    return id;
}

void StateDiagramEditor::moveNode(const QString &id, QPointF delta)
{
    if (m_dragPoint)
        return;
    if (StateNode *n = m_document.nodeById(id))
        n->position += delta;
}

void StateDiagramEditor::moveLabel(const QString &transitionId, double t, int side)
{
    if (StateTransition *tr = transitionById(transitionId)) {
        tr->labelT = std::clamp(t, kLabelTMin, kLabelTMax);
        tr->labelSide = side < 0 ? -1 : 1;
        tr->labelMoved = true;
    }
}

void StateDiagramEditor::startPortDrag(const QString &nodeId, StatePortSide side)
{
    const StateNode *n = m_document.nodeById(nodeId);
    if (!n)
        return;
    m_dragSource = PortRef{nodeId, side};
    m_dragPoint = statePort(*n, side);
    m_selectedNode.reset();
    m_selectedTransition.reset();
}

void StateDiagramEditor::updatePortDrag(QPointF point)
{
    if (m_dragSource)
        m_dragPoint = point;
}

std::optional<QString> StateDiagramEditor::endPortDrag(QPointF point)
{
    const auto source = m_dragSource;
    const auto target = source ? nearestPortAt(point, source) : std::nullopt;
    clearDrags();
    if (!source || !target)
        return std::nullopt;
    return linkPorts(*source, *target);
}

std::optional<StateDiagramEditor::PortRef> StateDiagramEditor::nearestPortAt(QPointF point,
                                                                             const std::optional<PortRef> &except) const
{
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const auto &n : m_document.nodes)
        for (StatePortSide side : kSides) {
            if (except && except->nodeId == n.id && except->side == side)
                continue;
            const double d = distance(statePort(n, side), point);
            if (d < best) {
                best = d;
                result = PortRef{n.id, side};
            }
        }
    return result;
}

std::optional<QString> StateDiagramEditor::linkPorts(const PortRef &from, const PortRef &to)
{
    m_dragSource.reset();
    m_dragPoint.reset();
    if (!edit())
        return std::nullopt;
    StateTransition t(newId(QStringLiteral("t")), from.nodeId, to.nodeId);
    t.labelT = 0.5;
    t.labelSide = -1;
    t.fromSide = from.side;
    t.toSide = to.side;
    m_document.transitions.append(t);
    m_selectedTransition.reset();
    placeLabelsBetween(t.id);
    return t.id;
}

void StateDiagramEditor::startRewire(bool fromEnd, QPointF point)
{
    m_rewireFromEnd = fromEnd;
    m_dragPoint = point;
}

void StateDiagramEditor::updateRewire(QPointF point)
{
    if (m_rewireFromEnd)
        m_dragPoint = point;
}

bool StateDiagramEditor::endRewire(QPointF point)
{
    const auto fromEnd = m_rewireFromEnd;
    m_rewireFromEnd.reset();
    m_dragPoint.reset();
    if (!fromEnd || !m_selectedTransition || !transitionById(*m_selectedTransition))
        return false;
    const auto port = nearestPortAt(point);
    if (!port)
        return false;
    StateTransition *t = transitionById(*m_selectedTransition);
    // An end lies on a port of its state: a drag from there onto the state at the other end is
    // a new transition drawn from that port, not this one folded into a loop.
    const QString &moved = *fromEnd ? t->fromId : t->toId;
    const QString &fixed = *fromEnd ? t->toId : t->fromId;
    if (moved != fixed && port->nodeId == fixed && m_document.nodeById(moved) && m_document.nodeById(fixed)) {
        const StateTransitionEnds ends = stateTransitionEnds(m_document, *t);
        const auto source = nearestPortAt(*fromEnd ? ends.from : ends.to);
        if (source && source->nodeId == moved)
            return linkPorts(*source, *port).has_value();
    }
    if (!edit())
        return false;
    t = transitionById(*m_selectedTransition);
    if (*fromEnd) {
        t->fromId = port->nodeId;
        t->fromSide = port->side;
    } else {
        t->toId = port->nodeId;
        t->toSide = port->side;
    }
    placeLabelsBetween(t->id);
    return true;
}

std::optional<QPointF> StateDiagramEditor::rubberFrom() const
{
    if (m_dragSource) {
        const StateNode *n = m_document.nodeById(m_dragSource->nodeId);
        return n ? std::optional(statePort(*n, m_dragSource->side)) : std::nullopt;
    }
    if (m_rewireFromEnd && m_selectedTransition) {
        const StateTransition *t = transitionById(*m_selectedTransition);
        if (!t || !m_document.nodeById(t->fromId) || !m_document.nodeById(t->toId))
            return std::nullopt;
        const StateTransitionEnds ends = stateTransitionEnds(m_document, *t);
        return *m_rewireFromEnd ? ends.to : ends.from;
    }
    return std::nullopt;
}

std::optional<QString> StateDiagramEditor::hitTransition(QPointF point) const
{
    return hitTransition(point, stateTransitionEndMap(m_document));
}

std::optional<QString> StateDiagramEditor::hitTransition(QPointF point, const StateTransitionEndMap &ends) const
{
    double best = kLineCatch;
    std::optional<QString> result;
    // The map holds exactly the transitions whose two states exist.
    for (const auto &t : m_document.transitions) {
        const auto e = ends.constFind(t.id);
        if (e == ends.constEnd())
            continue;
        double d;
        if (t.fromId == t.toId) {
            const StateNode *node = m_document.nodeById(t.fromId);
            if (!node)
                continue;
            d = diagramDistToPolyline(point, stateSelfLoopPoints(*node, t));
        } else {
            d = diagramDistToPolyline(point, e->line());
        }
        if (d < best) {
            best = d;
            result = t.id;
        }
    }
    return result;
}

bool StateDiagramEditor::nearState(QPointF point) const
{
    return std::any_of(m_document.nodes.begin(), m_document.nodes.end(), [&](const StateNode &n) {
        return n.rect().adjusted(-kStateMargin, -kStateMargin, kStateMargin, kStateMargin).contains(point);
    });
}

bool StateDiagramEditor::applyNodeDialog(const QString &nodeId, const QString &name, const QString &entry,
                                         const QString &doActivity, const QString &exit)
{
    const StateNode *found = m_document.nodeById(nodeId);
    if (!found || found->kind != StateNodeKind::simple || !edit())
        return false;
    StateNode *n = m_document.nodeById(nodeId);
    if (!name.trimmed().isEmpty())
        n->name = name.trimmed();
    n->entry = entry.trimmed();
    n->doActivity = doActivity.trimmed();
    n->exit = exit.trimmed();
    n->size = boxSizeFor(*n);
    return true;
}

bool StateDiagramEditor::applyTransitionDialog(const QString &transitionId, const QString &trigger,
                                               const QString &guard, const QString &effect, bool reverse)
{
    if (!transitionById(transitionId) || !edit())
        return false;
    StateTransition *t = transitionById(transitionId);
    t->trigger = trigger.trimmed();
    t->guard = guard.trimmed();
    t->effect = effect.trimmed();
    if (reverse) {
        std::swap(t->fromId, t->toId);
        std::swap(t->fromSide, t->toSide);
    }
    placeLabelsBetween(transitionId);
    return true;
}

bool StateDiagramEditor::deleteSelected()
{
    if (m_selectedTransition) {
        if (!edit())
            return false;
        const QString id = *m_selectedTransition;
        m_document.transitions.removeIf([&](const StateTransition &t) { return t.id == id; });
        m_selectedTransition.reset();
        return true;
    }
    if (m_selectedNode) {
        if (!edit())
            return false;
        const QString id = *m_selectedNode;
        m_document.nodes.removeIf([&](const StateNode &n) { return n.id == id; });
        m_document.transitions.removeIf([&](const StateTransition &t) { return t.fromId == id || t.toId == id; });
        m_selectedNode.reset();
        return true;
    }
    return false;
}

bool StateDiagramEditor::reverseSelectedTransition()
{
    if (!m_selectedTransition || !transitionById(*m_selectedTransition) || !edit())
        return false;
    StateTransition *t = transitionById(*m_selectedTransition);
    std::swap(t->fromId, t->toId);
    std::swap(t->fromSide, t->toSide);
    placeLabelsBetween(t->id);
    return true;
}

bool StateDiagramEditor::arrange()
{
    if (m_document.nodes.isEmpty())
        return false;
    QStringList ids;
    QHash<QString, QSizeF> sizes;
    for (const auto &n : m_document.nodes) {
        ids << n.id;
        sizes.insert(n.id, n.size);
    }
    QList<DiagramLink> edges;
    for (const auto &t : m_document.transitions)
        edges.append({t.fromId, t.toId});
    if (!edit())
        return false;
    // A dense fan of long transitions between two rows can leave a chip no clear place at one
    // spacing and find one at a wider: a few wider spacings are tried only while faults remain.
    const StateDocument start = m_document;
    std::atomic<bool> stop = false;
    const auto trial = [&](double widen) {
        StateDocument doc = start;
        layOut(doc, edges, ids, sizes, kNodeStep + widen, &stop);
        const int score = boardFaults(doc, weighingOf(doc)).score;
        return std::pair(score, std::move(doc));
    };
    std::optional<StateDocument> best;
    int least = 0;
    const auto take = [&](std::pair<int, StateDocument> laidOut) {
        if (!best || laidOut.first < least) {
            least = laidOut.first;
            best = std::move(laidOut.second);
        }
    };
    constexpr double kWider[] = {40, 80};
    if (edges.isEmpty() || m_document.nodes.size() <= kSmallBoard) {
        take(trial(0));
        for (const double widen : kWider)
            if (least > 0 && !edges.isEmpty())
                take(trial(widen));
    } else {
        // A large board's spacings take seconds each: the wider ones are laid out beside the
        // first, and left off when it shows no fault (as one after the other, the first with
        // the fewest faults wins).
        std::vector<std::future<std::pair<int, StateDocument>>> wider;
        for (const double widen : kWider)
            wider.push_back(std::async(std::launch::async, trial, widen));
        take(trial(0));
        stop = least == 0;
        for (auto &laidOut : wider) {
            auto done = laidOut.get();
            if (!stop)
                take(std::move(done));
        }
    }
    m_document = std::move(*best);
    // Every label stands where the new layout placed it.
    for (StateTransition &t : m_document.transitions)
        t.labelMoved = false;
    return true;
}

void StateDiagramEditor::layOut(StateDocument &doc, const QList<std::pair<QString, QString>> &edges, const QStringList &ids,
                                const QHash<QString, QSizeF> &sizes, double nodeStep, const std::atomic<bool> *stop)
{
    const DiagramPositions positions = edges.isEmpty()
                                           ? DiagramAutoLayout::grid(ids, 100, 220, 1, QPointF(200, 40))
                                           : DiagramAutoLayout::layeredVertical(edges, ids, sizes, kLayerStep, nodeStep);
    for (auto &n : doc.nodes)
        if (positions.contains(n.id))
            n.position = positions.value(n.id);
    // Sides whose lines cut no state and run along no other transition: a transition back up
    // the column or past a state goes round the states between, as flows do; two between the
    // same sides of two states run in lanes.
    diagramChooseLinkSidesOf(doc.nodes, doc.transitions, [](StateTransition &t, auto sides) {
        t.fromSide = toStatePortSide(sides.first);
        t.toSide = toStatePortSide(sides.second);
    }, true);
    for (auto &t : doc.transitions) {
        const StateNode *node = doc.nodeById(t.fromId);
        if (node && t.fromId == t.toId)
            retargetStateTransitionPorts(t, *node, *node);
    }
    const auto stopped = [stop] { return stop && *stop; };
    if (stopped())
        return;
    placeTransitionLabels(doc);
    const Weighing weighing = weighingOf(doc);
    trySidesAgain(doc, weighing, stop);
    if (stopped())
        return;
    // The trials placed the labels of the transitions they changed by a quicker search.
    placeTransitionLabels(doc);
    // On a large board where nothing covers anything any more, the few transitions whose chip
    // found no place clear of other lines try other sides again, weighing those lines too (on
    // a board still covered in places, each of many such trials would find little).
    if (weighing == Weighing::covering && boardFaults(doc, weighing).score == 0) {
        trySidesAgain(doc, Weighing::nearer, stop);
        placeTransitionLabels(doc);
    }
}

void StateDiagramEditor::trySidesAgain(StateDocument &doc, Weighing weighing, const std::atomic<bool> *stop)
{
    // Where a label found no clear place (long lines side by side, or a line through the place
    // beside a pair of opposite transitions), the transitions involved try the other sides,
    // keeping a change only where the board shows fewer faults. A trial weighs only the
    // transitions near the two states (what a change there can reach), so that a large board
    // costs no more per trial than a small one; a pass that leaves the whole board no better is
    // undone.
    BoardFaults faults = boardFaults(doc, weighing);
    for (int pass = 0; pass < 2 && faults.score > 0; ++pass) {
        const StateDocument before = doc;
        // Kept up to date as trials are taken: a trial changes the lines between two states only.
        StateTransitionEndMap ends = stateTransitionEndMap(doc);
        for (const QString &id : std::as_const(faults.involved)) {
            if (stop && *stop)
                return;
            const auto index = std::find_if(doc.transitions.cbegin(), doc.transitions.cend(),
                                            [&id](const StateTransition &t) { return t.id == id; })
                               - doc.transitions.cbegin();
            const StateNode *from = std::as_const(doc).nodeById(doc.transitions[index].fromId);
            const StateNode *to = std::as_const(doc).nodeById(doc.transitions[index].toId);
            if (!from || !to || from == to)
                continue;
            const QRectF reach = from->rect().united(to->rect()).adjusted(-300, -300, 300, 300);
            StateDocument near;
            near.nodes = doc.nodes;
            QList<qsizetype> indices;
            StateTransitionEndMap nearEnds;
            for (qsizetype k = 0; k < doc.transitions.size(); ++k) {
                const auto e = ends.constFind(doc.transitions[k].id);
                if (e == ends.constEnd())
                    continue;
                QRectF box(e->from, e->to);
                for (const QPointF &p : e->path)
                    box = box.united(QRectF(p, QSizeF(1, 1)));
                if (k == index || box.normalized().adjusted(-1, -1, 1, 1).intersects(reach)) {
                    indices << k;
                    near.transitions << doc.transitions[k];
                    nearEnds.insert(e.key(), *e);
                }
            }
            const qsizetype own = indices.indexOf(index);
            const auto betweenPair = [from, to](const StateTransition &p) {
                return (p.fromId == from->id && p.toId == to->id) || (p.fromId == to->id && p.toId == from->id);
            };
            // A small board's trial places every label near the two states again and counts all
            // their faults; a large board's moves only the chips by where the pair's lines ran
            // and run, and compares the faults of what moved alone (the rest stands as it was).
            const bool local = weighing != Weighing::blockers;
            int least = local ? 0 : boardFaults(near, weighing, nearEnds).score;
            std::optional<StateDocument> best;
            for (const StatePortSide fromSide : kSides)
                for (const StatePortSide toSide : kSides) {
                    StateDocument trial = near;
                    StateTransition &t = trial.transitions[own];
                    if (t.fromSide == fromSide && t.toSide == toSide)
                        continue;
                    t.fromSide = fromSide;
                    t.toSide = toSide;
                    const StateTransitionEndMap trialEnds = endsWithPairAgain(trial, nearEnds, from->id, to->id);
                    if (!local) {
                        placeTransitionLabels(trial, {}, true, &trialEnds);
                        if (const int score = boardFaults(trial, weighing, trialEnds).score; score < least) {
                            least = score;
                            best = std::move(trial);
                        }
                        continue;
                    }
                    const QSet<QString> moved = movedByTrial(trial, nearEnds, trialEnds, betweenPair);
                    placeTransitionLabels(trial, [&moved](const StateTransition &m) { return moved.contains(m.id); },
                                          weighing == Weighing::nearer, &trialEnds);
                    // A fault between lines and chips that stayed as they were counts on both
                    // boards alike: only those of what did change are compared.
                    QSet<QString> changed;
                    for (qsizetype k = 0; k < trial.transitions.size(); ++k) {
                        const StateTransition &now = trial.transitions[k], &was = near.transitions[k];
                        if (moved.contains(now.id)
                            && (now.labelT != was.labelT || now.labelSide != was.labelSide
                                || trialEnds.value(now.id) != nearEnds.value(now.id)))
                            changed.insert(now.id);
                    }
                    if (changed.isEmpty())
                        continue;
                    const int change = boardFaults(trial, weighing, trialEnds, &changed).score
                                       - boardFaults(near, weighing, nearEnds, &changed).score;
                    if (change < least) {
                        least = change;
                        best = std::move(trial);
                    }
                }
            if (best) {
                for (qsizetype k = 0; k < indices.size(); ++k)
                    doc.transitions[indices[k]] = best->transitions[k];
                ends = endsWithPairAgain(doc, std::move(ends), from->id, to->id);
            }
        }
        const BoardFaults after = boardFaults(doc, weighing);
        if (after.score >= faults.score) {
            doc = before;
            return;
        }
        faults = after;
    }
}

void StateDiagramEditor::clearBoard(StateDocument &doc)
{
    // The catalogue's columns leave 70 between two states, less than a trigger's label needs:
    // the states' centres move apart by the column step "Anordnen" takes against its own. Its
    // states stand as little as 80 apart in a column, and a transition running between two of
    // them needs room for its chip on one side: 160 leaves it.
    for (StateNode &n : doc.nodes) {
        const QPointF c = n.center();
        const QPointF spread(c.x() * kNodeStep / 200, c.y() * 2);
        n.position += spread - c;
    }
    QSet<QString> cutting;
    const StateTransitionEndMap ends = stateTransitionEndMap(doc);
    for (const StateTransition &t : std::as_const(doc.transitions)) {
        const auto e = ends.constFind(t.id);
        if (t.fromId == t.toId || e == ends.constEnd())
            continue;
        for (const StateNode &n : std::as_const(doc.nodes)) {
            const bool own = n.id == t.fromId || n.id == t.toId;
            if ((!own && diagramSegmentCrossesRect(e->from, e->to, n.rect())) || runsAlongEdge(e->from, e->to, n.rect()))
                cutting.insert(t.id);
        }
    }
    if (!cutting.isEmpty())
        diagramChooseLinkSidesOf(doc.nodes, doc.transitions, [&cutting](StateTransition &t, auto sides) {
            if (!cutting.contains(t.id))
                return;
            t.fromSide = toStatePortSide(sides.first);
            t.toSide = toStatePortSide(sides.second);
        }, true);
    placeTransitionLabels(doc);
    trySidesAgain(doc, Weighing::blockers);
}

void StateDiagramEditor::placeLabelsBetween(const QString &transitionId)
{
    const StateTransition *t = transitionById(transitionId);
    if (!t)
        return;
    const QSet<QString> ends{t->fromId, t->toId};
    const bool loop = t->fromId == t->toId;
    placeTransitionLabels(m_document, [&ends, loop](const StateTransition &other) {
        return (other.fromId == other.toId) == loop && ends.contains(other.fromId) && ends.contains(other.toId);
    });
}

void StateDiagramEditor::placeTransitionLabels(StateDocument &doc, const std::function<bool(const StateTransition &)> &moves,
                                               bool weighNearer, const StateTransitionEndMap *known)
{
    // Transitions place their labels clear of the states and each other's lines (self loops
    // included) and labels.
    const StateTransitionEndMap ends = known ? *known : stateTransitionEndMap(doc);
    QList<DiagramLabelRequest> requests;
    QList<StateTransition *> owners;
    QList<QRectF> obstacles;
    for (const auto &n : std::as_const(doc).nodes)
        obstacles << n.rect().adjusted(-2, -2, 2, 2);
    // Reading through the const accessors keeps a trial's copy sharing the nodes.
    const QHash<QString, const StateNode *> byId = diagramIndexById(std::as_const(doc).nodes);
    for (auto &t : doc.transitions) {
        const StateNode *from = byId.value(t.fromId);
        if (!from || !byId.contains(t.toId))
            continue;
        DiagramLabelRequest request =
            t.fromId == t.toId ? loopLabelRequest(*from, t) : labelRequest(t, ends.value(t.id).line());
        const bool labelled = !request.size.isEmpty();
        if (moves && !moves(t)) {
            // A label that stays: its line and its chip where it is.
            if (labelled)
                obstacles << diagramLineLabelRect(request, request.label);
            request.size = QSizeF();
            requests.append(request);
            owners.append(nullptr);
            continue;
        }
        requests.append(request);
        owners.append(labelled ? &t : nullptr);
    }
    // Transition labels sit close beside their lines at every place (labelRequest).
    diagramTakeLabelPlaces(owners, diagramPlaceLineLabels(requests, obstacles, weighNearer, false));
}

DiagramLabelRequest StateDiagramEditor::labelRequest(const StateTransition &t, const QList<QPointF> &line)
{
    const auto [start, end] = diagramPathLabelSegment(line);
    const QString text = t.label();
    return {start, end, text.isEmpty() ? QSizeF() : diagramLineChipSize(text),
            DiagramLineLabel(t.labelT, t.labelSide, kLabelTMin, kLabelTMax), line, true};
}

DiagramLabelRequest StateDiagramEditor::labelRequest(const StateDocument &document, const StateTransition &t,
                                                     const StateTransitionEndMap &ends)
{
    const StateNode *node = t.fromId == t.toId ? document.nodeById(t.fromId) : nullptr;
    return node ? loopLabelRequest(*node, t) : labelRequest(t, ends.value(t.id).line());
}

DiagramLabelRequest StateDiagramEditor::loopLabelRequest(const StateNode &node, const StateTransition &loop)
{
    // The loop bulges out right of its state, upright at its far side: the chip goes beside that
    // side's whole height, clear of the curve (its pieces are too short to sit beside).
    const QList<QPointF> curve = stateSelfLoopPoints(node, loop);
    const QRectF bounds = QPolygonF(curve).boundingRect();
    DiagramLabelRequest request = labelRequest(loop, curve);
    request.start = QPointF(bounds.right(), bounds.top());
    request.end = QPointF(bounds.right(), bounds.bottom());
    return request;
}

StateTransition *StateDiagramEditor::transitionById(const QString &id)
{
    for (auto &t : m_document.transitions)
        if (t.id == id)
            return &t;
    return nullptr;
}

const StateTransition *StateDiagramEditor::transitionById(const QString &id) const
{
    for (const auto &t : m_document.transitions)
        if (t.id == id)
            return &t;
    return nullptr;
}
