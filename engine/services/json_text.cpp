#include "engine/services/json_text.h"

#include <nlohmann/json.hpp>

namespace veltaro::jsontext {

namespace {

// Writing and converting a value recurse once per level: a hostile text nested a hundred
// thousand levels deep would parse and then overflow the stack. Such texts are refused.
bool nestsTooDeep(const QByteArray &data)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : data) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::ordered_json> parse(const QByteArray &data)
{
    // The parser takes a NUL byte for the end of the input and would accept what came before;
    // a NUL is never valid JSON, neither between values nor raw inside a string.
    if (data.contains('\0') || nestsTooDeep(data))
        return std::nullopt;
    try {
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(data.cbegin(), data.cend(), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded())
            return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace veltaro::jsontext
