#pragma once

#include "engine/services/cloud_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Tolerant readers of stored instructor records: missing entries take the caller's default,
// an entry of a type the record cannot take throws InstructorReadError.
namespace instructor_fields {

// The stored value as text: texts unchanged, numbers as their digits.
QString textForm(const veltaro::cloud::Value &v);
QString textOr(const veltaro::cloud::Map &map, const QString &key, const QString &fallback = {});
// A number's integer part (toward zero); `fallback` when missing.
qint64 wholeNumber(const veltaro::cloud::Map &map, const QString &key, qint64 fallback);
// A time stamp in local time; none when missing.
std::optional<QDateTime> localTime(const veltaro::cloud::Map &map, const QString &key);
const veltaro::cloud::Array &listOrEmpty(const veltaro::cloud::Map &map, const QString &key);
// The trimmed text; none when missing or blank.
std::optional<QString> trimmedText(const veltaro::cloud::Map &map, const QString &key);
// True only for the stored boolean true.
bool isTrue(const veltaro::cloud::Map &map, const QString &key);

} // namespace instructor_fields
