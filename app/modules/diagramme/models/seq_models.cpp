/*
 * Turns sequence diagram documents into JSON and back. Each part writes its own object and reads
 * it again, with fixed defaults for optional keys, while ids go through requiredText. Kinds are
 * stored by name, and the name functions serve both directions. SeqDocument::fromJson drives the
 * reading and needs the activations before the lifelines, because a lifeline saved without a span
 * derives it from them.
 */
#include "modules/diagramme/models/seq_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

// The kinds kindByName can find. A kind missing here would still be written by toJson, but would
// read back as the default.
constexpr SeqMessageKind kMessageKinds[] = {SeqMessageKind::sync, SeqMessageKind::async_, SeqMessageKind::return_,
                                            SeqMessageKind::create, SeqMessageKind::destroy};
constexpr SeqFragmentKind kFragmentKinds[] = {SeqFragmentKind::loop, SeqFragmentKind::alt, SeqFragmentKind::opt};

// The kind whose name the value is exactly; anything else, a non-text too, gives the default.
template <class Kind, std::size_t N, class NameOf>
Kind kindByName(const ordered_json &j, const char *key, const Kind (&kinds)[N], NameOf nameOf, Kind def)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return def;
    const QString name = QString::fromStdString(it->get<std::string>());
    // Names are compared through the function toJson writes them with, so a renamed kind changes
    // in both directions at once.
    for (Kind k : kinds) {
        if (nameOf(k) == name)
            return k;
    }
    return def;
}

// A key set to null counts as absent.
bool holds(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && !it->is_null();
}

double real(const ordered_json &j, const char *key, double def)
{
    return diagramJsonReal(j, key, def);
}

// A lifeline saved without its span takes it from its activations: from the highest top to the
// lowest bottom, or 200 down from the top when they cover less than 48.
void spanFromActivations(SeqLifeline &lifeline, const QList<SeqActivation> &activations)
{
    bool found = false;
    double top = 0, bottom = 0;
    for (const SeqActivation &a : activations) {
        if (a.lifelineId != lifeline.id)
            continue;
        // The first matching bar sets both bounds. Starting the comparison from 0 instead would
        // pull the top up to 0 for bars further down.
        if (!found) {
            top = a.yStart;
            bottom = a.yEnd;
            found = true;
            continue;
        }
        if (a.yStart < top)
            top = a.yStart;
        if (a.yEnd > bottom)
            bottom = a.yEnd;
    }
    // Without a bar of its own the lifeline keeps the span it came with.
    if (!found)
        return;
    lifeline.lifeStart = top;
    // Bars at 120 to 150 and 140 to 160 cover 40, so the span becomes 120 to 320. A single bar at
    // 120 to 180 covers 60 and gives exactly 120 to 180.
    lifeline.lifeEnd = bottom - top < 48 ? top + 200 : bottom;
}

} // namespace

QString seqMessageKindName(SeqMessageKind kind)
{
    switch (kind) {
    case SeqMessageKind::sync:
        return QStringLiteral("sync");
    case SeqMessageKind::async_:
        return QStringLiteral("async_");
    case SeqMessageKind::return_:
        return QStringLiteral("return_");
    case SeqMessageKind::create:
        return QStringLiteral("create");
    case SeqMessageKind::destroy:
        return QStringLiteral("destroy");
    }
    // Reached only by a value that is none of the enumerators; it gets the name of the kind that
    // reading falls back to.
    return QStringLiteral("sync");
}

QString seqFragmentKindName(SeqFragmentKind kind)
{
    switch (kind) {
    case SeqFragmentKind::loop:
        return QStringLiteral("loop");
    case SeqFragmentKind::alt:
        return QStringLiteral("alt");
    case SeqFragmentKind::opt:
        return QStringLiteral("opt");
    }
    return QStringLiteral("opt");
}

ordered_json SeqLifeline::toJson() const
{
    // An ordered_json object keeps its keys in the order they are inserted, so the order of these
    // lines is the order in the output.
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["name"] = name;
    j["x"] = x;
    j["isActor"] = isActor;
    j["lifeStart"] = lifeStart;
    j["lifeEnd"] = lifeEnd;
    return j;
}

SeqLifeline SeqLifeline::fromJson(const ordered_json &j)
{
    SeqLifeline l;
    l.id = requiredText(j, "id");
    l.name = text(j, "name", QStringLiteral("Objekt"));
    l.x = real(j, "x", 80);
    l.isActor = boolean(j, "isActor");
    l.lifeStart = real(j, "lifeStart", 116);
    // The end follows a given start, so lifeStart must be read first: a start of 400 alone ends at
    // 600, where the fixed 320 would lie above it. With neither key the span is 116 to 320.
    l.lifeEnd = real(j, "lifeEnd", holds(j, "lifeStart") ? l.lifeStart + 200 : 320);
    return l;
}

ordered_json SeqMessage::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["label"] = label;
    j["y"] = y;
    j["kind"] = seqMessageKindName(kind);
    // Written only when false, since fromJson takes a missing key as true.
    if (!labelStated)
        j["labelStated"] = false;
    return j;
}

SeqMessage SeqMessage::fromJson(const ordered_json &j)
{
    SeqMessage m;
    m.id = requiredText(j, "id");
    m.fromId = requiredText(j, "fromId");
    m.toId = requiredText(j, "toId");
    m.label = text(j, "label");
    m.y = real(j, "y", 140);
    m.kind = kindByName(j, "kind", kMessageKinds, seqMessageKindName, SeqMessageKind::sync);
    m.labelStated = !j.contains("labelStated") || boolean(j, "labelStated");
    return m;
}

ordered_json SeqActivation::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["lifelineId"] = lifelineId;
    j["yStart"] = yStart;
    j["yEnd"] = yEnd;
    return j;
}

SeqActivation SeqActivation::fromJson(const ordered_json &j)
{
    SeqActivation a;
    a.id = requiredText(j, "id");
    a.lifelineId = requiredText(j, "lifelineId");
    a.yStart = real(j, "yStart", 120);
    a.yEnd = real(j, "yEnd", 180);
    return a;
}

ordered_json SeqFragment::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = seqFragmentKindName(kind);
    j["yStart"] = yStart;
    j["yEnd"] = yEnd;
    j["guard"] = guard;
    j["elseGuard"] = elseGuard;
    j["elseY"] = elseY;
    if (!guardStated)
        j["guardStated"] = false;
    return j;
}

SeqFragment SeqFragment::fromJson(const ordered_json &j)
{
    SeqFragment f;
    f.id = requiredText(j, "id");
    f.kind = kindByName(j, "kind", kFragmentKinds, seqFragmentKindName, SeqFragmentKind::opt);
    f.yStart = real(j, "yStart", 150);
    f.yEnd = real(j, "yEnd", 260);
    f.guard = text(j, "guard");
    f.elseGuard = text(j, "elseGuard");
    // Halfway between the two ends, so both must be read before it: 150 and 260 give 205.
    f.elseY = real(j, "elseY", (f.yStart + f.yEnd) / 2);
    f.guardStated = !j.contains("guardStated") || boolean(j, "guardStated");
    return f;
}

// Returns the first match in list order, or null for an unknown id. The pointer leads into the
// list, so it must not be kept across a change to the lifelines.
const SeqLifeline *SeqDocument::lifelineById(const QString &id) const
{
    for (const SeqLifeline &l : lifelines) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

const SeqFragment *SeqDocument::fragmentById(const QString &id) const
{
    for (const SeqFragment &f : fragments) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

ordered_json SeqDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["lifelines"] = list(lifelines);
    j["messages"] = list(messages);
    j["activations"] = list(activations);
    j["fragments"] = list(fragments);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

SeqDocument SeqDocument::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        throw DiagramFormatError("a sequence diagram must be a JSON object");
    SeqDocument doc;
    doc.title = text(j, "title", QStringLiteral("Sequenzdiagramm"));
    // The activations first: a lifeline without span keys takes its bar from them.
    doc.activations = objects<SeqActivation>(j, "activations");
    // Read item by item because the span rule needs the raw JSON: once parsed, a default lifeStart
    // of 116 looks the same as a stored one.
    if (const ordered_json *items = array(j, "lifelines")) {
        for (const ordered_json &item : *items) {
            // An entry that is not an object is skipped without an error, unlike an object without
            // an id.
            if (!item.is_object())
                continue;
            SeqLifeline l = SeqLifeline::fromJson(item);
            // Either key alone is enough to keep the span from fromJson.
            if (!holds(item, "lifeStart") && !holds(item, "lifeEnd"))
                spanFromActivations(l, doc.activations);
            doc.lifelines.append(l);
        }
    }
    doc.messages = objects<SeqMessage>(j, "messages");
    doc.fragments = objects<SeqFragment>(j, "fragments");
    // The namespace is spelled out because the plain name would find the member field here.
    doc.taskText = diagram_json::taskText(j);
    return doc;
}
