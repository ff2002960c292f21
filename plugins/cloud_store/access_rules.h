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

// What a caller reads of a document it may read: the stored one, less the fields kept from it.
// A non-owner of an exam never sees its join code, nor the model solutions of its tasks before
// its own correction has been released, nor the tasks at all before it started an attempt (the
// rules refuse the task documents then; inline task lists come back empty).
Map redactForReader(const ResourcePath &path, Map doc, const RuleContext &ctx);

// Whether the caller's rows of the collection are cut down (the tasks of an exam it sits): its
// filters then have to be held against what it is shown, never against what is kept from it.
bool filtersSeeRedactedRows(const ResourcePath &collection, const RuleContext &ctx);

// A task record (or its snapshot's owner map) without the fields that give away the answer:
// keys starting with "expected", the "korrekt"/"correct" flags of options, and model
// solutions. What the runner needs to show the task stays, also the part prompts of a frozen
// action-step question.
Map taskWithoutSolutions(const Map &task);

// Answers reach the server this long after the time limit and still count: the network's
// share of the last save. Later writes and hand-ins of the attempt are refused.
inline constexpr qint64 kAttemptGraceMs = 30'000;
// The limit of an exam that names none, as the app reads such an exam.
inline constexpr qint64 kDefaultTimeLimitSec = 1800;
// The last moment (with the grace) at which the started attempt `submission` of `exam` takes
// answers; none when it has no start time.
std::optional<Timestamp> attemptDeadline(const Map &exam, const Map &submission);

} // namespace veltaro::cloud::local
