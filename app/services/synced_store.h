#pragma once

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "utils/async_util.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

class Preferences;

// The mechanics shared by every store that keeps a learner's progress per user scope in the
// local preferences and mirrors it into one field of the user's cloud document "users/<uid>":
// scoped keys with the guest's fallback on the bare legacy key, the sign-in listener, scope
// switches that hand the guest's values to a user, the synchronisation with the cloud, the
// background push through a transaction, and the bounded wait for the store's own cloud work.
//
// Local writes always come first; cloud failures are swallowed. A synchronisation or push
// belongs to the user and scope it started with: whatever happens to the sign-in meanwhile,
// its result is written into that scope only.

// What one comparison with the cloud decided.
struct CloudMergeOutcome {
    bool localChanged = false;
    bool writeCloud = false;
};

class SyncedStoreBase : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleWaitMs = 40;
    static constexpr int kIdleWaitTimes = 80;

    // "<base>__<scope>"
    static QString scopedKey(const QString &base, const QString &scope);

    const QString &scope() const { return m_scope; }
    const QString &guestScope() const { return m_guestScope; }
    bool isLoaded() const { return m_loaded; }
    // No cloud operation of this store is running or waiting to start.
    bool isCloudIdle() const { return m_busy == 0 && m_pending == 0; }

    // A cloud value as text: texts as they are, numbers in their shortest form.
    static QString cloudText(const cloud::Value &value);
    // JSON records in the cloud and back (time stamps become milliseconds).
    static cloud::Value cloudFromJson(const nlohmann::ordered_json &json);
    static nlohmann::ordered_json jsonFromCloud(const cloud::Value &value);
    // The merged write of one field: its data plus "updatedAt" = the server time of the commit.
    static cloud::Map fieldWrite(const QString &field, cloud::Map data);

Q_SIGNALS:
    void changed();

protected:
    // Prefs-only stores read every value from the preferences and compare a user scope with the
    // cloud once; in-memory stores hold the current scope's values, notify their listeners and
    // compare with the cloud at every ensureLoaded while signed in.
    enum class Mode { PrefsOnly, InMemory };

    SyncedStoreBase(Mode mode, QString cloudField, QString guestScope);
    ~SyncedStoreBase() override;

    // The signed-in user, or none (also when the sign-in service fails).
    static std::optional<QString> uidOrNull();
    static QString userPath(const QString &uid);

    QCoro::Task<void> awaitCloudIdle();

    // Reads of a scope; the guest scope falls back on the bare key when its own key is absent.
    std::optional<QStringList> readStringList(const QString &base, const QString &scope) const;
    std::optional<double> readDouble(const QString &base, const QString &scope) const;
    std::optional<qint64> readInt(const QString &base, const QString &scope) const;
    template <class T>
    std::optional<T> readWithFallback(std::optional<T> (Preferences::*get)(const QString &) const, const QString &base,
                                      const QString &scope) const;
    // emptyFallsBack: an empty text counts as absent for the fallback too.
    std::optional<QString> readString(const QString &base, const QString &scope, bool emptyFallsBack = false) const;

    // Writes under the scoped key; a value that reads back as it is already is not written again
    // (every write rewrites the preference file).
    void writeStringList(const QString &base, const QString &scope, const QStringList &value) const;
    void writeDouble(const QString &base, const QString &scope, double value) const;
    void writeInt(const QString &base, const QString &scope, qint64 value) const;
    void writeString(const QString &base, const QString &scope, const QString &value) const;
    void removeKey(const QString &base, const QString &scope) const;

    // Runs a task to its end without anybody waiting for it; its failures are swallowed.
    void launch(QCoro::Task<void> task);

    // Back to the state of a fresh process (tests): guest scope, not loaded, unhooked. Tasks
    // still running from before change nothing any more.
    void resetBase();

    class BusyGuard {
    public:
        explicit BusyGuard(SyncedStoreBase *store) : m_store(store) { ++m_store->m_busy; }
        ~BusyGuard() { --m_store->m_busy; }
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;

    private:
        SyncedStoreBase *m_store;
    };

    const Mode m_mode;
    const QString m_field;
    const QString m_guestScope;
    QString m_scope;
    bool m_loaded = false;
    bool m_hooked = false;
    int m_busy = 0;     // cloud operations in flight
    int m_pending = 0;  // launched tasks not yet finished
    // The user scope that has been compared with the cloud (prefs-only stores); empty: none.
    QString m_syncedScope;
    std::unique_ptr<cloud::Subscription> m_authSubscription;
    // Bumped by every reset, so that tasks of an earlier life change nothing.
    int m_generation = 0;
};

// The store's own parts: how its values S are read from and written to a scope, how they merge
// with a guest's, with the cloud field, and how they look in the cloud. S needs operator==.
template <class S>
class SyncedStore : public SyncedStoreBase {
public:
    // Makes the store ready for the current user; every public read or write awaits it first.
    QCoro::Task<void> ensureLoaded();
    // Compares the current user's cloud field with the local values; failures are swallowed.
    QCoro::Task<void> syncWithCloud();

protected:
    using SyncedStoreBase::SyncedStoreBase;

    virtual S readScope(const QString &scope) const = 0;
    virtual void writeScope(const QString &scope, const S &values) = 0;
    // A user's values with a guest's handed over (on the switch from the guest to a user).
    virtual S mergeGuest(const S &user, const S &guest) const = 0;
    // Merges the cloud field (null when missing) into the local values of a scope and decides
    // whether the cloud is to be written. Throwing ends the synchronisation without any write.
    virtual CloudMergeOutcome mergeFromCloud(S &local, const cloud::Value &field, const QString &scope) const = 0;
    // The merge inside a push transaction: a snapshot with what the cloud holds. Tolerant: a
    // malformed cloud field is overwritten from the snapshot.
    virtual S mergeWithCloud(const S &snapshot, const cloud::Value &field) const = 0;
    // The field's map without "updatedAt".
    virtual cloud::Map toCloud(const S &values) const = 0;
    // Takes a committed result into the local values; true when they changed. Values recorded
    // while the transaction ran are kept: the default merges like a guest hand-over.
    virtual bool takeMerged(S &local, const S &merged) const;

    // Whether the synchronisation writes with a plain merged write or through the transaction,
    // and whether a push uses the transaction or a plain write.
    virtual bool syncWritesThroughTransaction() const { return false; }
    virtual bool pushesThroughTransaction() const { return true; }
    // Called right before a plain cloud write for a scope.
    virtual void beforePlainWrite(const QString &scope) {}
    // A scope's values were loaded into memory (in-memory stores).
    virtual void scopeLoaded() {}

    // The values of a scope: the held ones for the current scope of an in-memory store.
    S valuesOf(const QString &scope) const;
    S current() const { return valuesOf(m_scope); }
    // Stores values for a scope: its preferences, and the held values when it is current.
    void commit(const QString &scope, const S &values);
    void notifyIfInMemory();
    // The local change is stored: starts the push for the signed-in user without waiting.
    void startPush();
    void resetStore();

    S m_state{};

private:
    QCoro::Task<void> switchScope(QString newScope);
    QCoro::Task<void> ensureScopeForCurrentUser();
    void hookAuth();
    QCoro::Task<void> onAuthEvent(std::optional<QString> uid, int generation);
    QCoro::Task<void> pushCloud(int generation);
    QCoro::Task<void> writeCloud(QString uid, QString scope, S values, bool throughTransaction);
    QCoro::Task<void> writeCloudMerged(QString uid, QString scope);
};

// Declares a store's own parts of SyncedStore<S> in its class.
#define VELTARO_SYNCED_STORE_PARTS(S)                                                                            \
    S readScope(const QString &scope) const override;                                                            \
    void writeScope(const QString &scope, const S &values) override;                                             \
    S mergeGuest(const S &user, const S &guest) const override;                                                  \
    CloudMergeOutcome mergeFromCloud(S &local, const cloud::Value &field, const QString &scope) const override;  \
    S mergeWithCloud(const S &snapshot, const cloud::Value &field) const override;                               \
    cloud::Map toCloud(const S &values) const override;

// ---------------------------------------------------------------------------------------------

template <class S>
bool SyncedStore<S>::takeMerged(S &local, const S &merged) const
{
    S combined = mergeGuest(local, merged);
    if (combined == local)
        return false;
    local = std::move(combined);
    return true;
}

template <class S>
S SyncedStore<S>::valuesOf(const QString &scope) const
{
    if (m_mode == Mode::InMemory && scope == m_scope)
        return m_state;
    return readScope(scope);
}

template <class S>
void SyncedStore<S>::commit(const QString &scope, const S &values)
{
    if (m_mode == Mode::InMemory && scope == m_scope)
        m_state = values;
    writeScope(scope, values);
}

template <class S>
void SyncedStore<S>::notifyIfInMemory()
{
    if (m_mode == Mode::InMemory)
        Q_EMIT changed();
}

template <class S>
void SyncedStore<S>::resetStore()
{
    resetBase();
    m_state = S{};
}

template <class S>
QCoro::Task<void> SyncedStore<S>::ensureLoaded()
{
    const std::optional<QString> uid = uidOrNull();
    const QString wanted = uid.value_or(m_guestScope);
    if (m_mode == Mode::PrefsOnly) {
        hookAuth();
        if (wanted != m_scope) {
            co_await switchScope(wanted);
            m_syncedScope.clear();
        }
        if (uid && m_syncedScope != m_scope) {
            const QString scope = m_scope;
            co_await syncWithCloud();
            if (m_scope == scope)
                m_syncedScope = scope;
        }
        co_return;
    }
    if (m_loaded) {
        co_await ensureScopeForCurrentUser();
    } else {
        // The first load goes straight to the user's scope and hands over no guest values.
        m_scope = wanted;
        m_state = readScope(m_scope);
        scopeLoaded();
        m_loaded = true;
        Q_EMIT changed();
        hookAuth();
    }
    if (uidOrNull())
        co_await syncWithCloud();
}

template <class S>
QCoro::Task<void> SyncedStore<S>::ensureScopeForCurrentUser()
{
    const QString wanted = uidOrNull().value_or(m_guestScope);
    if (wanted != m_scope)
        co_await switchScope(wanted);
}

template <class S>
void SyncedStore<S>::hookAuth()
{
    if (m_hooked)
        return;
    m_hooked = true;
    try {
        const int generation = m_generation;
        m_authSubscription = CloudAuth::instance().onStateChanged(
            [this, generation](const std::optional<cloud::User> &user) {
                launch(onAuthEvent(user ? std::optional<QString>(user->uid) : std::nullopt, generation));
            });
    } catch (...) {
        // Without a sign-in service the store stays with the scope it has.
    }
}

template <class S>
QCoro::Task<void> SyncedStore<S>::onAuthEvent(std::optional<QString> uid, int generation)
{
    try {
        if (generation != m_generation)
            co_return;
        if (m_mode == Mode::PrefsOnly) {
            const QString wanted = uid.value_or(m_guestScope);
            if (wanted != m_scope) {
                co_await switchScope(wanted);
                m_syncedScope.clear();
            }
            if (!uid) {
                m_syncedScope.clear();
            } else {
                const QString scope = m_scope;
                co_await syncWithCloud();
                if (m_scope == scope && generation == m_generation)
                    m_syncedScope = scope;
            }
            co_return;
        }
        co_await ensureScopeForCurrentUser();
        if (!uid)
            Q_EMIT changed();
        else
            co_await syncWithCloud();
    } catch (...) {
    }
}

template <class S>
QCoro::Task<void> SyncedStore<S>::switchScope(QString newScope)
{
    co_await awaitCloudIdle();
    const QString oldScope = m_scope;
    if (newScope == oldScope)
        co_return;
    const S oldValues = valuesOf(oldScope);
    if (m_mode == Mode::InMemory && m_loaded)
        writeScope(oldScope, oldValues);
    m_scope = newScope;
    S values = readScope(newScope);
    if (m_mode == Mode::InMemory) {
        m_state = values;
        scopeLoaded();
    }
    // Only a guest's values are handed over, and only to a user.
    if (oldScope == m_guestScope && newScope != m_guestScope) {
        S merged = mergeGuest(values, oldValues);
        commit(newScope, merged);
    }
    notifyIfInMemory();
}

template <class S>
QCoro::Task<void> SyncedStore<S>::syncWithCloud()
{
    co_await awaitCloudIdle();
    const std::optional<QString> uid = uidOrNull();
    if (!uid)
        co_return;
    if (m_scope != *uid)
        co_await switchScope(*uid);
    const QString scope = *uid;
    const int generation = m_generation;
    BusyGuard busy(this);
    try {
        const QString path = userPath(*uid);
        const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
        if (generation != m_generation)
            co_return;
        S local = valuesOf(scope);
        const CloudMergeOutcome outcome = mergeFromCloud(local, doc.value(m_field), scope);
        if (outcome.localChanged) {
            commit(scope, local);
            if (scope == m_scope)
                notifyIfInMemory();
        }
        if (outcome.writeCloud)
            co_await writeCloud(*uid, scope, local, syncWritesThroughTransaction());
    } catch (...) {
    }
}

template <class S>
void SyncedStore<S>::startPush()
{
    launch(pushCloud(m_generation));
}

template <class S>
QCoro::Task<void> SyncedStore<S>::pushCloud(int generation)
{
    // The caller continues at once; the push begins on the next turn of the event loop.
    co_await sleepMs(0);
    co_await awaitCloudIdle();
    const std::optional<QString> uid = uidOrNull();
    if (!uid || generation != m_generation)
        co_return;  // stays local until the next synchronisation or push
    if (m_scope != *uid)
        co_await switchScope(*uid);
    BusyGuard busy(this);
    try {
        co_await writeCloud(*uid, *uid, valuesOf(*uid), pushesThroughTransaction());
    } catch (...) {
    }
}

template <class S>
QCoro::Task<void> SyncedStore<S>::writeCloud(QString uid, QString scope, S values, bool throughTransaction)
{
    if (throughTransaction) {
        co_await writeCloudMerged(uid, scope);
        co_return;
    }
    beforePlainWrite(scope);
    const QString path = userPath(uid);
    co_await CloudStore::instance().merge(path, fieldWrite(m_field, toCloud(values)));
}

template <class S>
QCoro::Task<void> SyncedStore<S>::writeCloudMerged(QString uid, QString scope)
{
    const S snapshot = valuesOf(scope);
    const QString path = userPath(uid);
    const QString field = m_field;
    const int generation = m_generation;
    // Lambdas are never built inside a co_await expression: g++ 12 destroys such temporaries twice.
    std::function<QCoro::Task<S>(cloud::Transaction &)> merge =
        [this, snapshot, path, field](cloud::Transaction &tx) -> QCoro::Task<S> {
        const cloud::DocSnapshot doc = co_await tx.get(path);
        S result = mergeWithCloud(snapshot, doc.value(field));
        tx.merge(path, fieldWrite(field, toCloud(result)));
        co_return result;
    };
    const S merged = co_await CloudStore::instance().runTransaction<S>(std::move(merge));
    if (generation != m_generation)
        co_return;
    // Written back into the scope the push belongs to, even if another one is current now.
    S local = valuesOf(scope);
    if (takeMerged(local, merged)) {
        commit(scope, local);
        if (scope == m_scope)
            notifyIfInMemory();
    }
}
