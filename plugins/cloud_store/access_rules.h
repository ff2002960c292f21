#pragma once

#include "engine/services/cloud_store.h"
#include "engine/services/cloud_value.h"
#include "plugins/cloud_store/local_paths.h"

#include <functional>
#include <optional>

namespace veltaro::cloud::local {

enum class RuleOp { Get, List, Create, Update, Delete };

struct RuleContext {
    std::optional<QString> uid;  // the signed-in caller
    // The current content of another document (a parent exam, course or template).
    std::function<std::optional<Map>(const ResourcePath &)> lookup;
};

// Decides one access of the signed-in caller. `before` is the stored document (null when
// missing), `after` the document a write would leave (null for a delete). An update without
// `before` is one of a missing document, which then fails as not found. Every read and write
// of a client goes through here; only the callable functions bypass it.
bool rulesAllow(RuleOp op, const ResourcePath &path, const Map *before, const Map *after, const RuleContext &ctx);

// Decides a query before it runs: it is allowed only when every document it could return is
// one the caller may list (for example, when it is constrained to the caller's own uid), so
// its answer never depends on documents the caller cannot read.
bool queryAllowed(const ResourcePath &collection, const std::vector<Filter> &where, const RuleContext &ctx);

QString ruleOpName(RuleOp op);

} // namespace veltaro::cloud::local
