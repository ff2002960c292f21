/*
 * Converts between JSON trees and Qt values and reads members of JSON objects in two manners. The
 * lenient getters fall back to a default for a missing member and for a wrong type alike. The
 * readers in the strict namespace use the default for a missing or null member, but the scalar
 * ones throw ReadError on a wrong type. Both manners find members through member(), and the
 * variant conversions call each other to descend into nested lists and maps.
 */
#include "utils/json_util.h"

#include "engine/services/json_text.h"

#include <QMetaType>
#include <QVariantHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace json {

namespace {

// Points into obj, so the result is valid only while obj lives and is not changed. A member that
// holds null is found and gives a non-null pointer. Anything but an object reads as having no
// members.
const ordered_json *member(const ordered_json &obj, std::string_view key)
{
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// A number as a whole value of type T, if it is one within T's range.
template <class T>
std::optional<T> wholeNumber(const ordered_json *v)
{
    if (!v)
        return std::nullopt;
    // nlohmann's is_number_integer() is true for unsigned numbers as well. Without the second test
    // a value above the signed 64-bit range would be read here as a negative one.
    if (v->is_number_integer() && !v->is_number_unsigned()) {
        const auto n = v->get<std::int64_t>();
        if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(n);
    }
    if (v->is_number_unsigned()) {
        const auto n = v->get<std::uint64_t>();
        // Compared as unsigned, so nothing wraps: 3000000000 read as int is above 2147483647 and
        // gives no value, not a negative number.
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(n);
    }
    if (v->is_number_float()) {
        // Fractions are cut towards zero before the range test: 2.9 gives 2 and -2.9 gives -2.
        const double d = std::trunc(v->get<double>());
        // The bounds as doubles: min is exact, max + 1 is a power of two and exact too.
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        // For 64 bits the maximum itself rounds up to 2^63 as a double. A test with <= against it
        // would let 2^63 through, and the cast below would be undefined.
        const double hiExclusive = -lo;
        if (!std::isfinite(d) || d < lo || d >= hiExclusive)
            return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

} // namespace

QString toQString(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

std::string toStdString(const QString &text)
{
    return text.toStdString();
}

QString getString(const ordered_json &obj, std::string_view key, const QString &def)
{
    const ordered_json *v = member(obj, key);
    return v ? toQString(*v, def) : def;
}

int getInt(const ordered_json &obj, std::string_view key, int def)
{
    return wholeNumber<int>(member(obj, key)).value_or(def);
}

qint64 getInt64(const ordered_json &obj, std::string_view key, qint64 def)
{
    return wholeNumber<qint64>(member(obj, key)).value_or(def);
}

double getDouble(const ordered_json &obj, std::string_view key, double def)
{
    const ordered_json *v = member(obj, key);
    // Whole numbers are accepted too, so 3 reads as 3.0.
    return v && v->is_number() ? v->get<double>() : def;
}

bool getBool(const ordered_json &obj, std::string_view key, bool def)
{
    const ordered_json *v = member(obj, key);
    // There is no conversion from 0, 1 or "true": these give the default.
    return v && v->is_boolean() ? v->get<bool>() : def;
}

QStringList getStringList(const ordered_json &obj, std::string_view key, const QStringList &def)
{
    const ordered_json *v = member(obj, key);
    // The default stands in only for a missing member or one that is no array. An empty array
    // gives an empty list.
    return v && v->is_array() ? toStringList(*v) : def;
}

// Returns a copy, so changes to it do not reach obj. The empty object in place of a missing one
// lets callers chain lookups without a test.
ordered_json getObject(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = member(obj, key);
    return v && v->is_object() ? *v : ordered_json::object();
}

ordered_json getArray(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = member(obj, key);
    return v && v->is_array() ? *v : ordered_json::array();
}

QString toQString(const ordered_json &value, const QString &def)
{
    return value.is_string() ? toQString(value.get_ref<const std::string &>()) : def;
}

QStringList toStringList(const ordered_json &array)
{
    QStringList out;
    if (!array.is_array())
        return out;
    for (const auto &entry : array) {
        // Other entries are dropped, so positions can shift: ["a", 1, "b"] gives "a", "b".
        if (entry.is_string())
            out.append(toQString(entry.get_ref<const std::string &>()));
    }
    return out;
}

ordered_json fromStringList(const QStringList &list)
{
    // Created as an array explicitly, because a default-constructed value is null and an empty
    // list would then be written as null instead of [].
    ordered_json out = ordered_json::array();
    for (const QString &s : list)
        out.push_back(toStdString(s));
    return out;
}

ordered_json fromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        // Signed and unsigned types are kept apart, so that a large quint64 does not turn
        // negative.
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return static_cast<std::uint64_t>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // JSON has no notation for infinity or NaN, so both become null.
        return std::isfinite(d) ? ordered_json(d) : ordered_json(nullptr);
    }
    case QMetaType::QString:
        return toStdString(value.toString());
    case QMetaType::QStringList:
        return fromStringList(value.toStringList());
    case QMetaType::QVariantList:
        return fromVariantList(value.toList());
    case QMetaType::QVariantMap:
        return fromVariantMap(value.toMap());
    case QMetaType::QVariantHash: {
        // A hash has no order of its own: sorted keys keep the output stable.
        const QVariantHash hash = value.toHash();
        QStringList keys = hash.keys();
        keys.sort();
        ordered_json out = ordered_json::object();
        for (const QString &key : keys)
            out[toStdString(key)] = fromVariant(hash.value(key));
        return out;
    }
    default:
        // Types without a case of their own, such as QUrl, become text if Qt can convert them, and
        // null otherwise.
        if (value.canConvert<QString>())
            return toStdString(value.toString());
        return nullptr;
    }
}

ordered_json fromVariantMap(const QVariantMap &map)
{
    ordered_json out = ordered_json::object();
    // QVariantMap iterates in key order, so the members are written sorted by key.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out[toStdString(it.key())] = fromVariant(it.value());
    return out;
}

ordered_json fromVariantList(const QVariantList &list)
{
    ordered_json out = ordered_json::array();
    for (const QVariant &v : list)
        out.push_back(fromVariant(v));
    return out;
}

QVariant toVariant(const ordered_json &value)
{
    switch (value.type()) {
    case ordered_json::value_t::boolean:
        return value.get<bool>();
    case ordered_json::value_t::number_integer:
        return QVariant::fromValue<qint64>(value.get<std::int64_t>());
    case ordered_json::value_t::number_unsigned: {
        const auto n = value.get<std::uint64_t>();
        // The parser stores non-negative whole numbers as unsigned. Bringing them to qint64 gives
        // 5 and -5 the same variant type, and only values above 2^63 - 1 stay quint64.
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return QVariant::fromValue<qint64>(static_cast<qint64>(n));
        return QVariant::fromValue<quint64>(n);
    }
    case ordered_json::value_t::number_float:
        return value.get<double>();
    case ordered_json::value_t::string:
        return toQString(value.get_ref<const std::string &>());
    case ordered_json::value_t::array:
        return toVariantList(value);
    case ordered_json::value_t::object:
        return toVariantMap(value);
    default: // null, binary, discarded
        // An invalid variant, which fromVariant() turns back into null.
        return {};
    }
}

QVariantMap toVariantMap(const ordered_json &object)
{
    QVariantMap out;
    if (!object.is_object())
        return out;
    // The member order of the JSON object is lost here, since the map sorts by key: {"b":1,"a":2}
    // comes back from fromVariantMap() with "a" first.
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(toQString(it.key()), toVariant(it.value()));
    return out;
}

QVariantList toVariantList(const ordered_json &array)
{
    QVariantList out;
    if (!array.is_array())
        return out;
    out.reserve(static_cast<qsizetype>(array.size()));
    for (const auto &entry : array)
        out.append(toVariant(entry));
    return out;
}

std::optional<ordered_json> parse(const QByteArray &data)
{
    return veltaro::jsontext::parse(data);
}

namespace {
// Writes characters beyond ASCII as UTF-8 instead of escapes. Invalid UTF-8 in a string is
// replaced by U+FFFD, where the default handler would throw.
QByteArray dump(const ordered_json &value, int indent)
{
    // With the replacing error handler dump has no failure left but running out of memory.
    const std::string text = value.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

QByteArray dumpDocument(const ordered_json &value)
{
    return dump(value, 2);
}

QByteArray dumpCompact(const ordered_json &value)
{
    // A negative indent selects the form on one line without extra spaces.
    return dump(value, -1);
}

namespace strict {

namespace {

// The member, with null counting as absent.
const ordered_json *present(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = member(obj, key);
    return v && !v->is_null() ? v : nullptr;
}

// Never returns, so callers read the value right after the type test. The message looks like:
// "count": whole number expected.
[[noreturn]] void typeError(std::string_view key, const char *expected)
{
    throw ReadError("\"" + std::string(key) + "\": " + expected + " expected");
}

} // namespace

QString string(const ordered_json &obj, std::string_view key, const QString &def)
{
    const ordered_json *v = present(obj, key);
    if (!v)
        return def;
    if (!v->is_string())
        typeError(key, "text");
    return toQString(v->get_ref<const std::string &>());
}

bool boolean(const ordered_json &obj, std::string_view key, bool def)
{
    const ordered_json *v = present(obj, key);
    if (!v)
        return def;
    if (!v->is_boolean())
        typeError(key, "boolean");
    return v->get<bool>();
}

// An absent or null member and a number above max both give no value, so a caller cannot tell them
// apart. Text, booleans and ordinary decimals throw, including 2.0 and 1e3, which the parser
// stores as floating point.
std::optional<qint64> optionalInteger(const ordered_json &obj, std::string_view key, qint64 min, qint64 max)
{
    const ordered_json *v = present(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > uint64_t(max))
            return std::nullopt;
        return qint64(u);
    }
    if (v->is_number_float()) {
        // A digit run too long for 64 bits arrives as a decimal: out of range, not a fraction.
        const double d = v->get<double>();
        // The limit lies just below 2^63, about 9.22e18. For example 99999999999999999999 arrives
        // as 1e20 and gives no value, while 1.5 goes on to the error.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) >= 9.2e18)
            return std::nullopt;
        typeError(key, "whole number");
    }
    if (!v->is_number_integer())
        typeError(key, "whole number");
    const auto i = v->get<int64_t>();
    if (i < min || i > max)
        return std::nullopt;
    return qint64(i);
}

qint64 integer(const ordered_json &obj, std::string_view key, qint64 def, qint64 min, qint64 max)
{
    // A number above max becomes the default and is not clamped: with max 100 and default 10, 250
    // gives 10.
    return optionalInteger(obj, key, min, max).value_or(def);
}

double number(const ordered_json &obj, std::string_view key, double def)
{
    const ordered_json *v = present(obj, key);
    if (!v)
        return def;
    if (!v->is_number())
        typeError(key, "number");
    const double d = v->get<double>();
    // A non-finite value counts as missing, not as a wrong type.
    return std::isfinite(d) ? d : def;
}

// Unlike the scalar readers, this one and array() do not throw on a wrong type but return nullptr,
// as for an absent member. The pointer leads into obj and must not outlive it.
const ordered_json *object(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = present(obj, key);
    return v && v->is_object() ? v : nullptr;
}

const ordered_json *array(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = present(obj, key);
    // An empty array still gives a pointer, so nullptr does not mean "no entries".
    return v && v->is_array() ? v : nullptr;
}

} // namespace strict

} // namespace json
