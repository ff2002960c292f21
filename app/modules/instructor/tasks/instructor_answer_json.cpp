/*
 * Gives lenient access to stored answer JSON: a text is parsed into an ordered value, entries are
 * looked up by key, and values are turned back into text. A failed lookup yields a null value,
 * which text() renders as an empty string, so callers can chain these steps without checking each
 * one.
 */
#include "modules/instructor/tasks/instructor_answer_json.h"

#include "services/synced_store.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

namespace InstructorAnswerJson {

std::optional<ordered_json> parse(const QString &text)
{
    return json::parse(text.toUtf8());
}

std::optional<ordered_json> parseObject(const QString &text)
{
    std::optional<ordered_json> value = parse(text);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

QString text(const ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    if (value.is_null())
        return {};
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(json::dumpCompact(value));
}

const ordered_json &at(const ordered_json &object, const char *key)
{
    // A static null gives missing keys something to refer to; a found entry still lives inside the
    // caller's object.
    static const ordered_json null;
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

QString textAt(const ordered_json &object, const char *key)
{
    return text(at(object, key));
}

bool holdsValue(const ordered_json &value)
{
    if (value.is_null())
        return false;
    if (value.is_string())
        return !value.get_ref<const std::string &>().empty();
    if (value.is_array() || value.is_object())
        return !value.empty();
    // Numbers and booleans count as held, even 0 and false.
    return true;
}

ordered_json fromCloud(const veltaro::cloud::Value &value)
{
    return SyncedStoreBase::jsonFromCloud(value);
}

} // namespace InstructorAnswerJson
