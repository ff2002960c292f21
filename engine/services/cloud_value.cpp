/*
 * Implements the variant-based document value, its microsecond timestamp and the error type of
 * cloud calls. Reads check the stored type and fall back to a default instead of throwing, while
 * array() and map() convert the value in place for writing. Map lookups go through valueOf(),
 * which answers a missing key with a shared null, so nested reads can be chained without checks.
 */
#include "engine/services/cloud_value.h"


#include <chrono>
#include <cmath>
#include <limits>

namespace veltaro::cloud {

namespace {
// Shared fallbacks for the accessors that return references: a miss needs an object that outlives
// the call, which a local would not.
const Array kEmptyArray;
const Map kEmptyMap;
const Value kNull;

// C++ division rounds towards zero; this rounds down. For -1 / 1000 the quotient is 0 with
// remainder -1 and the signs differ, so the result is -1; -2000 / 1000 is exact and stays -2. b
// must not be zero.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

Timestamp Timestamp::now()
{
    using namespace std::chrono;
    return Timestamp{duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()};
}

Timestamp Timestamp::fromDateTime(const QDateTime &dt)
{
    return fromMillis(dt.toMSecsSinceEpoch());
}

qint64 Timestamp::toMillis() const
{
    // Rounding down keeps time order across the epoch: -1 and +1 microseconds give -1 and 0, where
    // plain division would give 0 for both.
    return floorDiv(micros, 1000);
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(toMillis(), Qt::UTC);
}

Value Value::fromStringList(const QStringList &list)
{
    Array a;
    a.reserve(list.size());
    for (const QString &s : list)
        a.emplace_back(s);
    return Value(std::move(a));
}

bool Value::toBool(bool def) const
{
    if (const bool *b = std::get_if<bool>(&m_v))
        return *b;
    return def;
}

qint64 Value::toInt(qint64 def) const
{
    if (const qint64 *i = std::get_if<qint64>(&m_v))
        return *i;
    if (const double *d = std::get_if<double>(&m_v)) {
        // Converting a double outside the qint64 range is undefined behaviour, so the bounds stay
        // just inside its limit of about 9.22e18. NaN, infinities and larger values give the
        // default; -2.7 gives -2.
        if (std::isfinite(*d) && *d >= -9.2e18 && *d <= 9.2e18)
            return qint64(std::trunc(*d));
    }
    return def;
}

double Value::toDouble(double def) const
{
    if (const double *d = std::get_if<double>(&m_v))
        return *d;
    if (const qint64 *i = std::get_if<qint64>(&m_v))
        return double(*i);
    return def;
}

QString Value::toString(const QString &def) const
{
    if (const QString *s = std::get_if<QString>(&m_v))
        return *s;
    return def;
}

Timestamp Value::toTimestamp(Timestamp def) const
{
    if (const Timestamp *t = std::get_if<Timestamp>(&m_v))
        return *t;
    return def;
}

const Array &Value::toArray() const
{
    // The reference points into this value, so it is valid only until the value is changed or
    // destroyed.
    if (const Array *a = std::get_if<Array>(&m_v))
        return *a;
    return kEmptyArray;
}

const Map &Value::toMap() const
{
    if (const Map *m = std::get_if<Map>(&m_v))
        return *m;
    return kEmptyMap;
}

QStringList Value::toStringList() const
{
    QStringList out;
    for (const Value &v : toArray()) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

Array &Value::array()
{
    // Whatever was stored before is lost: calling this on the integer 5 leaves an empty array. An
    // existing array is kept, so repeated calls can append.
    if (!isArray())
        m_v = Array{};
    return std::get<Array>(m_v);
}

Map &Value::map()
{
    if (!isMap())
        m_v = Map{};
    return std::get<Map>(m_v);
}

const Value &Value::operator[](const QString &key) const
{
    // Reading never inserts a key, and v["a"]["b"] gives null when "a" is missing or is not a map.
    return valueOf(toMap(), key);
}

bool Value::contains(const QString &key) const
{
    const Map &m = toMap();
    // Tells a key stored with null from a missing one; operator[] returns null for both.
    return m.find(key) != m.end();
}

QString Value::debugText() const
{
    switch (type()) {
    case Type::Null: return QStringLiteral("null");
    case Type::Bool: return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int: return QString::number(toInt());
    // 17 significant digits are enough to identify a double exactly, so 0.1 prints as
    // 0.10000000000000001. A whole double such as 1.0 prints as 1, just like an integer.
    case Type::Double: return QString::number(toDouble(), 'g', 17);
    case Type::String: return QLatin1Char('"') + toString() + QLatin1Char('"');
    case Type::Timestamp: return QStringLiteral("Timestamp(%1)").arg(toTimestamp().micros);
    case Type::Array: {
        QStringList parts;
        // Nested arrays and maps recurse, one call level for each level of nesting.
        for (const Value &v : toArray())
            parts.append(v.debugText());
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case Type::Map: {
        QStringList parts;
        for (const auto &[k, v] : toMap())
            parts.append(QLatin1Char('"') + k + QStringLiteral("\":") + v.debugText());
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case Type::ServerTimestamp: return QStringLiteral("ServerTimestamp");
    case Type::FieldDelete: return QStringLiteral("FieldDelete");
    }
    return {};
}

const Value &valueOf(const Map &map, const QString &key)
{
    auto it = map.find(key);
    // A found entry is returned by reference into the map, so the map must outlive its use.
    return it == map.end() ? kNull : it->second;
}

// The base class gets a UTF-8 copy, so handlers that know only std::exception can read the message
// through what().
CloudError::CloudError(Code code, const QString &message, const QString &reason)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message), m_reason(reason)
{
}

QString CloudError::codeName(Code code)
{
    switch (code) {
    case Code::NotFound: return QStringLiteral("not-found");
    case Code::AlreadyExists: return QStringLiteral("already-exists");
    case Code::PermissionDenied: return QStringLiteral("permission-denied");
    case Code::Unavailable: return QStringLiteral("unavailable");
    case Code::Aborted: return QStringLiteral("aborted");
    case Code::InvalidArgument: return QStringLiteral("invalid-argument");
    case Code::DeadlineExceeded: return QStringLiteral("deadline-exceeded");
    case Code::ResourceExhausted: return QStringLiteral("resource-exhausted");
    case Code::Internal: return QStringLiteral("internal");
    }
    // Reached only by a number cast to Code that matches no enumerator.
    return QStringLiteral("unknown");
}

} // namespace veltaro::cloud
