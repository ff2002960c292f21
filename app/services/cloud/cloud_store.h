#pragma once

#include "utils/app_singleton.h"

// The application's handle on the cloud document store. Start-up installs the store
// published by the plug-ins (CloudServices::installFromRegistry); tests install embedded
// instances. Without an installed store every call fails with CloudError Unavailable.
//
//   CloudStore &store = CloudStore::instance();
//   cloud::DocSnapshot doc = co_await store.get("users/" + uid);
//   co_await store.merge("users/" + uid, {{"notificationOptIn", true}});
//   co_await store.update("pvp_challenges/" + id, {{"challengerScore", 3}});   // NotFound when missing
//   QString id = co_await store.add("notifications", {{"uid", other}, ...});
//   cloud::Map merged = co_await store.runTransaction<cloud::Map>(
//       [=](cloud::Transaction &tx) -> QCoro::Task<cloud::Map> { ... });
//   auto sub = store.listen(cloud::Query::of("notifications").whereEqual("uid", uid), onSnapshot);

#include "engine/services/cloud_store.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace cloud = veltaro::cloud;

class CloudStore {
public:
    static CloudStore &instance();
    friend class AppSingleton<CloudStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    // Replaces the store behind the accessor (nullptr: none).
    static void install(std::shared_ptr<cloud::DocumentStore> store);
    static bool isInstalled();

    // Starts the store with the app data folder.
    QCoro::Task<void> start();
    bool isStarted() const;

    QString newId();
    QCoro::Task<cloud::DocSnapshot> get(const QString &path, cloud::Source source = cloud::Source::Default);
    QCoro::Task<cloud::QuerySnapshot> query(cloud::Query q);
    QCoro::Task<void> commit(cloud::Batch batch);

    QCoro::Task<void> set(const QString &path, cloud::Map data);
    QCoro::Task<void> merge(const QString &path, cloud::Map data);
    QCoro::Task<void> update(const QString &path, cloud::Map dottedFields);
    QCoro::Task<void> remove(const QString &path);
    // Writes a new document under a fresh id in the collection; returns the id.
    QCoro::Task<QString> add(const QString &collectionPath, cloud::Map data);

    // Runs fn as a transaction (again on a conflict) and gives its result. An exception that
    // fn throws aborts the transaction and reaches the caller unchanged.
    template <class T>
    QCoro::Task<T> runTransaction(std::function<QCoro::Task<T>(cloud::Transaction &)> fn);

    std::unique_ptr<cloud::Subscription> listen(cloud::Query q, std::function<void(const cloud::QuerySnapshot &)> onSnapshot,
                                                std::function<void(const cloud::CloudError &)> onError = {});

private:
    CloudStore() = default;
    static std::shared_ptr<cloud::DocumentStore> backend();  // throws Unavailable when none is installed
    QCoro::Task<cloud::Value> runRaw(std::function<QCoro::Task<cloud::Value>(cloud::Transaction &)> fn);
};

namespace cloud_store_detail {

template <class T>
using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// One run of the caller's function; its result waits in `result` for the commit.
template <class T>
QCoro::Task<cloud::Value> step(std::function<QCoro::Task<T>(cloud::Transaction &)> fn, cloud::Transaction &tx,
                               std::shared_ptr<std::optional<Slot<T>>> result)
{
    if constexpr (std::is_void_v<T>) {
        co_await fn(tx);
    } else {
        result->emplace(co_await fn(tx));
    }
    co_return cloud::Value();
}

template <class T>
QCoro::Task<T> finish(QCoro::Task<cloud::Value> committed, std::shared_ptr<std::optional<Slot<T>>> result)
{
    co_await std::move(committed);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(**result);
}

} // namespace cloud_store_detail

// Not a coroutine itself: g++ 12 mishandles lambdas that capture a coroutine's parameters.
template <class T>
QCoro::Task<T> CloudStore::runTransaction(std::function<QCoro::Task<T>(cloud::Transaction &)> fn)
{
    auto result = std::make_shared<std::optional<cloud_store_detail::Slot<T>>>();
    std::function<QCoro::Task<cloud::Value>(cloud::Transaction &)> wrapped =
        [fn = std::move(fn), result](cloud::Transaction &tx) { return cloud_store_detail::step<T>(fn, tx, result); };
    return cloud_store_detail::finish<T>(runRaw(std::move(wrapped)), result);
}
