#pragma once

#include "engine/services/cloud_auth.h"
#include "engine/services/cloud_functions.h"
#include "plugins/cloud_remote/remote_connection.h"

#include <QObject>

#include <memory>
#include <optional>

namespace veltaro::cloud::remote {

// The document store on the classroom server. The server applies the access rules for the
// user the connection is signed in as; live queries are re-subscribed after a reconnect.
class RemoteDocumentStore final : public QObject, public DocumentStore {
    Q_OBJECT
public:
    explicit RemoteDocumentStore(std::shared_ptr<RemoteConnection> connection);
    ~RemoteDocumentStore() override;

    QCoro::Task<void> start(CloudOptions options) override;
    bool isStarted() const override { return m_started; }
    QString newId() override;
    QCoro::Task<DocSnapshot> get(QString path, Source source = Source::Default) override;
    QCoro::Task<QuerySnapshot> query(Query q) override;
    QCoro::Task<void> commit(Batch batch) override;
    QCoro::Task<Value> transaction(std::function<QCoro::Task<Value>(Transaction &)> fn) override;
    std::unique_ptr<Subscription> listen(Query q, std::function<void(const QuerySnapshot &)> onSnapshot,
                                         std::function<void(const CloudError &)> onError = {}) override;

    static constexpr int kMaxTransactionAttempts = 5;

    // Used by the transaction object: a read that also returns the version it saw.
    QCoro::Task<DocSnapshot> versionedGet(QString path, qint64 *version);
    QCoro::Task<bool> commitExpecting(std::vector<Write> writes, std::map<QString, qint64> expected);

    struct LiveQuery;

private:
    void subscribe(const std::shared_ptr<LiveQuery> &live);

    std::shared_ptr<RemoteConnection> m_connection;
    std::vector<std::shared_ptr<LiveQuery>> m_live;
    bool m_started = false;
};

// Profiles on the server. The session secret the server hands out is kept in a file only
// the user can read, beside the app data; it is sent again on each new connection.
class RemoteAuth final : public QObject, public AuthService {
    Q_OBJECT
public:
    explicit RemoteAuth(std::shared_ptr<RemoteConnection> connection);
    ~RemoteAuth() override;

    QCoro::Task<void> start(CloudOptions options) override;
    std::optional<User> currentUser() const override { return m_user; }
    std::unique_ptr<Subscription> onStateChanged(std::function<void(const std::optional<User> &)> listener) override;
    QCoro::Task<User> signIn(Credential credential) override;
    QCoro::Task<User> createLocalProfile(QString profileName, QString password) override;
    QCoro::Task<QString> idToken(bool forceRefresh) override;
    QCoro::Task<void> signOut() override;

    static QString sessionFileName();

    struct Listener;

private:
    User adoptSession(const wire::Json &ok);
    void forgetSession();
    void setUser(const std::optional<User> &user);
    void post(const std::shared_ptr<Listener> &l, const std::optional<User> &state);
    QString sessionPath() const;

    std::shared_ptr<RemoteConnection> m_connection;
    QString m_dataDir;
    std::optional<User> m_user;
    QByteArray m_secret;
    bool m_started = false;
    std::vector<std::shared_ptr<Listener>> m_listeners;
    QString m_cachedToken;
    qint64 m_cachedTokenExpiry = 0;
};

class RemoteFunctions final : public Functions {
public:
    explicit RemoteFunctions(std::shared_ptr<RemoteConnection> connection) : m_connection(std::move(connection)) {}
    QCoro::Task<Reply> call(QString name, QByteArray jsonBody, QString bearerToken) override;

private:
    std::shared_ptr<RemoteConnection> m_connection;
};

} // namespace veltaro::cloud::remote
