#pragma once

#include "engine/engine_export.h"

#include <QByteArray>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace veltaro::jsontext {

// The one reader of JSON held as text, shared by the application and by the store's rules, so
// that what the store takes for JSON is exactly what the application reads as such: the whole
// text as one value (leading and trailing white space and a UTF-8 byte order mark allowed);
// nothing on any error, for a NUL byte, and for text nested deeper than kMaxDepth arrays and
// objects.
inline constexpr int kMaxDepth = 512;
VELTARO_ENGINE_EXPORT std::optional<nlohmann::ordered_json> parse(const QByteArray &data);

} // namespace veltaro::jsontext
