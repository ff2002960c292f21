#include "utils/app_singleton.h"

#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<void (*)()> resets;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void app_singleton_detail::registerReset(void (*reset)())
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    r.resets.push_back(reset);
}

void resetAllForTests()
{
    // A copy: a reset may create a singleton that was not needed before.
    std::vector<void (*)()> resets;
    {
        Registry &r = registry();
        const std::lock_guard lock(r.mutex);
        resets = r.resets;
    }
    for (void (*reset)() : resets)
        reset();
}
