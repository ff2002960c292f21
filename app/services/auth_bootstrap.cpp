#include "services/auth_bootstrap.h"

#include "utils/async_util.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <memory>

namespace {

// Resolves with the first event of the sign-in state stream, or after the time limit.
QCoro::Task<void> firstStateEvent(int timeoutMs)
{
    // The stream's callback starts this timer at once, so its time-out signal ends the wait on
    // the next turn of the event loop: no polling interval is added to the start.
    auto heard = std::make_shared<QTimer>();
    heard->setSingleShot(true);
    std::unique_ptr<cloud::Subscription> sub;
    try {
        std::weak_ptr<QTimer> weak = heard;
        sub = CloudAuth::instance().onStateChanged([weak](const std::optional<cloud::User> &) {
            if (auto timer = weak.lock())
                timer->start(0);
        });
    } catch (const std::exception &) {
        co_return;
    }
    co_await qCoro(heard.get(), &QTimer::timeout, std::chrono::milliseconds(timeoutMs));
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
