/*
 * Marks a drawn activity diagram against a solution and builds the exercises whose solutions it
 * marks. Marking turns nodes and flows into text keys and looks for the keys of one document in
 * the other, so ids and positions carry no weight; beforehand acceptedForm() rewrites the drawing
 * into the solution's own wording, and check() and diffHighlight() share that path. Generating
 * picks a scenario, copies it into a solution and a start board, thins the board out by
 * difficulty, then settles positions before flow sides and guard places. The prompt is stored in
 * the solution, because acceptedForm() reads it again when marking.
 */
#include "modules/diagramme/models/activity_diagram_exercise.h"

#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QHash>
#include <QSet>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace diagram_check_support;

namespace {

using NodeIndex = KeyIndex<ActivityNode>;
using FlowIndex = KeyIndex<ActivityFlow>;
using Checker = ActivityDiagramExerciseChecker;

// Passes over all nodes on each call. namedConnectorKey() uses it to see whether a decision or
// merge has a sibling of its kind, so the key of such a node depends on the rest of its document.
int kindCount(const ActivityDocument &doc, ActivityNodeKind kind)
{
    int n = 0;
    for (const ActivityNode &node : doc.nodes)
        n += node.kind == kind ? 1 : 0;
    return n;
}

// A decision or merge counts by its name only beside another of its kind, and then only with a
// name of its own.
QString namedConnectorKey(const ActivityDocument &doc, const ActivityNode &node)
{
    // The count is taken in the node's own document. The single decision of a board is keyed by
    // kind, so „leer?“ in the solution matches a decision drawn with another name or with none. In
    // a document with two decisions both need their names to be told apart.
    const QString kind = ActivityNodeKindX::name(node.kind);
    if (kindCount(doc, node.kind) <= 1)
        return QStringLiteral("kind:") + kind;
    // A name that is empty after normalising, or that equals the German word for the kind, says
    // nothing about which decision is meant. Such a node falls back to the kind key even beside a
    // sibling.
    const QString key = diagramLabelKey(node.name);
    if (key.isEmpty() || key == diagramLabelKey(ActivityNodeKindX::germanLabel(node.kind)))
        return QStringLiteral("kind:") + kind;
    // The prefix here is the kind's own name and not "kind:", which keeps a named connector apart
    // from one keyed by kind alone, whatever the learner typed as its name.
    return kind + QLatin1Char(':') + key;
}

// The document goes into the key function along with the node, since a decision's or merge's key
// depends on its siblings. An index therefore describes the document as it stood when it was
// built; build it after the last change to names, kinds or nodes.
NodeIndex nodeIndex(const ActivityDocument &doc)
{
    return NodeIndex(doc.nodes, [&](const ActivityNode &n) { return Checker::nodeKey(doc, n); });
}

// Flow keys are put together from the keys of their two end nodes. One misnamed action thus shows
// up twice in a result: as a node, and again in each flow that touches it.
FlowIndex flowIndex(const ActivityDocument &doc)
{
    return FlowIndex(doc.flows, [&](const ActivityFlow &f) { return Checker::flowKey(doc, f); });
}

// The board draws a decision or merge as a bare diamond, so feedback names it by where it stands.
bool showsNoText(const ActivityNode &node)
{
    // The two kinds listed here are also the ones placeOf() walks past and display() describes by
    // position. A further kind drawn without its name has to be added here, or feedback would
    // quote a name the board does not show.
    return node.kind == ActivityNodeKind::decision || node.kind == ActivityNodeKind::merge;
}

// The first flow, in document order, that enters (or leaves) the node from (to) another node.
const ActivityFlow *firstFlow(const ActivityDocument &doc, const QString &id, bool incoming)
{
    // The result points into doc.flows. endDisplay() compares that address with the flow it was
    // given, so this has to stay a pointer to the document's own element, not to a copy.
    for (const ActivityFlow &f : doc.flows) {
        // `at` is the end that has to lie on the node, `other` the far end. With incoming set, a
        // flow n2 → n3 asked about n3 gives at = n3 and other = n2.
        const QString &at = incoming ? f.toId : f.fromId;
        const QString &other = incoming ? f.fromId : f.toId;
        // Self-loops are passed over because they lead nowhere new. A flow whose far node is
        // missing is passed over too, which lets placeOf() dereference the far node without a
        // check of its own.
        if (at == id && other != id && doc.nodeById(other))
            return &f;
    }
    return nullptr;
}

// From a diamond along first flows past other diamonds to the nearest node the board labels:
// "nach „Prüfen“ [ok]" backwards (with the guards passed), "vor „Versand“" forwards; empty when
// the walk finds none.
QString placeOf(const ActivityDocument &doc, const ActivityNode &node, bool backwards)
{
    // The start node counts as seen from the beginning, so a chain of diamonds that leads back to
    // it ends the walk. Just diamonds are ever added, since the walk returns at the first node of
    // another kind.
    QSet<QString> seen{node.id};
    QStringList guards;
    const ActivityNode *at = &node;
    // The walk follows one flow per diamond and never branches. For a merge with two inputs the
    // order of flows in the document decides which one names the place, so the text is stable for
    // a given document but may change when its flows are reordered.
    while (const ActivityFlow *f = firstFlow(doc, at->id, backwards)) {
        // Going backwards, the guard nearest the diamond is met first, so each further guard goes
        // in front. For „Prüfen“ –[a]→ first diamond –[b]→ second diamond, asked about the second,
        // [b] is collected, then [a] before it: nach „Prüfen“ [a] [b]. Going forwards no guards
        // are collected.
        if (backwards && !f->guard.trimmed().isEmpty())
            guards.prepend(QLatin1Char('[') + f->guard.trimmed() + QLatin1Char(']'));
        // firstFlow() has already checked that the far node exists, so the lookup gives a node
        // here.
        at = doc.nodeById(backwards ? f->fromId : f->toId);
        if (!showsNoText(*at)) {
            // display() is called for a node that does show its text, so it returns the name or
            // the kind's word and does not come back into placeOf(). Without the check above, two
            // diamonds in a row could make the two functions call each other endlessly.
            const QString where = (backwards ? QStringLiteral("nach „") : QStringLiteral("vor „")) +
                                  Checker::display(doc, *at) + QStringLiteral("“");
            return guards.isEmpty() ? where : where + QLatin1Char(' ') + guards.join(QLatin1Char(' '));
        }
        // Two diamonds whose first flows lead to each other would keep the walk going for ever. A
        // diamond met a second time ends it with an empty text, and display() then tries the other
        // direction.
        if (seen.contains(at->id))
            break;
        seen.insert(at->id);
    }
    return {};
}

// The flow's end as display() names it, but a diamond placed by this very flow is named by its
// kind alone: "Prüfen → Entscheidung", not "Prüfen → Entscheidung nach „Prüfen“".
QString endDisplay(const ActivityDocument &doc, const ActivityFlow &flow, bool target)
{
    // Pass a reference to the flow inside doc.flows. The test below compares addresses, so an
    // equal copy of a placing flow would get the long name.
    const ActivityNode *node = doc.nodeById(target ? flow.toId : flow.fromId);
    if (!node)
        return QStringLiteral("?");
    if (showsNoText(*node)) {
        // A decision is placed by its first incoming flow, where it is the target; a merge by its
        // first outgoing flow, where it is the source. One flag covers both: backwards is true for
        // a decision, and target must have the same value for this flow to be the placing one.
        const bool backwards = node->kind == ActivityNodeKind::decision;
        // In the scenario „Support“ the flow from „Anfrage erfassen“ to the decision is the
        // placing one, so the decision is named there by its kind alone. In the flow from the
        // decision to „Techniker schicken“ it is the source and keeps its full name: Entscheidung
        // nach „Anfrage erfassen“.
        const ActivityFlow *placing = firstFlow(doc, node->id, backwards);
        if (placing == &flow && target == backwards)
            return ActivityNodeKindX::germanLabel(node->kind);
    }
    return Checker::display(doc, *node);
}

// The given diagram as the checker reads it against this solution: a node or guard under one of
// the solution's other names, or in a form the task text writes, takes the solution's name, and an optional
// step drawn between two nodes is passed over, its two flows joined into one.
ActivityDocument acceptedForm(const ActivityDocument &expected, const ActivityDocument &given)
{
    // Names of the solution's own nodes protect against removal further down: a step listed as
    // optional that the solution itself contains has to stay in the drawing, or it would be
    // reported as missing.
    QSet<QString> ownNames;
    for (const ActivityNode &n : expected.nodes)
        ownNames.insert(diagramLabelKey(n.name));
    // The task text is the prompt generate() stored with the solution. The same word list serves
    // the node names and the guards, so both are read against what the learner was told.
    const DiagramTextWords text(expected.taskText);
    DiagramNameReader guards(text);
    for (const ActivityFlow &f : expected.flows) {
        // Unguarded flows add nothing to the reader. The others register the solution's guard
        // together with the alternatives alsoGuarded() gave them, for instance „leer“ and „ja“ for
        // „Warenkorb leer“.
        if (!f.guard.isEmpty())
            guards.add(f.guard, f.otherGuards);
    }
    QSet<QString> optional;
    for (const QString &step : expected.optionalSteps)
        optional.insert(diagramLabelKey(step));

    // Work on a copy: the drawing itself is still needed as it is for the summary and the payload.
    // Ids are kept, so the ids diffHighlight() collects from this form are ids of the learner's
    // board.
    ActivityDocument out = given;
    // Renaming comes before the search for optional steps, because that search compares names. A
    // node that takes a solution name here is then found in ownNames and stays.
    renameToSolutionNames(
        expected.nodes, out.nodes, text, [](const ActivityNode &n) { return ActivityNodeKindX::name(n.kind); },
        [](const ActivityNode &) { return true; });
    for (ActivityFlow &f : out.flows)
        f.guard = guards.read(f.guard);
    // Runs from the back, so that removing node i leaves the indexes still to be visited
    // unchanged.
    for (qsizetype i = out.nodes.size() - 1; i >= 0; --i) {
        const ActivityNode &n = out.nodes[i];
        const QString key = diagramLabelKey(n.name);
        // Just actions can be optional steps. A diamond or bar that happens to carry the same name
        // is left alone.
        if (n.kind != ActivityNodeKind::action || !optional.contains(key) || ownNames.contains(key))
            continue;
        // The flow positions are gathered afresh for each node, because a removal in an earlier
        // round shifts them. This also lets two optional steps in a row vanish one after the
        // other: A → X → Y → B first becomes A → X → B, then A → B.
        QList<qsizetype> in, onward;
        for (qsizetype k = 0; k < out.flows.size(); ++k) {
            if (out.flows[k].toId == n.id)
                in.append(k);
            if (out.flows[k].fromId == n.id)
                onward.append(k);
        }
        // A step is passed over when exactly one flow enters and exactly one leaves. With more of
        // either there is no single pair to join, and with none the step is not between two nodes.
        // A lone self-loop sits in both lists under the same index and is no pair at all.
        if (in.size() != 1 || onward.size() != 1 || in[0] == onward[0])
            continue;
        // The incoming flow is stretched to the onward flow's target before that flow goes. It
        // keeps its id, source and guard: A –[ok]→ X → B becomes A –[ok]→ B under the first flow's
        // id. After removeAt() on the flows the stored indexes may be off and are not used again.
        out.flows[in[0]].toId = out.flows[onward[0]].toId;
        out.flows.removeAt(onward[0]);
        out.nodes.removeAt(i);
    }
    return out;
}

// "fehlt: ..." and "<extraHeading>...", each only when its list is not empty.
QString missingAndOver(const QStringList &missing, const QStringList &extra, const QString &extraHeading,
                       const QString &itemSeparator, const QString &partSeparator)
{
    // With both lists empty the text is empty too. check() asks for it just when at least one list
    // has entries. With „Versand“ missing and „Lager“ drawn in addition, the node part reads:
    // fehlt: Versand · zu viel: Lager.
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("fehlt: ") + missing.join(itemSeparator));
    if (!extra.isEmpty())
        parts.append(extraHeading + extra.join(itemSeparator));
    return parts.join(partSeparator);
}

} // namespace

// --- The checker -----------------------------------------------------------------------------

QString ActivityDiagramExerciseChecker::nodeKey(const ActivityDocument &doc, const ActivityNode &node)
{
    // Actions are told apart by name, decisions and merges by name if they have siblings, all
    // other kinds by kind alone. A name typed onto a start node or a bar therefore has no effect,
    // and two forks of one document share a key.
    switch (node.kind) {
    case ActivityNodeKind::action:
        // An action left unnamed gets the same key as one that carries the German default word,
        // which matches what display() shows for it.
        return QStringLiteral("action:") +
               diagramLabelKey(node.name.isEmpty() ? ActivityNodeKindX::germanLabel(node.kind) : node.name);
    case ActivityNodeKind::decision:
    case ActivityNodeKind::merge:
        return namedConnectorKey(doc, node);
    default:
        return QStringLiteral("kind:") + ActivityNodeKindX::name(node.kind);
    }
}

// The key is the source's node key, "->", the target's node key, a colon and the normalised guard.
// The flow's label, its sides and its id are left out, so a label typed in place of a guard does
// not count as one. Direction matters: a reversed flow has another key.
QString ActivityDiagramExerciseChecker::flowKey(const ActivityDocument &doc, const ActivityFlow &flow)
{
    const auto end = [&](const QString &id) {
        const ActivityNode *node = doc.nodeById(id);
        // An end whose node is missing contributes its raw id instead of a node key, so the flow
        // still gets a key and can be reported.
        return node ? nodeKey(doc, *node) : id;
    };
    return end(flow.fromId) + QStringLiteral("->") + end(flow.toId) + QLatin1Char(':') + diagramLabelKey(flow.guard);
}

// The notation rule that the „Notation“ part of check() reports. It looks at the drawing alone,
// without the solution, so it holds even where the drawn flows are otherwise right.
QStringList ActivityDiagramExerciseChecker::actionsWithMultipleIncoming(const ActivityDocument &doc)
{
    QHash<QString, int> incoming;
    // Counts each flow by its target, self-loops included, so an action with one ordinary input
    // and a loop on itself has two.
    for (const ActivityFlow &f : doc.flows)
        ++incoming[f.toId];
    QStringList out;
    for (const ActivityNode &n : doc.nodes) {
        // value() yields 0 for a node no flow enters and does not insert an entry. Merges, joins
        // and final nodes are exempt, as several flows may meet there.
        if (n.kind == ActivityNodeKind::action && incoming.value(n.id) >= 2)
            out.append(n.name.isEmpty() ? ActivityNodeKindX::germanLabel(n.kind) : n.name);
    }
    return sorted(out);
}

// The name feedback uses for a node. The document is needed because a diamond is described through
// its neighbours, so pass the one the node belongs to: the solution for missing nodes, the
// rewritten drawing for extra ones.
QString ActivityDiagramExerciseChecker::display(const ActivityDocument &doc, const ActivityNode &node)
{
    if (!showsNoText(node))
        return node.name.isEmpty() ? ActivityNodeKindX::germanLabel(node.kind) : node.name;
    // A decision is found after the step it splits, a merge before the step it leads to.
    const bool backwards = node.kind == ActivityNodeKind::decision;
    // For the decision in „Support“ the walk goes back over its incoming flow to „Anfrage
    // erfassen“ and gives: Entscheidung nach „Anfrage erfassen“. The merge there goes forward and
    // is placed vor „Lösung dokumentieren“.
    QString where = placeOf(doc, node, backwards);
    // A decision nothing leads into yet can still be placed by the step after it, and a merge
    // without an outgoing flow by the step before it. If both walks fail, the kind stands alone.
    if (where.isEmpty())
        where = placeOf(doc, node, !backwards);
    const QString kind = ActivityNodeKindX::germanLabel(node.kind);
    return where.isEmpty() ? kind : kind + QLatin1Char(' ') + where;
}

// Reads for example: [Hardware-Fehler] Entscheidung nach „Anfrage erfassen“ → Techniker schicken.
// The flow has to be an element of doc.flows, as endDisplay() compares addresses.
QString ActivityDiagramExerciseChecker::flowDisplay(const ActivityDocument &doc, const ActivityFlow &flow)
{
    const QString ends = endDisplay(doc, flow, false) + QStringLiteral(" → ") + endDisplay(doc, flow, true);
    const QString guard = flow.guard.trimmed();
    return guard.isEmpty() ? ends : QLatin1Char('[') + guard + QStringLiteral("] ") + ends;
}

// Names are sorted, so the summary does not depend on the order in which nodes were drawn. The
// flow count takes in flows whose ends are missing.
QString ActivityDiagramExerciseChecker::brief(const ActivityDocument &doc)
{
    QStringList names;
    for (const ActivityNode &n : doc.nodes)
        names.append(display(doc, n));
    return sorted(names).join(QStringLiteral(", ")) + QStringLiteral(" · ") + QString::number(doc.flows.size()) +
           QStringLiteral(" Flüsse");
}

// Produces three parts: nodes, flows and notation. The first two compare in both directions,
// missing and too many, while the third looks at the drawing alone. A drawing can thus pass one
// part and fail another.
DiagramExerciseCheckResult ActivityDiagramExerciseChecker::check(const ActivityDocument &expected,
                                                                 const ActivityDocument &drawn)
{
    // Just the drawing is rewritten; the solution is the measure and stays as given. All
    // comparisons and counts below use the rewritten form, and the summary at the end goes back to
    // the drawing.
    const ActivityDocument given = acceptedForm(expected, drawn);
    const NodeIndex wantNodes = nodeIndex(expected);
    const NodeIndex haveNodes = nodeIndex(given);
    const FlowIndex wantFlows = flowIndex(expected);
    const FlowIndex haveFlows = flowIndex(given);

    // Missing items are described with the solution and extra ones with the drawing, since each
    // document knows the neighbours that place its own diamonds.
    QStringList missingNodes, extraNodes, missingFlows, extraFlows;
    for (const ActivityNode *n : wantNodes.notIn(haveNodes))
        missingNodes.append(display(expected, *n));
    for (const ActivityNode *n : haveNodes.notIn(wantNodes))
        extraNodes.append(display(given, *n));
    for (const ActivityFlow *f : wantFlows.notIn(haveFlows))
        missingFlows.append(flowDisplay(expected, *f));
    for (const ActivityFlow *f : haveFlows.notIn(wantFlows))
        extraFlows.append(flowDisplay(given, *f));
    // Sorting makes the feedback independent of the drawing order. For the flows it also settles
    // which ones are shown, because the list is cut to the first four further down.
    missingNodes = sorted(missingNodes);
    extraNodes = sorted(extraNodes);
    missingFlows = sorted(missingFlows);
    extraFlows = sorted(extraFlows);
    const bool nodesOk = missingNodes.isEmpty() && extraNodes.isEmpty();
    const bool flowsOk = missingFlows.isEmpty() && extraFlows.isEmpty();

    // The expected column stays in the order of the solution document, which for the catalogue
    // runs from the start node to the end.
    QStringList expectedNodes, expectedFlows;
    for (const ActivityNode &n : expected.nodes)
        expectedNodes.append(display(expected, n));
    for (const ActivityFlow &f : expected.flows)
        expectedFlows.append(flowDisplay(expected, f));

    // Passing over an optional step does not change this count: the joined flow enters the onward
    // flow's target in place of the flow that was removed.
    const QStringList crowded = actionsWithMultipleIncoming(given);

    DiagramExerciseCheckResult result;
    // The counts beside „ok“ come from the rewritten drawing, so a passed-over optional step is
    // not in them. On failure at most four missing and four extra flows are listed: with six
    // missing, two stay unsaid, but flowsOk is still judged on the full lists.
    result.parts = {
        {QStringLiteral("Knoten"),
         nodesOk ? QString::number(given.nodes.size()) + QStringLiteral(" ok")
                 : missingAndOver(missingNodes, extraNodes, QStringLiteral("zu viel: "), QStringLiteral(", "),
                                  QStringLiteral(" · ")),
         expectedNodes.join(QStringLiteral(", ")), nodesOk},
        {QStringLiteral("Flüsse"),
         flowsOk ? QString::number(given.flows.size()) + QStringLiteral(" ok")
                 : missingAndOver(missingFlows.mid(0, 4), extraFlows.mid(0, 4), QStringLiteral("anders/zu viel: "),
                                  QStringLiteral("; "), QStringLiteral("\n")),
         expectedFlows.join(QStringLiteral("; ")), flowsOk},
        {QStringLiteral("Notation"),
         crowded.isEmpty() ? QStringLiteral("ok")
                           : QStringLiteral("Mehrere Eingänge an Aktivität(en): ") +
                                 crowded.join(QStringLiteral(", ")) + QStringLiteral(" – Zusammenführungs-Raute nötig"),
         QStringLiteral("Max. 1 Eingang pro Aktivität (Sonst Zusammenführungs-Raute). Am Ende optional."),
         crowded.isEmpty()},
    };
    // Works on the result alone, so the parts have to be complete before this call.
    tallyParts(result);
    // Describes the board as the learner drew it, with its own names and any optional steps.
    result.summary = brief(drawn);
    return result;
}

// Sends the outcome of check() together with the drawing as it was handed in, not the rewritten
// form, so the learner's own wording is preserved.
QString ActivityDiagramExerciseChecker::instructorPayload(const ActivityDocument &expected,
                                                          const ActivityDocument &given)
{
    return examPayload(check(expected, given), QStringLiteral("umlActivity"), given.toJson());
}

// Follows the same steps as check(), so what is marked on the board agrees with what the text
// reports. A change to the comparison in one of them has to be made in the other as well.
DiagramDiffHighlight ActivityDiagramExerciseChecker::diffHighlight(const ActivityDocument &expected,
                                                                   const ActivityDocument &drawn)
{
    // The drawing loses passed-over optional steps here, so these are not marked as extra. A flow
    // joined across one is marked, if at all, under the id of the flow that led into the step.
    const ActivityDocument given = acceptedForm(expected, drawn);
    const NodeIndex wantNodes = nodeIndex(expected);
    const NodeIndex haveNodes = nodeIndex(given);
    const FlowIndex wantFlows = flowIndex(expected);
    const FlowIndex haveFlows = flowIndex(given);
    // The missing ids belong to the solution and the extra ids to the drawing. Ids of the two
    // documents may coincide without meaning the same node, so each set has to be applied to its
    // own board.
    DiagramDiffHighlight out;
    for (const ActivityNode *n : wantNodes.notIn(haveNodes))
        out.missingNodeIds.insert(n->id);
    for (const ActivityFlow *f : wantFlows.notIn(haveFlows))
        out.missingLinkIds.insert(f->id);
    for (const ActivityNode *n : haveNodes.notIn(wantNodes))
        out.extraNodeIds.insert(n->id);
    for (const ActivityFlow *f : haveFlows.notIn(wantFlows))
        out.extraLinkIds.insert(f->id);
    return out;
}

// --- What the generators share ---------------------------------------------------------------

namespace {

// A catalogue board moves clear of the board's top and left edge, with room for a flow that
// goes round a node there and its guard.
void moveOffTheEdges(ActivityDocument &doc)
{
    // The minimum starts at the margin itself, so the shift is never negative and a board already
    // clear of the edges stays where it is. „Bestellung“ has its leftmost node at x = 40 and its
    // topmost at y = 10; all nodes move by (40, 70), and the start node goes from (220, 10) to
    // (260, 80).
    constexpr double kMargin = 80;
    double left = kMargin, top = kMargin;
    for (const ActivityNode &n : std::as_const(doc.nodes)) {
        left = std::min(left, n.position.x());
        top = std::min(top, n.position.y());
    }
    for (ActivityNode &n : doc.nodes)
        n.position += QPointF(kMargin - left, kMargin - top);
}

// A flow taller than the practice page's board shows at a readable scale: a little taller, its
// rows move closer; else it is folded into columns side by side, each from the same top, cut
// where a gap runs across between two rows of nodes, near the even share of the height, at the
// cut the fewest flows cross. A flow beside a guard or a parting is not cut: its long line would
// run past the other lines and chips there, and a board with no other cut stays tall.
void foldIntoColumns(ActivityDocument &doc)
{
    // kTallest is the height a column may have, kCloser the strongest squeeze allowed before
    // folding, and kColumnGap the space between columns. kBranchWeight makes one cut through a
    // branch count as much as ten cuts through plain flows.
    constexpr double kTallest = 600, kCloser = 0.9, kColumnGap = 200;
    constexpr int kBranchWeight = 10;
    QRectF bounds;
    for (const ActivityNode &n : std::as_const(doc.nodes))
        bounds |= n.rect();
    // A document without nodes has empty bounds and leaves here too, so the sorted list below has
    // a first element.
    if (bounds.height() <= kTallest)
        return;
    // A little taller: its rows move closer together, by at most a tenth.
    if (bounds.height() * kCloser <= kTallest) {
        // Centres are scaled and sizes kept, so nodes that share a centre line still share it
        // afterwards. A height of 640 passes, as 640 × 0.9 = 576; the factor is 600 / 640 =
        // 0.9375, and a centre 320 below the top moves to 300. Heights above about 666 go on to
        // folding.
        const double factor = kTallest / bounds.height();
        for (ActivityNode &n : doc.nodes)
            n.position.ry() = bounds.top() + (n.center().y() - bounds.top()) * factor - n.size.height() / 2;
        return;
    }
    QList<QRectF> byTop;
    for (const ActivityNode &n : std::as_const(doc.nodes))
        byTop.append(n.rect());
    // The search for gaps sweeps from top to bottom and relies on this order.
    std::sort(byTop.begin(), byTop.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    QList<double> cuts;
    // Holds the lowest edge reached so far, not the edge of the previous node: a tall node may
    // reach past shorter ones that start after it.
    double bottom = byTop.first().bottom();
    for (const QRectF &r : std::as_const(byTop)) {
        // A gap exists where the next node starts below everything before it, and the cut goes
        // through its middle. Nodes at 0 to 40 and 70 to 110 give a cut at 55; a third at 90 to
        // 130 overlaps the second and gives none. Edges that just touch give none either.
        if (r.top() > bottom)
            cuts.append((bottom + r.top()) / 2);
        bottom = std::max(bottom, r.bottom());
    }
    // Nodes beside a guard, and where lines part: a long line between two columns that ends
    // there would meet their other lines and chips.
    QSet<QString> guarded, parting;
    // Counts the flows leaving each node; from the second one on, the node is a place where lines
    // part. This takes in forks, which have no guards, as well as decisions.
    QHash<QString, int> outs;
    for (const ActivityFlow &f : std::as_const(doc.flows)) {
        if (!f.guard.isEmpty())
            guarded << f.fromId << f.toId;
        if (++outs[f.fromId] > 1)
            parting << f.fromId;
    }
    // The price of one cut: the flows with an end on each side of it, each at 1, or at
    // kBranchWeight if either end is guarded or parting. A cut through one plain flow costs 1, one
    // through a decision's two branches 20.
    const auto crossing = [&](double cut) {
        int weight = 0;
        for (const ActivityFlow &f : std::as_const(doc.flows)) {
            const ActivityNode *from = doc.nodeById(f.fromId);
            const ActivityNode *to = doc.nodeById(f.toId);
            // Cuts lie in gaps no node reaches into, so comparing a node's top edge is enough to
            // tell on which side the whole node stands. Flows with a missing end are left out.
            if (from && to && (from->position.y() > cut) != (to->position.y() > cut))
                weight += guarded.contains(f.fromId) || guarded.contains(f.toId) || parting.contains(f.fromId)
                                  || parting.contains(f.toId)
                              ? kBranchWeight
                              : 1;
        }
        return weight;
    };
    // The cuts for a number of columns, and the weight of the flows they cut.
    const auto fold = [&](int columns) {
        // Picks the cuts one after another from the top, each the best on its own given the one
        // before. It does not go back to change an earlier cut for the sake of a later one.
        QList<double> chosen;
        int weight = 0;
        for (int k = 1; k < columns; ++k) {
            // The column being filled begins at the previous cut, or at the top of the board for
            // the first one.
            const double from = chosen.isEmpty() ? bounds.top() : chosen.last();
            const double target = bounds.top() + k * bounds.height() / columns;
            std::optional<double> best;
            // Compares weight first and distance from the even share second, so a cheaper cut wins
            // even when it lies farther off; distance decides between equal weights. On a full tie
            // the upper cut stays, since it was found first.
            const auto better = [&](double a, double b) {
                return std::pair(crossing(a), std::abs(a - target)) < std::pair(crossing(b), std::abs(b - target));
            };
            // A cut must leave its own column no taller than kTallest and the rest low enough for
            // the columns to come. With a height of 900 and two columns, the cut has to lie
            // between 300 and 600 below the top, and 450 is the target.
            for (const double cut : std::as_const(cuts)) {
                // The columns left take the rest.
                const bool fits = cut - from <= kTallest && bounds.bottom() - cut <= (columns - k) * kTallest;
                if (cut > from && fits && (!best || better(cut, *best)))
                    best = cut;
            }
            // No gap fits, so this number of columns is impossible. The largest int marks it,
            // which loses against a fold that works and is turned away by the kBranchWeight test
            // below if neither does.
            if (!best)
                return std::pair(std::numeric_limits<int>::max(), QList<double>());
            chosen.append(*best);
            weight += crossing(*best);
        }
        return std::pair(weight, chosen);
    };
    // One column more where that cuts fewer or lighter flows.
    const int fewest = int(std::ceil(bounds.height() / kTallest));
    // The comparison further down is strict, so at equal weight the smaller number of columns
    // wins. A height of 900 gives ceil(1.5) = 2 columns to start from, with 3 as the alternative.
    const auto few = fold(fewest), more = fold(fewest + 1);
    const auto &[weight, chosen] = more.first < few.first ? more : few;
    // Better tall than a long line into a branch.
    if (weight >= kBranchWeight)
        return;
    // The number of cuts above a node is its column, counted from 0. This holds while nodes are at
    // their old places, because the cuts are heights on the unfolded board.
    const auto columnOf = [&chosen](const ActivityNode &n) {
        return int(std::count_if(chosen.cbegin(), chosen.cend(), [&n](double cut) { return n.position.y() > cut; }));
    };
    // Each column stands its gap right of the one before as that one is drawn, not of the
    // widest row: a column of a few narrow steps leaves no wide empty strip beside it.
    QList<QRectF> columns(chosen.size() + 1);
    // Collects the area each column takes up. Each cut has nodes above and below it and two cuts
    // have nodes between them, so no column stays empty.
    for (const ActivityNode &n : std::as_const(doc.nodes))
        columns[columnOf(n)] |= n.rect();
    // The columns are worked out from left to right, since each one needs the shift of its left
    // neighbour.
    QList<QPointF> shift(columns.size());
    for (int k = 0; k < columns.size(); ++k) {
        // Despite its name, `right` is where this column's left edge goes. If column 0 spans x 80
        // to 360 and column 1 spans 120 to 300, the second starts at 360 + 0 + 200 = 560 and
        // shifts by 440. The first column keeps its place, as its own left edge is the goal.
        const double right = k == 0 ? columns[k].left() : columns[k - 1].right() + shift[k - 1].x() + kColumnGap;
        shift[k] = QPointF(right - columns[k].left(), bounds.top() - columns[k].top());
    }
    // The column is looked up before the node moves. Each node is moved once and its new place is
    // not compared with the cuts again.
    for (ActivityNode &n : doc.nodes)
        n.position += shift[columnOf(n)];
}

// Each flow takes the sides "Anordnen" picks, every guard a place clear of nodes, lines and
// other guards.
void clearFlows(ActivityDocument &doc)
{
    // Sides come first: they decide where the lines run, and the guards are then placed clear of
    // those lines. Both need the final node positions, so call this after the last move.
    ActivityDiagramEditor::chooseFlowSides(doc);
    ActivityDiagramEditor::placeFlowLabels(doc);
}

} // namespace

namespace ActivityExerciseKit {

// Ids are plain ASCII, while names hold umlauts and are read as UTF-8. An action without a name
// gets the German default word, so it shows text from the start; the other kinds stay unnamed.
ActivityNode node(const char *id, ActivityNodeKind kind, double x, double y, const char *name)
{
    QString text = QString::fromUtf8(name);
    if (text.isEmpty() && kind == ActivityNodeKind::action)
        text = ActivityNodeKindX::germanLabel(kind);
    return {QString::fromLatin1(id), kind, text, QPointF(x, y)};
}

// Sets the ends and the guard. The sides are left at the defaults of ActivityFlow, because
// clearFlows() picks them once the nodes have their final places.
ActivityFlow flow(const char *id, const char *from, const char *to, const char *guard)
{
    ActivityFlow f;
    f.id = QString::fromLatin1(id);
    f.fromId = QString::fromLatin1(from);
    f.toId = QString::fromLatin1(to);
    f.guard = QString::fromUtf8(guard);
    return f;
}

// The common path of the exercise generators. The caller supplies what differs: the scenarios, how
// a board is thinned out, how the solution is put into words and how the story is scrubbed.
DiagramExerciseSpec generate(const QList<ActivityScenario> &scenarios, SeededRandom &random,
                             std::optional<InstructorDifficulty> difficulty, const QSet<QString> &avoidTitles,
                             const std::optional<QString> &scenarioTitle, const Strip &strip,
                             const std::function<QString(const ActivityDocument &)> &summaryOf, const Scrub &scrub)
{
    // All random draws happen in a fixed order: difficulty, scenario, then those of strip(). A
    // draw added or moved in between would change which exercise a given seed leads to.
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    const ActivityScenario picked = pickScenarioAvoiding(scenarios, random, avoidTitles, scenarioTitle,
                                                         [](const ActivityScenario &s) { return s.title(); });
    // Copies go through JSON, so both documents carry just what the format keeps, which is also
    // the form in which they leave this function.
    ActivityDocument expected = ActivityDocument::fromJson(picked.document.toJson());
    // Done before the start board is copied, so both begin from the same positions.
    moveOffTheEdges(expected);
    ActivityDocument start = ActivityDocument::fromJson(expected.toJson());
    // Removes parts of the start board. The solution is complete at this point and is handed along
    // for reference.
    strip(start, expected, level, random);
    // The start board's nodes where the whole flow, laid out lower, puts them; the solution
    // keeps its column: it shows beside the board, narrower than the board alone.
    ActivityDocument lower = expected;
    // The complete flow is folded, not the thinned-out board. The remaining nodes thus stand where
    // they do in the full picture, and the places of removed ones stay empty.
    foldIntoColumns(lower);
    for (ActivityNode &n : start.nodes) {
        // Nodes are matched by id. One that strip() brought in under a new id has no counterpart
        // and keeps its position. On a hard exercise there are no nodes and the loop does nothing.
        if (const ActivityNode *placed = lower.nodeById(n.id))
            n.position = placed->position;
    }
    // The callback gives the box a tapped palette button would produce for a node of this kind
    // with k nodes already on the board, taken from the same defaultPosition() the editor offers.
    diagramRoomForNewBoxes(start.nodes, expected.nodes, [](const ActivityNode &n, int k) {
        return QRectF(ActivityDiagramEditor::defaultPosition(k), ActivityNodeKindX::defaultSize(n.kind));
    });
    // The catalogue's lines ran through nodes and its guards lay on them.
    clearFlows(start);
    // Runs apart from the start board, as the two differ in nodes and positions, so the same flow
    // may take other sides in each.
    clearFlows(expected);
    // What the checker also accepts stays with the solution, off the learner's board.
    start.optionalSteps.clear();
    for (ActivityNode &n : start.nodes)
        n.otherNames.clear();
    // The alternatives stay in the solution, where acceptedForm() needs them; on the start board
    // they would put accepted answers into the JSON the learner's side receives.
    for (ActivityFlow &f : start.flows)
        f.otherGuards.clear();
    DiagramExerciseSpec spec;
    // Scrubbed by level, so the same scenario may be worded differently at another difficulty.
    spec.prompt = scrub(picked.story, level);
    spec.startJson = start.toJson();
    // Has to come before the solution is written to JSON. It stores the scrubbed prompt and not
    // the raw story, so marking accepts wording the learner could read. The start board was copied
    // earlier and does not receive it here.
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    spec.solutionSummary = summaryOf(expected);
    return spec;
}

// Puts the solution into words for people to read. Decisions appear here with their own name,
// unlike in display(), so a flow reads: [Hardware-Fehler] Hardware?→Techniker schicken. An end
// without a node becomes a question mark.
QString summary(const ActivityDocument &doc, const std::function<QString(ActivityNodeKind)> &labelOf,
                const QString &nodesHeading, const QString &flowsHeading)
{
    const auto label = [&](const ActivityNode &n) { return n.name.isEmpty() ? labelOf(n.kind) : n.name; };
    const auto end = [&](const QString &id) {
        const ActivityNode *n = doc.nodeById(id);
        return n ? label(*n) : QStringLiteral("?");
    };
    QStringList nodes, flows;
    for (const ActivityNode &n : doc.nodes)
        nodes.append(label(n));
    for (const ActivityFlow &f : doc.flows) {
        const QString guard = f.guard.isEmpty() ? QString() : QLatin1Char('[') + f.guard + QStringLiteral("] ");
        flows.append(guard + end(f.fromId) + QStringLiteral("→") + end(f.toId));
    }
    // Both lists are sorted, so the text does not follow the order of the process.
    return nodesHeading + sorted(nodes).join(QStringLiteral(", ")) + QLatin1Char('\n') + flowsHeading +
           sorted(flows).join(QStringLiteral("; "));
}

// Gives positions in doc.nodes, in ascending order, of all nodes but start and end. They are valid
// until the node list changes, so use them before removing anything.
QList<int> innerNodes(const ActivityDocument &doc)
{
    QList<int> out;
    for (int i = 0; i < doc.nodes.size(); ++i) {
        const ActivityNodeKind kind = doc.nodes[i].kind;
        if (kind != ActivityNodeKind::initial && kind != ActivityNodeKind::final_)
            out.append(i);
    }
    return out;
}

// Takes out nodes together with the flows that touch them, so none is left hanging. Removing the
// fork n4 from „Bestellung“ also removes f4, f5 and f6. The indexes must lie within doc.nodes.
void removeNodes(ActivityDocument &doc, const QList<int> &indexes)
{
    // The ids are read before the nodes go, because afterwards the indexes would point at other
    // nodes or past the end.
    QSet<QString> ids;
    for (int i : indexes)
        ids.insert(doc.nodes[i].id);
    removeAt(doc.nodes, indexes);
    doc.flows.removeIf([&](const ActivityFlow &f) { return ids.contains(f.fromId) || ids.contains(f.toId); });
}

// Takes the node by value and hands back the changed copy, so it can wrap a node() call inside a
// catalogue list. renameToSolutionNames() gets these names with the solution's nodes.
ActivityNode alsoNamed(ActivityNode node, const QStringList &otherNames)
{
    node.otherNames = otherNames;
    return node;
}

// The counterpart for guards: acceptedForm() registers the extra wordings with its guard reader,
// so a learner's „nein“ can stand for „Warenkorb nicht leer“.
ActivityFlow alsoGuarded(ActivityFlow flow, const QStringList &otherGuards)
{
    flow.otherGuards = otherGuards;
    return flow;
}

// The title becomes the document's title, while the story stays outside the document. generate()
// picks by title and turns the story into the prompt.
ActivityScenario scenario(const char *title, const char *story, QList<ActivityNode> nodes, QList<ActivityFlow> flows)
{
    return {QString::fromUtf8(story), ActivityDocument{QString::fromUtf8(title), nodes, flows}};
}

// Maps a difficulty to a way of thinning out. Hard empties the board and draws nothing from the
// random source; medium and easy are left to the caller's functions.
void stripBy(ActivityDocument &start, InstructorDifficulty difficulty, SeededRandom &random, PartialStrip medium,
             PartialStrip easy)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        start.nodes.clear();
        start.flows.clear();
        return;
    case InstructorDifficulty::medium:
        medium(start, random);
        return;
    case InstructorDifficulty::easy:
        break;
    }
    // Easy leaves the switch and ends up here, after the other two have returned.
    easy(start, random);
}

} // namespace ActivityExerciseKit

// --- The catalogue ---------------------------------------------------------------------------

namespace {

using ActivityExerciseKit::alsoGuarded;
using ActivityExerciseKit::alsoNamed;
using ActivityExerciseKit::flow;
using ActivityExerciseKit::node;
using ActivityExerciseKit::scenario;
using namespace ActivityExerciseKit::kinds;

// Rules for an entry: ids are unique within it and flows name existing nodes. No action has more
// than one incoming flow; where paths meet before an action, a merge stands in between, so each
// solution passes the „Notation“ part itself. Where an entry has two decisions, their names enter
// the keys and have to differ. Positions may start near the edge, as generate() moves the board.
QList<ActivityScenario> buildCatalogue()
{
    // „Login“ shows how a loop is written: the error step f8 goes back to nMerge and not to „Daten
    // eingeben“. There it meets f1 from the start node, and f2 is the one flow into the action.
    // „Bestellung“ and „Login“ list alternative names and guards, because their texts do not spell
    // out the action names.
    return {
        scenario("Bestellung",
                 "Modellieren Sie den Bestellablauf eines Onlineshops. Zuerst wird der Warenkorb geprüft. Ist er "
                 "leer, endet der Vorgang sofort. Enthält er Artikel, werden Zahlung und Versandbeleg parallel "
                 "erstellt; erst wenn beides fertig ist, folgt der Versand und der Prozess endet.",
                 // The text is given as it stands; the checker also takes its own words.
                 {node("n1", ini, 220, 10),
                  alsoNamed(node("n2", act, 170, 80, "Warenkorb prüfen"), {QStringLiteral("Warenkorb geprüft")}),
                  node("n3", dec, 220, 170, "leer?"), node("n4", frk, 180, 260), node("n5", act, 40, 340, "Zahlung"),
                  node("n6", act, 300, 340, "Versandbeleg"), node("n7", joi, 180, 430),
                  node("n8", act, 170, 510, "Versand"), node("n9", fin, 220, 600)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"),
                  alsoGuarded(flow("f3", "n3", "n9", "Warenkorb leer"), {"leer", "ja"}),
                  alsoGuarded(flow("f4", "n3", "n4", "Warenkorb nicht leer"),
                              {QStringLiteral("nicht leer"), QStringLiteral("enthält Artikel"),
                               QStringLiteral("Artikel"), QStringLiteral("nein")}),
                  flow("f5", "n4", "n5"), flow("f6", "n4", "n6"),
                  flow("f7", "n5", "n7"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9")}),
        scenario("Support",
                 "Modellieren Sie die Bearbeitung einer Support-Anfrage. Zuerst wird die Anfrage erfasst. Bei "
                 "einem Hardware-Fehler wird ein Techniker geschickt, bei einem Software-Fehler startet eine "
                 "Fernwartung. Beide Wege laufen wieder zusammen; danach wird die Lösung dokumentiert und der "
                 "Kunde informiert, dann endet der Vorgang. Benennen Sie die Aktionen „Anfrage erfassen“, "
                 "„Fernwartung starten“, „Kunde informieren“, „Lösung dokumentieren“ und „Techniker schicken“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Anfrage erfassen"),
                  node("n3", dec, 220, 170, "Hardware?"), node("n4", act, 40, 260, "Techniker schicken"),
                  node("n5", act, 300, 260, "Fernwartung starten"), node("nMerge", mrg, 220, 350),
                  node("n6", act, 170, 420, "Lösung dokumentieren"), node("n7", act, 170, 510, "Kunde informieren"),
                  node("n8", fin, 220, 600)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "Hardware-Fehler"),
                  flow("f4", "n3", "n5", "Software-Fehler"), flow("f5", "n4", "nMerge"), flow("f6", "n5", "nMerge"),
                  flow("f7", "nMerge", "n6"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8")}),
        scenario("Login",
                 "Modellieren Sie den Login-Vorgang. Der Nutzer gibt Zugangsdaten ein und das System prüft sie. Bei "
                 "erfolgreicher Prüfung folgt das Dashboard und der Ablauf endet. Bei Fehlschlag wird eine "
                 "Fehlermeldung gezeigt und der Nutzer muss die Daten erneut eingeben – der Vorgang wiederholt "
                 "sich, bis die Prüfung gelingt.",
                 // The text is given as it stands; the checker also takes its own words.
                 {node("n1", ini, 220, 10), node("nMerge", mrg, 220, 80),
                  alsoNamed(node("n2", act, 160, 150, "Daten eingeben"),
                            {"Zugangsdaten eingeben", "Zugangsdaten", "Daten erneut eingeben"}),
                  alsoNamed(node("n3", act, 160, 240, "Prüfen"),
                            {QStringLiteral("Prüfung"), QStringLiteral("Zugangsdaten prüfen"),
                             QStringLiteral("Daten prüfen")}),
                  node("n4", dec, 220, 330, "gültig?"),
                  alsoNamed(node("n5", act, 40, 430, "Dashboard"), {"Dashboard anzeigen", "Dashboard zeigen"}),
                  alsoNamed(node("n6", act, 320, 430, "Fehler"),
                            {"Fehlermeldung", "Fehlermeldung zeigen", "Fehlermeldung anzeigen"}),
                  node("n7", fin, 80, 540)},
                 {flow("f1", "n1", "nMerge"), flow("f2", "nMerge", "n2"), flow("f3", "n2", "n3"),
                  flow("f4", "n3", "n4"),
                  alsoGuarded(flow("f5", "n4", "n5", "Anmeldung okay"),
                              {QStringLiteral("erfolgreich"), QStringLiteral("Prüfung erfolgreich"),
                               QStringLiteral("erfolgreiche Prüfung"), QStringLiteral("ok"), QStringLiteral("gültig")}),
                  alsoGuarded(flow("f6", "n4", "n6", "Anmeldung nicht okay"),
                              {QStringLiteral("Fehlschlag"), QStringLiteral("nicht erfolgreich"),
                               QStringLiteral("nicht ok"), QStringLiteral("ungültig")}),
                  flow("f7", "n5", "n7"), flow("f8", "n6", "nMerge")}),
        scenario("Parallelversand",
                 "Modellieren Sie den Versand eines Auftrags. Nach der Annahme des Auftrags werden die Ware "
                 "verpackt und die Rechnung gedruckt, beides gleichzeitig; erst wenn beides erledigt ist, geht es "
                 "weiter. Dann wird die Sendung geprüft. Ist sie unvollständig, wird nachgebessert und erneut "
                 "geprüft; ist sie vollständig, wird der Versand beauftragt und der Prozess endet. Benennen Sie "
                 "die Aktionen „Auftrag annehmen“, „Nachbessern“, „Rechnung drucken“, „Sendung prüfen“, „Versand "
                 "beauftragen“ und „Ware verpacken“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Auftrag annehmen"), node("n3", frk, 180, 170),
                  node("n4", act, 40, 250, "Ware verpacken"), node("n5", act, 300, 250, "Rechnung drucken"),
                  node("n6", joi, 180, 340), node("nMerge", mrg, 220, 410), node("n7", act, 170, 490, "Sendung prüfen"),
                  node("n8", dec, 220, 580, "vollständig?"), node("n9", act, 300, 670, "Nachbessern"),
                  node("n10", act, 40, 670, "Versand beauftragen"), node("n11", fin, 80, 760)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "nMerge"),
                  flow("f8", "nMerge", "n7"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9", "unvollständig"),
                  flow("f11", "n8", "n10", "vollständig"), flow("f12", "n9", "nMerge"), flow("f13", "n10", "n11")}),
        scenario("Klausur",
                 "Modellieren Sie den Ablauf einer Klausur. Zuerst prüft das Prüfungsamt die Zulassung. Ist der "
                 "Prüfling nicht zugelassen, endet der Ablauf sofort. Ist er zugelassen, wird die Klausur "
                 "geschrieben, danach korrigiert und zuletzt die Note eingetragen; dann endet der Ablauf. "
                 "Benennen Sie die Aktionen „Klausur korrigieren“, „Klausur schreiben“, „Note eintragen“ und "
                 "„Zulassung prüfen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Zulassung prüfen"),
                  node("n3", dec, 220, 170, "zugelassen?"), node("n4", act, 40, 260, "Klausur schreiben"),
                  node("n5", act, 40, 350, "Klausur korrigieren"), node("n6", act, 40, 440, "Note eintragen"),
                  node("n7", fin, 220, 530)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "zugelassen"),
                  flow("f4", "n3", "n7", "nicht zugelassen"), flow("f5", "n4", "n5"), flow("f6", "n5", "n6"),
                  flow("f7", "n6", "n7")}),
        scenario("PizzaBestellung",
                 "Modellieren Sie die Bearbeitung einer Pizzabestellung. Nach der Aufnahme der Bestellung werden "
                 "gleichzeitig der Teig vorbereitet und der Belag geschnitten. Sind beide Schritte fertig, wird "
                 "die Pizza gebacken und anschließend geprüft. Ist sie misslungen, wird sie neu gebacken und "
                 "wieder geprüft; ist sie gelungen, wird sie ausgeliefert und der Prozess endet. Benennen Sie die "
                 "Aktionen „Belag schneiden“, „Bestellung aufnehmen“, „Neu backen“, „Pizza ausliefern“, „Pizza "
                 "backen“, „Pizza prüfen“ und „Teig vorbereiten“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Bestellung aufnehmen"),
                  node("n3", frk, 180, 170), node("n4", act, 40, 250, "Teig vorbereiten"),
                  node("n5", act, 300, 250, "Belag schneiden"), node("n6", joi, 180, 340),
                  node("n7", act, 170, 410, "Pizza backen"), node("nMerge", mrg, 220, 500),
                  node("n8", act, 170, 570, "Pizza prüfen"), node("n9", dec, 220, 660, "gelungen?"),
                  node("n10", act, 300, 750, "Neu backen"), node("n11", act, 40, 750, "Pizza ausliefern"),
                  node("n12", fin, 80, 840)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "n7"), flow("f8", "n7", "nMerge"),
                  flow("f9", "nMerge", "n8"), flow("f10", "n8", "n9"), flow("f11", "n9", "n10", "misslungen"),
                  flow("f12", "n9", "n11", "gelungen"), flow("f13", "n10", "nMerge"), flow("f14", "n11", "n12")}),
        scenario("Autowaschen",
                 "Modellieren Sie eine Autowäsche. Der Kunde wählt zuerst ein Programm. Mit Vorwäsche wird das "
                 "Auto zuerst vorgewaschen, ohne Vorwäsche geht es direkt weiter. Danach wird gewaschen und "
                 "getrocknet. Zum Schluss wird mit Politur noch poliert, ohne Politur endet die Wäsche gleich. "
                 "Benennen Sie die Aktionen „Polieren“, „Programm wählen“, „Trocknen“, „Vorwaschen“ und "
                 "„Waschen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Programm wählen"),
                  node("n3", dec, 220, 170, "Vorwäsche?"), node("n4", act, 300, 250, "Vorwaschen"),
                  node("nMerge", mrg, 220, 340), node("n5", act, 170, 410, "Waschen"),
                  node("n6", act, 170, 500, "Trocknen"), node("n7", dec, 220, 590, "Politur?"),
                  node("n8", act, 300, 670, "Polieren"), node("n9", fin, 220, 760)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "mit Vorwäsche"),
                  flow("f4", "n3", "nMerge", "ohne Vorwäsche"), flow("f5", "n4", "nMerge"), flow("f6", "nMerge", "n5"),
                  flow("f7", "n5", "n6"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8", "mit Politur"),
                  flow("f10", "n7", "n9", "ohne Politur"), flow("f11", "n8", "n9")}),
        scenario("Tierarzt",
                 "Modellieren Sie einen Besuch beim Tierarzt. Zuerst wird das Tier angemeldet. Bei einem Notfall "
                 "wird es sofort behandelt, sonst (kein Notfall) wartet es im Wartezimmer. Danach wird das Tier "
                 "untersucht. Anschließend werden gleichzeitig ein Medikament ausgegeben und die Rechnung "
                 "erstellt; sind beide Schritte erledigt, wird ein Folgetermin vereinbart und der Besuch endet. "
                 "Benennen Sie die Aktionen „Folgetermin vereinbaren“, „Im Wartezimmer warten“, „Medikament "
                 "ausgeben“, „Rechnung erstellen“, „Sofort behandeln“, „Tier anmelden“ und „Tier untersuchen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Tier anmelden"),
                  node("n3", dec, 220, 170, "Notfall?"), node("n4", act, 40, 250, "Sofort behandeln"),
                  node("n5", act, 300, 250, "Im Wartezimmer warten"), node("nMerge", mrg, 220, 340),
                  node("n6", act, 170, 410, "Tier untersuchen"), node("n7", frk, 180, 500),
                  node("n8", act, 40, 580, "Medikament ausgeben"), node("n9", act, 300, 580, "Rechnung erstellen"),
                  node("n10", joi, 180, 670), node("n11", act, 170, 740, "Folgetermin vereinbaren"),
                  node("n12", fin, 220, 830)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "Notfall"),
                  flow("f4", "n3", "n5", "kein Notfall"), flow("f5", "n4", "nMerge"), flow("f6", "n5", "nMerge"),
                  flow("f7", "nMerge", "n6"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8"), flow("f10", "n7", "n9"),
                  flow("f11", "n8", "n10"), flow("f12", "n9", "n10"), flow("f13", "n10", "n11"),
                  flow("f14", "n11", "n12")}),
        scenario("OnlineBewerbung",
                 "Modellieren Sie eine Online-Bewerbung. Zuerst wählt die Bewerberin eine Stelle aus. Danach lädt "
                 "sie den Lebenslauf hoch und verfasst das Anschreiben, beides gleichzeitig. Sind beide Schritte "
                 "fertig, prüft das Portal die Angaben. Sind sie unvollständig, werden die Angaben ergänzt und "
                 "erneut geprüft; sind sie vollständig, wird die Bewerbung abgesendet und der Ablauf endet. "
                 "Benennen Sie die Aktionen „Angaben ergänzen“, „Angaben prüfen“, „Anschreiben verfassen“, "
                 "„Bewerbung absenden“, „Lebenslauf hochladen“ und „Stelle auswählen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Stelle auswählen"), node("n3", frk, 180, 170),
                  node("n4", act, 40, 250, "Lebenslauf hochladen"), node("n5", act, 300, 250, "Anschreiben verfassen"),
                  node("n6", joi, 180, 340), node("nMerge", mrg, 220, 410), node("n7", act, 170, 490, "Angaben prüfen"),
                  node("n8", dec, 220, 580, "Angaben vollständig?"), node("n9", act, 300, 670, "Angaben ergänzen"),
                  node("n10", act, 40, 670, "Bewerbung absenden"), node("n11", fin, 80, 760)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "nMerge"),
                  flow("f8", "nMerge", "n7"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9", "unvollständig"),
                  flow("f11", "n8", "n10", "vollständig"), flow("f12", "n9", "nMerge"), flow("f13", "n10", "n11")}),
        scenario("PaketRetoure",
                 "Modellieren Sie die Retoure eines Pakets. Die Kundin meldet die Retoure an. Ist die Frist "
                 "abgelaufen, wird die Retoure abgelehnt. Ist die Frist eingehalten, die Retoure also in der "
                 "Frist, sendet sie das Paket ein und die Ware wird geprüft: Ist sie einwandfrei, wird das Geld "
                 "erstattet, ist sie beschädigt, wird die Retoure ebenfalls abgelehnt. Danach endet der Vorgang. "
                 "Benennen Sie die Aktionen „Geld erstatten“, „Paket einsenden“, „Retoure ablehnen“, „Retoure "
                 "anmelden“ und „Ware prüfen“. Die Entscheidungen heißen „Frist eingehalten?“ und „Ware "
                 "einwandfrei?“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Retoure anmelden"),
                  node("n3", dec, 220, 170, "Frist eingehalten?"), node("n4", act, 40, 250, "Paket einsenden"),
                  node("n5", act, 40, 340, "Ware prüfen"), node("n6", dec, 100, 430, "Ware einwandfrei?"),
                  node("n7", act, 10, 520, "Geld erstatten"), node("nMergeRej", mrg, 300, 430),
                  node("n8", act, 250, 520, "Retoure ablehnen"), node("n9", fin, 220, 610)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "in der Frist"),
                  flow("f4", "n3", "nMergeRej", "Frist abgelaufen"), flow("f5", "n4", "n5"), flow("f6", "n5", "n6"),
                  flow("f7", "n6", "n7", "einwandfrei"), flow("f8", "n6", "nMergeRej", "beschädigt"),
                  flow("f9", "nMergeRej", "n8"), flow("f10", "n7", "n9"), flow("f11", "n8", "n9")}),
        scenario("CafeKasse",
                 "Modellieren Sie den Ablauf an einer Café-Kasse. Zuerst wird die Bestellung in die Kasse "
                 "eingegeben. Dann werden gleichzeitig der Kaffee zubereitet und der Betrag kassiert. Sind beide "
                 "Schritte erledigt, wird das Getränk übergeben und der Ablauf endet. Benennen Sie die Aktionen "
                 "„Bestellung eingeben“, „Betrag kassieren“, „Getränk übergeben“ und „Kaffee zubereiten“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Bestellung eingeben"), node("n3", frk, 180, 170),
                  node("n4", act, 40, 250, "Kaffee zubereiten"), node("n5", act, 300, 250, "Betrag kassieren"),
                  node("n6", joi, 180, 340), node("n7", act, 170, 410, "Getränk übergeben"), node("n8", fin, 220, 500)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "n7"), flow("f8", "n7", "n8")}),
        scenario("Ticketkauf",
                 "Modellieren Sie einen Ticketkauf. Zuerst wird die Veranstaltung gewählt. Ist sie ausverkauft, "
                 "endet der Kauf sofort. Sind noch Karten verfügbar, wählt die Kundin einen Platz. Ist der Platz "
                 "belegt, wählt sie erneut; ist er frei, wird das Ticket bezahlt und der Kauf endet. Benennen Sie "
                 "die Aktionen „Platz wählen“, „Ticket bezahlen“ und „Veranstaltung wählen“. Die Entscheidungen "
                 "heißen „ausverkauft?“ und „Platz frei?“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Veranstaltung wählen"),
                  node("n3", dec, 220, 170, "ausverkauft?"), node("nMerge", mrg, 220, 260),
                  node("n4", act, 170, 330, "Platz wählen"), node("n5", dec, 220, 440, "Platz frei?"),
                  node("n6", act, 170, 530, "Ticket bezahlen"), node("n7", fin, 220, 620)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n7", "ausverkauft"),
                  flow("f4", "n3", "nMerge", "Karten verfügbar"), flow("f5", "nMerge", "n4"), flow("f6", "n4", "n5"),
                  flow("f7", "n5", "n6", "frei"), flow("f8", "n5", "nMerge", "belegt"), flow("f9", "n6", "n7")}),
        scenario("Deployment",
                 "Modellieren Sie ein Deployment. Zuerst wird ein Build erstellt und getestet. Sind die Tests "
                 "rot, endet der Ablauf sofort. Sind die Tests grün, werden gleichzeitig die Datenbank migriert "
                 "und die Dateien kopiert; erst wenn beides fertig ist, wird der Dienst neu gestartet und der "
                 "Ablauf endet. Benennen Sie die Aktionen „Build erstellen“, „Dateien kopieren“, „Datenbank "
                 "migrieren“ und „Dienst neu starten“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Build erstellen"),
                  node("n3", dec, 220, 170, "Tests grün?"), node("n4", frk, 180, 260),
                  node("n5", act, 40, 340, "Datenbank migrieren"), node("n6", act, 300, 340, "Dateien kopieren"),
                  node("n7", joi, 180, 430), node("n8", act, 170, 510, "Dienst neu starten"),
                  node("n9", fin, 220, 600)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n9", "Tests rot"),
                  flow("f4", "n3", "n4", "Tests grün"), flow("f5", "n4", "n5"), flow("f6", "n4", "n6"),
                  flow("f7", "n5", "n7"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9")}),
        scenario("Apotheke",
                 "Modellieren Sie die Abgabe eines Medikaments in der Apotheke. Zuerst wird das Rezept angenommen "
                 "und das Medikament gesucht. Ist es nicht vorrätig, wird es bestellt und nach der Lieferung "
                 "erneut gesucht. Ist es vorrätig, werden gleichzeitig das Medikament abgegeben und die Einnahme "
                 "erklärt; sind beide Schritte erledigt, endet der Vorgang. Benennen Sie die Aktionen „Einnahme "
                 "erklären“, „Medikament abgeben“, „Medikament bestellen“, „Medikament suchen“ und „Rezept "
                 "annehmen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Rezept annehmen"), node("nMerge", mrg, 220, 170),
                  node("n3", act, 170, 240, "Medikament suchen"), node("n4", dec, 220, 330, "vorrätig?"),
                  node("n5", act, 320, 420, "Medikament bestellen"), node("n6", frk, 150, 420),
                  node("n7", act, 10, 500, "Medikament abgeben"), node("n8", act, 200, 500, "Einnahme erklären"),
                  node("n9", joi, 150, 590), node("n10", fin, 200, 680)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "nMerge"), flow("f3", "nMerge", "n3"),
                  flow("f4", "n3", "n4"), flow("f5", "n4", "n5", "nicht vorrätig"), flow("f6", "n4", "n6", "vorrätig"),
                  flow("f7", "n5", "nMerge"), flow("f8", "n6", "n7"), flow("f9", "n6", "n8"), flow("f10", "n7", "n9"),
                  flow("f11", "n8", "n9"), flow("f12", "n9", "n10")}),
        scenario("FlugCheckin",
                 "Modellieren Sie den Check-in am Flughafen. Zuerst ruft der Reisende seine Buchung auf. Ist der "
                 "Pass ungültig, endet der Check-in sofort. Ist der Pass gültig, werden das Gepäck aufgegeben und "
                 "die Bordkarte gedruckt, beides gleichzeitig; danach passiert der Reisende die Kontrolle und der "
                 "Ablauf endet. Benennen Sie die Aktionen „Bordkarte drucken“, „Buchung aufrufen“, „Gepäck "
                 "aufgeben“ und „Kontrolle passieren“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Buchung aufrufen"),
                  node("n3", dec, 220, 170, "Pass gültig?"), node("n4", frk, 180, 260),
                  node("n5", act, 40, 340, "Gepäck aufgeben"), node("n6", act, 300, 340, "Bordkarte drucken"),
                  node("n7", joi, 180, 430), node("n8", act, 170, 510, "Kontrolle passieren"),
                  node("n9", fin, 220, 600)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n9", "Pass ungültig"),
                  flow("f4", "n3", "n4", "Pass gültig"), flow("f5", "n4", "n5"), flow("f6", "n4", "n6"),
                  flow("f7", "n5", "n7"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9")}),
        scenario("Schadenmeldung",
                 "Modellieren Sie die Bearbeitung einer Schadenmeldung bei einer Versicherung. Nach der Meldung "
                 "des Schadens werden die Unterlagen geprüft. Sind sie unvollständig, werden Unterlagen "
                 "nachgefordert und erneut geprüft. Sind sie vollständig, werden gleichzeitig ein Gutachter "
                 "beauftragt und die Zahlung vorbereitet; danach wird der Schaden reguliert und der Vorgang "
                 "endet. Benennen Sie die Aktionen „Gutachter beauftragen“, „Schaden melden“, „Schaden "
                 "regulieren“, „Unterlagen nachfordern“, „Unterlagen prüfen“ und „Zahlung vorbereiten“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Schaden melden"), node("nMerge", mrg, 220, 170),
                  node("n3", act, 170, 240, "Unterlagen prüfen"), node("n4", dec, 220, 330, "vollständig?"),
                  node("n5", act, 320, 420, "Unterlagen nachfordern"), node("n6", frk, 150, 420),
                  node("n7", act, 10, 500, "Gutachter beauftragen"), node("n8", act, 200, 500, "Zahlung vorbereiten"),
                  node("n9", joi, 150, 590), node("n10", act, 140, 660, "Schaden regulieren"),
                  node("n11", fin, 200, 750)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "nMerge"), flow("f3", "nMerge", "n3"),
                  flow("f4", "n3", "n4"), flow("f5", "n4", "n5", "unvollständig"),
                  flow("f6", "n4", "n6", "vollständig"), flow("f7", "n5", "nMerge"), flow("f8", "n6", "n7"),
                  flow("f9", "n6", "n8"), flow("f10", "n7", "n9"), flow("f11", "n8", "n9"), flow("f12", "n9", "n10"),
                  flow("f13", "n10", "n11")}),
        scenario("Fahrstunde",
                 "Modellieren Sie eine Fahrstunde. Der Fahrschüler fährt eine Übung. Ist er noch unsicher, "
                 "bespricht der Fahrlehrer die Fehler und die Übung wird wiederholt. Ist er sicher, werden "
                 "gleichzeitig die Stunde quittiert und der nächste Termin geplant; danach endet die Fahrstunde. "
                 "Benennen Sie die Aktionen „Fehler besprechen“, „Stunde quittieren“, „Termin planen“ und „Übung "
                 "fahren“.",
                 {node("n1", ini, 220, 10), node("nMerge", mrg, 220, 80), node("n2", act, 170, 150, "Übung fahren"),
                  node("n3", dec, 220, 240, "sicher?"), node("n4", act, 320, 330, "Fehler besprechen"),
                  node("n5", frk, 150, 330), node("n6", act, 10, 410, "Stunde quittieren"),
                  node("n7", act, 200, 410, "Termin planen"), node("n8", joi, 150, 500), node("n9", fin, 200, 590)},
                 {flow("f1", "n1", "nMerge"), flow("f2", "nMerge", "n2"), flow("f3", "n2", "n3"),
                  flow("f4", "n3", "n4", "unsicher"), flow("f5", "n3", "n5", "sicher"), flow("f6", "n4", "nMerge"),
                  flow("f7", "n5", "n6"), flow("f8", "n5", "n7"), flow("f9", "n6", "n8"), flow("f10", "n7", "n8"),
                  flow("f11", "n8", "n9")}),
        scenario("MedienRueckgabe",
                 "Modellieren Sie die Rückgabe eines Mediums in der Bibliothek. Zuerst wird das Medium gescannt. "
                 "Ist es überfällig, wird eine Gebühr kassiert; wurde es rechtzeitig zurückgegeben, geht es "
                 "direkt weiter. Danach wird das Medium einsortiert und der Vorgang endet. Benennen Sie die "
                 "Aktionen „Gebühr kassieren“, „Medium einsortieren“ und „Medium scannen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Medium scannen"),
                  node("n3", dec, 220, 170, "überfällig?"), node("n4", act, 300, 250, "Gebühr kassieren"),
                  node("nMerge", mrg, 220, 340), node("n5", act, 170, 410, "Medium einsortieren"),
                  node("n6", fin, 220, 500)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "überfällig"),
                  flow("f4", "n3", "nMerge", "rechtzeitig"), flow("f5", "n4", "nMerge"), flow("f6", "nMerge", "n5"),
                  flow("f7", "n5", "n6")}),
        scenario("MuseumVormerkung",
                 "Modellieren Sie die Vormerkung für eine Museumsführung. Zuerst fragt der Besucher einen Termin "
                 "an. Ist der Termin ausgebucht, endet der Vorgang. Ist er frei, werden gleichzeitig ein Platz "
                 "reserviert und eine Bestätigung gesendet; danach endet der Vorgang. Benennen Sie die Aktionen "
                 "„Bestätigung senden“, „Platz reservieren“ und „Termin anfragen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Termin anfragen"),
                  node("n3", dec, 220, 170, "Termin frei?"), node("n4", frk, 180, 260),
                  node("n5", act, 40, 340, "Platz reservieren"), node("n6", act, 300, 340, "Bestätigung senden"),
                  node("n7", joi, 180, 430), node("n8", fin, 220, 510)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n8", "ausgebucht"),
                  flow("f4", "n3", "n4", "frei"), flow("f5", "n4", "n5"), flow("f6", "n4", "n6"),
                  flow("f7", "n5", "n7"), flow("f8", "n6", "n7"), flow("f9", "n7", "n8")}),
        scenario("HotelCheckout",
                 "Modellieren Sie den Check-out im Hotel. Der Gast gibt den Schlüssel ab, danach wird die "
                 "Rechnung erstellt. Ist die Rechnung fehlerhaft, wird sie korrigiert und neu erstellt. Ist sie "
                 "korrekt, werden gleichzeitig die Rechnung bezahlt und das Zimmer zur Reinigung freigegeben; "
                 "danach endet der Check-out. Benennen Sie die Aktionen „Rechnung bezahlen“, „Rechnung "
                 "erstellen“, „Rechnung korrigieren“, „Schlüssel abgeben“ und „Zimmer freigeben“.",
                 {node("n1", ini, 220, 10), node("n2", act, 170, 80, "Schlüssel abgeben"),
                  node("nMerge", mrg, 220, 170), node("n3", act, 170, 240, "Rechnung erstellen"),
                  node("n4", dec, 220, 330, "Rechnung korrekt?"), node("n5", act, 320, 420, "Rechnung korrigieren"),
                  node("n6", frk, 150, 420), node("n7", act, 10, 500, "Rechnung bezahlen"),
                  node("n8", act, 200, 500, "Zimmer freigeben"), node("n9", joi, 150, 590),
                  node("n10", fin, 200, 680)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "nMerge"), flow("f3", "nMerge", "n3"),
                  flow("f4", "n3", "n4"), flow("f5", "n4", "n5", "fehlerhaft"), flow("f6", "n4", "n6", "korrekt"),
                  flow("f7", "n5", "nMerge"), flow("f8", "n6", "n7"), flow("f9", "n6", "n8"), flow("f10", "n7", "n9"),
                  flow("f11", "n8", "n9"), flow("f12", "n9", "n10")}),
    };
}

// Either removes one or two flows or blanks their guards and labels. Nodes stay untouched in both
// cases. A board without flows is left as it is, with no draw from the random source.
void stripEasy(ActivityDocument &doc, SeededRandom &random)
{
    if (doc.flows.isEmpty())
        return;
    // Mode, number and selection are drawn in this order before the mode is looked at, so both
    // modes use up the same draws up to this point.
    const auto mode = random.nextInt(2);
    const int count = static_cast<int>(random.nextInt(2)) + 1;
    const QList<int> picked = pickSubset(indices(doc.flows.size()), count, random);
    if (mode == 0) {
        removeAt(doc.flows, picked);
        return;
    }
    // Remembers whether blanking took anything away. Many flows have neither guard nor label, and
    // emptying them would leave the board equal to the solution.
    bool changed = false;
    for (int i : picked) {
        // Has to be read before the two lines that clear the texts. Once one picked flow had text,
        // later ones without any do not reset it.
        changed = changed || !doc.flows[i].guard.isEmpty() || !doc.flows[i].label.isEmpty();
        doc.flows[i].guard.clear();
        doc.flows[i].label.clear();
    }
    // If other flows remain, a coin toss decides whether one of them is removed as well. The size
    // test comes first, so no toss is drawn when all flows were picked.
    if (doc.flows.size() > picked.size() && random.nextBool()) {
        // The flow to remove is chosen among those not blanked. With ten flows and positions 2 and
        // 3 blanked, one of the other eight goes. That removal is a task by itself, so the check
        // on `changed` is not needed on this path.
        QList<int> rest;
        for (int i = 0; i < doc.flows.size(); ++i) {
            if (!picked.contains(i))
                rest.append(i);
        }
        removeAt(doc.flows, pickSubset(rest, 1, random));
        return;
    }
    // Picked flows without guard or label would leave nothing to do: they go instead, with
    // no further draw, so every other seed keeps its exercise.
    if (!changed)
        removeAt(doc.flows, picked);
}

// Removes one or two nodes with their flows, and in some cases one flow more. Start and end nodes
// stay, so the learner keeps both ends of the process.
void stripMedium(ActivityDocument &doc, SeededRandom &random)
{
    const QList<int> removable = ActivityExerciseKit::innerNodes(doc);
    // A board with just start and end nodes has nothing to take out, so it is treated as an easy
    // one.
    if (removable.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    // Two nodes go just when more than three could go and the toss says so. With three or fewer
    // there is no toss, and one goes.
    const int count = removable.size() > 3 && random.nextBool() ? 2 : 1;
    // The positions in `removable` refer to the node list as it is now, so they are used before
    // anything else changes it.
    ActivityExerciseKit::removeNodes(doc, pickSubset(removable, count, random));
    // Looks at the flows left after the nodes have gone, so the extra flow lies between two nodes
    // still on the board. The positions are counted afresh for the same reason.
    if (!doc.flows.isEmpty() && random.nextBool())
        removeAt(doc.flows, pickSubset(indices(doc.flows.size()), 1, random));
}

} // namespace

namespace ActivityScenarios {

// The catalogue is built on the first call and shared from then on. It is handed out as a const
// reference that stays valid until the program ends; generate() works on copies of it.
const QList<ActivityScenario> &all()
{
    static const QList<ActivityScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace ActivityScenarios

// --- The activity generator ------------------------------------------------------------------

DiagramExerciseSpec ActivityDiagramExerciseGenerator::generate(SeededRandom &random,
                                                               std::optional<InstructorDifficulty> difficulty,
                                                               const QSet<QString> &avoidTitles,
                                                               const std::optional<QString> &scenarioTitle)
{
    // Joins the shared generator with this class's own parts: its catalogue, its way of thinning
    // out, its German summary and the scrubbing of hints in the story.
    return ActivityExerciseKit::generate(ActivityScenarios::all(), random, difficulty, avoidTitles, scenarioTitle,
                                         &strip, &summary, &scrubDiagramParenHints);
}

// The board arrives as a full copy of the solution, so thinning it out needs no look at the
// solution itself. The parameter is there to fit the shared generator's signature.
void ActivityDiagramExerciseGenerator::strip(ActivityDocument &start, const ActivityDocument &expected,
                                             InstructorDifficulty difficulty, SeededRandom &random)
{
    Q_UNUSED(expected);
    ActivityExerciseKit::stripBy(start, difficulty, random, &stripMedium, &stripEasy);
}

// Nodes without a name appear under the German word for their kind, the same word display() and
// nodeKey() use for an unnamed action.
QString ActivityDiagramExerciseGenerator::summary(const ActivityDocument &doc)
{
    return ActivityExerciseKit::summary(doc, &ActivityNodeKindX::germanLabel, QStringLiteral("Knoten: "),
                                        QStringLiteral("Flüsse: "));
}
