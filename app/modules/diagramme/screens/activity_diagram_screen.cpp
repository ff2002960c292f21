/*
 * Turns the activity editor's document into the row lists a QML board shows, and passes the
 * board's gestures back to the editor core. Most gestures change m_editor and then call
 * documentChanged(). A node drag takes a narrower path: moveNode() updates one node row and the
 * flow rows whose route changed, until movingEnded() settles the drawing. Node rows, flow rows and
 * the line layer read one document, and the flow rows and the layer share the routes of
 * flowPaths(), so lines and label chips agree. The notation flags choose wording, exercise
 * generator and exam payload, while the solution is held as an ActivityDocument in every notation.
 */
#include "modules/diagramme/screens/activity_diagram_screen.h"

#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/diagram_practice.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/models/label_prompt.h"
#include "modules/diagramme/screens/activity_flow_painter.h"
#include "modules/diagramme/services/diagram_pdf_listing.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"

#include <QPainter>
#include <nlohmann/json.hpp>

namespace {

// Asked anew at each call and not stored, so text built after a change of language is in the new
// one.
QString lang()
{
    return AppL10n::instance()->language();
}

// The toolbar's order, which is not the kinds' order.
constexpr ActivityNodeKind kPaletteOrder[] = {ActivityNodeKind::initial, ActivityNodeKind::action,
                                              ActivityNodeKind::decision, ActivityNodeKind::merge,
                                              ActivityNodeKind::fork, ActivityNodeKind::join,
                                              ActivityNodeKind::final_};

// The inverse of ActivityNodeKindX::name(), found by trying each kind. A name that no kind has
// gives nullopt, which addNode() takes as "not one of ours".
std::optional<ActivityNodeKind> kindFromName(const QString &name)
{
    for (ActivityNodeKind k : ActivityNodeKindX::all())
        if (ActivityNodeKindX::name(k) == name)
            return k;
    return std::nullopt;
}

// A QSet has no dependable iteration order, so two equal sets could give lists in different
// orders. Sorting makes the id lists handed to QML the same for the same difference.
QStringList sorted(const QSet<QString> &ids)
{
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

// The one rule for which kinds can be named. selectedNodeNamed(), editNode() and nodeDialog() all
// ask it, so a kind added here is offered, opened and filled alike; nodeDialog() then also needs a
// title and a hint that fit the new kind.
bool hasNameDialog(ActivityNodeKind kind)
{
    return kind == ActivityNodeKind::action || kind == ActivityNodeKind::decision;
}

const LocalizedText kFlowTitle{QStringLiteral("Kontrollfluss"), QStringLiteral("Control flow"),
                               QStringLiteral("Flujo de control")};

} // namespace

// Each role list names the keys of the maps built for that model: nodeRow(), flowRow(),
// syncPorts() and syncFlowEnds(). A key added to one of those builders has to be added here as
// well, under the same spelling.
ActivityDiagramScreenModel::ActivityDiagramScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::activity, DiagramPracticeKind::activity, parent),
      m_nodeModel(elementList({QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("name"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                               QStringLiteral("h"), QStringLiteral("selected"),
                               QStringLiteral("highlighted"), QStringLiteral("shown")})),
      m_flowModel(elementList({QStringLiteral("id"), QStringLiteral("start"), QStringLiteral("end"),
                               QStringLiteral("label"), QStringLiteral("labelT"), QStringLiteral("labelSide"),
                               QStringLiteral("placeX"), QStringLiteral("placeY"), QStringLiteral("selected"),
                               QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("nodeId"), QStringLiteral("side"),
                               QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("y"),
                               QStringLiteral("active")})),
      m_flowEndModel(elementList({QStringLiteral("id"), QStringLiteral("source"), QStringLiteral("x"),
                                  QStringLiteral("y"), QStringLiteral("active")}))
{
}

// The two flags are independent properties, so both can be on for a moment while QML sets one
// after the other. With both on the answer is bpmn, and clearing the BPMN flag then gives epk
// without touching the other.
ActivityNotation ActivityDiagramScreenModel::notation() const
{
    if (m_bpmn)
        return ActivityNotation::bpmn;
    return m_epk ? ActivityNotation::epk : ActivityNotation::activity;
}

void ActivityDiagramScreenModel::setBpmnNotation(bool on)
{
    // Setting the value it already has does nothing: the session keeps its key and no binding is
    // evaluated again.
    if (m_bpmn == on)
        return;
    m_bpmn = on;
    notationSet();
}

void ActivityDiagramScreenModel::setEpkNotation(bool on)
{
    if (m_epk == on)
        return;
    m_epk = on;
    notationSet();
}

// Both setters store their flag first and then come here. The editor and the session are told
// before the signal goes out, because bindings on notationChanged read palette() at once and must
// meet the new notation everywhere.
void ActivityDiagramScreenModel::notationSet()
{
    m_editor.setNotation(notation());
    session()->setKindKey(diagramActivityKindKey(m_bpmn, m_epk));
    Q_EMIT notationChanged();
}

LocalizedText ActivityDiagramScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Aktivitätsdiagramm."), QStringLiteral("it is not an activity diagram."),
            QStringLiteral("no es un diagrama de actividades.")};
}

// The three generators take the same arguments and return the same spec, so takeExercise() needs
// no case for the notation. The activity case leaves the switch for the return below it; without a
// default label, a compiler can warn when an enumerator is added and not handled.
DiagramExerciseSpec ActivityDiagramScreenModel::generateExercise(SeededRandom &random,
                                                                 const QSet<QString> &recentTitles, bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    switch (notation()) {
    case ActivityNotation::bpmn:
        return BpmnDiagramExerciseGenerator::generate(random, givenDifficulty(), recentTitles, title);
    case ActivityNotation::epk:
        return EpkDiagramExerciseGenerator::generate(random, givenDifficulty(), recentTitles, title);
    case ActivityNotation::activity: break;
    }
    return ActivityDiagramExerciseGenerator::generate(random, givenDifficulty(), recentTitles, title);
}

// Start and solution are both read as activity documents, whichever generator wrote them. From
// here on m_solution is set, which checking, the exam payload, the missing ids and the dialogs'
// suggestions build on.
void ActivityDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_editor.setDocument(ActivityDocument::fromJson(spec.startJson));
    m_solution = ActivityDocument::fromJson(spec.expectedJson);
}

// Needs an exercise: m_solution is dereferenced without a test, so takeExercise() must have run.
// One checker serves all three notations, since it compares documents of the same type.
DiagramExerciseCheckResult ActivityDiagramScreenModel::checkAgainstSolution() const
{
    return ActivityDiagramExerciseChecker::check(*m_solution, m_editor.document());
}

// Unlike the check, the payload depends on the notation, so each has its own builder. The same
// precondition holds as for checkAgainstSolution(): a solution must be there.
QString ActivityDiagramScreenModel::examPayload() const
{
    switch (notation()) {
    case ActivityNotation::bpmn: return BpmnDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
    case ActivityNotation::epk: return EpkDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
    case ActivityNotation::activity: break;
    }
    return ActivityDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

DiagramPdfExporter::ContentPainter ActivityDiagramScreenModel::pdfContent() const
{
    // The listing is made now and captured by value. The returned painter therefore holds neither
    // this object nor the document, and can run later: it prints the drawing and the language as
    // they were when it was asked for.
    return [listing = activityPdfListing(m_editor.document(), lang())](QPainter &p, const QRectF &area) {
        DiagramPdfListing list(p, area);
        // An empty section gets the listing's none() entry under its heading, and the loop after
        // it then has nothing to do.
        auto rows = [&](const QStringList &items) {
            if (items.isEmpty())
                list.none();
            for (const QString &row : items)
                list.paragraph(row, 10, false, Qt::black, 0, 2);
        };
        list.heading(listing.symbolsHeading);
        rows(listing.symbols);
        list.gap();
        list.heading(listing.flowsHeading);
        rows(listing.flows);
    };
}

// Without a solution nothing can be missing, so the list is empty. Otherwise the difference is
// computed afresh at each call, from the document as it stands.
QStringList ActivityDiagramScreenModel::missingNodeIds() const
{
    if (!m_solution)
        return {};
    return sorted(ActivityDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds);
}

QStringList ActivityDiagramScreenModel::missingFlowIds() const
{
    if (!m_solution)
        return {};
    return sorted(ActivityDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds);
}

QVariantMap ActivityDiagramScreenModel::nodeRow(const ActivityNode &n) const
{
    // A node counts as selected also while a port drag starts from it, so the origin of a new flow
    // stays marked even if another node is the selected one. A view-only board marks none. The
    // flag goes into showsElement() too.
    const bool selected = !viewOnly()
        && (n.id == selectedNodeId() || (m_editor.dragFrom() && m_editor.dragFrom()->nodeId == n.id));
    return {{QStringLiteral("id"), n.id},
            {QStringLiteral("kind"), ActivityNodeKindX::name(n.kind)},
            {QStringLiteral("name"), n.name},
            {QStringLiteral("x"), n.position.x()},
            {QStringLiteral("y"), n.position.y()},
            {QStringLiteral("w"), n.size.width()},
            {QStringLiteral("h"), n.size.height()},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), highlightsNode(n.id)},
            {QStringLiteral("shown"), showsElement(n.id, n.rect(), selected)}};
}

// Both callbacks hand the router the same lanes and routes, so each routing can build on the last,
// which is why those members are mutable in a const method. The reference is to the memo's list,
// which a later change may replace: code that compares an old drawing with a new one needs its own
// copy, as m_flowRowPaths is.
const QList<QList<QPointF>> &ActivityDiagramScreenModel::flowPaths() const
{
    const ActivityDocument &doc = m_editor.document();
    // A drag step moves boxes only: the flows whose routes a moved box cannot change stay.
    return m_paths.get(
        doc.nodes, doc.flows, [this, &doc] { return activityFlowPaths(doc, &m_lanes, &m_routes); },
        [this, &doc](const QList<QList<QPointF>> &, const QSet<QString> &) {
            return activityFlowPaths(doc, &m_lanes, &m_routes, true);
        });
}

// Gives no row for an empty path, so a flow that cannot be drawn has no entry in the model. Row
// numbers can therefore differ from flow numbers: of three flows with the second undrawable, the
// third is row 1. Find rows by id, not by position.
std::optional<QVariantMap> ActivityDiagramScreenModel::flowRow(const ActivityFlow &f, const QList<QPointF> &path) const
{
    if (path.isEmpty())
        return std::nullopt;
    // The label chip sits beside the segment that carries it.
    const auto [start, end] = diagramPathLabelSegment(path);
    const QPointF place = diagramLineChipCentre(
        path, DiagramLineLabel(f.labelT, f.labelSide, ActivityDiagramEditor::kLabelTMin, ActivityDiagramEditor::kLabelTMax),
        f.displayLabel());
    return QVariantMap{{QStringLiteral("id"), f.id},
                       {QStringLiteral("start"), start},
                       {QStringLiteral("end"), end},
                       {QStringLiteral("label"), f.displayLabel()},
                       {QStringLiteral("labelT"), f.labelT},
                       {QStringLiteral("labelSide"), f.labelSide},
                       {QStringLiteral("placeX"), place.x()},
                       {QStringLiteral("placeY"), place.y()},
                       {QStringLiteral("selected"), f.id == selectedFlowId()},
                       {QStringLiteral("shown"), showsChip(place, f.id == selectedFlowId())}};
}

QList<QRectF> ActivityDiagramScreenModel::lineRects() const
{
    return lineRectsOf(flowPaths(), *m_flowModel, QStringLiteral("label"));
}

// The full rebuild: all four models from the document. Paths are in flow order, so flow i takes
// path i, and value(i) yields an empty path, hence no row, should the list be shorter.
void ActivityDiagramScreenModel::refreshElements()
{
    QList<QVariantMap> nodeRows, flowRows;
    for (const auto &n : m_editor.document().nodes)
        nodeRows.append(nodeRow(n));
    const QList<ActivityFlow> &flows = m_editor.document().flows;
    const QList<QList<QPointF>> paths = flowPaths();
    for (qsizetype i = 0; i < flows.size(); ++i)
        if (const auto row = flowRow(flows[i], paths.value(i)))
            flowRows.append(*row);
    m_nodeModel->setRows(nodeRows);
    m_flowModel->setRows(flowRows);
    // Has to be stored together with the rows: nodeChanged() compares new paths with these to
    // decide which rows are stale, and a stale copy here would leave chips at their old places.
    m_flowRowPaths = paths;
    syncPorts();
    syncFlowEnds();
}

// The cheap update for a drag step, which leaves the other node rows alone. If only flow 1 of
// three has a new path, the changed list holds just 1 and one flow row is replaced. The port dots
// are not handled here; moveNode() sees to them.
void ActivityDiagramScreenModel::nodeChanged(const QString &id)
{
    const auto &doc = m_editor.document();
    if (const ActivityNode *n = doc.nodeById(id))
        m_nodeModel->updateRow(nodeRow(*n));
    // The flows whose route changed: its own, and any that bends round it.
    const QList<QList<QPointF>> paths = flowPaths();
    const auto changed = diagramChangedPaths(m_flowRowPaths, paths);
    // With no usable list of changes, or with paths that do not match the flows one to one,
    // indexing doc.flows[i] and paths[i] would mean nothing, so everything is rebuilt.
    if (!changed || doc.flows.size() != paths.size()) {
        refreshElements();
        Q_EMIT drawingChanged();
        return;
    }
    for (const qsizetype i : *changed)
        if (const auto row = flowRow(doc.flows[i], paths[i]))
            m_flowModel->updateRow(*row);
    m_flowRowPaths = paths;
    syncFlowEnds();
    Q_EMIT drawingChanged();
}

// Rebuilds the handles of the nodes that portOwners() names, given the selection and the origin of
// a port drag. On a view-only board the row list stays empty, and setting it takes away any
// handles still on display.
void ActivityDiagramScreenModel::syncPorts()
{
    QList<QVariantMap> rows;
    if (!viewOnly()) {
        const auto &from = m_editor.dragFrom();
        const QStringList owners = portOwners(selectedNodeId(), from ? from->nodeId : QString());
        // In board order, so the handles stack as the nodes do.
        for (const auto &n : m_editor.document().nodes) {
            // A node moved by the mouse shows its dots at rest only.
            if (!owners.contains(n.id) || n.id == movingElement())
                continue;
            for (const auto &port : ActivityDiagramEditor::ports(n)) {
                const QPointF p = diagramPortHandleCentre(n.rect(), port.side, ActivityDiagramEditor::portPoint(n, port));
                // The handle a drag began at is found by node, side and place along the side.
                // Places are doubles, so they are compared with a tolerance: 0.5 matches 0.5004
                // but not 0.502.
                const bool active = from && from->nodeId == n.id && from->side == port.side
                    && std::abs(from->t - port.t) < 0.001;
                // The id includes t because one side may carry several ports, and node and side
                // alone would then give the same id twice.
                rows.append(QVariantMap{
                    {QStringLiteral("id"), QStringLiteral("%1_%2_%3").arg(n.id, diagramNeswName(port.side)).arg(port.t)},
                    {QStringLiteral("nodeId"), n.id},
                    {QStringLiteral("side"), diagramNeswName(port.side)},
                    {QStringLiteral("t"), port.t},
                    {QStringLiteral("x"), p.x()},
                    {QStringLiteral("y"), p.y()},
                    {QStringLiteral("active"), active}});
            }
        }
    }
    m_portModel->setRows(rows);
}

// rewireFromEnd() has three states: unset when no end is being moved, true for the source, false
// for the target. So a set value of false makes the target handle active, and an unset one makes
// neither. Without a selected flow the model is emptied.
void ActivityDiagramScreenModel::syncFlowEnds()
{
    QList<QVariantMap> rows;
    if (const auto ends = m_editor.selectedFlowEnds()) {
        const auto &moving = m_editor.rewireFromEnd();
        rows = {QVariantMap{{QStringLiteral("id"), QStringLiteral("source")},
                            {QStringLiteral("source"), true},
                            {QStringLiteral("x"), ends->first.x()},
                            {QStringLiteral("y"), ends->first.y()},
                            {QStringLiteral("active"), moving && *moving}},
                QVariantMap{{QStringLiteral("id"), QStringLiteral("target")},
                            {QStringLiteral("source"), false},
                            {QStringLiteral("x"), ends->second.x()},
                            {QStringLiteral("y"), ends->second.y()},
                            {QStringLiteral("active"), moving && !*moving}}};
    }
    m_flowEndModel->setRows(rows);
}

// The kind goes out as its language-independent name, the form addNode() reads back through
// kindFromName(); only the label follows notation and language.
QVariantList ActivityDiagramScreenModel::palette() const
{
    QVariantList out;
    for (ActivityNodeKind k : kPaletteOrder)
        out.append(QVariantMap{{QStringLiteral("kind"), ActivityNodeKindX::name(k)},
                               {QStringLiteral("label"), ActivityDiagramEditor::paletteLabel(k, notation(), lang())},
                               {QStringLiteral("icon"), ActivityNodeKindX::icon(k)}});
    return out;
}

bool ActivityDiagramScreenModel::selectedNodeNamed() const
{
    // A selected flow outranks a node, as it does in deleteLabel(), so the two properties speak of
    // the same element.
    if (m_editor.selectedFlowId() || !m_editor.selectedNodeId())
        return false;
    const ActivityNode *n = m_editor.document().nodeById(*m_editor.selectedNodeId());
    return n && hasNameDialog(n->kind);
}

QString ActivityDiagramScreenModel::deleteLabel() const
{
    const LocalizedText text = m_editor.selectedFlowId()
        ? LocalizedText{QStringLiteral("Verbindung löschen"), QStringLiteral("Delete connection"),
                        QStringLiteral("Eliminar conexión")}
        : LocalizedText{QStringLiteral("Löschen"), QStringLiteral("Delete"), QStringLiteral("Eliminar")};
    return text.in(lang());
}

void ActivityDiagramScreenModel::addNode(const QVariant &kind, const QVariant &at)
{
    // The value may be foreign drag data. Only a real string is taken: a number such as 3 could be
    // converted to text, but is turned away here before any name is looked up.
    if (kind.typeId() != QMetaType::QString)
        return;
    const auto k = kindFromName(kind.toString());
    if (!k)
        return;
    // addAtDrop() gets the two steps it needs: create the node, at a point if there is one, and
    // shift the node just added. An empty id means that none was added, and then nothing is noted
    // as new.
    const QString id = addAtDrop(
        at, [&](std::optional<QPointF> point) { return m_editor.addNode(*k, lang(), point); },
        [&](const QString &added, QPointF delta) { m_editor.moveNode(added, delta); });
    // Selected, it shows its ports at once; the pointer alone decides what it hovers.
    if (!id.isEmpty())
        noteElementAdded();
    documentChanged();
}

void ActivityDiagramScreenModel::selectNode(const QString &id)
{
    m_editor.selectNode(id);
    documentChanged();
}

// The selection is made on a view-only board too, but the answer is then false. The result follows
// the same conditions as nodeDialog(), so true means that the dialog has something to show.
bool ActivityDiagramScreenModel::editNode(const QString &id)
{
    m_editor.clearDrag();
    m_editor.selectNode(id);
    documentChanged();
    const ActivityNode *n = m_editor.document().nodeById(id);
    return !viewOnly() && n && hasNameDialog(n->kind);
}

// Suggestions come from solution nodes of the same kind only: a decision is never offered an
// action's name. Without a solution, or without names in it, the list and the hint stay empty and
// only the present name is given.
QVariantMap ActivityDiagramScreenModel::nodeDialog(const QString &id) const
{
    const ActivityNode *n = m_editor.document().nodeById(id);
    if (!n || !hasNameDialog(n->kind) || viewOnly())
        return {};
    const bool action = n->kind == ActivityNodeKind::action;
    QStringList names;
    if (m_solution)
        for (const auto &s : m_solution->nodes)
            if (s.kind == n->kind)
                names << s.name;
    const QStringList suggestions = uniqueDiagramLabels(names);
    const LocalizedText title = action ? LocalizedText{QStringLiteral("Aktivität bearbeiten"),
                                                       QStringLiteral("Edit activity"),
                                                       QStringLiteral("Editar actividad")}
                                       : kFlowTitle;
    QString hint;
    if (!suggestions.isEmpty())
        hint = action ? QStringLiteral("Aktivitätsnamen antippen.") : QStringLiteral("Entscheidungsnamen antippen.");
    return {{QStringLiteral("title"), title.in(lang())},
            {QStringLiteral("name"), n->name},
            {QStringLiteral("suggestions"), suggestions},
            {QStringLiteral("hint"), hint}};
}

void ActivityDiagramScreenModel::renameNode(const QString &id, const QString &name)
{
    m_editor.renameNode(id, name);
    documentChanged();
}

void ActivityDiagramScreenModel::selectFlow(const QString &id, bool clearConnect)
{
    m_editor.selectFlow(id, clearConnect);
    documentChanged();
}

// Suggestions are drawn from the solution's guards alone; the label field gets none. Without a
// solution the list is built from nothing.
QVariantMap ActivityDiagramScreenModel::flowDialog(const QString &id) const
{
    const ActivityFlow *f = m_editor.document().flowById(id);
    if (!f)
        return {};
    QStringList guards;
    if (m_solution)
        for (const auto &s : m_solution->flows)
            guards << s.guard;
    return {{QStringLiteral("guard"), f->guard},
            {QStringLiteral("label"), f->label},
            {QStringLiteral("suggestions"), uniqueDiagramLabels(guards)}};
}

void ActivityDiagramScreenModel::applyFlowDialog(const QString &id, const QString &guard, const QString &label,
                                                 bool reverse)
{
    m_editor.applyFlowDialog(id, guard, label, reverse);
    documentChanged();
}

// Belongs before the first moveNode() of a drag and not in each step, so that undo returns to the
// state before the whole drag.
void ActivityDiagramScreenModel::beginDrag()
{
    m_editor.remember();
    Q_EMIT historyChanged();
}

void ActivityDiagramScreenModel::moveNode(const QString &id, QPointF delta)
{
    // Must be read before noteMovingElement() below, which makes this node the moving one. It is
    // true on the first step of a drag, when the node's dots have to vanish, and false on the
    // following ones, which spares them a port rebuild.
    const bool hides = movingElement() != id;
    m_editor.moveNode(id, delta);
    noteDragged(id);
    noteMovingElement(id);
    m_movedNode = id;
    nodeChanged(id);
    // No other node's dots move.
    if (hides)
        syncPorts();
}

void ActivityDiagramScreenModel::movingEnded()
{
    // At rest, a flow that has to wrap round the moved node takes sides that face its other end.
    if (m_editor.turnFlowsOf(std::exchange(m_movedNode, {}), flowPaths()))
        documentChanged();
    else
        syncPorts();
}

// Sliding a chip along its line touches one row, so only that one is rebuilt. An unknown id
// changes no row, and a flow without a path has none to update.
void ActivityDiagramScreenModel::moveFlowLabel(const QString &id, double t, int side)
{
    m_editor.moveFlowLabel(id, t, side);
    const QList<ActivityFlow> &flows = m_editor.document().flows;
    for (qsizetype i = 0; i < flows.size(); ++i)
        if (flows[i].id == id) {
            if (const auto row = flowRow(flows[i], flowPaths().value(i)))
                m_flowModel->updateRow(*row);
            break;
        }
    Q_EMIT drawingChanged();
}

// A side name that cannot be read starts no drag. The value along is the place on that side, the
// same measure as a port's t.
void ActivityDiagramScreenModel::beginPortDrag(const QString &nodeId, const QString &side, double along)
{
    if (const auto s = diagramNeswFromName(side))
        m_editor.startPortDrag({nodeId, *s, along});
}

void ActivityDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updateDrag(point);
}

QVariantMap ActivityDiagramScreenModel::dropPortDrag(QPointF point)
{
    // The drag is brought to the release point first, because endPortDrag() takes no point of its
    // own and would otherwise judge the last place the pointer was reported at.
    m_editor.updateDrag(point);
    // Only this refusal is explained to the user; any other result passes without a message. The
    // map returned is empty in every case.
    if (m_editor.endPortDrag() == ActivityDiagramEditor::LinkResult::refusedSecondIncoming)
        toast({QStringLiteral("Aktivität darf nur einen Eingang haben – bitte Zusammenführungs-Raute setzen."),
               QStringLiteral("An activity may have only one incoming flow – use a merge diamond."),
               QStringLiteral("Una actividad solo puede tener una entrada – usa un diamante de fusión.")});
    return {};
}

void ActivityDiagramScreenModel::startRewire(bool sourceEnd)
{
    m_editor.startRewire(sourceEnd);
    documentChanged();
}

void ActivityDiagramScreenModel::endRewire()
{
    m_editor.endRewire();
    documentChanged();
}

void ActivityDiagramScreenModel::reverseSelected()
{
    m_editor.reverseSelectedFlow();
    documentChanged();
}


// Runs once for each of the two stacked layers. Both take the screen's paths instead of routing
// for themselves, so an arrowhead sits at the end of the very line drawn beneath the nodes, and
// each keeps its own line cache.
void ActivityFlowLayer::refresh()
{
    const auto *screen = qobject_cast<ActivityDiagramScreenModel *>(model());
    // The cast gives null for no model as well as for one of another type. The lines are then
    // cleared, or the last drawing would stay on the board.
    if (!screen) {
        setLines({});
        return;
    }
    const ActivityDiagramEditor &editor = screen->editor();
    ActivityFlowPaintOptions options;
    options.dark = dark();
    options.arrowheadsOnly = m_arrowheadsOnly;
    options.highlightIds = screen->highlightedLinks();
    options.highlightColor = screen->highlightColorOrDefault();
    options.selectedId = editor.selectedFlowId();
    // The line that follows the pointer during a drag belongs to the lower pass alone; given to
    // both, it would be drawn twice, the second time over the nodes.
    if (!m_arrowheadsOnly) {
        options.rubberStart = editor.rubberFrom();
        options.rubberEnd = editor.dragPoint();
    }
    setLines(activityFlowLines(editor.document(), options, screen->flowPaths(), m_cache));
}
