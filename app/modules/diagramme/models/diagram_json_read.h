#pragma once

#include "modules/diagramme/utils/diagram_geometry.h"
#include "utils/json_util.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Readers of the ER and relational documents. A missing or null key gives its default, a
// present key of another type throws DiagramFormatError. These documents also arrive from other
// users (exam answers, shared files), so lists and texts have an upper bound: a document beyond
// it is refused with a message rather than read in part.
namespace diagram_json {

inline constexpr qsizetype kMaxListItems = 1000;
inline constexpr qsizetype kMaxTextLength = 2000;
inline constexpr qsizetype kMaxTaskTextLength = 20000;

[[noreturn]] inline void typeError(const char *key, const char *what)
{
    throw DiagramFormatError(std::string("\"") + key + "\" must be " + what);
}

inline QString checkedText(const nlohmann::ordered_json &value, const char *key,
                           qsizetype maxLength = kMaxTextLength)
{
    const QString out = QString::fromStdString(value.get<std::string>());
    if (out.size() > maxLength)
        throw DiagramFormatError(std::string("\"") + key + "\" is longer than " + std::to_string(maxLength) +
                                 " characters");
    return out;
}

inline std::optional<QString> optionalText(const nlohmann::ordered_json &j, const char *key,
                                           qsizetype maxLength = kMaxTextLength)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        typeError(key, "a text");
    return checkedText(*it, key, maxLength);
}

inline QString text(const nlohmann::ordered_json &j, const char *key, const QString &def = {})
{
    return optionalText(j, key).value_or(def);
}

// The task text of a solution: longer than a label, but bounded as well.
inline QString taskText(const nlohmann::ordered_json &j)
{
    return optionalText(j, "taskText", kMaxTaskTextLength).value_or(QString());
}

inline QString requiredText(const nlohmann::ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        typeError(key, "a text");
    return checkedText(*it, key);
}

inline bool boolean(const nlohmann::ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return false;
    if (!it->is_boolean())
        typeError(key, "true or false");
    return it->get<bool>();
}

inline QPointF offset(const nlohmann::ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    return offsetFromJson(it == j.end() ? nlohmann::ordered_json() : *it);
}

// The array at key, or nothing when the key is missing or null.
inline const nlohmann::ordered_json *array(const nlohmann::ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        typeError(key, "a list");
    if (static_cast<qsizetype>(it->size()) > kMaxListItems)
        throw DiagramFormatError(std::string("\"") + key + "\" holds more than " + std::to_string(kMaxListItems) +
                                 " entries");
    return &*it;
}

// The text entries of the list at key, in order; other entries are dropped.
inline QStringList texts(const nlohmann::ordered_json &j, const char *key)
{
    QStringList out;
    if (const nlohmann::ordered_json *items = array(j, key)) {
        for (const nlohmann::ordered_json &entry : *items) {
            if (entry.is_string())
                out.append(checkedText(entry, key));
        }
    }
    return out;
}

inline nlohmann::ordered_json textsToJson(const QStringList &list)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const QString &item : list)
        out.push_back(item.toStdString());
    return out;
}

// The object entries of the list at key, in order; other entries are dropped.
template <class T>
QList<T> objects(const nlohmann::ordered_json &j, const char *key)
{
    QList<T> out;
    if (const nlohmann::ordered_json *items = array(j, key)) {
        for (const nlohmann::ordered_json &entry : *items) {
            if (entry.is_object())
                out.append(T::fromJson(entry));
        }
    }
    return out;
}

template <class T>
nlohmann::ordered_json list(const QList<T> &items)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

} // namespace diagram_json
