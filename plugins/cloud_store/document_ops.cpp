/*
 * Checks writes and filters before use, computes the document a write leaves behind, and decides
 * whether a document meets a filter. validateWrite and validateFilter throw InvalidArgument and
 * change nothing; applyWrite and matchesFilter rely on that check having passed. applyWrite builds
 * its result apart from the current document, so a commit can keep the old state for its access
 * check and feed the new one to its next write of the same path. No state is held here: the server
 * time comes in as an argument.
 */
#include "plugins/cloud_store/document_ops.h"

#include <cmath>

namespace veltaro::cloud::local {

namespace {

// Which markers checkValue lets through: none in a filter, the server time in a set or in an
// update's values, and field deletes as well in a merge.
enum class Markers { None, ServerTimeOnly, DeleteAnywhere };

[[noreturn]] void invalid(const QString &what)
{
    throw CloudError(CloudError::Code::InvalidArgument, what);
}

// True for a surrogate without its partner. A high one followed by a low one is stepped over as a
// pair, so the low half is not taken for a lone one.
bool isBrokenText(const QString &s)
{
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate()) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (s.at(i).isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

void checkKey(const QString &key, const QString &where)
{
    if (key.isEmpty())
        invalid(QStringLiteral("Empty field name in %1").arg(where));
    // The length test lets the bare "____" pass, whose underscores would serve as both prefix and
    // suffix; "__a__" is refused.
    if (key.size() > 4 && key.startsWith(QLatin1String("__")) && key.endsWith(QLatin1String("__")))
        invalid(QStringLiteral("Field name \"%1\" in %2 is reserved").arg(key.left(100), where));
    // The limit counts UTF-8 bytes, not characters: 751 times "é" is 1502 bytes and too long.
    if (key.toUtf8().size() > 1500)
        invalid(QStringLiteral("A field name in %1 is longer than 1500 bytes").arg(where));
    if (isBrokenText(key))
        invalid(QStringLiteral("A field name in %1 is broken text").arg(where));
}

// Walks the value recursively and throws at the first breach. A field directly in the document has
// depth 1, and each list or map adds one. inArray tells only of the direct parent, so [[1]] is
// refused while [{a: [1]}] passes.
void checkValue(const Value &v, int depth, bool inArray, Markers markers, const QString &where)
{
    if (depth > kMaxNestingDepth)
        invalid(QStringLiteral("Values in %1 are nested deeper than %2 levels").arg(where).arg(kMaxNestingDepth));
    switch (v.type()) {
    case Value::Type::Double:
        if (!std::isfinite(v.toDouble()))
            invalid(QStringLiteral("A number in %1 is not finite (NaN or infinity)").arg(where));
        return;
    case Value::Type::String:
        if (isBrokenText(v.toString()))
            invalid(QStringLiteral("A text in %1 is broken (a lone surrogate)").arg(where));
        return;
    case Value::Type::Array:
        if (inArray)
            invalid(QStringLiteral("An array inside an array in %1 cannot be stored").arg(where));
        for (const Value &e : v.toArray())
            checkValue(e, depth + 1, true, markers, where);
        return;
    case Value::Type::Map:
        for (const auto &[k, e] : v.toMap()) {
            checkKey(k, where);
            checkValue(e, depth + 1, false, markers, where);
        }
        return;
    case Value::Type::ServerTimestamp:
        if (inArray)
            invalid(QStringLiteral("The server time marker cannot stand in an array (%1)").arg(where));
        if (markers == Markers::None)
            invalid(QStringLiteral("The server time marker is not a value (%1)").arg(where));
        return;
    case Value::Type::FieldDelete:
        if (inArray || markers != Markers::DeleteAnywhere)
            invalid(QStringLiteral("The field delete marker is only allowed in a merge or as a field of an update (%1)").arg(where));
        return;
    default:
        return;
    }
}

void checkMap(const Map &m, Markers markers, const QString &where)
{
    for (const auto &[k, v] : m) {
        checkKey(k, where);
        checkValue(v, 1, false, markers, where);
    }
}

Value resolve(const Value &v, Timestamp serverTime)
{
    switch (v.type()) {
    case Value::Type::ServerTimestamp:
        return Value(serverTime);
    case Value::Type::Map: {
        Map out;
        for (const auto &[k, e] : v.toMap()) {
            // A merge can bring a map with delete markers to a place that holds no map. They have
            // nothing to remove there and are dropped: merging {a: {x: delete, y: 1}} into an
            // empty document gives {a: {y: 1}}.
            if (!e.isFieldDelete())
                out.emplace(k, resolve(e, serverTime));
        }
        return Value(std::move(out));
    }
    default:
        return v;
    }
}

void mergeInto(Map &target, const Map &source, Timestamp serverTime)
{
    for (const auto &[k, v] : source) {
        if (v.isFieldDelete()) {
            target.erase(k);
            continue;
        }
        // Maps on both sides are merged key by key: {a: {y: 2}} into {a: {x: 1}} gives {a: {x: 1,
        // y: 2}}. Any other pairing replaces the old value whole.
        auto it = target.find(k);
        // An empty map is a value of its own and replaces what was there.
        if (v.isMap() && !v.toMap().empty() && it != target.end() && it->second.isMap())
            mergeInto(it->second.map(), v.toMap(), serverTime);
        else
            target.insert_or_assign(k, resolve(v, serverTime));
    }
}

void applyField(Map &doc, const FieldPath &path, const Value &value, Timestamp serverTime)
{
    Map *m = &doc;
    for (int i = 0; i + 1 < path.size(); ++i) {
        auto it = m->find(path.at(i));
        // Returning before the emplace below keeps a delete from creating empty parent maps:
        // deleting a.b in an empty document leaves it empty.
        if (value.isFieldDelete() && (it == m->end() || !it->second.isMap()))
            return;  // nothing there to delete
        // Missing parents are created on the way down, so setting a.b to 1 in an empty document
        // gives {a: {b: 1}}.
        if (it == m->end())
            it = m->emplace(path.at(i), Value(Map{})).first;
        m = &it->second.map();
    }
    if (value.isFieldDelete())
        m->erase(path.last());
    else
        m->insert_or_assign(path.last(), resolve(value, serverTime));
}

// The result points into doc and lasts only as long as that entry does. It is null when a step is
// missing or leads through something other than a map; lists are not entered.
const Value *fieldAt(const Map &doc, const FieldPath &path)
{
    const Map *m = &doc;
    for (int i = 0; i < path.size(); ++i) {
        auto it = m->find(path.at(i));
        if (it == m->end())
            return nullptr;
        if (i + 1 == path.size())
            return &it->second;
        if (!it->second.isMap())
            return nullptr;
        m = &it->second.toMap();
    }
    return nullptr;
}

bool isPrefix(const FieldPath &a, const FieldPath &b)
{
    if (a.size() > b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace

void validateWrite(const Write &w)
{
    const QString where = w.path.left(200);
    switch (w.kind) {
    case Write::Kind::Set:
        checkMap(w.data, Markers::ServerTimeOnly, where);
        break;
    case Write::Kind::Merge:
        checkMap(w.data, Markers::DeleteAnywhere, where);
        break;
    case Write::Kind::Update:
        if (w.fields.empty())
            invalid(QStringLiteral("An update of %1 names no field").arg(where));
        for (const FieldUpdate &f : w.fields) {
            if (f.path.isEmpty())
                invalid(QStringLiteral("An empty field path in the update of %1").arg(where));
            for (const QString &seg : f.path)
                checkKey(seg, where);
            // A delete is accepted here as the field's whole value; inside a map value checkValue
            // refuses it, as only the server time is allowed there.
            if (f.value.isFieldDelete())
                continue;
            // The path's length is the starting depth, so a value set at a.b.c counts as level 3,
            // just as if it had been written inside nested maps.
            checkValue(f.value, f.path.size(), false, Markers::ServerTimeOnly, where);
        }
        for (size_t i = 0; i < w.fields.size(); ++i) {
            for (size_t j = 0; j < w.fields.size(); ++j) {
                // Equal paths and a path above another are both refused, for instance a with a.b:
                // the result would depend on the order of the updates. Both orders of each pair
                // are tried because isPrefix looks one way only.
                if (i != j && isPrefix(w.fields[i].path, w.fields[j].path))
                    invalid(QStringLiteral("The update of %1 names the field \"%2\" twice")
                                .arg(where, w.fields[i].path.join(QLatin1Char('.'))));
            }
        }
        break;
    case Write::Kind::Delete:
        break;
    }
}

void validateFilter(const Filter &f)
{
    if (f.field.isEmpty())
        invalid(QStringLiteral("A query condition names no field"));
    for (const QString &seg : f.field)
        checkKey(seg, QStringLiteral("a query"));
    // An ArrayContains value is checked as a list element, so a list is refused there: no stored
    // list holds one directly.
    checkValue(f.value, 1, f.op == Filter::Op::ArrayContains, Markers::None, QStringLiteral("a query"));
}

std::optional<Map> applyWrite(const Write &w, const std::optional<Map> &current, Timestamp serverTime)
{
    switch (w.kind) {
    case Write::Kind::Set:
        return resolve(Value(w.data), serverTime).toMap();
    case Write::Kind::Merge: {
        // A merge into a missing document starts from an empty one and so creates it, whereas an
        // update throws NotFound.
        Map doc = current.value_or(Map{});
        mergeInto(doc, w.data, serverTime);
        return doc;
    }
    case Write::Kind::Update: {
        if (!current)
            throw CloudError(CloudError::Code::NotFound, QStringLiteral("No document to update: %1").arg(w.path.left(200)));
        Map doc = *current;
        for (const FieldUpdate &f : w.fields)
            applyField(doc, f.path, f.value, serverTime);
        return doc;
    }
    case Write::Kind::Delete:
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// Exactly equal: an integer beyond 2^53 is not the double nearest to it, as the index compares.
bool numberEquals(const Value &a, const Value &b)
{
    if (a.isInt() && b.isInt())
        return a.toInt() == b.toInt();
    if (!a.isInt() && !b.isInt())
        return a.toDouble() == b.toDouble();
    // The double is converted to an integer, not the reverse, which would round: 9007199254740993
    // would become 9007199254740992.0 and wrongly equal it.
    const qint64 i = a.isInt() ? a.toInt() : b.toInt();
    const double d = a.isInt() ? b.toDouble() : a.toDouble();
    return isWholeInt64(d) && qint64(d) == i;
}

} // namespace

// Must hold before a double is cast to qint64, since the cast is undefined for values out of
// range. 3.0 passes, 3.5 does not.
bool isWholeInt64(double d)
{
    // 2^63 itself is no qint64; NaN fails every comparison.
    return d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d);
}

// Numbers compare by value across Int and Double, inside lists and maps too, so [1] equals [1.0];
// other values of different types are never equal.
bool queryEquals(const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber())
        return numberEquals(a, b);
    if (a.type() != b.type())
        return false;
    if (a.isArray()) {
        const Array &x = a.toArray(), &y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i) {
            if (!queryEquals(x[i], y[i]))
                return false;
        }
        return true;
    }
    if (a.isMap()) {
        const Map &x = a.toMap(), &y = b.toMap();
        // Equal sizes let the loop below test only i for the end while j keeps step with it.
        if (x.size() != y.size())
            return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (i->first != j->first || !queryEquals(i->second, j->second))
                return false;
        }
        return true;
    }
    return a == b;
}

bool matchesFilter(const Map &doc, const Filter &f)
{
    const Value *v = fieldAt(doc, f.field);
    // A missing field matches nothing, not even a condition that asks for null.
    if (!v)
        return false;
    if (f.op == Filter::Op::Equal)
        return queryEquals(*v, f.value);
    for (const Value &e : v->toArray()) {
        if (queryEquals(e, f.value))
            return true;
    }
    return false;
}

} // namespace veltaro::cloud::local
