/*
 * Turns the flowchart document into JSON and back, and works out the line each flow is drawn as.
 * Reading runs from the document down to its symbols and flows, and a refused value leaves it as
 * an exception. Drawing runs from a flow's two symbols to its end points and from there to a route
 * of its own; then all routes are parted and spread together, so a flow's final line depends on
 * the other flows. The memos for lanes and routes belong to the caller and are only passed through
 * here.
 */
#include "modules/diagramme/models/pap_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

// Any value that is not exactly a kind's name, of whatever type, is a process.
PapNodeKind kindFromJson(const ordered_json &j)
{
    const auto it = j.find("kind");
    // The type is tested first because get<std::string>() throws on a number or a null; such a
    // value falls through to the last line instead of ending the read.
    if (it != j.end() && it->is_string()) {
        const QString name = QString::fromStdString(it->get<std::string>());
        for (PapNodeKind k : PapNodeKindX::all())
            if (PapNodeKindX::name(k) == name)
                return k;
    }
    return PapNodeKind::process;
}

std::optional<DiagramNesw> side(const ordered_json &j, const char *key)
{
    // An absent side stays empty rather than taking a default, since an empty side has a meaning
    // of its own: routedFlowPath() then draws a straight line.
    const std::optional<QString> name = optionalText(j, key);
    return name ? diagramNeswFromName(*name) : std::nullopt;
}

// A symbol far off the board, or of an absurd size, would make the board as large: refused.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxExtent = 10000;

void checkPlacement(QPointF position, QSizeF size)
{
    if (std::abs(position.x()) > kMaxCoordinate || std::abs(position.y()) > kMaxCoordinate)
        throw DiagramFormatError("a symbol lies further than 100000 from the board's origin");
    // The range is negated as a whole so that a NaN, for which every comparison is false, is
    // refused too. Both bounds belong to the range: 0 and 10000 pass.
    if (!(size.width() >= 0 && size.width() <= kMaxExtent && size.height() >= 0 && size.height() <= kMaxExtent))
        throw DiagramFormatError("a symbol's size must lie between 0 and 10000");
}

// A list of const items is only read; a writable one is detached by its non-const iteration,
// so a copy still sharing it keeps its values.
template <class List>
auto firstById(List &items, const QString &id) -> decltype(&*items.begin())
{
    // The result points into the list, so it holds only until the list is changed or detached. Of
    // several items with the same id the later ones cannot be reached this way.
    for (auto &item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

const QList<PapNodeKind> &PapNodeKindX::all()
{
    // kindFromJson() looks for names only in this list. A new kind that is left out here would be
    // saved under its name but read back as a process.
    static const QList<PapNodeKind> kinds{PapNodeKind::start, PapNodeKind::end, PapNodeKind::process,
                                          PapNodeKind::io, PapNodeKind::decision, PapNodeKind::connector};
    return kinds;
}

QString PapNodeKindX::name(PapNodeKind kind)
{
    // These names are what toJson() stores. Changing one makes documents saved before load that
    // symbol as a process. There is no default label, so a compiler can warn about a kind without
    // a case; the return below only serves a value outside the enumeration.
    switch (kind) {
    case PapNodeKind::start: return QStringLiteral("start");
    case PapNodeKind::end: return QStringLiteral("end");
    case PapNodeKind::process: return QStringLiteral("process");
    case PapNodeKind::io: return QStringLiteral("io");
    case PapNodeKind::decision: return QStringLiteral("decision");
    case PapNodeKind::connector: return QStringLiteral("connector");
    }
    return QStringLiteral("process");
}

QSizeF PapNodeKindX::defaultSize(PapNodeKind kind)
{
    // Besides new symbols this also sizes symbols read without a size, so a changed number here
    // alters how such documents look when loaded.
    switch (kind) {
    case PapNodeKind::start:
    case PapNodeKind::end: return {120, 44};
    case PapNodeKind::process:
    case PapNodeKind::io: return {150, 52};
    case PapNodeKind::decision: return {120, 72};
    case PapNodeKind::connector: return {36, 36};
    }
    return {150, 52};
}

QString PapNodeKindX::readerDefaultName(PapNodeKind kind)
{
    switch (kind) {
    case PapNodeKind::start: return QStringLiteral("Start");
    case PapNodeKind::end: return QStringLiteral("Ende");
    case PapNodeKind::process: return QStringLiteral("Anweisung");
    case PapNodeKind::io: return QStringLiteral("Eingabe");
    case PapNodeKind::decision: return QStringLiteral("Bedingung?");
    case PapNodeKind::connector: return QStringLiteral("A");
    }
    return QStringLiteral("Anweisung");
}

// --- Symbols ---------------------------------------------------------------------------------

PapNode::PapNode(QString id, PapNodeKind kind, QString name, QPointF position, std::optional<QSizeF> size)
    : id(std::move(id)), kind(kind), name(std::move(name)), position(position),
      size(size.value_or(PapNodeKindX::defaultSize(kind)))
{
}

ordered_json PapNode::toJson() const
{
    // An ordered_json keeps its keys in the order of insertion, so the order of these lines is the
    // order in the saved text.
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = PapNodeKindX::name(kind);
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["size"] = sizeToJson(size);
    return j;
}

PapNode PapNode::fromJson(const ordered_json &j)
{
    const QString id = requiredText(j, "id");
    // The kind has to be known before the name and the size, because both defaults depend on it: a
    // decision without either becomes "Bedingung?" with 120 × 72.
    const PapNodeKind kind = kindFromJson(j);
    const QString name = text(j, "name", PapNodeKindX::readerDefaultName(kind));
    const QPointF position = offset(j, "position");
    const auto sizeAt = j.find("size");
    const QSizeF size = sizeFromJson(sizeAt == j.end() ? ordered_json() : *sizeAt, PapNodeKindX::defaultSize(kind));
    // Checked once the defaults are in place and before the symbol is built, so a symbol out of
    // range ends the reading of the whole document.
    checkPlacement(position, size);
    return {id, kind, name, position, size};
}

// --- Flows -----------------------------------------------------------------------------------

PapFlow::PapFlow(QString id, QString fromId, QString toId, QString label, double labelT, int labelSide,
                 std::optional<DiagramNesw> fromSide, std::optional<DiagramNesw> toSide)
    : id(std::move(id)), fromId(std::move(fromId)), toId(std::move(toId)), label(std::move(label)), labelT(labelT),
      labelSide(diagramLabelSide(labelSide)), fromSide(fromSide), toSide(toSide)
{
}

ordered_json PapFlow::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["label"] = label;
    j["labelT"] = labelT;
    // Normalized again although the constructor does it, because labelSide is a public field and
    // may have been set to another number since.
    j["labelSide"] = diagramLabelSide(labelSide);
    // An empty side writes no key at all, which side() reads back as empty, so the difference
    // between a fixed and a free end survives saving.
    if (fromSide)
        j["fromSide"] = diagramNeswName(*fromSide);
    if (toSide)
        j["toSide"] = diagramNeswName(*toSide);
    return j;
}

PapFlow PapFlow::fromJson(const ordered_json &j)
{
    // The two symbol ids are taken as they are; whether such symbols exist is only found out when
    // the line is worked out. Without a stored position the label sits at 0.5, on side -1.
    return {requiredText(j, "id"),
            requiredText(j, "fromId"),
            requiredText(j, "toId"),
            text(j, "label"),
            diagramJsonReal(j, "labelT", 0.5),
            diagramLabelSide(diagramJsonReal(j, "labelSide", -1)),
            side(j, "fromSide"),
            side(j, "toSide")};
}

// --- The document ----------------------------------------------------------------------------

const PapNode *PapDocument::nodeById(const QString &id) const
{
    return firstById(nodes, id);
}

PapNode *PapDocument::nodeById(const QString &id)
{
    // Looping over the writable list detaches it. On a document that shares its list with a copy,
    // such as an undo snapshot, this copies the list even if the caller only reads, so prefer a
    // const document for lookups.
    return firstById(nodes, id);
}

const PapFlow *PapDocument::flowById(const QString &id) const
{
    return firstById(flows, id);
}

PapFlow *PapDocument::flowById(const QString &id)
{
    return firstById(flows, id);
}

ordered_json PapDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["nodes"] = list(nodes);
    j["flows"] = list(flows);
    return j;
}

PapDocument PapDocument::fromJson(const ordered_json &j)
{
    // An array, a number or a null at the top is refused here with the reader's own error type,
    // before any key is looked up.
    if (!j.is_object())
        throw DiagramFormatError("a program flowchart must be a JSON object");
    PapDocument doc;
    doc.title = text(j, "title", QStringLiteral("Programmablaufplan"));
    doc.nodes = objects<PapNode>(j, "nodes");
    doc.flows = objects<PapFlow>(j, "flows");
    return doc;
}

std::optional<std::pair<QPointF, QPointF>> papFlowEnds(const PapDocument &document, const PapFlow &flow)
{
    const PapNode *from = document.nodeById(flow.fromId);
    const PapNode *to = document.nodeById(flow.toId);
    if (!from || !to)
        return std::nullopt;
    // Each end is aimed at the centre of the opposite symbol, which only matters where the side is
    // empty; moving one symbol can then shift both ends.
    return std::pair(diagramLinkEnd(from->rect(), to->center(), flow.fromSide),
                     diagramLinkEnd(to->rect(), from->center(), flow.toSide));
}

namespace {

// The flow's line between its two symbols (both present).
QList<QPointF> routedFlowPath(const PapDocument &document, const PapFlow &flow, const PapNode &from, const PapNode &to,
                              DiagramRouteTrace *trace = nullptr)
{
    const QPointF start = diagramLinkEnd(from.rect(), to.center(), flow.fromSide);
    const QPointF end = diagramLinkEnd(to.rect(), from.center(), flow.toSide);
    // Symbols are compared by address here and in the loop below, so `from` and `to` must refer to
    // elements of document.nodes. Given copies, the flow's own two boxes would count as obstacles.
    if (&from == &to || !flow.fromSide || !flow.toSide)
        return {start, end};
    QList<QRectF> others;
    others.reserve(document.nodes.size());
    for (const PapNode &n : document.nodes)
        if (&n != &from && &n != &to)
            others << n.rect();
    return diagramRouteLink(start, *flow.fromSide, from.rect(), end, *flow.toSide, to.rect(), others, false, trace);
}

// Where a flow may end on a symbol: a box's whole sides, a terminal's (round ends) and a
// connector's (a circle) a little way round their arcs, an input's top and bottom between its
// slanted sides; a diamond only at its tips.
DiagramBoxOutline papOutline(const PapNode &node)
{
    const QSizeF size = node.size;
    // Half the shorter side is the radius of the ends. A 120 × 44 terminal gives 22 and leaves a
    // straight part of 76 × 0; a 36 × 36 connector gives 18 and leaves 0 × 0, a pure circle.
    const double round = std::min(size.width(), size.height()) / 2;
    switch (node.kind) {
    case PapNodeKind::process:
        return {size, 0};
    case PapNodeKind::start:
    case PapNodeKind::end:
    case PapNodeKind::connector:
        return {QSizeF(size.width() - 2 * round, size.height() - 2 * round), round};
    case PapNodeKind::io:
        // At the default width of 150 this leaves 118. A symbol narrower than 32 gets 0 instead of
        // a negative width.
        return {QSizeF(std::max(0.0, size.width() - 32), 0), 0};
    default:
        return {};
    }
}

} // namespace

// The flow is looked up by id alone: a changed copy of a flow in the document still gets the line
// of the stored one. A flow that is not in the document is routed by itself, without lanes.
QList<QPointF> papFlowPath(const PapDocument &document, const PapFlow &flow)
{
    // The lanes of a flow depend on the others.
    for (qsizetype i = 0; i < document.flows.size(); ++i)
        if (document.flows[i].id == flow.id)
            return papFlowPaths(document).value(i);
    const PapNode *from = document.nodeById(flow.fromId);
    const PapNode *to = document.nodeById(flow.toId);
    return from && to ? routedFlowPath(document, flow, *from, *to) : QList<QPointF>();
}

namespace {

// The paths from the routes: parted and spread, as a fresh placement does.
QList<QList<QPointF>> partedAndSpread(const PapDocument &document, QList<QList<QPointF>> paths, DiagramLaneMemo *lanes)
{
    diagramPartAndSpreadLinks(document.nodes, document.flows, paths, papOutline, 2 * kPapFlowLane, kPapFlowLane,
                              kPapFlowLane, lanes);
    return paths;
}

// The kept routes, parted and spread with the boxes and ends their routing found.
QList<QList<QPointF>> keptAndParted(const PapDocument &document, DiagramLinkRoutes &routes, bool onlyMoved,
                                    DiagramLaneMemo *lanes)
{
    // This has to come first: it brings `routes` up to date, and the parting below reads the boxes
    // and ends from there.
    QList<QList<QPointF>> paths = diagramKeptLinkRoutes(
        document.nodes, document.flows, routes, onlyMoved,
        [&](const PapFlow &flow, const PapNode &from, const PapNode &to, DiagramRouteTrace *trace) {
            return routedFlowPath(document, flow, from, to, trace);
        });
    // The three distances must stay equal to those in partedAndSpread(), or the same document
    // would be drawn differently with and without kept routes.
    diagramPartAndSpreadKeptLinks(document.nodes, routes, paths, papOutline, 2 * kPapFlowLane, kPapFlowLane,
                                  kPapFlowLane, lanes);
    return paths;
}

} // namespace

QList<QList<QPointF>> papFlowPaths(const PapDocument &document, DiagramLaneMemo *lanes, DiagramLinkRoutes *routes)
{
    // Without `routes` every flow is routed afresh and no trace is recorded, so a later call for
    // moved symbols has nothing to build on.
    if (routes)
        return keptAndParted(document, *routes, false, lanes);
    return partedAndSpread(
        document,
        diagramLinkPaths(document.nodes, document.flows,
                         [&](const PapFlow &flow, const PapNode &from, const PapNode &to) {
                             return routedFlowPath(document, flow, from, to);
                         }),
        lanes);
}

QList<QList<QPointF>> papFlowPathsAfterMoves(const PapDocument &document, DiagramLinkRoutes &routes, DiagramLaneMemo *lanes)
{
    // A flow parted from another at one point goes back once that other has moved away.
    return keptAndParted(document, routes, true, lanes);
}

std::optional<std::pair<QPointF, QPointF>> papFlowLabelSegment(const PapDocument &document, const PapFlow &flow)
{
    // This routes all flows to find one segment. Code that already holds the paths can hand the
    // flow's own path to diagramPathLabelSegment() and save that work for each label.
    const QList<QPointF> path = papFlowPath(document, flow);
    if (path.isEmpty())
        return std::nullopt;
    return diagramPathLabelSegment(path);
}
