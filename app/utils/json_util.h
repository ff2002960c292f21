#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "engine/services/json_text.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Lets QString go into and out of JSON values directly: `obj["name"] = text;` stores UTF-8
// text, and containers of QString (QStringList) become arrays. Reading with get<QString>()
// is strict like every get<>(); prefer the tolerant readers below.
template <>
struct nlohmann::adl_serializer<QString> {
    template <class BasicJson>
    static void to_json(BasicJson &j, const QString &value)
    {
        j = value.toStdString();
    }
    template <class BasicJson>
    static void from_json(const BasicJson &j, QString &value)
    {
        value = QString::fromStdString(j.template get<std::string>());
    }
};

// The helper layer over nlohmann::ordered_json: key order is kept, and whole numbers stay
// apart from decimals. Readers are tolerant: a missing key, a value of another type, or an
// input that is not an object gives the default, and nothing throws but the strict readers.
namespace json {

using nlohmann::ordered_json;

QString toQString(const std::string &utf8);
std::string toStdString(const QString &text);

// Typed reads of obj[key].
QString getString(const ordered_json &obj, std::string_view key, const QString &def = {});
// Integers within range as they are; a finite decimal within range is truncated towards zero
// (3.9 gives 3); anything else, booleans included, gives def.
int getInt(const ordered_json &obj, std::string_view key, int def = 0);
qint64 getInt64(const ordered_json &obj, std::string_view key, qint64 def = 0);
// Decimals and integers.
double getDouble(const ordered_json &obj, std::string_view key, double def = 0.0);
bool getBool(const ordered_json &obj, std::string_view key, bool def = false);
// An array gives its string entries in order (other entries are skipped); anything else def.
QStringList getStringList(const ordered_json &obj, std::string_view key, const QStringList &def = {});
// The object or array at key, else an empty one.
ordered_json getObject(const ordered_json &obj, std::string_view key);
ordered_json getArray(const ordered_json &obj, std::string_view key);

// Value-level reads, for entries of arrays.
QString toQString(const ordered_json &value, const QString &def = {});
QStringList toStringList(const ordered_json &array);
ordered_json fromStringList(const QStringList &list);

// Qt variants. To JSON: integer types stay integers, double and float become decimals (a
// non-finite one becomes null), strings, lists and maps nest; an invalid or null variant is
// null; any other type that converts to a string is stored as that string, else null.
// From JSON: null is an invalid QVariant, integers are qint64 (quint64 above its range),
// decimals double, objects QVariantMap (whose keys Qt sorts), arrays QVariantList.
ordered_json fromVariant(const QVariant &value);
ordered_json fromVariantMap(const QVariantMap &map);
ordered_json fromVariantList(const QVariantList &list);
QVariant toVariant(const ordered_json &value);
QVariantMap toVariantMap(const ordered_json &object);   // not an object: empty
QVariantList toVariantList(const ordered_json &array);  // not an array: empty

// The whole text as one JSON value (a UTF-8 byte order mark is skipped); nothing on any error,
// and nothing for text nested deeper than kMaxDepth arrays and objects.
// The application's and the store's one reader (veltaro::jsontext::parse).
inline constexpr int kMaxDepth = veltaro::jsontext::kMaxDepth;
std::optional<ordered_json> parse(const QByteArray &data);

// UTF-8 text. A non-finite number is written as null, invalid UTF-8 in a string as U+FFFD.
QByteArray dumpDocument(const ordered_json &value); // two-space indentation, as saved documents
QByteArray dumpCompact(const ordered_json &value);  // no white space

// A document that a strict reader refuses as a whole.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const std::string &what) : std::runtime_error(what) {}
};

// Strict scalar readers, for file formats in which a value of the wrong type makes the whole
// document unreadable: a missing key or null takes the default; a value of another JSON type
// throws ReadError. Containers are read by the callers: one of the wrong kind counts as absent.
namespace strict {

QString string(const ordered_json &obj, std::string_view key, const QString &def);
bool boolean(const ordered_json &obj, std::string_view key, bool def);
// Whole numbers only (a fraction is a type error); values outside [min, max] give def.
qint64 integer(const ordered_json &obj, std::string_view key, qint64 def, qint64 min, qint64 max);
// Present as an integer or not at all; out of [min, max] counts as absent.
std::optional<qint64> optionalInteger(const ordered_json &obj, std::string_view key, qint64 min, qint64 max);
// Finite numbers; a non-finite one gives def.
double number(const ordered_json &obj, std::string_view key, double def);
// The member if it is an object / array, else null.
const ordered_json *object(const ordered_json &obj, std::string_view key);
const ordered_json *array(const ordered_json &obj, std::string_view key);

} // namespace strict

} // namespace json
