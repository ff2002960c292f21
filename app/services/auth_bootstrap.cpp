#include "services/auth_bootstrap.h"

#include "utils/async_util.h"

#include <QTimer>

namespace {

// Resolves with the first event of the sign-in state stream, or after the time limit.
QCoro::Task<void> firstStateEvent(int timeoutMs)
{
    auto done = std::make_shared<bool>(false);
    std::unique_ptr<cloud::Subscription> sub;
    try {
        sub = CloudAuth::instance().onStateChanged([done](const std::optional<cloud::User> &) { *done = true; });
    } catch (const std::exception &) {
        co_return;
    }
    const int step = 20;
    // Built in its own statement: g++ 12 destroys a lambda written inside co_await twice.
    std::function<bool()> heard = [done] { return *done; };
    co_await boundedWait(std::move(heard), step, timeoutMs / step);
}

} // namespace

QCoro::Task<std::optional<cloud::User>> AuthBootstrap::waitForInitialAuthState()
{
    co_await firstStateEvent(4000);
    if (auto user = CloudAuth::instance().currentUser())
        co_return user;
    // The local sign-in has restored its session before its first event, so no user can
    // appear later; waiting further would only keep the window hidden.
    if (CloudAuth::instance().isStarted())
        co_return std::nullopt;
    for (int i = 0; i < 28; ++i) {
        co_await sleepMs(250);
        if (auto user = CloudAuth::instance().currentUser())
            co_return user;
    }
    co_return std::nullopt;
}
