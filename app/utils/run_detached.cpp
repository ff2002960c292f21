#include "utils/run_detached.h"

#include "utils/debug_log.h"

#include <exception>

namespace {

QCoro::Task<void> guarded(QCoro::Task<void> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        logError(what.isEmpty() ? message : what + QStringLiteral(": ") + message);
    } catch (...) {
        logError(what.isEmpty() ? QStringLiteral("unknown exception") : what);
    }
}

} // namespace

void runDetached(QCoro::Task<void> task, QString what)
{
    // The wrapper's task is dropped on purpose: QCoro keeps a coroutine whose task is gone
    // running and frees it at its end; the wrapper holds the inner task until then.
    guarded(std::move(task), std::move(what));
}
