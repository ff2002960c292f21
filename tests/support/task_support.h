#pragma once

#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

// Runs a task to its end on the event loop; false (and the error as a warning) when it throws.
template <typename T>
bool succeeds(QCoro::Task<T> task)
{
    auto wrapped = [](QCoro::Task<T> t) -> QCoro::Task<bool> {
        try {
            co_await std::move(t);
            co_return true;
        } catch (const std::exception &e) {
            qWarning("%s", e.what());
            co_return false;
        }
    };
    return QCoro::waitFor(wrapped(std::move(task)));
}

// The task's result, run to its end on the event loop; none (and the error as a warning) when
// it throws.
template <typename T>
std::optional<T> resultOf(QCoro::Task<T> task)
{
    auto wrapped = [](QCoro::Task<T> t) -> QCoro::Task<std::optional<T>> {
        try {
            co_return co_await std::move(t);
        } catch (const std::exception &e) {
            qWarning("%s", e.what());
            co_return std::nullopt;
        }
    };
    return QCoro::waitFor(wrapped(std::move(task)));
}
