/*
 * Turns task and result maps into a form the store accepts and shrinks task snapshots. A task
 * first has its snapshot slimmed, then the whole map goes through two passes: the round trip makes
 * the values plain, and the key pass trims or drops keys and turns nested lists into text. The
 * second pass relies on the first having run. The functions share no state and return new values,
 * leaving their input unchanged.
 */
#include "modules/instructor/services/instructor_test_store.h"

#include "modules/instructor/services/instructor_generated.h"
#include "services/synced_store.h"
#include "utils/json_util.h"

#include <cmath>
#include <nlohmann/json.hpp>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace {

bool isNonFinite(const Value &v)
{
    return v.isDouble() && !std::isfinite(v.toDouble());
}

// A key that survives trimming and holds none of the characters the store gives a meaning.
std::optional<QString> cleanKey(const QString &key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c == u'~' || c == u'*' || c == u'/' || c == u'[' || c == u']')
            return std::nullopt;
    }
    return trimmed;
}

// Firestore refuses an array directly inside an array, so an inner list is kept as compact JSON
// text: [[1,2],3] becomes ["[1,2]",3].
Value jsonText(const Value &list)
{
    return QString::fromUtf8(json::dumpCompact(SyncedStoreBase::jsonFromCloud(list)));
}

// What the JSON round trip of a map does: plain values and containers pass unchanged (their
// keys untouched), everything JSON cannot hold goes through the value conversion.
Value jsonRoundTrip(const Value &v)
{
    if (v.isMap()) {
        Map out;
        for (const auto &[key, item] : v.toMap())
            out[key] = jsonRoundTrip(item);
        return out;
    }
    if (v.isArray()) {
        Array out;
        for (const Value &item : v.toArray())
            out.push_back(jsonRoundTrip(item));
        return out;
    }
    // A non-finite number fails this test and falls through to the conversion, which makes it
    // null. Maps and arrays have already returned above, so only single values get here.
    if (v.isNull() || v.isBool() || v.isInt() || v.isString() || (v.isDouble() && !isNonFinite(v)))
        return v;
    return InstructorTestStore::toEncodableFirestore(v);
}

// The key and list cleaning of a map that already holds plain values. Keys that become equal
// after trimming: the later one in key order wins.
Map stripInvalidKeys(const Map &map)
{
    Map out;
    for (const auto &[key, value] : map) {
        const std::optional<QString> k = cleanKey(key);
        if (!k)
            continue;
        if (value.isMap()) {
            out[*k] = stripInvalidKeys(value.toMap());
        } else if (value.isArray()) {
            Array list;
            for (const Value &item : value.toArray()) {
                // The inner list is turned into text as a whole, so the keys of maps inside it are
                // not cleaned: they are no longer field names.
                if (item.isArray())
                    list.emplace_back(jsonText(item));
                else if (item.isMap())
                    list.emplace_back(stripInvalidKeys(item.toMap()));
                else
                    list.emplace_back(isNonFinite(item) ? Value() : item);
            }
            out[*k] = std::move(list);
        } else if (!isNonFinite(value)) {
            // A non-finite number reaching this pass loses its key, while in a list it becomes
            // null so that the other items keep their positions. After the round trip neither case
            // occurs, as such numbers are null by then.
            out[*k] = value;
        }
    }
    return out;
}

// Null reads as empty text, so callers test for missing, null and empty values with one isEmpty().
QString textForm(const Value &v)
{
    return v.isNull() ? QString() : SyncedStoreBase::cloudText(v);
}

// The entries of an action-step task's snapshot, present and not null.
Map ap1HsMeta(const Map &snapshot)
{
    static const char16_t *const keys[] = {u"hsNumber",  u"hsTitle", u"hsIntro",       u"hsPartLabel", u"hsPartCode",
                                           u"catalogId", u"lang",    u"scenarioTitle", u"targetPoints"};
    Map out;
    for (const char16_t *key : keys) {
        const QString k = QString::fromUtf16(key);
        const Value &v = valueOf(snapshot, k);
        if (!v.isNull())
            out[k] = v;
    }
    return out;
}

// A missing or null source value leaves the target untouched, so an entry that is already there is
// not overwritten with null.
void copyPresent(const Map &from, Map &to, std::initializer_list<const char16_t *> keys)
{
    for (const char16_t *key : keys) {
        const QString k = QString::fromUtf16(key);
        const Value &v = valueOf(from, k);
        if (!v.isNull())
            to[k] = v;
    }
}

// Empty text writes no key at all. The limit counts UTF-16 units without the added ellipsis, so a
// cut text has up to max + 1 units.
void putCutText(const Map &from, Map &to, const QString &key, qsizetype max)
{
    const QString text = textForm(valueOf(from, key));
    if (!text.isEmpty())
        to[key] = InstructorTestStore::cutText(text, max);
}

} // namespace

QString InstructorTestStore::cutText(const QString &text, qsizetype max)
{
    if (text.size() <= max)
        return text;
    qsizetype keep = max;
    // With max 3, "ab" followed by an emoji and "c" has 5 units, and the cut would fall between
    // the emoji's two halves; keep drops to 2 and the result is "ab…". Reading at(keep) is within
    // range because the text is longer than max here.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

Value InstructorTestStore::toEncodableFirestore(const Value &value)
{
    using T = Value::Type;
    switch (value.type()) {
    case T::Null:
        return value;
    case T::Double:
        return isNonFinite(value) ? Value() : value;
    case T::Int:
    case T::Bool:
    case T::String:
        return value;
    case T::Timestamp:
        return value.toTimestamp().toMillis();
    case T::Map: {
        Map out;
        for (const auto &[key, item] : value.toMap()) {
            if (const std::optional<QString> k = cleanKey(key))
                out[*k] = toEncodableFirestore(item);
        }
        return out;
    }
    case T::Array: {
        Array out;
        for (const Value &item : value.toArray()) {
            // The item is converted before the check, so lists nested several levels deep become
            // text from the inside out, and each outer level quotes the text of the inner one.
            Value converted = toEncodableFirestore(item);
            out.push_back(converted.isArray() ? jsonText(converted) : std::move(converted));
        }
        return out;
    }
    case T::ServerTimestamp:
    case T::FieldDelete:
        break;
    }
    return value.debugText();
}

Map InstructorTestStore::firestoreSafeMap(const Map &map)
{
    // The order matters: the key pass alone would drop a map entry with a non-finite number,
    // whereas the round trip first turns it into a null that keeps its key.
    return stripInvalidKeys(jsonRoundTrip(map).toMap());
}

Map InstructorTestStore::firestoreSafeTask(const InstructorTaskRef &task)
{
    Map map = task.toMap();
    // Slimming comes before cleaning, so the cleaning does not have to walk the bulky states that
    // are about to be dropped.
    map[QStringLiteral("snapshot")] = slimSnapshot(task.snapshot());
    return firestoreSafeMap(map);
}

Map InstructorTestStore::slimSnapshot(const Map &snapshot)
{
    Map copy = snapshot;
    for (const char *key : {"givenState", "expectedState", "positions", "times", "edges", "table"})
        copy.erase(QString::fromLatin1(key));
    const QString gk = textForm(valueOf(copy, QStringLiteral("gk")));
    const QString diagramKind = textForm(valueOf(copy, QStringLiteral("diagramKind")));

    // Either sign is enough: a diagram kind, or a gk that names a generated kind known here. Such
    // tasks are rebuilt from a fixed list of keys instead of being copied.
    if (!diagramKind.isEmpty() || instructorGeneratedKindFromName(gk)) {
        Map out = ap1HsMeta(copy);
        copyPresent(copy, out, {u"gk", u"seed", u"difficulty", u"diagramKind", u"mode", u"hsTemplate", u"firm", u"targetPoints"});
        putCutText(copy, out, QStringLiteral("prompt"), 1200);
        putCutText(copy, out, QStringLiteral("expected"), 2000);
        const Value &expectedJson = valueOf(copy, QStringLiteral("expectedJson"));
        // A blank title falls back to the one inside expectedJson: " " with an expectedJson title
        // of "Netz" gives "Netz".
        QString scenarioTitle = textForm(valueOf(copy, QStringLiteral("scenarioTitle"))).trimmed();
        if (scenarioTitle.isEmpty() && expectedJson.isMap())
            scenarioTitle = textForm(expectedJson[QStringLiteral("title")]).trimmed();
        // The erase is needed because ap1HsMeta may already have copied a title that is only
        // spaces.
        if (!scenarioTitle.isEmpty())
            out[QStringLiteral("scenarioTitle")] = scenarioTitle;
        else
            out.erase(QStringLiteral("scenarioTitle"));
        if (expectedJson.isMap())
            out[QStringLiteral("expectedJson")] = expectedJson;
        // What the exam page starts with is what scoring counts from.
        if (const Value &start = valueOf(copy, QStringLiteral("startJson")); start.isMap())
            out[QStringLiteral("startJson")] = start;
        return out;
    }

    copy.erase(QStringLiteral("expectedJson"));
    // A task without a seed or without a gk counts as having its own content. Only one with both,
    // and a gk that was not recognised above, goes on to the short form below.
    if (valueOf(copy, QStringLiteral("seed")).isNull() || gk.isEmpty()) {
        // Catalogue, quiz and custom tasks keep their content, with long texts cut.
        for (const char *key : {"prompt", "expected", "frage", "description", "code"}) {
            const QString k = QString::fromLatin1(key);
            if (!copy.contains(k) || copy.at(k).isNull())
                continue;
            const QString text = textForm(copy.at(k));
            // Text of exactly 8000 units stays as it is. Shorter values keep their original type
            // too, since the text form is written back only when it was cut.
            if (text.size() > 8000)
                copy[k] = cutText(text, 8000);
        }
        return copy;
    }
    // A generated kind this build does not know: only what identifies the task.
    Map out = ap1HsMeta(copy);
    // diagramKind is not in this list because it is known to be empty on this path.
    copyPresent(copy, out, {u"gk", u"seed", u"difficulty", u"mode", u"hsTemplate", u"firm", u"targetPoints"});
    putCutText(copy, out, QStringLiteral("prompt"), 400);
    return out;
}
