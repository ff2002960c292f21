#include "services/cloud/cloud_store.h"

#include "utils/app_folders.h"

namespace {
std::shared_ptr<cloud::DocumentStore> &current()
{
    static std::shared_ptr<cloud::DocumentStore> store;
    return store;
}
} // namespace

CloudStore &CloudStore::instance()
{
    return AppSingleton<CloudStore>::instance();
}

void CloudStore::resetState()
{
    install(nullptr);
}

void CloudStore::install(std::shared_ptr<cloud::DocumentStore> store)
{
    current() = std::move(store);
}

bool CloudStore::isInstalled()
{
    return current() != nullptr;
}

// The installed store, held for the whole call even if another one is installed meanwhile.
std::shared_ptr<cloud::DocumentStore> CloudStore::backend()
{
    if (!current())
        throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("The cloud store is not available"));
    return current();
}

QCoro::Task<void> CloudStore::start()
{
    auto store = backend();
    // Built before the await: g++ 12 frees temporaries of a braced list inside co_await twice.
    const cloud::CloudOptions options{AppFolders::appDataDir()};
    co_await store->start(options);
}

bool CloudStore::isStarted() const
{
    return current() && current()->isStarted();
}

QString CloudStore::newId()
{
    return backend()->newId();
}

QCoro::Task<cloud::DocSnapshot> CloudStore::get(const QString &path, cloud::Source source)
{
    auto store = backend();
    co_return co_await store->get(path, source);
}

QCoro::Task<cloud::QuerySnapshot> CloudStore::query(cloud::Query q)
{
    auto store = backend();
    co_return co_await store->query(std::move(q));
}

QCoro::Task<void> CloudStore::commit(cloud::Batch batch)
{
    auto store = backend();
    co_await store->commit(std::move(batch));
}

QCoro::Task<void> CloudStore::set(const QString &path, cloud::Map data)
{
    cloud::Batch b;
    b.set(path, std::move(data));
    co_await commit(std::move(b));
}

QCoro::Task<void> CloudStore::merge(const QString &path, cloud::Map data)
{
    cloud::Batch b;
    b.merge(path, std::move(data));
    co_await commit(std::move(b));
}

QCoro::Task<void> CloudStore::update(const QString &path, cloud::Map dottedFields)
{
    cloud::Batch b;
    b.update(path, dottedFields);
    co_await commit(std::move(b));
}

QCoro::Task<void> CloudStore::remove(const QString &path)
{
    cloud::Batch b;
    b.remove(path);
    co_await commit(std::move(b));
}

QCoro::Task<QString> CloudStore::add(const QString &collectionPath, cloud::Map data)
{
    const QString id = newId();
    co_await set(collectionPath + QLatin1Char('/') + id, std::move(data));
    co_return id;
}

QCoro::Task<cloud::Value> CloudStore::runRaw(std::function<QCoro::Task<cloud::Value>(cloud::Transaction &)> fn)
{
    auto store = backend();
    co_return co_await store->transaction(std::move(fn));
}

std::unique_ptr<cloud::Subscription> CloudStore::listen(cloud::Query q,
                                                        std::function<void(const cloud::QuerySnapshot &)> onSnapshot,
                                                        std::function<void(const cloud::CloudError &)> onError)
{
    return backend()->listen(std::move(q), std::move(onSnapshot), std::move(onError));
}
