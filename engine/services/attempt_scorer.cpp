#include "engine/services/attempt_scorer.h"

#include <mutex>

namespace veltaro::cloud {

namespace {

// Read by whichever thread runs a function, installed by the thread that starts the app.
std::mutex g_mutex;
std::shared_ptr<const AttemptScorer> g_scorer;

} // namespace

void installAttemptScorer(std::shared_ptr<const AttemptScorer> scorer)
{
    const std::lock_guard lock(g_mutex);
    g_scorer = std::move(scorer);
}

std::shared_ptr<const AttemptScorer> attemptScorer()
{
    const std::lock_guard lock(g_mutex);
    return g_scorer;
}

} // namespace veltaro::cloud
