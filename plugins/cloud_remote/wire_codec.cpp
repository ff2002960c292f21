/*
 * Translates the store's values, writes, queries, snapshots and errors to JSON and back, and turns
 * raw message bytes into JSON. Incoming bytes pass parseMessage first, which limits size and
 * nesting; the decode functions then check each field through the typed accessors and throw
 * InvalidArgument at the first one that does not fit. Encoders and decoders come in pairs that
 * must change together, since the names and tags one writes are the ones the other compares with.
 * For a message that cannot be parsed, messageId streams through the bytes just far enough to find
 * its id.
 */
#include "plugins/cloud_remote/wire_codec.h"

#include "engine/services/cloud_server.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace veltaro::cloud::wire {

namespace {

// Must not return: callers use an iterator or value right after the check that calls this, and
// decodeValue ends in it without a return.
[[noreturn]] void bad(const QString &what)
{
    throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("Malformed message: %1").arg(what));
}

// These names are the ones decodeWrite compares with; a new kind needs an entry in both.
const char *kindName(Write::Kind k)
{
    switch (k) {
    case Write::Kind::Set: return "set";
    case Write::Kind::Merge: return "merge";
    case Write::Kind::Update: return "update";
    case Write::Kind::Delete: return "delete";
    }
    return "set";
}

// One array element per segment, so a key that contains a dot stays one segment: ["a.b"] is not
// ["a","b"].
Json encodePath(const FieldPath &p)
{
    Json out = Json::array();
    for (const QString &s : p)
        out.push_back(toStd(s));
    return out;
}

FieldPath decodePath(const Json &j)
{
    // An empty path names no field, so it is refused along with paths of more than 100 segments.
    if (!j.is_array() || j.empty() || j.size() > 100)
        bad(QStringLiteral("field path"));
    FieldPath p;
    for (const Json &s : j) {
        if (!s.is_string())
            bad(QStringLiteral("field path"));
        p.push_back(toQString(s));
    }
    return p;
}

} // namespace

std::string toStd(const QString &s)
{
    // UTF-8 has no form for a lone surrogate: sent as a replacement character it would be
    // stored changed, so it is refused here as the embedded store refuses it.
    if (!s.isValidUtf16())
        throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("A text is broken (a lone surrogate)"));
    return s.toStdString();
}

// Gives an empty text for a wrong type instead of throwing, which decodeError relies on; where the
// type matters, stringField checks it first.
QString toQString(const Json &j)
{
    if (!j.is_string())
        return {};
    const auto &s = j.get_ref<const std::string &>();
    // The size is passed along, so a text with a zero character inside is not cut off there.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

Json encodeValue(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Null: return nullptr;
    case Value::Type::Bool: return v.toBool();
    case Value::Type::Int: return v.toInt();
    case Value::Type::Double: {
        const double d = v.toDouble();
        // The JSON library writes NaN and infinity as null, so without this check the number would
        // arrive as a Null value.
        if (!std::isfinite(d))
            throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("A stored number must be finite"));
        return d;
    }
    case Value::Type::String: return toStd(v.toString());
    case Value::Type::Timestamp: return Json{{"$ts", v.toTimestamp().micros}};
    case Value::Type::ServerTimestamp: return Json{{"$st", 1}};
    case Value::Type::FieldDelete: return Json{{"$del", 1}};
    case Value::Type::Array: {
        // Starts as an explicit array: a default Json is null, and an empty list would then come
        // back as Null.
        Json out = Json::array();
        for (const Value &e : v.toArray())
            out.push_back(encodeValue(e));
        return out;
    }
    case Value::Type::Map: return encodeMap(v.toMap());
    }
    return nullptr;
}

Json encodeMap(const Map &m)
{
    Json out = Json::object();
    // One key with a leading "$" is enough to wrap the whole map. A stored map {"$ts": 5} goes out
    // as {"$map": {"$ts": 5}} and comes back as a map; unwrapped, it would be read as a time
    // stamp.
    bool dollar = false;
    for (const auto &[k, v] : m) {
        dollar = dollar || k.startsWith(QLatin1Char('$'));
        out[toStd(k)] = encodeValue(v);
    }
    return dollar ? Json{{"$map", std::move(out)}} : out;
}

Map decodeMap(const Json &j, int depth)
{
    if (depth > kMaxDepth)
        bad(QStringLiteral("nested too deeply"));
    if (!j.is_object())
        bad(QStringLiteral("a map was expected"));
    const Json *body = &j;
    // The wrapper counts only as the sole key. "$map" beside another key lands in the other branch
    // and is refused as an unknown tag.
    if (j.size() == 1 && j.begin().key() == "$map") {
        // Keys inside the wrapper are taken literally, with no check for "$"; their values are
        // decoded as usual and may hold tags of their own.
        body = &j.begin().value();
        if (!body->is_object())
            bad(QStringLiteral("a map was expected"));
    } else {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!it.key().empty() && it.key()[0] == '$')
                bad(QStringLiteral("unknown tag %1").arg(QString::fromStdString(it.key()).left(40)));
    }
    Map out;
    for (auto it = body->begin(); it != body->end(); ++it)
        out.emplace(QString::fromStdString(it.key()), decodeValue(it.value(), depth + 1));
    return out;
}

// Recurses once per nesting level, with depth counting from 0 at the outermost value; the check on
// entry bounds the stack used.
Value decodeValue(const Json &j, int depth)
{
    if (depth > kMaxDepth)
        bad(QStringLiteral("nested too deeply"));
    switch (j.type()) {
    case Json::value_t::null: return Value();
    case Json::value_t::boolean: return Value(j.get<bool>());
    case Json::value_t::number_integer: return Value(qint64(j.get<std::int64_t>()));
    // The parser stores integers without a minus sign as unsigned, so plain numbers such as 5 come
    // through here. 9223372036854775807 still fits; one more is refused instead of wrapping to a
    // negative number.
    case Json::value_t::number_unsigned: {
        const auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            bad(QStringLiteral("an integer beyond 64 bits"));
        return Value(qint64(u));
    }
    case Json::value_t::number_float: return Value(j.get<double>());
    case Json::value_t::string: return Value(toQString(j));
    case Json::value_t::array: {
        Array out;
        out.reserve(j.size());
        for (const Json &e : j)
            out.push_back(decodeValue(e, depth + 1));
        return Value(std::move(out));
    }
    case Json::value_t::object: {
        // Tags are recognised only in one-key objects. {"$ts": 1, "a": 2} goes on to decodeMap,
        // which refuses the "$ts" key.
        if (j.size() == 1) {
            const std::string &key = j.begin().key();
            const Json &inner = j.begin().value();
            if (key == "$ts") {
                // True for signed and unsigned integers alike; a number written with a fraction,
                // such as 1.0, is refused.
                if (!inner.is_number_integer())
                    bad(QStringLiteral("time stamp"));
                return Value(Timestamp{qint64(inner.get<std::int64_t>())});
            }
            if (key == "$st")
                return Value::serverTimestamp();
            if (key == "$del")
                return Value::fieldDelete();
        }
        // Passes the same depth, because decodeMap adds the level for its entries; adding one here
        // too would count each map twice.
        return Value(decodeMap(j, depth));
    }
    default: bad(QStringLiteral("unsupported value"));
    }
}

// The kind decides the rest: set and merge carry "data", update carries "fields", and delete has
// nothing beyond its path.
Json encodeWrite(const Write &w)
{
    Json out{{"kind", kindName(w.kind)}, {"path", toStd(w.path)}};
    if (w.kind == Write::Kind::Set || w.kind == Write::Kind::Merge)
        out["data"] = encodeMap(w.data);
    if (w.kind == Write::Kind::Update) {
        Json fields = Json::array();
        for (const FieldUpdate &f : w.fields)
            fields.push_back(Json{{"path", encodePath(f.path)}, {"value", encodeValue(f.value)}});
        out["fields"] = std::move(fields);
    }
    return out;
}

Write decodeWrite(const Json &j)
{
    if (!j.is_object())
        bad(QStringLiteral("write"));
    Write w;
    const QString kind = stringField(j, "kind");
    if (kind == QLatin1String("set"))
        w.kind = Write::Kind::Set;
    else if (kind == QLatin1String("merge"))
        w.kind = Write::Kind::Merge;
    else if (kind == QLatin1String("update"))
        w.kind = Write::Kind::Update;
    else if (kind == QLatin1String("delete"))
        w.kind = Write::Kind::Delete;
    else
        bad(QStringLiteral("write kind"));
    w.path = stringField(j, "path");
    // The data must be present for these kinds, but may be {}, which gives an empty map.
    if (w.kind == Write::Kind::Set || w.kind == Write::Kind::Merge)
        w.data = decodeMap(objectField(j, "data"));
    if (w.kind == Write::Kind::Update) {
        for (const Json &f : arrayField(j, "fields")) {
            // Both keys are checked first because operator[] on a const Json must not be used with
            // a missing key.
            if (!f.is_object() || !f.contains("path") || !f.contains("value"))
                bad(QStringLiteral("field update"));
            w.fields.push_back(FieldUpdate{decodePath(f["path"]), decodeValue(f["value"])});
        }
    }
    return w;
}

Json encodeQuery(const Query &q)
{
    Json where = Json::array();
    for (const Filter &f : q.where)
        where.push_back(Json{{"field", encodePath(f.field)},
                             {"op", f.op == Filter::Op::Equal ? "==" : "array-contains"},
                             {"value", encodeValue(f.value)}});
    Json out{{"collection", toStd(q.collection)}, {"where", std::move(where)}};
    // Left out when unset, so that decodeQuery leaves the limit unset too and does not read a
    // number.
    if (q.limit)
        out["limit"] = *q.limit;
    return out;
}

Query decodeQuery(const Json &j)
{
    if (!j.is_object())
        bad(QStringLiteral("query"));
    Query q;
    q.collection = stringField(j, "collection");
    // The list is required even when there are no conditions; encodeQuery then sends [].
    const Json &where = arrayField(j, "where");
    if (where.size() > 8)
        bad(QStringLiteral("too many conditions"));
    for (const Json &f : where) {
        if (!f.is_object() || !f.contains("field") || !f.contains("value"))
            bad(QStringLiteral("condition"));
        const QString op = stringField(f, "op");
        Filter filter;
        filter.field = decodePath(f["field"]);
        if (op == QLatin1String("=="))
            filter.op = Filter::Op::Equal;
        else if (op == QLatin1String("array-contains"))
            filter.op = Filter::Op::ArrayContains;
        else
            bad(QStringLiteral("condition operator"));
        filter.value = decodeValue(f["value"]);
        q.where.push_back(std::move(filter));
    }
    if (j.contains("limit")) {
        const qint64 limit = intField(j, "limit");
        // Checked before narrowing to int: 4294967297 would otherwise usually become a limit of 1.
        if (limit < std::numeric_limits<int>::min() || limit > std::numeric_limits<int>::max())
            bad(QStringLiteral("limit"));
        q.limit = int(limit);
    }
    return q;
}

Json encodeDoc(const DocSnapshot &d)
{
    // The id is not sent, since decodeDoc takes it from the last path segment: "users/abc" gives
    // "abc".
    Json out{{"path", toStd(d.path)}, {"exists", d.exists}};
    if (d.exists)
        out["data"] = encodeMap(d.data);
    return out;
}

DocSnapshot decodeDoc(const Json &j)
{
    if (!j.is_object())
        bad(QStringLiteral("document"));
    DocSnapshot d;
    d.path = stringField(j, "path");
    d.id = d.path.section(QLatin1Char('/'), -1);
    // A missing "exists" counts as false, and then no data is asked for or read.
    d.exists = boolField(j, "exists", false);
    if (d.exists)
        d.data = decodeMap(objectField(j, "data"));
    return d;
}

Json encodeError(const CloudError &e)
{
    Json out{{"code", toStd(CloudError::codeName(e.code()))}, {"message", toStd(e.message())}};
    // An absent reason is read back as an empty one, so leaving it out loses nothing.
    if (!e.reason().isEmpty())
        out["reason"] = toStd(e.reason());
    return out;
}

QList<QSslEllipticCurve> keyExchangeGroups()
{
    // The list is in order of preference; prime256v1 is OpenSSL's name for P-256.
    return {QSslEllipticCurve::fromShortName(QStringLiteral("X25519")), QSslEllipticCurve::fromShortName(QStringLiteral("prime256v1"))};
}

QString refusalOfClose(QWebSocketProtocol::CloseCode code)
{
    // Switched on as int because the server's own codes are not enumerators of CloseCode. 4004
    // gives the server-full refusal, while 4001, 4002 and the standard codes reach the default.
    switch (int(code)) {
    case kCloseAccountFull: return QLatin1String(kRefusalProfileShare);
    case kCloseServerFull: return QLatin1String(kRefusalServerFull);
    case kCloseMachineShare: return QLatin1String(kRefusalMachineShare);
    case kCloseNotSignedIn: return QLatin1String(kRefusalNotSignedIn);
    default: return {};
    }
}

// Lenient where the other decoders throw: a field that is missing or of the wrong type becomes an
// empty text, so even a malformed error answer yields an error to report.
CloudError decodeError(const Json &j)
{
    // A code missing from this list is reported as Internal, so a new one must be added here as
    // well.
    static const CloudError::Code codes[] = {
        CloudError::Code::NotFound,         CloudError::Code::AlreadyExists,   CloudError::Code::PermissionDenied,
        CloudError::Code::Unavailable,      CloudError::Code::Aborted,         CloudError::Code::InvalidArgument,
        CloudError::Code::DeadlineExceeded, CloudError::Code::ResourceExhausted, CloudError::Code::Internal,
    };
    // The object test comes first because value() throws on any other JSON type.
    const QString name = j.is_object() ? toQString(j.value("code", Json())) : QString();
    const QString message = j.is_object() ? toQString(j.value("message", Json())) : QString();
    const QString reason = j.is_object() ? toQString(j.value("reason", Json())) : QString();
    for (CloudError::Code c : codes)
        if (CloudError::codeName(c) == name)
            return CloudError(c, message, reason);
    // For an unknown code the server's message is kept, but its reason is dropped.
    return CloudError(CloudError::Code::Internal, message.isEmpty() ? QStringLiteral("The server gave a malformed answer") : message);
}

QString stringField(const Json &j, const char *key)
{
    // find() gives end() for a JSON value that is not an object, so that case is refused here too.
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        bad(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    return toQString(*it);
}

qint64 intField(const Json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer())
        bad(QStringLiteral("\"%1\" must be an integer").arg(QLatin1String(key)));
    // Tested while still unsigned, since the conversion below would turn a larger number negative.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        bad(QStringLiteral("\"%1\" is out of range").arg(QLatin1String(key)));
    return qint64(it->get<std::int64_t>());
}

bool boolField(const Json &j, const char *key, bool fallback)
{
    const auto it = j.find(key);
    // Only an absent key takes the fallback; an explicit null is refused as a wrong type.
    if (it == j.end())
        return fallback;
    if (!it->is_boolean())
        bad(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
    return it->get<bool>();
}

qint64 intField(const Json &j, const char *key, qint64 fallback)
{
    // A key that is present goes through the strict overload, so null or 1.5 throws instead of
    // giving the fallback.
    return j.contains(key) ? intField(j, key) : fallback;
}

// Returns a reference into j, so j must outlive it; do not pass a temporary and keep the result.
const Json &objectField(const Json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object())
        bad(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    return *it;
}

const Json &arrayField(const Json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array())
        bad(QStringLiteral("\"%1\" must be a list").arg(QLatin1String(key)));
    return *it;
}

namespace {

// Whether the text nests brackets deeper than the limit, found without parsing it: the parser
// would build every level first (millions for a few megabytes of "[").
bool nestsDeeperThan(const QByteArray &utf8, int limit)
{
    int depth = 0;
    // Brackets within a text do not nest, so the scan tracks quotes. After a backslash one
    // character is skipped, which keeps the \" in "a\"[" from ending the text early.
    bool inText = false, escaped = false;
    for (const char c : utf8) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        // With a limit of 80 the 81st open bracket ends the scan. Balance is not checked: a stray
        // closing bracket lowers the count, but the parser gives up at that bracket anyway.
        if (c == '"')
            inText = true;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

} // namespace

// The size and nesting checks must come before the parse, which builds the whole tree. The nesting
// limit counts brackets, and a map in its "$map" wrapper opens two for one level; the exact limit
// on values is kept by decodeValue.
Json parseMessage(const QByteArray &utf8)
{
    if (utf8.size() > kMaxMessageBytes)
        throw CloudError(CloudError::Code::InvalidArgument,
                         QStringLiteral("The message is larger than %1 bytes").arg(kMaxMessageBytes));
    // Values may nest kMaxDepth levels; the message around them adds a few.
    if (nestsDeeperThan(utf8, 2 * kMaxDepth))
        bad(QStringLiteral("nested too deeply"));
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check turns into a CloudError.
    Json j = Json::parse(utf8.begin(), utf8.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        bad(QStringLiteral("not a JSON object"));
    return j;
}

namespace {

// Walks a message without building it, up to the top-level "id": nothing of the rest is kept.
// An id that is an object or an array is not built either: it stays null.
class IdFinder final : public nlohmann::json_sax<Json> {
public:
    // Stays null unless a scalar id is found, so null also stands for "none".
    Json id;

    bool null() override { return found(Json(nullptr)); }
    bool boolean(bool v) override { return found(Json(v)); }
    bool number_integer(number_integer_t v) override { return found(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return found(Json(v)); }
    bool number_float(number_float_t v, const string_t &) override { return found(Json(v)); }
    bool string(string_t &v) override { return found(Json(std::move(v))); }
    bool binary(binary_t &) override { return scalar(); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t &k) override
    {
        // Set anew at each key, and only directly inside the outermost object. In {"data": {"id":
        // 7}, "id": 3} the first id is at depth 2 and is passed over, so 3 is found.
        m_atId = m_depth == 1 && k == "id";
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    bool scalar()
    {
        // A top-level id of a type JSON text has not: stop looking.
        return !std::exchange(m_atId, false);
    }
    // Returning true lets the parser go on, and false stops it. Values before the id are dropped
    // at once, and the first top-level id ends the walk.
    bool found(Json v)
    {
        if (!m_atId)
            return true;
        id = std::move(v);
        return false;  // all that was wanted
    }
    bool open()
    {
        // The id is an object or array: the walk stops before entering it and leaves id null.
        if (m_atId)
            return false;
        ++m_depth;
        return true;
    }
    bool close()
    {
        --m_depth;
        return true;
    }
    // Counts open objects and arrays together, so in [{"id": 1}] the key is at depth 2 and does
    // not match.
    int m_depth = 0;
    bool m_atId = false;
};

} // namespace

Json messageId(const QByteArray &utf8)
{
    IdFinder finder;
    try {
        // The final false lifts the demand that the input end after the value. For {"id": 12,
        // "data": [[[ the walk stops at 12 and never reaches the broken part; had the break come
        // first, the result would be null.
        Json::sax_parse(utf8.begin(), utf8.end(), &finder, nlohmann::detail::input_format_t::json, false);
    } catch (const std::exception &) {
        // Broken after the id, or without one: what was found stands.
    }
    return finder.id;
}

} // namespace veltaro::cloud::wire
