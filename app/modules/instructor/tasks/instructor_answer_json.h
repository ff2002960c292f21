#pragma once

#include "engine/services/cloud_value.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// Tolerant reads of stored exam answers, shared by the answer display and
// the scorer. Nothing here throws.
namespace InstructorAnswerJson {

using nlohmann::ordered_json;

// The whole text as a JSON object; none for anything else.
std::optional<ordered_json> parseObject(const QString &text);
// The whole text as any JSON value; none when it does not parse.
std::optional<ordered_json> parse(const QString &text);
// Texts as they are, null as the empty text, booleans as true/false, numbers as stored
// (integers without a decimal point), lists and objects as their compact JSON.
QString text(const ordered_json &value);
// The entry's text form; the empty text when missing or when `object` is not one.
QString textAt(const ordered_json &object, const char *key);
// The entry, or null.
const ordered_json &at(const ordered_json &object, const char *key);
// Not null, and not an empty text, list or object.
bool holdsValue(const ordered_json &value);
// A cloud map (a snapshot's "expectedJson") as JSON, and back.
ordered_json fromCloud(const veltaro::cloud::Value &value);

} // namespace InstructorAnswerJson
