#pragma once

#include <QCoro/QCoroTask>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// One answer that a coroutine awaits from the interface (a dialog's button, a sheet's choice).
// The waiter is always resumed through the event loop, never from inside the call that settles
// it: that call may be the destructor of the object that owns the wait, and the waiter must
// not run on while that object is half destroyed. An owner that goes away unanswered resumes
// its waiter with no answer.
template <class T>
class PendingAnswer {
public:
    PendingAnswer() = default;
    ~PendingAnswer() { settle(std::nullopt); }
    PendingAnswer(const PendingAnswer &) = delete;
    PendingAnswer &operator=(const PendingAnswer &) = delete;

    // Waits for the next answer; an earlier wait still open ends with none.
    QCoro::Task<std::optional<T>> wait()
    {
        settle(std::nullopt);
        auto state = std::make_shared<State>();
        m_state = state;
        // Built before the await: g++ 12 destroys a braced temporary of a co_await twice.
        Awaiter awaiter{state};
        co_await awaiter;
        co_return std::move(state->value);
    }

    bool isWaiting() const { return m_state != nullptr; }

    void settle(std::optional<T> value)
    {
        std::shared_ptr<State> state = std::exchange(m_state, nullptr);
        if (!state)
            return;
        state->value = std::move(value);
        QTimer::singleShot(0, [state] {
            if (auto h = std::exchange(state->waiter, {}))
                h.resume();
        });
    }

private:
    struct State {
        std::coroutine_handle<> waiter;
        std::optional<T> value;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
        void await_resume() const noexcept {}
    };

    std::shared_ptr<State> m_state;
};
