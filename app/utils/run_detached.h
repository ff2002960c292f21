#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <utility>

// Starts a task that nobody awaits. It runs on through the event loop after the caller has
// returned (or is gone), and its frame is freed when it ends. An exception that escapes it is
// written to the debug log as an error, prefixed with what, instead of being lost or ending the
// process. Tasks that touch an object must check that it still exists after each co_await.
void runDetached(QCoro::Task<void> task, QString what = {});

namespace run_detached_detail {
template <class T>
QCoro::Task<void> dropResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}
} // namespace run_detached_detail

// The same for a task with a result, which is dropped.
template <class T>
void runDetached(QCoro::Task<T> task, QString what = {})
{
    runDetached(run_detached_detail::dropResult<T>(std::move(task)), std::move(what));
}
