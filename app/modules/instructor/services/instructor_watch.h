#pragma once

#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// One polled subscription: a poll at once, then one per interval until it is destroyed.
// Polls may overlap on a slow store; a result that finishes after a newer one is dropped, so
// the listener never steps back to an older state. A poll gives none to emit nothing.
template <class T>
class InstructorWatch {
public:
    using Poll = std::function<QCoro::Task<std::optional<T>>()>;
    using Listener = std::function<void(const T &)>;

    InstructorWatch(int intervalMs, Poll poll, Listener listener)
        : m_state(std::make_shared<State>(State{std::move(poll), std::move(listener)}))
    {
        m_timer.setInterval(intervalMs);
        std::weak_ptr<State> weak = m_state;
        QObject::connect(&m_timer, &QTimer::timeout, [weak] {
            if (auto s = weak.lock())
                runPoll(s);
        });
        // The first poll first; the periodic ones follow it.
        runDetached(firstPoll(m_state, &m_timer), QStringLiteral("watch"));
    }
    ~InstructorWatch() { m_state->closed = true; }

    InstructorWatch(const InstructorWatch &) = delete;
    InstructorWatch &operator=(const InstructorWatch &) = delete;

    int interval() const { return m_timer.interval(); }

private:
    struct State {
        Poll poll;
        Listener listener;
        bool closed = false;
        quint64 started = 0;
        quint64 delivered = 0;
    };

    static QCoro::Task<void> runPollTask(std::shared_ptr<State> s)
    {
        const quint64 seq = ++s->started;
        std::optional<T> value = co_await s->poll();
        if (s->closed || !value || seq < s->delivered)
            co_return;
        s->delivered = seq;
        s->listener(*value);
    }
    static void runPoll(std::shared_ptr<State> s) { runDetached(runPollTask(std::move(s)), QStringLiteral("watch")); }
    // The timer belongs to the watch: it is touched only while the watch is not closed.
    static QCoro::Task<void> firstPoll(std::shared_ptr<State> s, QTimer *timer)
    {
        co_await runPollTask(s);
        if (!s->closed)
            timer->start();
    }

    std::shared_ptr<State> m_state;
    QTimer m_timer;
};
