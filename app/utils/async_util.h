#pragma once

#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

// Waits and time-outs for coroutines. Everything runs on the calling thread's event loop;
// nothing here blocks.

// Resumes after ms milliseconds (at once for ms <= 0, still through the event loop).
QCoro::Task<void> sleepMs(int ms);

// Thrown by withTimeout when the task did not finish in time.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(int ms);
    int timeoutMs() const { return m_ms; }

private:
    int m_ms;
};

// Polls done() first and then after each wait of intervalMs, for at most maxWaits waits:
// true as soon as done() holds, false when it still does not after the last wait.
QCoro::Task<bool> boundedWait(std::function<bool()> done, int intervalMs, int maxWaits);

namespace async_detail {

// What a task and its timer share. A task that finishes after its time-out still writes here,
// so the state lives until both sides are done with it.
template <class T>
struct TimeoutState {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>>;

    std::coroutine_handle<> waiter;
    bool finished = false;
    bool timedOut = false;
    Value value;
    std::exception_ptr error;
    QTimer *timer = nullptr;

    ~TimeoutState()
    {
        // The timer may be the sender whose signal is being handled right now.
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }

    void resumeWaiter()
    {
        if (auto h = std::exchange(waiter, {}))
            h.resume();
    }

    void finish()
    {
        finished = true;
        if (timer)
            timer->stop();
        if (!timedOut)
            resumeWaiter();
    }

    void expire()
    {
        if (finished || timedOut)
            return;
        timedOut = true;
        resumeWaiter();
    }
};

template <class T>
struct TimeoutAwaiter {
    TimeoutState<T> *state;
    bool await_ready() const noexcept { return state->finished || state->timedOut; }
    void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
    void await_resume() const noexcept {}
};

// Runs the task to its end, whether or not anybody still waits for it.
template <class T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<TimeoutState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            state->value.emplace(co_await std::move(task));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->finish();
}

} // namespace async_detail

// The task's result, or TimeoutError when it has not finished after ms milliseconds. An
// exception of the task passes through. A task that finishes late runs to its end harmlessly;
// its result is dropped.
template <class T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, int ms)
{
    auto state = std::make_shared<async_detail::TimeoutState<T>>();
    state->timer = new QTimer;
    state->timer->setSingleShot(true);
    state->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(state->timer, &QTimer::timeout, state->timer,
                     [weak = std::weak_ptr<async_detail::TimeoutState<T>>(state)] {
                         if (auto s = weak.lock())
                             s->expire();
                     });
    state->timer->start(std::max(ms, 0));

    runDetached(async_detail::runInto<T>(std::move(task), state), QStringLiteral("withTimeout"));

    co_await async_detail::TimeoutAwaiter<T>{state.get()};

    if (state->timedOut)
        throw TimeoutError(ms);
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*state->value);
}
