/*
 * Turns one member of a JSON object into optional text; absent and null both give none.
 */
#include "services/overlay_store.h"
#include <nlohmann/json.hpp>

namespace OverlayJson {

std::optional<QString> textOf(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    // dump() would keep the quotes around a string.
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace OverlayJson
