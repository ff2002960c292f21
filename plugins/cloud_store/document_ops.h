#pragma once

#include "engine/services/cloud_store.h"

#include <optional>

namespace veltaro::cloud::local {

// Limits of one stored document.
inline constexpr qsizetype kMaxDocumentBytes = 1024 * 1024;
inline constexpr int kMaxNestingDepth = 20;

// Throws CloudError InvalidArgument for values a document cannot hold: non-finite numbers,
// arrays inside arrays, write markers where they have no meaning, empty or reserved keys,
// broken text, nesting deeper than kMaxNestingDepth.
void validateWrite(const Write &w);
void validateFilter(const Filter &f);

// The document after the write, given the current one (none: missing); none: deleted.
// Server time markers become serverTime. Update of a missing document throws NotFound.
std::optional<Map> applyWrite(const Write &w, const std::optional<Map> &current, Timestamp serverTime);

// Whether the double is a whole number an integer can equal, from -2^63 to below 2^63 (not NaN
// nor an infinity): the numbers that compare exactly with integers.
bool isWholeInt64(double d);

// Query semantics: numbers compare by value across integer and double.
bool matchesFilter(const Map &doc, const Filter &f);
bool queryEquals(const Value &a, const Value &b);

} // namespace veltaro::cloud::local
