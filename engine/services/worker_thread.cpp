/*
 * Starts a thread for one piece of work, suspends the calling coroutine on a future, then joins
 * the thread and rethrows there whatever the work threw.
 */
#include "engine/services/worker_thread.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QThread>

#include <exception>
#include <memory>

namespace veltaro {

QCoro::Task<void> runOnWorkerThread(std::function<void()> work)
{
    auto promise = std::make_shared<QPromise<void>>();
    auto error = std::make_shared<std::exception_ptr>();
    QFuture<void> done = promise->future();
    std::unique_ptr<QThread> worker(QThread::create([work = std::move(work), promise, error] {
        promise->start();
        try {
            work();
        } catch (...) {
            *error = std::current_exception();
        }
        // Reached after a throw too; without it the awaiting coroutine would never resume.
        promise->finish();
    }));
    worker->start();
    co_await done;
    // The work is over; only the thread's own exit may be left.
    worker->wait();
    if (*error)
        std::rethrow_exception(*error);
}

} // namespace veltaro
