/*
 * Lets blocking test code drive coroutine-based cloud services: run() waits for a task and ends
 * the process if it fails, while spinUntil keeps the event loop turning until a condition holds.
 * CloudFixture places a GatedStore in front of an SQLite store, starts it and a local sign-in on
 * one shared backend, and installs both as the app's clients. The reset function it is given runs
 * after the installation and again before the clients are taken away. The helpers at the end reset
 * and await the same four progress stores.
 */
#pragma once

// The embedded cloud (document store and local sign-in on one temporary folder) installed into
// the app's clients, with local profiles to sign in and out, and a way to slow the cloud down.

#include "plugins/cloud_auth/local_auth.h"
#include "plugins/cloud_store/local_paths.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_services.h"
#include "services/achievements/achievement_store.h"
#include "services/cloud/cloud_store.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/preferences.h"
#include "services/task_progress_store.h"
#include "services/synced_store.h"
#include "support/test_support.h"
#include "utils/async_util.h"

#include <QDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace progresstest {

namespace cloud = veltaro::cloud;

// QCoro::waitFor cannot carry an exception out: a failing task gives none.
template <class T>
QCoro::Task<std::optional<T>> caught(QCoro::Task<T> task)
{
    // The task is a by-value parameter, so it lives in this coroutine's frame while it is awaited.
    // The exception's own text is lost, which is why run() can say no more than that a task
    // failed.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return std::nullopt;
    }
}

// A void task has no value whose absence could mean failure, so the outcome becomes a flag.
inline QCoro::Task<bool> caughtVoid(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

// qFatal ends the process, so the result below is dereferenced only when it holds a value.
template <class T>
T run(QCoro::Task<T> task)
{
    std::optional<T> result = QCoro::waitFor(caught(std::move(task)));
    if (!result)
        qFatal("task failed");
    return std::move(*result);
}

inline void run(QCoro::Task<void> task)
{
    if (!QCoro::waitFor(caughtVoid(std::move(task))))
        qFatal("task failed");
}

// Returns false when the time runs out, so callers have to check the result.
inline bool spinUntil(const std::function<bool()> &done, int ms = 8000)
{
    return QTest::qWaitFor(done, ms);
}

// The embedded document store behind a gate: while held, answers of reads and transactions
// wait (the work itself is done, as a slow network reply would be); counts the calls.
class GatedStore : public cloud::DocumentStore {
public:
    explicit GatedStore(std::shared_ptr<cloud::DocumentStore> inner) : m_inner(std::move(inner)) {}

    // The three switches can be changed while calls are under way. Queries and listeners pass
    // straight through, untouched by them and not counted.
    bool holdGets = false;
    bool holdTransactions = false;
    bool failAll = false;
    int gets = 0;
    int commits = 0;
    int transactions = 0;

    QCoro::Task<void> start(cloud::CloudOptions o) override { co_await m_inner->start(o); }
    bool isStarted() const override { return m_inner->isStarted(); }
    QString newId() override { return m_inner->newId(); }
    QCoro::Task<cloud::DocSnapshot> get(QString path, cloud::Source source) override
    {
        // Counted before the failure check, so a refused call adds to the number too. Commits and
        // transactions do the same.
        ++gets;
        failIfAsked();
        // Read before the wait: a write made while the gate is held does not appear in the held
        // answer.
        cloud::DocSnapshot doc = co_await m_inner->get(path, source);
        std::function<bool()> released = [this] { return !holdGets; };
        co_await boundedWait(std::move(released), 5, 800);  // at most 4 s
        co_return doc;
    }
    QCoro::Task<cloud::QuerySnapshot> query(cloud::Query q) override { co_return co_await m_inner->query(std::move(q)); }
    QCoro::Task<void> commit(cloud::Batch batch) override
    {
        // No hold applies to commits; failAll is the one switch that affects them.
        ++commits;
        failIfAsked();
        co_await m_inner->commit(std::move(batch));
    }
    QCoro::Task<cloud::Value> transaction(std::function<QCoro::Task<cloud::Value>(cloud::Transaction &)> fn) override
    {
        ++transactions;
        failIfAsked();
        // The transaction has already run when its answer is held, so other readers can see its
        // result before the caller does.
        cloud::Value v = co_await m_inner->transaction(std::move(fn));
        std::function<bool()> released = [this] { return !holdTransactions; };
        co_await boundedWait(std::move(released), 5, 800);  // at most 4 s
        co_return v;
    }
    std::unique_ptr<cloud::Subscription> listen(cloud::Query q, std::function<void(const cloud::QuerySnapshot &)> s,
                                                std::function<void(const cloud::CloudError &)> e) override
    {
        return m_inner->listen(std::move(q), std::move(s), std::move(e));
    }
    // Counts calls, not documents: a batch with three writes adds 1.
    int writes() const { return commits + transactions; }

private:
    void failIfAsked() const
    {
        if (failAll)
            throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("offline"));
    }
    std::shared_ptr<cloud::DocumentStore> m_inner;
};

class CloudFixture {
public:
    static constexpr const char *kPassword = "password-1";

    // m_folders exists before this body runs, so its root is available. Both services are started
    // before they are installed, and the stores are reset last, when the new clients are in place.
    explicit CloudFixture(std::function<void()> resetStores) : m_resetStores(std::move(resetStores))
    {
        Preferences::instance().reload();
        const QString dir = QDir(m_folders.root()).filePath(QStringLiteral("cloud"));
        QDir().mkpath(dir);
        m_backend = std::make_shared<cloud::local::LocalBackend>();
        auto embedded = std::make_shared<cloud::local::SqliteDocumentStore>(m_backend);
        store = std::make_shared<GatedStore>(embedded);
        m_auth = std::make_shared<cloud::local::LocalAuth>(m_backend);
        run(store->start(cloud::CloudOptions{dir}));
        run(m_auth->start(cloud::CloudOptions{dir}));
        CloudStore::install(store);
        CloudAuth::install(m_auth);
        m_resetStores();
    }

    ~CloudFixture()
    {
        // Opens the gates first so that waiting answers can finish during the short wait below.
        // The stores are reset while the clients are still installed.
        store->holdGets = store->holdTransactions = store->failAll = false;
        QTest::qWait(5);
        m_resetStores();
        CloudServices::reset();
        Preferences::instance().reload();
    }

    // Creates a local profile and leaves it signed in.
    QString createUser(const QString &name)
    {
        const cloud::User user = run(CloudAuth::instance().createLocalProfile(name, QString::fromLatin1(kPassword)));
        m_uids.insert(name, user.uid);
        return user.uid;
    }
    // Works for profiles made with createUser, which share the one password.
    void signIn(const QString &name) { run(CloudAuth::instance().signIn(cloud::Credential::local(name, QString::fromLatin1(kPassword)))); }
    void signOut() { run(CloudAuth::instance().signOut()); }
    QString uid(const QString &name) const { return m_uids.value(name); }

    // Lets the sign-in listeners and the background work of the given stores finish.
    static bool settle(std::initializer_list<const SyncedStoreBase *> stores)
    {
        // Gives the listeners time to begin; without it a store could look idle before its work
        // has started. False means that a store was still busy after 8 seconds.
        QTest::qWait(10);
        return spinUntil([&] {
            return std::all_of(stores.begin(), stores.end(), [](const SyncedStoreBase *s) { return s->isCloudIdle(); });
        });
    }

    // The user document as the backend holds it, and writes that bypass the access rules.
    cloud::Value userField(const QString &uid, const QString &field)
    {
        // Goes to the engine directly, past the gate, so it works while gets are held and leaves
        // the counters alone.
        const auto doc = m_backend->engine().read(cloud::local::parseDocumentPath(QStringLiteral("users/") + uid));
        return cloud::valueOf(doc.data, field);
    }
    void seedUserField(const QString &uid, const QString &field, cloud::Value value)
    {
        cloud::Write w{cloud::Write::Kind::Merge, QStringLiteral("users/") + uid, cloud::Map{{field, std::move(value)}}, {}};
        m_backend->engine().commit({w}, {}, {});
    }

    std::shared_ptr<GatedStore> store;

private:
    TempAppFolders m_folders;
    std::function<void()> m_resetStores;
    std::shared_ptr<cloud::local::LocalBackend> m_backend;
    std::shared_ptr<cloud::local::LocalAuth> m_auth;
    QMap<QString, QString> m_uids;
};

// The progress stores of subsystem 3, back to a fresh start, and waiting for their cloud work.
inline void resetProgressStores()
{
    // A store added here belongs in settleProgressStores as well, or tests would not wait for its
    // cloud work.
    TaskProgressStore::resetForTests();
    AchievementStore::resetForTests();
    ExerciseScoreStore::resetForTests();
    PlayerXpStore::resetForTests();
}

inline bool settleProgressStores()
{
    return CloudFixture::settle({&TaskProgressStore::instance(), &AchievementStore::instance(),
                                 &ExerciseScoreStore::instance(), &PlayerXpStore::instance()});
}

inline QList<int> numbersOf(const QList<AchievementDef> &defs)
{
    QList<int> nrs;
    for (const AchievementDef &d : defs)
        nrs.append(d.nr);
    return nrs;
}

} // namespace progresstest
