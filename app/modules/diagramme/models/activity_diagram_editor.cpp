/*
 * Holds an activity diagram, in plain, EPK or BPMN notation, and carries out the edits and mouse
 * gestures on it. Undoable changes call edit() first, which stores the document as it was and
 * refuses in view-only mode. Port drags and rewires share one drag point: a start method sets it,
 * updateDrag moves it, and the end method looks up a port and clears the gesture. Nodes and flows
 * refer to each other by id, so pointers are looked up anew in each method. Automatic arranging
 * picks sides first and places labels last, because labels depend on the routes.
 */
#include "modules/diagramme/models/activity_diagram_editor.h"

#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <nlohmann/json.hpp>

namespace {

// The order decides ties: the port searches keep the first of two equally near ports, so north
// wins over east.
constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};

bool isBar(ActivityNodeKind kind)
{
    return kind == ActivityNodeKind::fork || kind == ActivityNodeKind::join;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Two flows with pieces on one line closer than this read as one line.
constexpr double kEndToEnd = 24;

} // namespace

void ActivityDiagramEditor::setDocument(ActivityDocument document)
{
    m_document = std::move(document);
    QStringList ids;
    for (const auto &n : m_document.nodes)
        ids << n.id;
    for (const auto &f : m_document.flows)
        ids << f.id;
    // Nodes and flows share one counter, started above the numbers already in use, so an id made
    // later clashes with neither.
    m_nextSeq = DiagramStore::maxIdSeq(ids) + 1;
    // Loading a document drops its undo steps; restore() has to carry them past this line.
    m_history.clear();
    m_selectedNode.reset();
    m_selectedFlow.reset();
    clearDrag();
}

QString ActivityDiagramEditor::paletteLabel(ActivityNodeKind kind, ActivityNotation notation, const QString &language)
{
    switch (notation) {
    case ActivityNotation::epk: return EpkDiagramExerciseGenerator::label(kind);
    case ActivityNotation::bpmn: return BpmnDiagramExerciseGenerator::label(kind);
    // Only this notation depends on the language; the other two bring their own labels.
    case ActivityNotation::activity: break;
    }
    return localizedLabel(kind, language);
}

QString ActivityDiagramEditor::defaultName(ActivityNodeKind kind, ActivityNotation notation, const QString &language)
{
    // The empty name tells addNode to use the palette label instead.
    if (kind != ActivityNodeKind::action)
        return {};
    switch (notation) {
    case ActivityNotation::epk: return QStringLiteral("Funktion");
    case ActivityNotation::bpmn: return QStringLiteral("Aufgabe");
    case ActivityNotation::activity: break;
    }
    return localizedDefaultName(kind, language);
}

QPointF ActivityDiagramEditor::defaultPosition(int n)
{
    // Staggers new nodes so they do not cover each other: the seventh (n = 6) lands at 60 + 44 * 1
    // = 104 and 60 + 40 * 2 = 140. The places repeat after 20 nodes.
    return {60.0 + 44.0 * (n % 5), 60.0 + 40.0 * (n % 4)};
}

QList<double> ActivityDiagramEditor::portPositions(ActivityNodeKind kind, DiagramNesw side)
{
    // Bars take up to five separate ports along the top and bottom; their short ends, like every
    // side of the other kinds, have just the middle one.
    if (isBar(kind) && (side == DiagramNesw::n || side == DiagramNesw::s))
        return {0.1, 0.3, 0.5, 0.7, 0.9};
    return {0.5};
}

QList<ActivityDiagramEditor::PortRef> ActivityDiagramEditor::ports(const ActivityNode &node)
{
    QList<PortRef> out;
    for (DiagramNesw side : kSides)
        for (double t : portPositions(node.kind, side))
            out.append({node.id, side, t});
    return out;
}

QPointF ActivityDiagramEditor::portPoint(const ActivityNode &node, const PortRef &port)
{
    return diagramNeswPort(node.rect(), port.side, port.t);
}

void ActivityDiagramEditor::selectNode(const QString &id)
{
    // Selecting a node is refused in view-only mode, while selectFlow stays open there.
    if (m_viewOnly)
        return;
    m_selectedNode = id;
    m_selectedFlow.reset();
    m_rewireFromEnd.reset();
}

void ActivityDiagramEditor::selectFlow(const QString &id, bool clearConnect)
{
    // Without clearConnect a port drag under way survives the selection; a rewire is ended in
    // either case.
    if (clearConnect) {
        m_dragFrom.reset();
        m_dragPoint.reset();
    }
    m_selectedFlow = id;
    m_selectedNode.reset();
    m_rewireFromEnd.reset();
}

QString ActivityDiagramEditor::nextId(const QString &prefix)
{
    // Gives ids such as f_7 and moves the counter on, so each call uses up a number.
    return prefix + QLatin1Char('_') + QString::number(m_nextSeq++);
}

bool ActivityDiagramEditor::remember()
{
    // Callers take false as the sign to leave the document alone. The snapshot must be taken
    // before the change, or undo would bring back the changed state.
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool ActivityDiagramEditor::edit()
{
    return remember();
}

void ActivityDiagramEditor::clearDrag()
{
    m_dragFrom.reset();
    m_dragPoint.reset();
    m_rewireFromEnd.reset();
}

void ActivityDiagramEditor::restore(ActivityDocument snapshot)
{
    // setDocument clears the history, so it is moved out and put back afterwards. Selection and
    // drag stay cleared, since the snapshot may lack the nodes and flows they name.
    auto keep = std::move(m_history);
    setDocument(std::move(snapshot));
    m_history = std::move(keep);
}

bool ActivityDiagramEditor::undo()
{
    if (m_viewOnly)
        return false;
    const auto snapshot = m_history.undo(m_document);
    // With no step to go back to, document and selection stay as they are.
    if (!snapshot)
        return false;
    restore(*snapshot);
    return true;
}

bool ActivityDiagramEditor::redo()
{
    if (m_viewOnly)
        return false;
    const auto snapshot = m_history.redo(m_document);
    if (!snapshot)
        return false;
    restore(*snapshot);
    return true;
}

QString ActivityDiagramEditor::addNode(ActivityNodeKind kind, const QString &language, std::optional<QPointF> at)
{
    if (!edit())
        return {};
    // Counted before the node is added: with two actions present the new one gets the number 3.
    // The number only serves the name; nodes are told apart by id.
    const auto count = std::count_if(m_document.nodes.begin(), m_document.nodes.end(),
                                     [kind](const ActivityNode &n) { return n.kind == kind; });
    QString name = defaultName(kind, m_notation, language);
    if (name.isEmpty())
        name = paletteLabel(kind, m_notation, language);
    if (kind == ActivityNodeKind::action)
        name += QLatin1Char(' ') + QString::number(count + 1);
    const QString id = nextId(ActivityNodeKindX::name(kind));
    // Without a given place the number of nodes already there picks the staggered one.
    const QPointF position = at.value_or(defaultPosition(int(m_document.nodes.size())));
    m_document.nodes.append(ActivityNode(id, kind, name, position));
    m_selectedNode = id;
    m_selectedFlow.reset();
    return id;
}

void ActivityDiagramEditor::moveNode(const QString &id, QPointF delta)
{
    // A set drag point means a link is being drawn or rewired, and the node must hold still
    // meanwhile. No undo step is taken here, so a move made of many small deltas needs one
    // remember() before the first of them.
    if (m_viewOnly || m_dragPoint)
        return;
    if (ActivityNode *n = m_document.nodeById(id))
        n->position += delta;
}

void ActivityDiagramEditor::moveFlowLabel(const QString &id, double t, int side)
{
    if (m_dragPoint)
        return;
    // The chip moves in a shown copy as well; such a move is never saved.
    if (ActivityFlow *f = m_document.flowById(id)) {
        f->labelT = t;
        // The side is kept as -1 or 1 only; 0 counts as 1.
        f->labelSide = side < 0 ? -1 : 1;
    }
}

bool ActivityDiagramEditor::renameNode(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    // edit() comes last in the condition, so a blank name or an unknown id leaves no undo step
    // behind.
    if (trimmed.isEmpty() || !m_document.nodeById(id) || !edit())
        return false;
    m_document.nodeById(id)->name = trimmed;
    return true;
}

void ActivityDiagramEditor::reverse(ActivityFlow &flow)
{
    // Sides and port positions change places together with the ids, so both ends stay where they
    // are on the nodes and only the direction turns.
    std::swap(flow.fromId, flow.toId);
    std::swap(flow.fromSide, flow.toSide);
    std::swap(flow.fromT, flow.toT);
}

bool ActivityDiagramEditor::applyFlowDialog(const QString &id, const QString &guard, const QString &label, bool reverse)
{
    if (!m_document.flowById(id) || !edit())
        return false;
    ActivityFlow *f = m_document.flowById(id);
    f->guard = guard.trimmed();
    f->label = label.trimmed();
    // The parameter hides the method of the same name, hence the qualified call.
    if (reverse)
        ActivityDiagramEditor::reverse(*f);
    // A new or longer guard takes a clear place beside its drawn route.
    placeFlowLabels(m_document);
    return true;
}

bool ActivityDiagramEditor::deleteSelected()
{
    if (m_viewOnly)
        return false;
    // A selected flow goes before a selected node. View-only mode is ruled out above, so the
    // result of edit() needs no check here.
    if (m_selectedFlow) {
        edit();
        const QString id = *m_selectedFlow;
        m_document.flows.removeIf([&](const ActivityFlow &f) { return f.id == id; });
        m_selectedFlow.reset();
        return true;
    }
    if (m_selectedNode) {
        edit();
        const QString id = *m_selectedNode;
        m_document.nodes.removeIf([&](const ActivityNode &n) { return n.id == id; });
        // The node's flows go with it in the same undo step, so no flow is left pointing at a
        // missing node.
        m_document.flows.removeIf([&](const ActivityFlow &f) { return f.fromId == id || f.toId == id; });
        m_selectedNode.reset();
        return true;
    }
    return false;
}

bool ActivityDiagramEditor::reverseSelectedFlow()
{
    if (!m_selectedFlow || !m_document.flowById(*m_selectedFlow) || !edit())
        return false;
    reverse(*m_document.flowById(*m_selectedFlow));
    return true;
}

bool ActivityDiagramEditor::arrange()
{
    if (m_viewOnly || m_document.nodes.isEmpty())
        return false;
    QStringList ids;
    for (const auto &n : m_document.nodes)
        ids << n.id;
    DiagramPositions positions;
    // Layers come from the links, so a diagram without flows is set out as a grid instead.
    if (m_document.flows.isEmpty()) {
        positions = DiagramAutoLayout::grid(ids, 100, 220, 1, QPointF(200, 40));
    } else {
        QList<DiagramLink> links;
        for (const auto &f : m_document.flows)
            links.append({f.fromId, f.toId});
        QHash<QString, QSizeF> sizes;
        for (const auto &n : m_document.nodes)
            sizes.insert(n.id, n.size);
        positions = DiagramAutoLayout::layeredVertical(links, ids, sizes, kLayerStep, kNodeStep);
    }
    // The snapshot is taken once the positions are known but before the first node moves.
    edit();
    for (auto &n : m_document.nodes)
        if (positions.contains(n.id))
            n.position = positions.value(n.id);
    // Sides are chosen from the new positions, and labels are placed on the routes those sides
    // give; the other way round, labels would sit on outdated lines.
    chooseFlowSides(m_document);
    placeFlowLabels(m_document);
    return true;
}

void ActivityDiagramEditor::chooseFlowSides(ActivityDocument &document)
{
    // A flow back up a column goes round the nodes between, of two opposite flows one leaves
    // the shared line, and a flow that leaves a node by the line another comes in on (one
    // leaving a diamond's bottom where the other enters the bar below) takes another side:
    // closer than a clearance (kEndToEnd), the two read as one line.
    // Of two flows that would share a line the one asked first keeps it: the shorter flows go
    // first, so a flow between neighbours keeps its straight line and a long one goes round.
    const auto length = [&document](const ActivityFlow &f) {
        const ActivityNode *from = document.nodeById(f.fromId);
        const ActivityNode *to = document.nodeById(f.toId);
        // A flow with a missing end counts as length 0 and so sorts to the front.
        return from && to ? QLineF(from->rect().center(), to->rect().center()).length() : 0.0;
    };
    QList<qsizetype> order(document.flows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes, not flows, so the document keeps its order. Lengths 300, 100, 100 give the
    // order 1, 2, 0: equal lengths stay in document order, which keeps the result repeatable.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return length(document.flows[a]) < length(document.flows[b]);
    });
    // Pointers into the document's list: no flow may be added or removed while they are in use.
    QList<ActivityFlow *> flows;
    for (const qsizetype i : order)
        flows << &document.flows[i];
    struct Ends {
        QString fromId, toId;
    };
    // Entry i belongs to flows[i]. The callback below finds its flow by the position of the entry
    // it is handed, so it must get the elements of this list itself, not copies, and both lists
    // must keep the same order.
    QList<Ends> links;
    for (const ActivityFlow *f : std::as_const(flows))
        links.append({f->fromId, f->toId});
    diagramChooseLinkSidesOf(
        document.nodes, links,
        [&](Ends &l, auto sides) { takeSides(document, *flows[&l - links.data()], sides); }, false, false, kEndToEnd);
}

void ActivityDiagramEditor::takeSides(const ActivityDocument &document, ActivityFlow &flow,
                                      std::pair<DiagramNesw, DiagramNesw> sides)
{
    // Both nodes must exist; they are used unchecked.
    const ActivityNode *from = document.nodeById(flow.fromId);
    const ActivityNode *to = document.nodeById(flow.toId);
    const QRectF a = from->rect(), b = to->rect();
    flow.fromSide = sides.first;
    flow.toSide = sides.second;
    // Aims at the other node's centre, then settles for the nearest port that side has. On the top
    // of a bar a wanted 0.62 becomes 0.7; where a side has one port the result is 0.5.
    flow.fromT = nearestPortT(portPositions(from->kind, sides.first), diagramNeswTAlong(a, sides.first, b.center()));
    flow.toT = nearestPortT(portPositions(to->kind, sides.second), diagramNeswTAlong(b, sides.second, a.center()));
}

bool ActivityDiagramEditor::turnFlowsOf(const QString &nodeId, const QList<QList<QPointF>> &paths)
{
    if (m_viewOnly)
        return false;
    // Uses takeSides and the same clearance as chooseFlowSides, so flows turned after a move
    // follow the same port rule as arranged ones. No undo step is taken here.
    return diagramTurnMovedLinks(
        m_document.nodes, m_document.flows, paths, nodeId,
        [this](ActivityFlow &f, auto sides) { takeSides(m_document, f, sides); }, false, false, kEndToEnd);
}

void ActivityDiagramEditor::placeFlowLabels(ActivityDocument &document)
{
    // Every line goes in, so no label lands on one; only labelled flows get a place.
    QList<DiagramLabelRequest> requests;
    // Runs parallel to the requests, with a null pointer for a flow without a label.
    QList<ActivityFlow *> owners;
    const QList<QList<QPointF>> paths = activityFlowPaths(document);
    for (qsizetype i = 0; i < document.flows.size(); ++i) {
        ActivityFlow &f = document.flows[i];
        const QList<QPointF> &path = paths[i];
        // A flow without a route is left out of both lists, so they stay in step.
        if (path.isEmpty())
            continue;
        const auto [start, end] = diagramPathLabelSegment(path);
        const QString text = f.displayLabel();
        const QSizeF size = text.isEmpty() ? QSizeF() : diagramLineChipSize(text);
        requests.append({start, end, size, DiagramLineLabel(f.labelT, f.labelSide, kLabelTMin, kLabelTMax), path});
        owners.append(text.isEmpty() ? nullptr : &f);
    }
    QList<QRectF> obstacles;
    // Two units of air round each node: a node of 100 by 40 blocks 104 by 44.
    for (const auto &n : document.nodes)
        obstacles.append(n.rect().adjusted(-2, -2, 2, 2));
    // Unlabelled flows keep their line in the requests but take no room.
    diagramTakeLabelPlaces(owners, diagramPlaceLineLabels(requests, obstacles));
}

void ActivityDiagramEditor::startPortDrag(const PortRef &from)
{
    if (m_viewOnly)
        return;
    const ActivityNode *node = m_document.nodeById(from.nodeId);
    if (!node)
        return;
    m_dragFrom = from;
    // The drag begins on the port itself, so a release without any movement still has a point to
    // look up.
    m_dragPoint = portPoint(*node, from);
    m_rewireFromEnd.reset();
    m_selectedNode.reset();
    m_selectedFlow.reset();
}

void ActivityDiagramEditor::updateDrag(QPointF point)
{
    // Pointer moves outside a gesture must not set the point, as moveNode and moveFlowLabel refuse
    // to work while it is set.
    if (m_dragFrom || m_rewireFromEnd)
        m_dragPoint = point;
}

ActivityDiagramEditor::LinkResult ActivityDiagramEditor::endPortDrag()
{
    // Copied first, because clearDrag wipes the start port and the point. The gesture ends here
    // whether or not a link comes of it.
    const auto from = m_dragFrom;
    const auto target = m_dragPoint && from ? dropPortAt(*m_dragPoint, *from) : std::nullopt;
    clearDrag();
    if (!from || !target)
        return LinkResult::nothing;
    return linkPorts(*from, *target);
}

std::optional<ActivityDiagramEditor::PortRef> ActivityDiagramEditor::nearestPortAt(QPointF point,
                                                                                   const std::optional<PortRef> &except) const
{
    std::optional<PortRef> best;
    // Starting at the catch distance makes it the limit: a port exactly that far away or farther
    // is not found.
    double bestDistance = kPortCatch;
    for (const auto &node : m_document.nodes)
        for (const PortRef &port : ports(node)) {
            // Leaves out this one port, not its node, so a flow may lead back to another port of
            // the node it starts from. Positions are doubles and are compared with a tolerance.
            if (except && except->nodeId == port.nodeId && except->side == port.side
                && std::abs(except->t - port.t) < 0.001)
                continue;
            const double d = distance(portPoint(node, port), point);
            if (d < bestDistance) {
                bestDistance = d;
                best = port;
            }
        }
    return best;
}

std::optional<ActivityDiagramEditor::PortRef> ActivityDiagramEditor::dropPortAt(QPointF point, const PortRef &from) const
{
    const auto nearest = nearestPortAt(point, from);
    const ActivityNode *node = nearest ? m_document.nodeById(nearest->nodeId) : nullptr;
    // Beside the node the nearest port stands, even if it is in use. Only a drop inside the node
    // leaves the choice of port open.
    if (!node || !node->rect().contains(point))
        return nearest;
    // Where the node's flows meet it, as drawn.
    QList<QPointF> met;
    const QList<QList<QPointF>> paths = activityFlowPaths(m_document);
    for (qsizetype i = 0; i < m_document.flows.size() && i < paths.size(); ++i) {
        const ActivityFlow &f = m_document.flows[i];
        if (paths[i].size() < 2)
            continue;
        // A route runs from source to target, so its first point lies on the source and its last
        // on the target. A flow from the node to itself adds both.
        if (f.fromId == node->id)
            met << paths[i].first();
        if (f.toId == node->id)
            met << paths[i].last();
    }
    const auto taken = [&](const PortRef &port) {
        const QPointF at = portPoint(*node, port);
        // A port counts as taken when a drawn flow end lies closer than two lanes to it, whatever
        // port that flow has stored.
        return std::any_of(met.begin(), met.end(), [&](QPointF p) { return distance(p, at) < 2 * kActivityFlowLane; });
    };
    if (!taken(*nearest))
        return nearest;
    // This search has no catch distance: any free port of the node will do, however far from the
    // pointer.
    std::optional<PortRef> best;
    double bestDistance = 0;
    for (const PortRef &port : ports(*node)) {
        if ((port.nodeId == from.nodeId && port.side == from.side && std::abs(port.t - from.t) < 0.001) || taken(port))
            continue;
        const double d = distance(portPoint(*node, port), point);
        if (!best || d < bestDistance) {
            bestDistance = d;
            best = port;
        }
    }
    // With every other port taken, the flows share the nearest one.
    return best ? best : nearest;
}

ActivityDiagramEditor::LinkResult ActivityDiagramEditor::linkPorts(const PortRef &from, const PortRef &to)
{
    // Ends a gesture for direct callers too. The arguments must not refer to the drag state, which
    // is gone after this line.
    clearDrag();
    const ActivityNode *target = m_document.nodeById(to.nodeId);
    if (!target || !m_document.nodeById(from.nodeId))
        return LinkResult::nothing;
    // An action takes one incoming flow, while other kinds take several. The refusal comes before
    // edit(), so it leaves no undo step.
    if (target->kind == ActivityNodeKind::action
        && std::any_of(m_document.flows.begin(), m_document.flows.end(),
                       [&](const ActivityFlow &f) { return f.toId == to.nodeId; }))
        return LinkResult::refusedSecondIncoming;
    if (!edit())
        return LinkResult::nothing;
    ActivityFlow flow;
    flow.id = nextId(QStringLiteral("f"));
    flow.fromId = from.nodeId;
    flow.toId = to.nodeId;
    flow.labelT = 0.5;
    flow.labelSide = -1;
    flow.fromSide = from.side;
    flow.fromT = from.t;
    flow.toSide = to.side;
    flow.toT = to.t;
    m_document.flows.append(flow);
    m_selectedFlow.reset();
    // The new line may run through labels placed earlier, so all of them are placed again.
    placeFlowLabels(m_document);
    return LinkResult::added;
}

void ActivityDiagramEditor::startRewire(bool sourceEnd)
{
    const auto ends = selectedFlowEnds();
    if (!ends)
        return;
    m_rewireFromEnd = sourceEnd;
    // Starts at the present place of the end being moved; true stands for the source end
    // throughout the gesture.
    m_dragPoint = sourceEnd ? ends->first : ends->second;
}

bool ActivityDiagramEditor::endRewire()
{
    bool moved = false;
    if (m_rewireFromEnd && m_selectedFlow && m_document.flowById(*m_selectedFlow) && m_dragPoint) {
        // No port is left out here, so dropping the end back on its own port counts as a move and
        // takes an undo step.
        const auto target = nearestPortAt(*m_dragPoint);
        if (target && edit()) {
            ActivityFlow *f = m_document.flowById(*m_selectedFlow);
            if (*m_rewireFromEnd) {
                f->fromId = target->nodeId;
                f->fromSide = target->side;
                f->fromT = target->t;
            } else {
                f->toId = target->nodeId;
                f->toSide = target->side;
                f->toT = target->t;
            }
            moved = true;
        }
    }
    // Cleared on failure as well; the flow stays selected.
    m_rewireFromEnd.reset();
    m_dragPoint.reset();
    return moved;
}

std::optional<QPointF> ActivityDiagramEditor::rubberFrom() const
{
    if (m_dragFrom) {
        if (const ActivityNode *n = m_document.nodeById(m_dragFrom->nodeId))
            return portPoint(*n, *m_dragFrom);
        return std::nullopt;
    }
    if (m_rewireFromEnd) {
        // The rubber line hangs on the end that stays put, so moving the source end anchors it at
        // the target.
        if (const auto ends = selectedFlowEnds())
            return *m_rewireFromEnd ? ends->second : ends->first;
    }
    return std::nullopt;
}

std::optional<std::pair<QPointF, QPointF>> ActivityDiagramEditor::flowEnds(const ActivityFlow &flow) const
{
    const ActivityNode *from = m_document.nodeById(flow.fromId);
    const ActivityNode *to = m_document.nodeById(flow.toId);
    // A flow with a missing node has no ends, which also keeps startRewire from beginning.
    if (!from || !to)
        return std::nullopt;
    return std::pair{diagramLinkEnd(from->rect(), to->center(), flow.fromSide, flow.fromT),
                     diagramLinkEnd(to->rect(), from->center(), flow.toSide, flow.toT)};
}

std::optional<std::pair<QPointF, QPointF>> ActivityDiagramEditor::selectedFlowEnds() const
{
    if (!m_selectedFlow)
        return std::nullopt;
    const ActivityFlow *f = m_document.flowById(*m_selectedFlow);
    return f ? flowEnds(*f) : std::nullopt;
}

std::optional<QString> ActivityDiagramEditor::hitFlow(QPointF point) const
{
    std::optional<QString> best;
    double bestDistance = kFlowCatch;
    const QList<QList<QPointF>> paths = activityFlowPaths(m_document);
    for (qsizetype i = 0; i < m_document.flows.size(); ++i) {
        const ActivityFlow &f = m_document.flows[i];
        const QList<QPointF> &path = paths[i];
        if (path.isEmpty())
            continue;
        const double d = diagramDistToPolyline(point, path);
        // Only a strictly smaller distance replaces the best, so where two lines cross the flow
        // earlier in the document wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = f.id;
        }
    }
    return best;
}

std::optional<QString> ActivityDiagramEditor::lineHitAt(QPointF point) const
{
    // On a node or within the guard margin round it no line is reported, so a flow's end does not
    // compete with the node and its ports.
    for (const auto &n : m_document.nodes)
        if (n.rect().adjusted(-kNodeGuard, -kNodeGuard, kNodeGuard, kNodeGuard).contains(point))
            return std::nullopt;
    return hitFlow(point);
}

ActivityPdfListing activityPdfListing(const ActivityDocument &document, const QString &language)
{
    ActivityPdfListing out;
    out.symbolsHeading = LocalizedText{QStringLiteral("Symbole"), QStringLiteral("Symbols"), QStringLiteral("Símbolos")}
                             .in(language);
    out.flowsHeading = LocalizedText{QStringLiteral("Kontrollflüsse"), QStringLiteral("Control flows"),
                                     QStringLiteral("Flujos de control")}
                           .in(language);
    for (const auto &n : document.nodes) {
        const QString kind = localizedLabel(n.kind, language);
        // Both placeholders are filled in one call, so a %2 typed into a node's name is printed as
        // it is.
        out.symbols << (n.name.isEmpty() ? QStringLiteral("• ") + kind
                                         : QStringLiteral("• %1 (%2)").arg(n.name, kind));
    }
    auto text = [&](const QString &id) {
        const ActivityNode *n = document.nodeById(id);
        // A flow whose node is missing is still listed, with a question mark for that end.
        if (!n)
            return QStringLiteral("?");
        return n->name.isEmpty() ? localizedLabel(n->kind, language) : n->name;
    };
    for (const auto &f : document.flows) {
        const QString label = f.displayLabel();
        // A flow from A to B labelled yes reads "A  —yes→  B".
        out.flows << text(f.fromId) + QStringLiteral("  —") + (label.isEmpty() ? QStringLiteral("→") : label)
                         + QStringLiteral("→  ") + text(f.toId);
    }
    return out;
}
