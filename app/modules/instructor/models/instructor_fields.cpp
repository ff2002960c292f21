/*
 * Looks up one entry of a stored map and turns it into a Qt type or a list. A missing or null
 * entry leads to the fallback or to no value, while a number, time stamp or list entry of another
 * type throws InstructorReadError with the key in its message. Texts and flags are lenient instead
 * and do not throw here.
 */
#include "modules/instructor/models/instructor_fields.h"

#include "modules/instructor/models/instructor_models.h"
#include "services/synced_store.h"

#include <cmath>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace instructor_fields {

QString textForm(const Value &v)
{
    return SyncedStoreBase::cloudText(v);
}

// The fallback replaces only a missing entry: a stored empty text stays empty, so a default such
// as "open" does not apply to it.
QString textOr(const Map &map, const QString &key, const QString &fallback)
{
    const Value &v = valueOf(map, key);
    return v.isNull() ? fallback : textForm(v);
}

qint64 wholeNumber(const Map &map, const QString &key, qint64 fallback)
{
    const Value &v = valueOf(map, key);
    if (v.isNull())
        return fallback;
    if (v.isInt())
        return v.toInt();
    // Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and infinity have no integer part
    // and end in the throw below.
    if (v.isDouble() && std::isfinite(v.toDouble()))
        return qint64(std::trunc(v.toDouble()));
    throw InstructorReadError(key + QStringLiteral(": not a number"));
}

std::optional<QDateTime> localTime(const Map &map, const QString &key)
{
    const Value &v = valueOf(map, key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isTimestamp())
        throw InstructorReadError(key + QStringLiteral(": not a time stamp"));
    return v.toTimestamp().toDateTime().toLocalTime();
}

const Array &listOrEmpty(const Map &map, const QString &key)
{
    const Value &v = valueOf(map, key);
    if (!v.isNull() && !v.isArray())
        throw InstructorReadError(key + QStringLiteral(": not a list"));
    return v.toArray();
}

std::optional<QString> trimmedText(const Map &map, const QString &key)
{
    const QString text = textOr(map, key).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A stored number 1 or text "true" counts as false and does not throw.
bool isTrue(const Map &map, const QString &key)
{
    const Value &v = valueOf(map, key);
    return v.isBool() && v.toBool();
}

} // namespace instructor_fields
