/*
 * Carries out the edits on a flow chart: adding, moving, linking, arranging and deleting, with
 * undo and redo. Edits that take an undo step call remember() before they touch the document, and
 * undo and redo put a snapshot back through restore(). Drawing a new flow and moving one end of a
 * flow are gestures of start, updateDrag and end, which share m_dragPoint; while it is set, nodes
 * and labels do not move. Selections, drag sources and flow ends are held as ids and looked up
 * again at each use.
 */
#include "modules/diagramme/models/pap_diagram_editor.h"

#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QLineF>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// The order settles ties in nearestPortAt, where the side tried first wins.
constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};

} // namespace

// Selection, drags and history belong to the old document and go with it. renumber() comes last
// because it reads the ids of the new one.
void PapDiagramEditor::setDocument(PapDocument document)
{
    m_document = std::move(document);
    m_history.clear();
    m_selectedNode.reset();
    m_selectedFlow.reset();
    clearDrags();
    renumber();
}

// Nodes and flows share one counter, so both lists are gathered: if the highest number found is 9,
// the next flow becomes f_10.
void PapDiagramEditor::renumber()
{
    QStringList ids;
    for (const auto &n : m_document.nodes)
        ids << n.id;
    for (const auto &f : m_document.flows)
        ids << f.id;
    m_nextSeq = DiagramStore::maxIdSeq(ids) + 1;
}

void PapDiagramEditor::selectNode(const QString &id)
{
    m_selectedNode = id;
    m_selectedFlow.reset();
    // The end being moved belongs to the selected flow, so it cannot outlast that selection.
    m_rewireEnd.reset();
}

// Ends a running drag first; a drag point left behind would keep moveNode from working.
void PapDiagramEditor::openNode(const QString &id)
{
    clearDrags();
    selectNode(id);
}

// With clearConnect false, a port drag in progress survives the selection. A rewire does not, as
// it refers to the flow selected before.
void PapDiagramEditor::selectFlow(const QString &id, bool clearConnect)
{
    if (clearConnect) {
        m_dragSource.reset();
        m_dragPoint.reset();
    }
    m_selectedFlow = id;
    m_selectedNode.reset();
    m_rewireEnd.reset();
}

// Uses up a number with each call. Undo and redo count afresh from the restored document, so the
// number of an undone node can be given out again.
QString PapDiagramEditor::nextId(const QString &prefix)
{
    return prefix + QLatin1Char('_') + QString::number(m_nextSeq++);
}

// Has to run before the change, as it records the document as it is now.
void PapDiagramEditor::remember()
{
    m_history.push(m_document);
}

bool PapDiagramEditor::undo()
{
    const auto snapshot = m_history.undo(m_document);
    if (snapshot)
        restore(*snapshot);
    return snapshot.has_value();
}

bool PapDiagramEditor::redo()
{
    const auto snapshot = m_history.redo(m_document);
    if (snapshot)
        restore(*snapshot);
    return snapshot.has_value();
}

// setDocument clears the history, which would end undo after one step, so the history is set aside
// and put back afterwards.
void PapDiagramEditor::restore(PapDocument snapshot)
{
    auto keep = std::move(m_history);
    setDocument(std::move(snapshot));
    m_history = std::move(keep);
}

// Steps diagonally so that new symbols don't cover each other: slot 0 is (80, 60), slot 1 is (120,
// 108) and slot 5 is (80, 108). The pattern repeats after 20 slots.
QPointF PapDiagramEditor::defaultSlot(int n)
{
    return {80.0 + 40.0 * (n % 5), 60.0 + 48.0 * (n % 4)};
}

QString PapDiagramEditor::newNodeName(PapNodeKind kind, int count, const QString &language)
{
    const QString base = localizedDefaultName(kind, language);
    switch (kind) {
    // Connectors are lettered: the first is "A" (64 + 1), the 26th "Z", and further ones stay at
    // "Z".
    case PapNodeKind::connector: return QString(QChar(64 + std::clamp(count + 1, 1, 26)));
    case PapNodeKind::process:
    case PapNodeKind::io: return base + QLatin1Char(' ') + QString::number(count + 1);
    case PapNodeKind::start:
    case PapNodeKind::end:
    case PapNodeKind::decision: break;
    }
    return base;
}

QString PapDiagramEditor::addNode(PapNodeKind kind, const QString &language, std::optional<QPointF> at)
{
    const int count = int(std::count_if(m_document.nodes.begin(), m_document.nodes.end(),
                                        [&](const PapNode &n) { return n.kind == kind; }));
    const QString name = newNodeName(kind, count, language);
    const QString id = nextId(PapNodeKindX::name(kind));
    // The slot counts nodes of all kinds, unlike the name, which counts only those of the same
    // kind.
    const QPointF position = at.value_or(defaultSlot(int(m_document.nodes.size())));
    remember();
    m_document.nodes.append(PapNode(id, kind, name, position));
    m_selectedNode = id;
    m_selectedFlow.reset();
    return id;
}

// Takes no snapshot, so undo returns to the last remember() before the move. Nothing moves while a
// flow line is being drawn.
void PapDiagramEditor::moveNode(const QString &id, QPointF delta)
{
    if (m_dragPoint)
        return;
    if (PapNode *n = m_document.nodeById(id))
        n->position += delta;
}

void PapDiagramEditor::moveLabel(const QString &flowId, double t, int side)
{
    if (m_dragPoint)
        return;
    if (PapFlow *f = m_document.flowById(flowId)) {
        f->labelT = std::clamp(t, kLabelTMin, kLabelTMax);
        // Only the sign counts; 0 goes to side 1.
        f->labelSide = side < 0 ? -1 : 1;
    }
}

bool PapDiagramEditor::renameNode(const QString &id, const QString &name)
{
    if (!m_document.nodeById(id))
        return false;
    remember();
    if (!name.trimmed().isEmpty())
        m_document.nodeById(id)->name = name.trimmed();
    return true;
}

bool PapDiagramEditor::applyFlowDialog(const QString &flowId, const QString &label, bool reverse)
{
    if (!m_document.flowById(flowId))
        return false;
    remember();
    // Looked up again after remember(): the snapshot may share the list's data, and writing
    // through an earlier pointer could change the snapshot too.
    PapFlow *f = m_document.flowById(flowId);
    f->label = label.trimmed();
    if (reverse) {
        std::swap(f->fromId, f->toId);
        // The sides go with their ends, so the line keeps both ports and only its direction turns.
        std::swap(f->fromSide, f->toSide);
    }
    return true;
}

bool PapDiagramEditor::deleteSelected()
{
    if (m_selectedFlow) {
        const QString id = *m_selectedFlow;
        remember();
        m_document.flows.removeIf([&](const PapFlow &f) { return f.id == id; });
        m_selectedFlow.reset();
        return true;
    }
    if (m_selectedNode) {
        const QString id = *m_selectedNode;
        remember();
        m_document.nodes.removeIf([&](const PapNode &n) { return n.id == id; });
        // Flows at the deleted node go in the same undo step; otherwise they would refer to a node
        // that is gone.
        m_document.flows.removeIf([&](const PapFlow &f) { return f.fromId == id || f.toId == id; });
        m_selectedNode.reset();
        return true;
    }
    return false;
}

bool PapDiagramEditor::reverseSelectedFlow()
{
    if (!m_selectedFlow || !m_document.flowById(*m_selectedFlow))
        return false;
    remember();
    PapFlow *f = m_document.flowById(*m_selectedFlow);
    std::swap(f->fromId, f->toId);
    std::swap(f->fromSide, f->toSide);
    return true;
}

bool PapDiagramEditor::arrange()
{
    if (m_document.nodes.isEmpty())
        return false;
    QStringList ids;
    QHash<QString, QSizeF> sizes;
    for (const auto &n : m_document.nodes) {
        ids << n.id;
        sizes.insert(n.id, n.size);
    }
    QList<DiagramLink> links;
    for (const auto &f : m_document.flows)
        links.append({f.fromId, f.toId});
    const DiagramPositions positions = links.isEmpty()
                                           ? DiagramAutoLayout::grid(ids, 100, 220, 1, QPointF(200, 40))
                                           : DiagramAutoLayout::layeredVertical(links, ids, sizes, kLayerStep, kNodeStep);
    // The positions are worked out before the snapshot and applied after it, so one undo takes
    // back the whole arrangement, sides and labels included.
    remember();
    for (auto &n : m_document.nodes)
        if (positions.contains(n.id))
            n.position = positions.value(n.id);
    // The order matters: the sides depend on the new positions, and the labels on the paths those
    // sides give.
    chooseFlowSides();
    placeFlowLabels();
    return true;
}

void PapDiagramEditor::chooseFlowSides()
{
    // A flow back up a column would run through the symbols between and along the flows down:
    // every flow takes the sides whose line cuts no symbol and runs along no other flow.
    diagramChooseLinkSidesOf(m_document.nodes, m_document.flows, takeSides);
}

void PapDiagramEditor::takeSides(PapFlow &flow, std::pair<DiagramNesw, DiagramNesw> sides)
{
    flow.fromSide = sides.first;
    flow.toSide = sides.second;
}

bool PapDiagramEditor::turnFlowsOf(const QString &nodeId, const QList<QList<QPointF>> &paths)
{
    return diagramTurnMovedLinks(m_document.nodes, m_document.flows, paths, nodeId, takeSides);
}

void PapDiagramEditor::placeFlowLabels()
{
    // Each flow shows a chip ("→" without a label); none may sit on a symbol, a line or a chip.
    QList<DiagramLabelRequest> requests;
    // Runs parallel to requests. A flow without a path enters neither list, so each place found
    // goes back to its own flow.
    QList<PapFlow *> owners;
    const QList<QList<QPointF>> paths = papFlowPaths(m_document);
    for (qsizetype i = 0; i < m_document.flows.size(); ++i) {
        PapFlow &f = m_document.flows[i];
        const QList<QPointF> &path = paths[i];
        if (path.isEmpty())
            continue;
        const auto [start, end] = diagramPathLabelSegment(path);
        const QString text = f.label.isEmpty() ? QStringLiteral("→") : f.label;
        requests.append({start, end, diagramLineChipSize(text),
                         DiagramLineLabel(f.labelT, f.labelSide, kLabelTMin, kLabelTMax), path});
        owners.append(&f);
    }
    QList<QRectF> obstacles;
    // Symbols are grown by 2 on each side so that no chip touches their outline.
    for (const auto &n : m_document.nodes)
        obstacles.append(n.rect().adjusted(-2, -2, 2, 2));
    diagramTakeLabelPlaces(owners, diagramPlaceLineLabels(requests, obstacles));
}

// --- Flows -----------------------------------------------------------------------------------

QPointF PapDiagramEditor::portPoint(const PapNode &node, DiagramNesw side)
{
    return diagramNeswPort(node.rect(), side);
}

// The line starts with no length, at the port itself. An unknown node leaves selection and drags
// as they were.
void PapDiagramEditor::startPortDrag(const QString &nodeId, DiagramNesw side)
{
    const PapNode *n = m_document.nodeById(nodeId);
    if (!n)
        return;
    m_dragSource = PortRef{nodeId, side};
    m_dragPoint = portPoint(*n, side);
    m_selectedNode.reset();
    m_selectedFlow.reset();
}

void PapDiagramEditor::updateDrag(QPointF point)
{
    // A point outside a gesture is dropped; storing it would block moveNode and moveLabel.
    if (m_dragSource || m_rewireEnd)
        m_dragPoint = point;
}

std::optional<QString> PapDiagramEditor::endPortDrag(QPointF point, const QString &language)
{
    // Copied because clearDrags() empties it before the link is made.
    const auto source = m_dragSource;
    // The source port is left out, so letting go near it makes no flow. Another port of the same
    // node is allowed.
    const auto target = source ? nearestPortAt(point, source) : std::nullopt;
    clearDrags();
    if (!source || !target)
        return std::nullopt;
    return linkPorts(*source, *target, language);
}

void PapDiagramEditor::clearDrags()
{
    m_dragSource.reset();
    m_dragPoint.reset();
    m_rewireEnd.reset();
}

// Only ports closer than kPortCatch count; one at exactly that distance is missed. On a tie the
// node earlier in the list wins.
std::optional<PapDiagramEditor::PortRef> PapDiagramEditor::nearestPortAt(QPointF point,
                                                                         const std::optional<PortRef> &except) const
{
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const auto &n : m_document.nodes)
        for (DiagramNesw side : kSides) {
            if (except && except->nodeId == n.id && except->side == side)
                continue;
            const double d = QLineF(portPoint(n, side), point).length();
            if (d < best) {
                best = d;
                result = PortRef{n.id, side};
            }
        }
    return result;
}

std::optional<QString> PapDiagramEditor::linkPorts(const PortRef &from, const PortRef &to, const QString &language)
{
    if (from == to)
        return std::nullopt;
    const PapNode *start = m_document.nodeById(from.nodeId);
    // A flow leaving a decision starts out with the word for yes, whichever side it leaves from;
    // other flows start without a label.
    const QString label = start && start->kind == PapNodeKind::decision
                              ? LocalizedText{QStringLiteral("ja"), QStringLiteral("yes"), QStringLiteral("sí")}.in(language)
                              : QString();
    remember();
    const QString id = nextId(QStringLiteral("f"));
    m_document.flows.append(PapFlow(id, from.nodeId, to.nodeId, label, 0.5, -1, from.side, to.side));
    m_dragSource.reset();
    m_dragPoint.reset();
    m_selectedFlow.reset();
    return id;
}

void PapDiagramEditor::startRewire(FlowEnd end, QPointF point)
{
    m_rewireEnd = end;
    m_dragPoint = point;
}

// Ends the gesture whatever the outcome, so the state is copied and reset before the first check.
// The snapshot waits until the new port is accepted, and a failed attempt leaves no undo step.
bool PapDiagramEditor::endRewire(QPointF point)
{
    const auto end = m_rewireEnd;
    m_rewireEnd.reset();
    m_dragPoint.reset();
    if (!end || !m_selectedFlow || !m_document.flowById(*m_selectedFlow))
        return false;
    const auto port = nearestPortAt(point);
    if (!port)
        return false;
    const PapFlow *flow = m_document.flowById(*m_selectedFlow);
    // Both ends on one port would leave a line of no length to grab.
    const bool movingStart = *end == FlowEnd::start;
    const QString fixedId = movingStart ? flow->toId : flow->fromId;
    const std::optional<DiagramNesw> fixedSide = movingStart ? flow->toSide : flow->fromSide;
    // Another side of the same node is fine. A fixed end without a stored side equals no port, so
    // it never blocks the move.
    if (port->nodeId == fixedId && fixedSide == port->side)
        return false;
    remember();
    PapFlow *f = m_document.flowById(*m_selectedFlow);
    if (movingStart) {
        f->fromId = port->nodeId;
        f->fromSide = port->side;
    } else {
        f->toId = port->nodeId;
        f->toSide = port->side;
    }
    return true;
}

std::optional<QPointF> PapDiagramEditor::rubberFrom() const
{
    if (m_dragSource) {
        const PapNode *n = m_document.nodeById(m_dragSource->nodeId);
        return n ? std::optional(portPoint(*n, m_dragSource->side)) : std::nullopt;
    }
    if (m_rewireEnd) {
        const auto ends = selectedFlowEnds();
        if (!ends)
            return std::nullopt;
        // The rubber line hangs from the end that stays: moving the start draws it from the second
        // point.
        return *m_rewireEnd == FlowEnd::start ? ends->second : ends->first;
    }
    return std::nullopt;
}

std::optional<std::pair<QPointF, QPointF>> PapDiagramEditor::selectedFlowEnds() const
{
    const PapFlow *f = m_selectedFlow ? m_document.flowById(*m_selectedFlow) : nullptr;
    return f ? papFlowEnds(m_document, *f) : std::nullopt;
}

// Picks the nearest flow closer than kLineCatch; at equal distance the earlier one in the list
// wins.
std::optional<QString> PapDiagramEditor::hitFlow(QPointF point) const
{
    double best = kLineCatch;
    std::optional<QString> result;
    const QList<QList<QPointF>> paths = papFlowPaths(m_document);
    for (qsizetype i = 0; i < m_document.flows.size(); ++i) {
        const PapFlow &f = m_document.flows[i];
        const QList<QPointF> &path = paths[i];
        if (path.isEmpty())
            continue;
        const double d = diagramDistToPolyline(point, path);
        if (d < best) {
            best = d;
            result = f.id;
        }
    }
    return result;
}

// Symbols take precedence over lines: a point on one, or within kSymbolMargin around it, hits no
// flow even where a line runs there.
std::optional<QString> PapDiagramEditor::lineHitAt(QPointF point) const
{
    for (const auto &n : m_document.nodes)
        if (n.rect().adjusted(-kSymbolMargin, -kSymbolMargin, kSymbolMargin, kSymbolMargin).contains(point))
            return std::nullopt;
    return hitFlow(point);
}
