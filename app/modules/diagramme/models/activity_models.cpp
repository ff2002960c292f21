/*
 * Turns activity diagrams into JSON and back, and works out the lines their flows are drawn as.
 * One table holds the name, size, icon and German word of each node kind, and both reading and the
 * kind helpers go through it. Reading builds nodes and flows one by one into a fresh document,
 * while writing leaves out optional values that still have their defaults. Drawing first routes
 * each flow on its own between its two nodes, then moves the finished lines apart together, so the
 * line of one flow can depend on the others.
 */
#include "modules/diagramme/models/activity_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

// One row of the kind table. The name is what JSON stores, so changing it would make saved nodes
// of that kind read back as actions.
struct KindInfo {
    ActivityNodeKind kind;
    const char *name;
    double width, height;
    const char *icon;
    const char *label;
};

// The rows must stand in the order of the enum, because info() uses the enum value as the index.
// The same order is what all() returns.
constexpr KindInfo kKinds[] = {
    {ActivityNodeKind::initial, "initial", 28, 28, "circle", "Start"},
    {ActivityNodeKind::final_, "final_", 32, 32, "radio_button_checked", "Ende"},
    {ActivityNodeKind::action, "action", 150, 52, "rectangle_outlined", "Aktivität"},
    {ActivityNodeKind::decision, "decision", 40, 40, "change_history", "Entscheidung"},
    {ActivityNodeKind::merge, "merge", 40, 40, "change_history", "Zusammenführung"},
    {ActivityNodeKind::fork, "fork", 120, 12, "horizontal_rule", "Gabelung"},
    {ActivityNodeKind::join, "join", 120, 12, "horizontal_rule", "Vereinigung"},
};

// The kind must have a row in the table; the index is not checked.
const KindInfo &info(ActivityNodeKind kind)
{
    return kKinds[static_cast<int>(kind)];
}

// Any other value, a missing key or a value that is not a text reads as an action.
ActivityNodeKind kindOf(const ordered_json &j)
{
    const auto it = j.find("kind");
    if (it != j.end() && it->is_string()) {
        const QString name = QString::fromStdString(it->get<std::string>());
        for (const KindInfo &k : kKinds) {
            // The match is exact, capitals included: "Initial" is no kind name and reads as an
            // action.
            if (name == QLatin1String(k.name))
                return k.kind;
        }
    }
    return ActivityNodeKind::action;
}

std::optional<DiagramNesw> side(const ordered_json &j, const char *key)
{
    if (const std::optional<QString> name = optionalText(j, key))
        return diagramNeswFromName(*name);
    return std::nullopt;
}

// A missing or null side gives -1, the same value a new flow starts with. Any other value that is
// not a number is reported as a format error.
int labelSideOf(const ordered_json &j)
{
    const auto it = j.find("labelSide");
    if (it == j.end() || it->is_null())
        return -1;
    if (!it->is_number())
        typeError("labelSide", "a number");
    return diagramLabelSide(it->get<double>());
}

} // namespace

namespace ActivityNodeKindX {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QList<ActivityNodeKind> &all()
{
    static const QList<ActivityNodeKind> kinds = [] {
        QList<ActivityNodeKind> out;
        for (const KindInfo &k : kKinds)
            out.append(k.kind);
        return out;
    }();
    return kinds;
}

QString name(ActivityNodeKind kind)
{
    return QLatin1String(info(kind).name);
}

QSizeF defaultSize(ActivityNodeKind kind)
{
    return {info(kind).width, info(kind).height};
}

QString icon(ActivityNodeKind kind)
{
    return QLatin1String(info(kind).icon);
}

// Read as UTF-8, since words such as "Aktivität" hold characters outside ASCII; the JSON names and
// icon names are plain ASCII.
QString germanLabel(ActivityNodeKind kind)
{
    return QString::fromUtf8(info(kind).label);
}

} // namespace ActivityNodeKindX

// --- Nodes -----------------------------------------------------------------------------------

ActivityNode::ActivityNode(QString id, ActivityNodeKind kind, QString name, QPointF position,
                           std::optional<QSizeF> size)
    : id(std::move(id)), kind(kind), name(std::move(name)), position(position),
      size(size.value_or(ActivityNodeKindX::defaultSize(kind)))
{
}

// The keys come out in the order they are set here, because ordered_json keeps it. Other names are
// written only when there are some.
ordered_json ActivityNode::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = ActivityNodeKindX::name(kind);
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["size"] = sizeToJson(size);
    if (!otherNames.isEmpty())
        j["otherNames"] = diagram_json::textsToJson(otherNames);
    return j;
}

ActivityNode ActivityNode::fromJson(const ordered_json &j)
{
    // The kind first: the default size depends on it.
    const ActivityNodeKind kind = kindOf(j);
    const QString id = requiredText(j, "id");
    const QString name = text(j, "name");
    const QPointF position = diagram_json::offset(j, "position");
    const auto size = j.find("size");
    // A missing size is passed on as a null value together with the default size of the kind, 120
    // by 12 for a fork.
    ActivityNode node(id, kind, name, position,
                      sizeFromJson(size == j.end() ? ordered_json() : *size, ActivityNodeKindX::defaultSize(kind)));
    node.otherNames = diagram_json::texts(j, "otherNames");
    return node;
}

// --- Flows -----------------------------------------------------------------------------------

QString ActivityFlow::displayLabel() const
{
    // Guard "ok" and label "sofort" give "[ok] sofort"; a label alone gives "sofort" without a
    // leading space, and two empty texts give an empty one.
    QStringList parts;
    if (!guard.isEmpty())
        parts.append(QLatin1Char('[') + guard + QLatin1Char(']'));
    if (!label.isEmpty())
        parts.append(label);
    return parts.join(QLatin1Char(' '));
}

ordered_json ActivityFlow::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["guard"] = guard;
    j["label"] = label;
    j["labelT"] = labelT;
    j["labelSide"] = labelSide;
    if (fromSide)
        j["fromSide"] = diagramNeswName(*fromSide);
    if (toSide)
        j["toSide"] = diagramNeswName(*toSide);
    // The exact comparison is sound because 0.5 has an exact binary form. Reading fills in 0.5 for
    // a missing key, so leaving it out loses nothing.
    if (fromT != 0.5)
        j["fromT"] = fromT;
    if (toT != 0.5)
        j["toT"] = toT;
    if (!otherGuards.isEmpty())
        j["otherGuards"] = diagram_json::textsToJson(otherGuards);
    return j;
}

ActivityFlow ActivityFlow::fromJson(const ordered_json &j)
{
    ActivityFlow f;
    f.id = requiredText(j, "id");
    f.fromId = requiredText(j, "fromId");
    f.toId = requiredText(j, "toId");
    f.guard = text(j, "guard");
    f.label = text(j, "label");
    f.labelT = diagramJsonReal(j, "labelT", 0.5);
    f.labelSide = labelSideOf(j);
    f.fromSide = side(j, "fromSide");
    f.toSide = side(j, "toSide");
    f.fromT = diagramJsonReal(j, "fromT", 0.5);
    f.toT = diagramJsonReal(j, "toT", 0.5);
    f.otherGuards = diagram_json::texts(j, "otherGuards");
    return f;
}

// --- The document ----------------------------------------------------------------------------

const ActivityNode *ActivityDocument::nodeById(const QString &id) const
{
    // The pointer leads into the list itself and holds only until the list is changed.
    for (const ActivityNode &n : nodes) {
        if (n.id == id)
            return &n;
    }
    return nullptr;
}

// Looping over the writable list detaches it from its copies, so pointers taken earlier through
// the const search may no longer lead into this document.
ActivityNode *ActivityDocument::nodeById(const QString &id)
{
    // Through the writing accessors, so a copy sharing the list is not changed with it.
    for (ActivityNode &n : nodes)
        if (n.id == id)
            return &n;
    return nullptr;
}

const ActivityFlow *ActivityDocument::flowById(const QString &id) const
{
    for (const ActivityFlow &f : flows) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

ActivityFlow *ActivityDocument::flowById(const QString &id)
{
    // Through the writing accessors, so a copy sharing the list is not changed with it.
    for (ActivityFlow &f : flows)
        if (f.id == id)
            return &f;
    return nullptr;
}

// Title, nodes and flows are always written, even when empty; the two solution fields appear only
// when they are filled.
ordered_json ActivityDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["nodes"] = list(nodes);
    j["flows"] = list(flows);
    if (!optionalSteps.isEmpty())
        j["optionalSteps"] = diagram_json::textsToJson(optionalSteps);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

ActivityDocument ActivityDocument::fromJson(const ordered_json &j)
{
    // Checked before any key is read, so an array or a bare text is refused instead of passing as
    // an empty diagram.
    if (!j.is_object())
        throw DiagramFormatError("an activity diagram must be a JSON object");
    ActivityDocument doc;
    doc.title = text(j, "title", QStringLiteral("Aktivitätsdiagramm"));
    doc.nodes = objects<ActivityNode>(j, "nodes");
    doc.flows = objects<ActivityFlow>(j, "flows");
    doc.optionalSteps = diagram_json::texts(j, "optionalSteps");
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

namespace {

// The flow's line between its two nodes (both present).
QList<QPointF> routedFlowPath(const ActivityDocument &document, const ActivityFlow &flow, const ActivityNode &from,
                              const ActivityNode &to, DiagramRouteTrace *trace = nullptr)
{
    // Each end is found from its own node's box and the centre of the other node, with the stored
    // side and the position along it.
    const QPointF a = diagramLinkEnd(from.rect(), to.center(), flow.fromSide, flow.fromT);
    const QPointF b = diagramLinkEnd(to.rect(), from.center(), flow.toSide, flow.toT);
    // A flow from a node to itself, or one with a side missing, stays a straight line of two
    // points and leaves the trace untouched. The nodes are compared by address, here and below, so
    // both must be elements of the document's own list; a copy would count as an obstacle to its
    // own flow.
    if (&from == &to || !flow.fromSide || !flow.toSide)
        return {a, b};
    QList<QRectF> others;
    others.reserve(document.nodes.size());
    for (const ActivityNode &n : document.nodes)
        if (&n != &from && &n != &to)
            others << n.rect();
    return diagramRouteLink(a, *flow.fromSide, from.rect(), b, *flow.toSide, to.rect(), others, false, trace);
}

// Where a flow may end on a node: an action's rounded box (its corners as the board draws
// them), a bar's length; a diamond only at its tips, a circle at its four points.
DiagramBoxOutline activityOutline(const ActivityNode &node)
{
    switch (node.kind) {
    case ActivityNodeKind::action:
        return DiagramBoxOutline::rounded(node.size, 22);
    case ActivityNodeKind::fork:
    case ActivityNodeKind::join:
        return DiagramBoxOutline::bar(node.size);
    default:
        return {};
    }
}

} // namespace

// The stored flow with this id decides the line, even if the flow passed in has other sides or
// ends. With a repeated id the first one counts.
QList<QPointF> activityFlowPath(const ActivityDocument &document, const ActivityFlow &flow)
{
    // The lanes of a flow depend on the others.
    for (qsizetype i = 0; i < document.flows.size(); ++i)
        if (document.flows[i].id == flow.id)
            return activityFlowPaths(document).value(i);
    // Reached only by a flow whose id is not in the document; it is routed around the nodes but
    // not moved apart from other flows.
    const ActivityNode *from = document.nodeById(flow.fromId);
    const ActivityNode *to = document.nodeById(flow.toId);
    return from && to ? routedFlowPath(document, flow, *from, *to) : QList<QPointF>();
}

QList<QList<QPointF>> activityFlowPaths(const ActivityDocument &document, DiagramLaneMemo *lanes,
                                        DiagramLinkRoutes *routes, bool onlyMoved)
{
    // Both ways route with the same function and pass the same outline and distances, 20, 10 and
    // 10 for a lane of 10. A change to one must be made to the other, or the lines would depend on
    // whether routes are kept.
    if (routes) {
        QList<QList<QPointF>> paths = diagramKeptLinkRoutes(
            document.nodes, document.flows, *routes, onlyMoved,
            [&](const ActivityFlow &flow, const ActivityNode &from, const ActivityNode &to, DiagramRouteTrace *trace) {
                return routedFlowPath(document, flow, from, to, trace);
            });
        diagramPartAndSpreadKeptLinks(document.nodes, *routes, paths, activityOutline, 2 * kActivityFlowLane,
                                      kActivityFlowLane, kActivityFlowLane, lanes);
        return paths;
    }
    QList<QList<QPointF>> paths = diagramLinkPaths(document.nodes, document.flows,
                                                   [&](const ActivityFlow &flow, const ActivityNode &from,
                                                       const ActivityNode &to) { return routedFlowPath(document, flow, from, to); });
    diagramPartAndSpreadLinks(document.nodes, document.flows, paths, activityOutline, 2 * kActivityFlowLane,
                              kActivityFlowLane, kActivityFlowLane, lanes);
    return paths;
}
