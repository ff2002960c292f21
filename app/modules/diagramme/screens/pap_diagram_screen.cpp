/*
 * Turns the flowchart held in m_editor into the row lists behind the board and its flows into
 * strokes for the two line layers. Edits go to the editor first; most are then reported through
 * documentChanged(), while the drag steps moveNode() and moveLabel() refresh just the rows they
 * touch and emit drawingChanged(). Label rows, line rectangles and the painted lines share the
 * routes from flowPaths(), where entry i belongs to flow i of the document, so a change of the
 * flow order must reach both lists together. The painting half stands apart from the screen model
 * and needs a document, its options and those routes.
 */
#include "modules/diagramme/screens/pap_diagram_screen.h"

#include "modules/diagramme/services/pap_diagram_pdf.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "providers/app_l10n.h"

#include <cmath>

namespace {

// Fixes the order of a symbol's rows in the port and marker lists: north, east, south, west.
constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};

QString lang()
{
    return AppL10n::instance()->language();
}

// Matches the exact name, case included. An unknown name gives nullopt, which addNode() takes as
// "ignore this drop".
std::optional<PapNodeKind> kindFromName(const QString &name)
{
    for (PapNodeKind k : PapNodeKindX::all())
        if (PapNodeKindX::name(k) == name)
            return k;
    return std::nullopt;
}

// Built from the node and side alone, so a port keeps its id across rebuilds and when its symbol
// moves. The port and marker lists use the same id for the same port.
QString portId(const QString &nodeId, DiagramNesw side)
{
    return nodeId + u'_' + diagramNeswName(side);
}

QVariantMap portRow(const QString &nodeId, DiagramNesw side, QPointF p, bool active)
{
    return {{QStringLiteral("id"), portId(nodeId, side)},
            {QStringLiteral("nodeId"), nodeId},
            {QStringLiteral("side"), diagramNeswName(side)},
            {QStringLiteral("x"), p.x()},
            {QStringLiteral("y"), p.y()},
            {QStringLiteral("active"), active}};
}

} // namespace

// The names given to each list are the keys its row builder fills: nodeRow(), labelRow(),
// portRow() for both ports and markers, and syncEnds(). A key added in one place has to be added
// in the other.
PapDiagramScreenModel::PapDiagramScreenModel(QObject *parent)
    : DiagramDocumentHooksOf(DiagramKind::pap, parent),
      m_nodeModel(elementList({QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("name"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                               QStringLiteral("h"), QStringLiteral("highlighted"), QStringLiteral("shown")})),
      m_labelModel(elementList({QStringLiteral("id"), QStringLiteral("text"), QStringLiteral("start"),
                                QStringLiteral("end"), QStringLiteral("t"), QStringLiteral("side"),
                                QStringLiteral("placeX"), QStringLiteral("placeY"), QStringLiteral("selected"),
                                QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("nodeId"), QStringLiteral("side"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("active")})),
      m_markerModel(elementList({QStringLiteral("id"), QStringLiteral("nodeId"), QStringLiteral("side"),
                                 QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("active")})),
      m_endModel(elementList({QStringLiteral("id"), QStringLiteral("x"), QStringLiteral("y")}))
{
}

LocalizedText PapDiagramScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Programmablaufplan."), QStringLiteral("it is not a program flowchart."),
            QStringLiteral("no es un diagrama de flujo.")};
}

DiagramPdfExporter::ContentPainter PapDiagramScreenModel::pdfContent() const
{
    return papDiagramPdf(m_editor.document(), lang());
}

// A selected flow gets the longer wording; a selected symbol, or no selection, falls through to
// the plain one.
QString PapDiagramScreenModel::deleteLabel() const
{
    if (m_editor.selectedFlowId())
        return LocalizedText{QStringLiteral("Verbindung löschen"), QStringLiteral("Delete connection"),
                             QStringLiteral("Eliminar conexión")}
            .in(lang());
    return LocalizedText{QStringLiteral("Löschen"), QStringLiteral("Delete"), QStringLiteral("Eliminar")}.in(lang());
}

QVariantMap PapDiagramScreenModel::nodeRow(const PapNode &n) const
{
    const bool source = m_editor.dragSource() && m_editor.dragSource()->nodeId == n.id;
    // The symbol a new flow starts from counts as selected here, both for its highlight and for
    // showsElement().
    const bool selected = n.id == selectedNodeId() || source;
    return {{QStringLiteral("id"), n.id},
            {QStringLiteral("kind"), PapNodeKindX::name(n.kind)},
            {QStringLiteral("name"), n.name},
            {QStringLiteral("x"), n.position.x()},
            {QStringLiteral("y"), n.position.y()},
            {QStringLiteral("w"), n.size.width()},
            {QStringLiteral("h"), n.size.height()},
            {QStringLiteral("highlighted"), selected},
            {QStringLiteral("shown"), showsElement(n.id, n.rect(), selected)}};
}

// Both routing functions write m_routes and m_lanes, which is why these are mutable in a const
// method. The step after a move starts from the routes left there, so they have to belong to the
// paths the memo last handed out.
const QList<QList<QPointF>> &PapDiagramScreenModel::flowPaths() const
{
    const PapDocument &doc = m_editor.document();
    // A drag step moves one symbol: the straight flows of the others stay.
    return m_paths.get(
        doc.nodes, doc.flows, [this, &doc] { return papFlowPaths(doc, &m_lanes, &m_routes); },
        [this, &doc](const QList<QList<QPointF>> &, const QSet<QString> &) {
            return papFlowPathsAfterMoves(doc, m_routes, &m_lanes);
        });
}

std::optional<QVariantMap> PapDiagramScreenModel::labelRow(const PapFlow &f, const QList<QPointF> &path) const
{
    // A flow without a route gets no chip, so the label list can be shorter than the flow list and
    // its row numbers are not flow indexes.
    if (path.isEmpty())
        return std::nullopt;
    const auto ends = diagramPathLabelSegment(path);
    // The centre is worked out for the text really shown, so the arrow stands in for an empty
    // label here as well as in the row.
    const QPointF place = diagramLineChipCentre(
        path,
        DiagramLineLabel(f.labelT, f.labelSide, PapDiagramEditor::kLabelTMin, PapDiagramEditor::kLabelTMax),
        f.label.isEmpty() ? QStringLiteral("→") : f.label);
    return QVariantMap{{QStringLiteral("id"), f.id},
                       {QStringLiteral("text"), f.label.isEmpty() ? QStringLiteral("→") : f.label},
                       {QStringLiteral("start"), ends.first},
                       {QStringLiteral("end"), ends.second},
                       {QStringLiteral("t"), f.labelT},
                       {QStringLiteral("side"), f.labelSide},
                       {QStringLiteral("placeX"), place.x()},
                       {QStringLiteral("placeY"), place.y()},
                       {QStringLiteral("selected"), f.id == selectedFlowId()},
                       {QStringLiteral("shown"), showsChip(place, f.id == selectedFlowId())}};
}

QVariantList PapDiagramScreenModel::nodes() const
{
    return listOf(m_editor.document().nodes, [this](const auto &n) { return nodeRow(n); });
}

// Lists each flow of the document, also one without a route, unlike the label rows. A side that is
// not set comes out as an empty string.
QVariantList PapDiagramScreenModel::flows() const
{
    QVariantList out;
    for (const auto &f : m_editor.document().flows)
        out.append(QVariantMap{{QStringLiteral("id"), f.id},
                               {QStringLiteral("fromId"), f.fromId},
                               {QStringLiteral("toId"), f.toId},
                               {QStringLiteral("label"), f.label},
                               {QStringLiteral("labelT"), f.labelT},
                               {QStringLiteral("labelSide"), f.labelSide},
                               {QStringLiteral("fromSide"), f.fromSide ? diagramNeswName(*f.fromSide) : QString()},
                               {QStringLiteral("toSide"), f.toSide ? diagramNeswName(*f.toSide) : QString()}});
    return out;
}

// Takes the chip texts from the label rows, so these must be in step with the document before the
// rectangles are asked for.
QList<QRectF> PapDiagramScreenModel::lineRects() const
{
    return lineRectsOf(flowPaths(), *m_labelModel, QStringLiteral("text"));
}

// Rebuilds the five lists from the document and the selection. The drag steps avoid this and call
// the narrower sync methods.
void PapDiagramScreenModel::refreshElements()
{
    m_nodeModel->setRows(rowsOf(m_editor.document().nodes, [this](const auto &n) { return nodeRow(n); }));
    syncLabels();
    syncPorts();
    syncEnds();
}

void PapDiagramScreenModel::syncLabels()
{
    const QList<PapFlow> &flows = m_editor.document().flows;
    // value(i) below yields an empty path for an index out of range, and labelRow() then leaves
    // that flow out.
    const QList<QList<QPointF>> paths = flowPaths();
    QList<QVariantMap> rows;
    for (qsizetype i = 0; i < flows.size(); ++i)
        if (const auto row = labelRow(flows[i], paths.value(i)))
            rows.append(*row);
    m_labelModel->setRows(rows);
    // Kept as the base that syncMovedLabels() compares the next step with. It has to be replaced
    // whenever the rows are, or a later step would miss changed rows.
    m_labelPaths = paths;
}

void PapDiagramScreenModel::syncMovedLabels()
{
    const QList<PapFlow> &flows = m_editor.document().flows;
    const QList<QList<QPointF>> paths = flowPaths();
    const auto changed = diagramChangedPaths(m_labelPaths, paths);
    // Without a usable comparison, or with a path count that does not match the flows, the rows
    // are made afresh. The size check also guards the direct indexing of flows and paths below.
    if (!changed || flows.size() != paths.size()) {
        syncLabels();
        return;
    }
    for (const qsizetype i : *changed)
        if (const auto row = labelRow(flows[i], paths[i]))
            m_labelModel->updateRow(*row);
    m_labelPaths = paths;
}

// Ports appear for the symbols named by portOwners(); markers appear on every symbol, but only
// while an end of a flow is moved. With ten symbols that makes 40 markers. Outside these cases the
// lists are set empty, which removes the dots.
void PapDiagramScreenModel::syncPorts()
{
    const auto &source = m_editor.dragSource();
    const QStringList owners = portOwners(selectedNodeId(), source ? source->nodeId : QString());
    QList<QVariantMap> ports, markers;
    for (const auto &n : m_editor.document().nodes)
        for (DiagramNesw side : kSides) {
            const QPointF p = PapDiagramEditor::portPoint(n, side);
            // A symbol moved by the mouse shows its dots at rest only.
            if (owners.contains(n.id) && n.id != movingElement())
                ports.append(portRow(n.id, side, p, source && *source == PapDiagramEditor::PortRef{n.id, side}));
            if (m_editor.rewireEnd())
                markers.append(portRow(n.id, side, p, false));
        }
    m_portModel->setRows(ports);
    m_markerModel->setRows(markers);
}

// Gives two rows or none. The fixed ids "start" and "end" stay the same whichever flow is
// selected. While a new flow is drawn from a port there are no handles.
void PapDiagramScreenModel::syncEnds()
{
    QList<QVariantMap> rows;
    // Kept while an end is moved (the page hides them), so the handle under the pointer stays.
    if (const auto ends = m_editor.selectedFlowEnds(); ends && !m_editor.dragSource()) {
        rows.append({{QStringLiteral("id"), QStringLiteral("start")},
                     {QStringLiteral("x"), ends->first.x()},
                     {QStringLiteral("y"), ends->first.y()}});
        rows.append({{QStringLiteral("id"), QStringLiteral("end")},
                     {QStringLiteral("x"), ends->second.x()},
                     {QStringLiteral("y"), ends->second.y()}});
    }
    m_endModel->setRows(rows);
}

void PapDiagramScreenModel::addNode(const QVariant &kind, const QVariant &at)
{
    // Drop data can hold any type, so only a real string is looked up; anything else is not
    // converted.
    const auto k = kind.typeId() == QMetaType::QString ? kindFromName(kind.toString()) : std::nullopt;
    if (!k)
        return;
    // The first function adds the symbol, at a point if there is one, and returns its id; the
    // second shifts the symbol with that id. Both capture locals by reference, so they are good
    // only during this call.
    addAtDrop(
        at, [&](std::optional<QPointF> point) { return m_editor.addNode(*k, lang(), point); },
        [&](const QString &id, QPointF delta) { m_editor.moveNode(id, delta); });
    noteElementAdded();
    documentChanged();
}

void PapDiagramScreenModel::selectNode(const QString &id)
{
    m_editor.selectNode(id);
    documentChanged();
}

void PapDiagramScreenModel::openNode(const QString &id)
{
    m_editor.openNode(id);
    documentChanged();
}

QVariantMap PapDiagramScreenModel::nodeDialog(const QString &id) const
{
    const PapNode *n = m_editor.document().nodeById(id);
    if (!n)
        return {};
    return {{QStringLiteral("title"), localizedLabel(n->kind, lang())}, {QStringLiteral("name"), n->name}};
}

void PapDiagramScreenModel::renameNode(const QString &id, const QString &name)
{
    m_editor.renameNode(id, name);
    documentChanged();
}

void PapDiagramScreenModel::selectFlow(const QString &id, bool clearConnect)
{
    m_editor.selectFlow(id, clearConnect);
    documentChanged();
}

QVariantMap PapDiagramScreenModel::flowDialog(const QString &id) const
{
    const PapFlow *f = m_editor.document().flowById(id);
    if (!f)
        return {};
    return {{QStringLiteral("label"), f->label}};
}

void PapDiagramScreenModel::applyFlowDialog(const QString &id, const QString &label, bool reverse)
{
    m_editor.applyFlowDialog(id, label, reverse);
    documentChanged();
}

// Belongs before the first step of a drag: moveNode() and moveLabel() here call neither remember()
// nor historyChanged().
void PapDiagramScreenModel::beginDrag()
{
    m_editor.remember();
    Q_EMIT historyChanged();
}

// The exchange empties m_movedNode, so a node's flows are considered once per drag. If no flow
// turned, the ports still need a sync, because syncPorts() left out the dots of the symbol while
// it moved.
void PapDiagramScreenModel::movingEnded()
{
    // At rest, a flow that has to wrap round the moved symbol takes sides that face its other end.
    if (m_editor.turnFlowsOf(std::exchange(m_movedNode, {}), flowPaths()))
        documentChanged();
    else
        syncPorts();
}

void PapDiagramScreenModel::moveNode(const QString &id, QPointF delta)
{
    // While a flow is drawn or an end is moved, the pointer belongs to that drag and the symbol
    // stays put.
    if (m_editor.dragPoint())
        return;
    // Has to be read before noteMovingElement() below names this symbol. It is true on the first
    // step of a drag, when the symbol's dots must go, and spares the later steps a rebuild of the
    // ports.
    const bool hides = movingElement() != id;
    m_editor.moveNode(id, delta);
    noteDragged(id);
    noteMovingElement(id);
    m_movedNode = id;
    // Looked up after the move, so that the row carries the new position; an unknown id leaves the
    // list alone.
    if (const PapNode *n = m_editor.document().nodeById(id))
        m_nodeModel->updateRow(nodeRow(*n));
    syncMovedLabels();
    // No other symbol's dots move.
    if (hides)
        syncPorts();
    // The selected flow may be attached to the moved symbol, or bend because of it, so its handles
    // follow on each step.
    syncEnds();
    Q_EMIT drawingChanged();
}

// Moving a chip along its line changes no route, so the one row is enough and the other labels are
// left as they are.
void PapDiagramScreenModel::moveLabel(const QString &id, double t, int side)
{
    if (m_editor.dragPoint())
        return;
    m_editor.moveLabel(id, t, side);
    const QList<PapFlow> &flows = m_editor.document().flows;
    for (qsizetype i = 0; i < flows.size(); ++i)
        if (flows[i].id == id) {
            if (const auto row = labelRow(flows[i], flowPaths().value(i)))
                m_labelModel->updateRow(*row);
            break;
        }
    Q_EMIT drawingChanged();
}

// The position along the side is not used: a flowchart port is known by its symbol and side. An
// unknown side name starts no drag.
void PapDiagramScreenModel::beginPortDrag(const QString &nodeId, const QString &side, double)
{
    if (const auto s = diagramNeswFromName(side))
        m_editor.startPortDrag(nodeId, *s);
}

void PapDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updateDrag(point);
}

// This and followDrag() only pass the point to the editor and announce no change themselves,
// unlike startRewire() and endRewire().
QVariantMap PapDiagramScreenModel::dropPortDrag(QPointF point)
{
    m_editor.endPortDrag(point, lang());
    return {};
}

void PapDiagramScreenModel::startRewire(bool startEnd, QPointF point)
{
    m_editor.startRewire(startEnd ? PapDiagramEditor::FlowEnd::start : PapDiagramEditor::FlowEnd::end, point);
    documentChanged();
}

void PapDiagramScreenModel::endRewire(QPointF point)
{
    m_editor.endRewire(point);
    documentChanged();
}

void PapDiagramScreenModel::reverseSelected()
{
    m_editor.reverseSelectedFlow();
    documentChanged();
}


// --- Flow lines ------------------------------------------------------------------------------

QList<LineDrawing> papFlowLines(const PapDocument &document, const PapFlowPaintOptions &options)
{
    // Routes the whole document anew on each call. A caller that already holds the paths should
    // use an overload that takes them.
    return papFlowLines(document, options, papFlowPaths(document));
}

namespace {

struct FlowPen {
    QColor color;
    double width;
};

// Each drawn flow in document order with its route and pen.
template <class LineOf>
void forEachFlowLine(const PapDocument &document, const PapFlowPaintOptions &options,
                     const QList<QList<QPointF>> &paths, LineOf lineOf)
{
    const QColor accent = DiagramStyle::accent();
    for (qsizetype i = 0; i < document.flows.size(); ++i) {
        const PapFlow &f = document.flows[i];
        // The conditional makes a temporary list, which the reference keeps alive for this turn of
        // the loop; a copied QList shares its points, so this is cheap. A flow beyond the end of
        // the paths gets an empty one.
        const QList<QPointF> &path = i < paths.size() ? paths[i] : QList<QPointF>();
        // flowLine() reads the last two points, so shorter paths must be dropped here.
        if (path.size() < 2)
            continue;
        // An empty optional equals no id, so without a selection each flow gets the plain pen.
        const bool selected = options.selectedId == f.id;
        lineOf(f, path,
               FlowPen{selected ? accent : options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42),
                       selected ? 2.4 : 1.6});
    }
}

LineDrawing flowLine(const QString &id, const QList<QPointF> &path, const FlowPen &pen, bool arrowsOnly)
{
    // The arrow follows the last segment only, whatever bends come before it.
    const QPointF from = path[path.size() - 2], tip = path.last();
    LineDrawing line{id, {}};
    if (arrowsOnly) {
        const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x());
        // Each wing runs 11 units back from the tip, 0.4 radians to either side of the line. For a
        // line from (0, 50) to (100, 50) the angle is 0 and the wings end near (89.9, 54.3) and
        // (89.9, 45.7).
        for (const double wing : {a - 0.4, a + 0.4})
            line.shapes << LineShape::stroke({tip, tip - 11 * QPointF(std::cos(wing), std::sin(wing))}, pen.color,
                                             pen.width, Qt::RoundCap);
    } else {
        // A flat cap ends the line exactly at the tip. A round one would reach half the pen width
        // further, 0.8 units for a plain flow and 1.2 for a selected one.
        line.shapes << LineShape::stroke(QPolygonF(path), pen.color, pen.width, Qt::FlatCap);
    }
    return line;
}

void appendRubber(QList<LineDrawing> &out, const PapFlowPaintOptions &options)
{
    // Needs both ends of the band, so nothing is added unless a drag has a start and a current
    // point.
    if (options.arrowsOnly || !options.rubberFrom || !options.rubberTo)
        return;
    QColor c = DiagramStyle::accent();
    c.setAlphaF(0.9f);
    out << LineDrawing{QStringLiteral("#rubber"),
                       {LineShape::stroke({*options.rubberFrom, *options.rubberTo}, c, 2, Qt::RoundCap)}};
}

} // namespace

QList<LineDrawing> papFlowLines(const PapDocument &document, const PapFlowPaintOptions &options,
                                const QList<QList<QPointF>> &paths)
{
    QList<LineDrawing> out;
    forEachFlowLine(document, options, paths, [&](const PapFlow &f, const QList<QPointF> &path, const FlowPen &pen) {
        out << flowLine(f.id, path, pen, options.arrowsOnly);
    });
    appendRubber(out, options);
    return out;
}

QList<LineDrawing> papFlowLines(const PapDocument &document, const PapFlowPaintOptions &options,
                                const QList<QList<QPointF>> &paths, DiagramPathLineCache &cache)
{
    QList<LineDrawing> out;
    // One more than the flows, for the rubber band.
    out.reserve(document.flows.size() + 1);
    cache.beginPass();
    forEachFlowLine(document, options, paths, [&](const PapFlow &f, const QList<QPointF> &path, const FlowPen &pen) {
        // Everything that shapes the drawing is handed over beside the id: path, colour, width and
        // pass. Something new that flowLine() depends on must be added here too, or an outdated
        // drawing could come back.
        out << cache.line(f.id, path, pen.color, pen.width, options.arrowsOnly,
                          [&] { return flowLine(f.id, path, pen, options.arrowsOnly); });
    });
    cache.endPass();
    // The band follows the pointer, so it is made anew each time and kept out of the cache.
    appendRubber(out, options);
    return out;
}

void PapFlowLayer::refresh()
{
    const auto *screen = qobject_cast<PapDiagramScreenModel *>(model());
    if (!screen) {
        // With no flowchart model attached, the lines drawn earlier are cleared rather than left
        // standing.
        setLines({});
        return;
    }
    const PapDiagramEditor &editor = screen->editor();
    PapFlowPaintOptions options;
    options.dark = dark();
    options.selectedId = editor.selectedFlowId();
    options.arrowsOnly = m_arrowsOnly;
    if (!m_arrowsOnly) {
        options.rubberFrom = editor.rubberFrom();
        options.rubberTo = editor.dragPoint();
    }
    // The paths come from the screen's memo, so the two layers share one routing, while each keeps
    // its own cache of drawings.
    setLines(papFlowLines(editor.document(), options, screen->flowPaths(), m_cache));
}
