#include "modules/diagramme/models/use_case_models.h"

#include "modules/diagramme/models/diagram_json_read.h"

#include <QSet>

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

constexpr UcNodeKind kNodeKinds[] = {UcNodeKind::actor, UcNodeKind::useCase, UcNodeKind::system};
constexpr UcLinkKind kLinkKinds[] = {UcLinkKind::association, UcLinkKind::include, UcLinkKind::extend,
                                     UcLinkKind::generalization};

// A name that is no kind gives the default; a value that is no text throws.
template <class Kind, std::size_t N, class NameOf>
Kind kindByName(const ordered_json &j, const char *key, const Kind (&kinds)[N], NameOf nameOf, Kind def)
{
    const std::optional<QString> name = optionalText(j, key);
    if (!name)
        return def;
    for (Kind k : kinds) {
        if (nameOf(k) == *name)
            return k;
    }
    return def;
}

std::optional<UcPortSide> side(const ordered_json &j, const char *key)
{
    if (const std::optional<QString> name = optionalText(j, key))
        return diagramNeswFromName(*name);
    return std::nullopt;
}

QString defaultName(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor:
        return QStringLiteral("Akteur");
    case UcNodeKind::useCase:
        return QStringLiteral("Use Case");
    case UcNodeKind::system:
        return QStringLiteral("System");
    }
    return QStringLiteral("Use Case");
}

// Lower bound first, so that an empty range (a node larger than the boundary) gives the lower
// bound instead of undefined behaviour.
double clampLowerWins(double v, double lo, double hi)
{
    return qMax(lo, qMin(hi, v));
}

} // namespace

QString ucNodeKindName(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor:
        return QStringLiteral("actor");
    case UcNodeKind::useCase:
        return QStringLiteral("useCase");
    case UcNodeKind::system:
        return QStringLiteral("system");
    }
    return QStringLiteral("useCase");
}

QString ucLinkKindName(UcLinkKind kind)
{
    switch (kind) {
    case UcLinkKind::association:
        return QStringLiteral("association");
    case UcLinkKind::include:
        return QStringLiteral("include");
    case UcLinkKind::extend:
        return QStringLiteral("extend");
    case UcLinkKind::generalization:
        return QStringLiteral("generalization");
    }
    return QStringLiteral("association");
}

QString ucLinkChipText(UcLinkKind kind)
{
    return kind == UcLinkKind::include ? QStringLiteral("<<include>>") : QStringLiteral("<<extend>>");
}

QSizeF ucDefaultNodeSize(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor:
        return {72, 110};
    case UcNodeKind::useCase:
        return {140, 64};
    case UcNodeKind::system:
        return {100, 72};
    }
    return {140, 64};
}

ordered_json UcNode::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = ucNodeKindName(kind);
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["size"] = sizeToJson(size);
    if (!otherNames.isEmpty())
        j["otherNames"] = diagram_json::textsToJson(otherNames);
    return j;
}

UcNode UcNode::fromJson(const ordered_json &j)
{
    UcNode n;
    n.id = requiredText(j, "id");
    n.kind = kindByName(j, "kind", kNodeKinds, ucNodeKindName, UcNodeKind::useCase);
    n.name = text(j, "name", defaultName(n.kind));
    n.position = diagram_json::offset(j, "position");
    const auto size = j.find("size");
    n.size = sizeFromJson(size == j.end() ? ordered_json() : *size, ucDefaultNodeSize(n.kind));
    n.otherNames = diagram_json::texts(j, "otherNames");
    return n;
}

ordered_json UcLink::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["kind"] = ucLinkKindName(kind);
    if (fromSide)
        j["fromSide"] = diagramNeswName(*fromSide);
    if (toSide)
        j["toSide"] = diagramNeswName(*toSide);
    j["labelT"] = labelT;
    j["labelSide"] = labelSide;
    return j;
}

UcLink UcLink::fromJson(const ordered_json &j)
{
    UcLink l;
    l.id = requiredText(j, "id");
    l.fromId = requiredText(j, "fromId");
    l.toId = requiredText(j, "toId");
    l.kind = kindByName(j, "kind", kLinkKinds, ucLinkKindName, UcLinkKind::association);
    l.fromSide = side(j, "fromSide");
    l.toSide = side(j, "toSide");
    l.labelT = diagramJsonReal(j, "labelT", 0.5);
    l.labelSide = diagramJsonReal(j, "labelSide", -1) >= 0 ? 1 : -1;
    return l;
}

const UcNode *UcDocument::nodeById(const QString &id) const
{
    for (const UcNode &n : nodes) {
        if (n.id == id)
            return &n;
    }
    return nullptr;
}

void UcDocument::clampNode(UcNode &node) const
{
    const QRectF &b = systemBounds;
    const double w = node.size.width(), h = node.size.height();
    if (node.kind == UcNodeKind::useCase) {
        node.position = {clampLowerWins(node.position.x(), b.left() + 12, b.right() - 12 - w),
                         clampLowerWins(node.position.y(), b.top() + 36, b.bottom() - 12 - h)};
        return;
    }
    const QPointF c = node.center();
    if (!b.contains(c))
        return;
    const bool nearerRight = b.right() - c.x() < c.x() - b.left();
    node.position.setX(nearerRight ? b.right() + 24 : b.left() - w - 24);
}

ordered_json UcDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["systemName"] = systemName;
    j["systemBounds"] = rectToJson(systemBounds);
    j["nodes"] = list(nodes);
    j["links"] = list(links);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

UcDocument UcDocument::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        throw DiagramFormatError("a use-case diagram must be a JSON object");
    UcDocument doc;
    doc.nodes = objects<UcNode>(j, "nodes");
    doc.systemName = text(j, "systemName", QStringLiteral("System"));
    std::optional<QRectF> bounds;
    const auto b = j.find("systemBounds");
    if (b != j.end() && !b->is_null())
        bounds = rectFromJson(*b);
    if (!bounds) {
        const auto legacy = std::find_if(doc.nodes.cbegin(), doc.nodes.cend(),
                                         [](const UcNode &n) { return n.kind == UcNodeKind::system; });
        if (legacy != doc.nodes.cend()) {
            const UcNode box = *legacy;
            bounds = QRectF(box.position.x(), box.position.y(), qBound(280.0, box.size.width(), 800.0),
                            qBound(200.0, box.size.height(), 600.0));
            doc.systemName = box.name;
            doc.nodes.removeIf([&](const UcNode &n) { return n.id == box.id; });
        }
    }
    if (bounds)
        doc.systemBounds = *bounds;
    QSet<QString> ids;
    for (const UcNode &n : std::as_const(doc.nodes))
        ids.insert(n.id);
    doc.links = objects<UcLink>(j, "links");
    doc.links.removeIf([&](const UcLink &l) { return !ids.contains(l.fromId) || !ids.contains(l.toId); });
    doc.title = text(j, "title", QStringLiteral("Use-Case-Diagramm"));
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

QPointF ucEdgeToward(const UcNode &node, QPointF target)
{
    if (node.kind != UcNodeKind::useCase)
        return diagramEdgeToward(node.rect(), target);
    const QPointF c = node.center();
    const QPointF d = target - c;
    if (std::hypot(d.x(), d.y()) < 0.001)
        return c;
    const double rx = node.size.width() / 2, ry = node.size.height() / 2;
    const double k = d.x() * d.x() / (rx * rx) + d.y() * d.y() / (ry * ry);
    if (k > 0 || std::isnan(k))
        return c + d / std::sqrt(k);
    return c;
}

QPointF ucPort(const UcNode &node, UcPortSide side)
{
    return diagramNeswPort(node.rect(), side);
}

QPointF ucPortHandlePoint(const UcNode &node, UcPortSide side)
{
    const QPointF p = ucPort(node, side);
    if (node.kind != UcNodeKind::actor)
        return p;
    switch (side) {
    case UcPortSide::n: return p - QPointF(0, kUcPortDotRadius);
    case UcPortSide::e: return p + QPointF(kUcPortDotRadius, 0);
    case UcPortSide::s: return p + QPointF(0, kUcPortDotRadius);
    case UcPortSide::w: return p - QPointF(kUcPortDotRadius, 0);
    }
    return p;
}

QPointF ucLinkEnd(const UcNode &node, const UcNode &other, std::optional<UcPortSide> side)
{
    return side ? ucPort(node, *side) : ucEdgeToward(node, other.center());
}
