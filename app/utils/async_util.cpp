#include "utils/async_util.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>
#include <string>

QCoro::Task<void> sleepMs(int ms)
{
    // A precise timer: a coarse one may fire up to 5 % early, and timed steps must not.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(std::max(ms, 0));
    co_await qCoro(timer).waitForTimeout();
}

TimeoutError::TimeoutError(int ms)
    : std::runtime_error("time-out after " + std::to_string(ms) + " ms"), m_ms(ms)
{
}

QCoro::Task<bool> boundedWait(std::function<bool()> done, int intervalMs, int maxWaits)
{
    if (done())
        co_return true;
    for (int i = 0; i < maxWaits; ++i) {
        co_await sleepMs(intervalMs);
        if (done())
            co_return true;
    }
    co_return false;
}
