/*
 * Turns the editor's state document into rows for the page's states, label chips, port dots and
 * end handles, and passes the page's gestures on to the editor. A gesture that changes the
 * document or the selection mostly ends in documentChanged(), and refreshElements() rebuilds the
 * four row models as a whole. Dragging a state takes a shorter path: beginDrag(), then moveNode()
 * per step, which patches the rows touched, then movingEnded(), which settles the labels. Label
 * rows, end handles, hit tests and line boxes share the transition geometry memoised in ends().
 * m_labelEnds remembers the geometry the label rows show, so a drag step can tell which rows are
 * out of date. On exercise pages m_solution supplies the check, the missing ids and the dialog
 * suggestions.
 */
#include "modules/diagramme/screens/state_diagram_screen.h"

#include "modules/diagramme/models/label_prompt.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/services/state_symbol_list_pdf.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

namespace {

// Read again at each call, so a new state or a PDF takes the language that is active at that
// moment.
QString lang()
{
    return AppL10n::instance()->language();
}

// Copies the ends out of a list of borrowed pointers. The pointers lead into the memo and last
// until the document changes, while the copies can still be compared after the next drag step. A
// null pointer becomes an empty entry instead of being dropped, so index i keeps meaning
// transition i.
QList<std::optional<StateTransitionEnds>> endsInOrder(const QList<const StateTransitionEnds *> &ends)
{
    QList<std::optional<StateTransitionEnds>> out;
    out.reserve(ends.size());
    for (const StateTransitionEnds *e : ends)
        out.append(e ? std::optional(*e) : std::nullopt);
    return out;
}

// Reverses stateEnumName() by trying the kinds in turn, so the names are spelled in one place. A
// kind that is absent from this list gives nullopt, and addNode() then ignores it: a new kind has
// to be added here too.
std::optional<StateNodeKind> kindFromName(const QString &name)
{
    for (auto k : {StateNodeKind::simple, StateNodeKind::initial, StateNodeKind::final_, StateNodeKind::choice,
                   StateNodeKind::fork})
        if (stateEnumName(k) == name)
            return k;
    return std::nullopt;
}

// The same reverse lookup for port sides. An unknown name gives nullopt, on which beginPortDrag()
// starts nothing.
std::optional<StatePortSide> sideFromName(const QString &name)
{
    for (auto s : {StatePortSide::n, StatePortSide::e, StatePortSide::s, StatePortSide::w})
        if (stateEnumName(s) == name)
            return s;
    return std::nullopt;
}

} // namespace

// The names given to the four lists are the keys that nodeRow(), labelRow(), syncPorts() and
// syncEnds() fill, in that order. A key added to or renamed in one place has to follow in the
// other.
StateDiagramScreenModel::StateDiagramScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::state, DiagramPracticeKind::state, parent),
      m_nodeModel(elementList({QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("name"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                               QStringLiteral("h"), QStringLiteral("selected"), QStringLiteral("highlighted"),
                               QStringLiteral("lines"), QStringLiteral("shown")})),
      m_labelModel(elementList({QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("start"),
                                QStringLiteral("end"), QStringLiteral("t"), QStringLiteral("side"),
                                QStringLiteral("placeX"), QStringLiteral("placeY"), QStringLiteral("selected"),
                                QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("nodeId"), QStringLiteral("side"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("active")})),
      m_endModel(elementList({QStringLiteral("id"), QStringLiteral("fromEnd"), QStringLiteral("x"),
                              QStringLiteral("y"), QStringLiteral("active")}))
{
}

// The three texts are in the order German, English, Spanish.
LocalizedText StateDiagramScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Zustandsdiagramm."), QStringLiteral("it is not a state diagram."),
            QStringLiteral("no es un diagrama de estados.")};
}

// For an exam the recent titles are replaced by an empty set, so what was practised lately has no
// influence on the exam's task; the title then comes from examScenarioTitle(). In practice the
// recent titles are passed through.
DiagramExerciseSpec StateDiagramScreenModel::generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                                              bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    return StateDiagramExerciseGenerator::generate(random, givenDifficulty(), forExam ? QSet<QString>() : recentTitles,
                                                   title);
}

// Start and solution are parsed from separate JSON values into separate documents, so editing the
// one leaves the other as it was.
void StateDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_editor.setDocument(StateDocument::fromJson(spec.startJson));
    m_solution = StateDocument::fromJson(spec.expectedJson);
}

// Needs a task taken before: m_solution is dereferenced here without a test, as it is in
// examPayload(). The missing-id getters can be read at any time and do test it.
DiagramExerciseCheckResult StateDiagramScreenModel::checkAgainstSolution() const
{
    return StateDiagramExerciseChecker::check(*m_solution, m_editor.document());
}

QString StateDiagramScreenModel::examPayload() const
{
    return StateDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

DiagramPdfExporter::ContentPainter StateDiagramScreenModel::pdfContent() const
{
    return stateDiagramSymbolListPdf(m_editor.document(), lang());
}

QVariantMap StateDiagramScreenModel::texts() const
{
    const AppLocalizations &l = AppL10n::instance()->current();
    return {{QStringLiteral("arrange"), l.symArrange()},
            {QStringLiteral("edit"), l.symEdit()},
            {QStringLiteral("reverse"), l.diagramReverseLink()},
            {QStringLiteral("hint"), l.symHintState()}};
}

QStringList StateDiagramScreenModel::missingNodeIds() const
{
    // A page without a task has nothing to compare with, so nothing counts as missing.
    if (!m_solution)
        return {};
    // Sorted, so that the same set of ids gives the same list whatever order values() returns them
    // in.
    QStringList out = StateDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds.values();
    out.sort();
    return out;
}

QStringList StateDiagramScreenModel::missingTransitionIds() const
{
    // Handled as in missingNodeIds(), with the link ids of the same comparison.
    if (!m_solution)
        return {};
    QStringList out = StateDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds.values();
    out.sort();
    return out;
}

// Builds the full row of one state, both for the rebuild in refreshElements() and for a single
// drag step in nodeMoved(), so the two can't drift apart.
QVariantMap StateDiagramScreenModel::nodeRow(const StateNode &n) const
{
    QStringList lines;
    // Activity lines exist for simple states, and an empty activity leaves no blank line: with
    // entry "a", no do activity and exit "b" the list is "entry / a", "exit / b". Other kinds get
    // an empty list even if their fields hold text.
    if (n.kind == StateNodeKind::simple) {
        if (!n.entry.isEmpty())
            lines << QStringLiteral("entry / ") + n.entry;
        if (!n.doActivity.isEmpty())
            lines << QStringLiteral("do / ") + n.doActivity;
        if (!n.exit.isEmpty())
            lines << QStringLiteral("exit / ") + n.exit;
    }
    // The state a transition is being drawn from counts as selected as well, whatever the editor's
    // selection says. The result also goes into showsElement() below, so it has a part in whether
    // the state is shown.
    const bool selected = n.id == selectedNodeId() || (m_editor.dragSource() && m_editor.dragSource()->nodeId == n.id);
    return {{QStringLiteral("id"), n.id},
            {QStringLiteral("kind"), stateEnumName(n.kind)},
            {QStringLiteral("name"), n.name},
            {QStringLiteral("x"), n.position.x()},
            {QStringLiteral("y"), n.position.y()},
            {QStringLiteral("w"), n.size.width()},
            {QStringLiteral("h"), n.size.height()},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), highlightsNode(n.id)},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("shown"), showsElement(n.id, n.rect(), selected)}};
}

// Gives no row for a transition without a label text or with a missing state at either end. The
// label model can therefore have fewer rows than the document has transitions, and its rows are
// matched by id, not by index. The caller passes the end map in, so that one map serves a whole
// loop.
std::optional<QVariantMap> StateDiagramScreenModel::labelRow(const StateTransition &t,
                                                             const StateTransitionEndMap &endMap) const
{
    const auto &doc = m_editor.document();
    const QString label = t.label();
    if (label.isEmpty() || !doc.nodeById(t.fromId) || !doc.nodeById(t.toId))
        return std::nullopt;
    // On a bent line the label goes with its longest piece, as the editor placed it.
    const DiagramLabelRequest request = StateDiagramEditor::labelRequest(doc, t, endMap);
    // The centre of the rectangle the label takes on its line. The same point goes out as placeX
    // and placeY and decides through showsChip() whether the chip is shown, so both judge one
    // position.
    const QPointF place = diagramLineLabelRect(request, request.label).center();
    return QVariantMap{{QStringLiteral("id"), t.id},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("start"), request.start},
                       {QStringLiteral("end"), request.end},
                       {QStringLiteral("t"), t.labelT},
                       {QStringLiteral("side"), t.labelSide},
                       {QStringLiteral("placeX"), place.x()},
                       {QStringLiteral("placeY"), place.y()},
                       {QStringLiteral("selected"), t.id == selectedTransitionId()},
                       {QStringLiteral("shown"), showsChip(place, t.id == selectedTransitionId())}};
}

QVariantList StateDiagramScreenModel::nodes() const
{
    return listOf(m_editor.document().nodes, [this](const auto &n) { return nodeRow(n); });
}

// A side that isn't set on a transition goes out as an empty string, so the key is present in
// every entry.
QVariantList StateDiagramScreenModel::transitions() const
{
    QVariantList out;
    for (const auto &t : m_editor.document().transitions)
        out.append(QVariantMap{{QStringLiteral("id"), t.id},
                               {QStringLiteral("fromId"), t.fromId},
                               {QStringLiteral("toId"), t.toId},
                               {QStringLiteral("label"), t.label()},
                               {QStringLiteral("fromSide"), t.fromSide ? stateEnumName(*t.fromSide) : QString()},
                               {QStringLiteral("toSide"), t.toSide ? stateEnumName(*t.toSide) : QString()}});
    return out;
}

// Rebuilds all four models from the document. The rows are collected first and then set in one go
// per model.
void StateDiagramScreenModel::refreshElements()
{
    QList<QVariantMap> nodeRows, labelRows;
    for (const auto &n : m_editor.document().nodes)
        nodeRows.append(nodeRow(n));
    // The ends of all transitions at once: their lanes depend on each other.
    const StateTransitionEndMap ends = transitionEnds();
    for (const auto &t : m_editor.document().transitions)
        if (const auto row = labelRow(t, ends))
            labelRows.append(*row);
    m_nodeModel->setRows(nodeRows);
    m_labelModel->setRows(labelRows);
    // Has to go with the label rows just set: nodeMoved() compares the new ends with these to find
    // the rows that need an update. If they were left old, a drag step would compare with ends the
    // rows no longer show.
    m_labelEnds = endsInOrder(transitionEndsInOrder());
    syncPorts();
    syncEnds();
}

// Collects the boxes taken up by label chips and transition lines. The states themselves are
// reported by boardRects().
QList<QRectF> StateDiagramScreenModel::lineRects() const
{
    const StateDocument &doc = m_editor.document();
    // The chips are read from the label model, not from the document, so the label rows have to be
    // up to date before this is called.
    QList<QRectF> rects = chipRects(*m_labelModel, QStringLiteral("label"));
    const StateTransitionEndMap &ends = transitionEnds();
    for (const StateTransition &t : doc.transitions) {
        // A self-loop is found by equal ids at both ends, and its box is taken from the loop's own
        // points. The node stays null for an ordinary transition, and also for a loop whose state
        // is missing; both go on to the lookup in the end map, and a transition that isn't in it
        // adds no box.
        const StateNode *node = t.fromId == t.toId ? doc.nodeById(t.fromId) : nullptr;
        if (node)
            rects.append(routeBox(stateSelfLoopPoints(*node, t)));
        else if (const auto e = ends.constFind(t.id); e != ends.constEnd())
            rects.append(routeBox(e->line()));
    }
    return rects;
}

// Returns the transition geometry for the current document. The memo is given the states and
// transitions with two ways to work: one computes everything, the other starts from the previous
// result and the set of moved states. Both finish in parted(), so the result has the same form
// either way. References and pointers from it must not be kept across a document change.
const StateDiagramScreenModel::Ends &StateDiagramScreenModel::ends() const
{
    const StateDocument &doc = m_editor.document();
    // Keeps two maps on purpose. statePartMeetingEnds() changes its argument, so it works on a
    // copy that is drawn from, while the lanes stay as computed. The next drag step continues from
    // those lanes; starting from ends already parted would part them again at each step.
    const auto parted = [&doc](StateTransitionEndMap lanes, StateRouteTraces traces) {
        StateTransitionEndMap ends = lanes;
        statePartMeetingEnds(doc, ends);
        // The maps are moved into the result before any pointer is taken, because inOrder points
        // at values inside out.ends. Pointers into the local map would depend on a container that
        // has been moved from.
        Ends out{std::move(lanes), std::move(ends), std::move(traces), {}};
        out.inOrder.reserve(doc.transitions.size());
        for (const StateTransition &t : doc.transitions) {
            const auto e = out.ends.constFind(t.id);
            // A transition without ends still gets an entry, a null one, so that inOrder has the
            // length of the transition list and can be read with the same index.
            out.inOrder.append(e == out.ends.constEnd() ? nullptr : &*e);
        }
        return out;
    };
    // A drag step moves one state: only its transitions are worked out again, and the routes
    // of others only where it can change them.
    return m_ends
        .get(
            doc.nodes, doc.transitions,
            [&] {
                // The full computation also fills the traces, which the step after a move needs as
                // its starting point.
                StateRouteTraces traces;
                StateTransitionEndMap lanes = stateTransitionLaneMap(doc, &traces);
                return parted(std::move(lanes), std::move(traces));
            },
            [&](Ends before, const QSet<QString> &moved, const QList<StateNode> &was) {
                // The boxes the moved states had before this change, taken from the earlier state
                // list. The current document holds the new boxes already, so this is where the old
                // ones can still be read. If an id occurs twice, the first state with it counts.
                QHash<QString, QRectF> movedFrom;
                for (const StateNode &n : was)
                    if (moved.contains(n.id) && !movedFrom.contains(n.id))
                        movedFrom.insert(n.id, n.rect());
                // The old lanes are given away here, while the old traces go in by address and are
                // moved into the new result afterwards. The previous result is used up by this and
                // must not be read again.
                StateTransitionEndMap lanes =
                    stateTransitionLaneMapAfterMoves(doc, std::move(before.lanes), moved, movedFrom, &before.traces);
                return parted(std::move(lanes), std::move(before.traces));
            });
}

// Patches the rows after one drag step instead of rebuilding the models. With transitions A to B
// and C to B, moving A updates the first label for certain, and the second if its ends differ from
// those recorded in m_labelEnds.
void StateDiagramScreenModel::nodeMoved(const QString &id)
{
    const auto &doc = m_editor.document();
    if (const StateNode *n = doc.nodeById(id))
        m_nodeModel->updateRow(nodeRow(*n));
    // Lanes between the same sides may shift other transitions too: the rows whose ends moved
    // take them, the others stay untouched.
    const StateTransitionEndMap &ends = transitionEnds();
    QList<std::optional<StateTransitionEnds>> inOrder = endsInOrder(transitionEndsInOrder());
    // The recorded ends are compared by index, which makes sense when both lists have the same
    // length. If they differ, the test below rewrites each label row it can, and its order
    // matters: !sameRows is asked before m_labelEnds[i], so the shorter list isn't read past its
    // end.
    const bool sameRows = inOrder.size() == m_labelEnds.size();
    for (qsizetype i = 0; i < doc.transitions.size(); ++i) {
        const StateTransition &t = doc.transitions[i];
        if (t.fromId == id || t.toId == id || !sameRows || inOrder[i] != m_labelEnds[i])
            if (const auto row = labelRow(t, ends))
                m_labelModel->updateRow(*row);
    }
    // Recorded after the loop, so the next step compares with the ends the rows show now.
    m_labelEnds = std::move(inOrder);
    syncEnds();
    Q_EMIT drawingChanged();
}

void StateDiagramScreenModel::movingEnded()
{
    // The dragged state came to rest: the labels the board placed take places by its rules
    // again (a chip left where it was may lie on a line or a state that moved there).
    QList<std::pair<double, int>> was;
    // Label positions before the new placement, in document order. They are compared by index
    // below, so the placement must leave the number and order of the transitions as they are.
    for (const StateTransition &t : m_editor.document().transitions)
        was.append({t.labelT, t.labelSide});
    // Takes the moves noted in moveNode() and hands over the present box of a state, or an empty
    // rectangle if the state is gone.
    const auto [ids, where] = m_moved.take([this](const QString &id) {
        const StateNode *n = m_editor.document().nodeById(id);
        return n ? n->rect() : QRectF();
    });
    // Without a moved state no label is placed anew.
    if (!ids.isEmpty())
        m_editor.placeUnmovedLabels(ids, where);
    const StateDocument &doc = m_editor.document();
    bool moved = false;
    for (qsizetype i = 0; i < doc.transitions.size(); ++i) {
        const StateTransition &t = doc.transitions[i];
        // Position along the line and side are compared together, so a label that merely changed
        // sides is updated too, while rows with an unchanged pair are left alone.
        if (std::pair(t.labelT, t.labelSide) == was[i])
            continue;
        moved = true;
        if (const auto row = labelRow(t, transitionEnds()))
            m_labelModel->updateRow(*row);
    }
    // Runs even if no label changed, because syncPorts() left out the dots of the state being
    // moved, and they have to be worked out again at its place of rest.
    syncPorts();
    if (moved)
        Q_EMIT drawingChanged();
}

// Rebuilds the port dots: four for each state that portOwners() names for the current selection
// and drag source. It reads the selection, the drag and the moving state afresh, so it can be
// called after any of them changed.
void StateDiagramScreenModel::syncPorts()
{
    const QString source = m_editor.dragSource() ? m_editor.dragSource()->nodeId : QString();
    // A state moved by the mouse shows its dots at rest only.
    QStringList owners = portOwners(selectedNodeId(), source);
    // Taken out after the owners are collected, so the moving state loses its dots even when it is
    // selected.
    owners.removeOne(movingElement());
    QList<QVariantMap> rows;
    for (const auto &n : m_editor.document().nodes) {
        if (!owners.contains(n.id))
            continue;
        for (auto s : {StatePortSide::n, StatePortSide::e, StatePortSide::s, StatePortSide::w}) {
            // The side is translated by name between two enums, and the result is dereferenced
            // unchecked. This holds as long as each name that stateEnumName() gives for a side is
            // one diagramNeswFromName() knows.
            const QPointF p = diagramPortHandleCentre(n.rect(), *diagramNeswFromName(stateEnumName(s)), statePort(n, s));
            // Marks the one dot the drag began at: state and side must both match, so the other
            // three dots of that state stay inactive.
            const bool active = m_editor.dragSource() && *m_editor.dragSource() == StateDiagramEditor::PortRef{n.id, s};
            rows.append(QVariantMap{{QStringLiteral("id"), QString(n.id + u'_' + stateEnumName(s))},
                                    {QStringLiteral("nodeId"), n.id},
                                    {QStringLiteral("side"), stateEnumName(s)},
                                    {QStringLiteral("x"), p.x()},
                                    {QStringLiteral("y"), p.y()},
                                    {QStringLiteral("active"), active}});
        }
    }
    m_portModel->setRows(rows);
}

// Rebuilds the two end handles. The list starts empty and is set in any case, so losing the
// selection or starting a drag from a port clears the old handles.
void StateDiagramScreenModel::syncEnds()
{
    QList<QVariantMap> rows;
    const auto &doc = m_editor.document();
    // Kept while an end is dragged (the page hides them), so the handle under the pointer stays.
    if (m_editor.selectedTransitionId() && !m_editor.dragSource()) {
        for (const auto &t : doc.transitions) {
            if (t.id != *m_editor.selectedTransitionId())
                continue;
            // With a state missing at either end there is no line to hold, and the selected
            // transition gets no handles.
            if (doc.nodeById(t.fromId) && doc.nodeById(t.toId)) {
                const StateTransitionEnds ends = transitionEnds().value(t.id);
                for (const bool fromEnd : {true, false}) {
                    const QPointF p = fromEnd ? ends.from : ends.to;
                    rows.append(QVariantMap{{QStringLiteral("id"), fromEnd ? QStringLiteral("from") : QStringLiteral("to")},
                                            {QStringLiteral("fromEnd"), fromEnd},
                                            {QStringLiteral("x"), p.x()},
                                            {QStringLiteral("y"), p.y()},
                                            {QStringLiteral("active"), m_editor.rewireFromEnd() == fromEnd}});
                }
            }
            // The selected transition is found, so the rest of the list needs no look.
            break;
        }
    }
    m_endModel->setRows(rows);
}

void StateDiagramScreenModel::addNode(const QVariant &kind, const QVariant &at)
{
    // Drag data can be of any type. The type is checked exactly, since toString() would also turn
    // a number, for example, into a string.
    if (kind.typeId() != QMetaType::QString)
        return;
    const auto k = kindFromName(kind.toString());
    // Both refusals return before noteElementAdded() and documentChanged(), so a foreign drop
    // leaves no trace.
    if (!k)
        return;
    // Selected, it shows its ports at once; the pointer alone decides what it hovers.
    addAtDrop(
        at, [&](std::optional<QPointF> point) { return m_editor.addNode(*k, lang(), point); },
        [&](const QString &id, QPointF delta) { m_editor.moveNode(id, delta); });
    noteElementAdded();
    documentChanged();
}

void StateDiagramScreenModel::selectNode(const QString &id)
{
    m_editor.selectNode(id);
    documentChanged();
}

void StateDiagramScreenModel::openNode(const QString &id)
{
    // Drags are dropped before the selection, so documentChanged() sees the new selection with no
    // drag in progress.
    m_editor.clearDrags();
    m_editor.selectNode(id);
    documentChanged();
}

void StateDiagramScreenModel::selectTransition(const QString &id, bool clearConnect)
{
    m_editor.selectTransition(id, clearConnect);
    documentChanged();
}

QString StateDiagramScreenModel::hitTransition(QPointF point) const
{
    if (viewOnly() || m_editor.nearState(point))
        return {};
    // A hover asks at every move: the ends the board drew answer it.
    return m_editor.hitTransition(point, transitionEnds()).value_or(QString());
}

// To be called once before the steps of a drag. moveNode() and moveLabel() here neither call
// remember() nor announce a new history, as that would be too often for a step per pointer move.
void StateDiagramScreenModel::beginDrag()
{
    m_editor.remember();
    Q_EMIT historyChanged();
}

void StateDiagramScreenModel::moveNode(const QString &id, QPointF delta)
{
    // The box is noted before the editor moves the state, since afterwards the old place is gone.
    // movingEnded() needs it to place the labels again. An unknown id is not noted.
    if (const StateNode *n = m_editor.document().nodeById(id))
        m_moved.note(id, n->rect());
    m_editor.moveNode(id, delta);
    noteDragged(id);
    // No other state's dots move: they go once, at the first step.
    const bool started = movingElement() != id;
    // Must come after started is read: once the moving element is set to this id, the comparison
    // would be false at the first step too, and the dots would stay on the board during the drag.
    noteMovingElement(id);
    nodeMoved(id);
    if (started)
        syncPorts();
}

void StateDiagramScreenModel::moveLabel(const QString &id, double t, int side)
{
    // While a transition is being drawn or re-attached, labels stay put.
    if (m_editor.dragPoint())
        return;
    // The row is then rebuilt from the document, not from t and side, so it shows what the editor
    // stored.
    m_editor.moveLabel(id, t, side);
    for (const auto &tr : m_editor.document().transitions)
        if (tr.id == id)
            if (const auto row = labelRow(tr, transitionEnds()))
                m_labelModel->updateRow(*row);
    Q_EMIT drawingChanged();
}

// The position along the side is not used, because a state's port is given by state and side
// alone. An unknown side starts no drag.
void StateDiagramScreenModel::beginPortDrag(const QString &nodeId, const QString &side, double)
{
    if (const auto s = sideFromName(side))
        m_editor.startPortDrag(nodeId, *s);
}

void StateDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updatePortDrag(point);
}

QVariantMap StateDiagramScreenModel::dropPortDrag(QPointF point)
{
    m_editor.endPortDrag(point);
    return {};
}

void StateDiagramScreenModel::startRewire(bool fromEnd, QPointF point)
{
    m_editor.startRewire(fromEnd, point);
    documentChanged();
}

// Follows the pointer with changed() alone; the row models are not touched here, unlike at the
// start and end, which go through documentChanged().
void StateDiagramScreenModel::updateRewire(QPointF point)
{
    m_editor.updateRewire(point);
    Q_EMIT changed();
}

void StateDiagramScreenModel::endRewire(QPointF point)
{
    m_editor.endRewire(point);
    documentChanged();
}

void StateDiagramScreenModel::reverseSelected()
{
    m_editor.reverseSelectedTransition();
    documentChanged();
}


QVariantMap StateDiagramScreenModel::nodeForDialog(const QString &id) const
{
    const StateNode *n = m_editor.document().nodeById(id);
    if (!n || n->kind != StateNodeKind::simple)
        return {};
    QStringList names;
    // Suggestions come from the simple states of the solution, so they stay empty outside an
    // exercise page or before a task is taken. Pseudo-states are passed over, as they have no
    // dialog here.
    if (exercisePage() && m_solution)
        for (const auto &s : m_solution->nodes)
            if (s.kind == StateNodeKind::simple)
                names << s.name;
    return {{QStringLiteral("name"), n->name},
            {QStringLiteral("entry"), n->entry},
            {QStringLiteral("doActivity"), n->doActivity},
            {QStringLiteral("exit"), n->exit},
            {QStringLiteral("suggestions"), uniqueDiagramLabels(names)}};
}

void StateDiagramScreenModel::applyNodeDialog(const QString &id, const QString &name, const QString &entry,
                                              const QString &doActivity, const QString &exit)
{
    m_editor.applyNodeDialog(id, name, entry, doActivity, exit);
    documentChanged();
}

QVariantMap StateDiagramScreenModel::transitionForDialog(const QString &id) const
{
    for (const auto &t : m_editor.document().transitions) {
        if (t.id != id)
            continue;
        QStringList triggers, guards, effects;
        // Takes the parts from all transitions of the solution, not just from one that matches
        // this id. The three lists are made unique separately, so entries at the same index need
        // not belong together.
        if (exercisePage() && m_solution)
            for (const auto &s : m_solution->transitions) {
                triggers << s.trigger;
                guards << s.guard;
                effects << s.effect;
            }
        return {{QStringLiteral("trigger"), t.trigger},
                {QStringLiteral("guard"), t.guard},
                {QStringLiteral("effect"), t.effect},
                {QStringLiteral("triggers"), uniqueDiagramLabels(triggers)},
                {QStringLiteral("guards"), uniqueDiagramLabels(guards)},
                {QStringLiteral("effects"), uniqueDiagramLabels(effects)}};
    }
    return {};
}

// Text and direction go to the editor in one call, followed by a single documentChanged().
void StateDiagramScreenModel::applyTransitionDialog(const QString &id, const QString &trigger, const QString &guard,
                                                    const QString &effect, bool reverse)
{
    m_editor.applyTransitionDialog(id, trigger, guard, effect, reverse);
    documentChanged();
}
