#pragma once

// Shared pieces of the cloud tests: embedded clients on one folder, and running tasks that
// may throw (QCoro::waitFor cannot carry an exception out).

#include "plugins/cloud_auth/local_auth.h"
#include "plugins/cloud_core/local_functions.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "plugins/web_sign_in/no_web_view_flow.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <optional>
#include <variant>

namespace cloudtest {

using namespace veltaro::cloud;

template <class T>
struct Outcome {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::optional<CloudError> error;
    QString otherError;

    bool ok() const { return value.has_value(); }
    CloudError::Code code() const { return error ? error->code() : CloudError::Code::Internal; }
};

template <class T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> out;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out.value.emplace();
        } else {
            out.value.emplace(co_await std::move(task));
        }
    } catch (const CloudError &e) {
        out.error = e;
    } catch (const std::exception &e) {
        out.otherError = QString::fromUtf8(e.what());
    }
    co_return out;
}

template <class T>
Outcome<T> run(QCoro::Task<T> task)
{
    return QCoro::waitFor(capture(std::move(task)));
}

// One client of the embedded cloud (one "machine"), optionally acting as a user without
// going through the sign-in.
struct Client {
    std::shared_ptr<local::LocalBackend> backend = std::make_shared<local::LocalBackend>();
    std::shared_ptr<DocumentStore> store = std::make_shared<local::SqliteDocumentStore>(backend);

    explicit Client(const QString &dir, std::optional<QString> uid = {})
    {
        const auto started = run(store->start(CloudOptions{dir}));
        if (!started.ok())
            qFatal("store did not start: %s", qPrintable(started.error ? started.error->message() : started.otherError));
        backend->setUid(uid);
    }

    // Writes with the rights of the backend, for test fixtures.
    void seed(const QString &path, Map data)
    {
        backend->engine().commit({Write{Write::Kind::Set, path, std::move(data), {}}}, {}, nullptr);
        backend->announceCommit({local::parseDocumentPath(path).parentText()});
    }
    std::optional<Map> raw(const QString &path)
    {
        local::StoredDoc d = backend->engine().read(local::parseDocumentPath(path));
        return d.exists ? std::optional<Map>(d.data) : std::nullopt;
    }
};

// Runs the event loop until pred holds or ms pass.
inline bool spinUntil(const std::function<bool()> &pred, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

} // namespace cloudtest
