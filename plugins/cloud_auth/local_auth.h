#pragma once

#include "engine/services/cloud_auth.h"
#include "plugins/cloud_store/local_backend.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace veltaro::cloud::local {

// Local profiles in place of the hosted identity providers: a profile name and a password
// (stored only as an Argon2id hash), a session whose secret lives in a file only the user
// can read, and signed ID tokens the callable functions check. Its database work runs on the
// backend's database workers when it has them (the classroom server), else right here.
class LocalAuth final : public QObject, public AuthService {
    Q_OBJECT
public:
    // Where a session's secret goes: into the session file beside the database (an app), or
    // to the caller (the classroom server, which hands it to its client over the network).
    enum class SessionKeeping { File, Caller };

    explicit LocalAuth(std::shared_ptr<LocalBackend> backend, SessionKeeping keeping = SessionKeeping::File);
    ~LocalAuth() override;

    QCoro::Task<void> start(CloudOptions options) override;
    std::optional<User> currentUser() const override { return m_user; }
    std::unique_ptr<Subscription> onStateChanged(std::function<void(const std::optional<User> &)> listener) override;
    QCoro::Task<User> signIn(Credential credential) override;
    QCoro::Task<User> createLocalProfile(QString profileName, QString password) override;
    QCoro::Task<QString> idToken(bool forceRefresh) override;
    QCoro::Task<void> signOut() override;

    // The uid of a valid, unexpired token of an existing profile.
    static std::optional<QString> verifyIdToken(Database &db, const QString &token);

    static QString sessionFileName();

    // Caller keeping: the secret of the session the last sign-in opened (empty when none).
    QByteArray sessionSecret() const { return m_sessionSecret; }
    // Caller keeping: takes up a session opened earlier; false when it was ended or expired.
    QCoro::Task<bool> resumeSession(QString uid, QByteArray secret);
    // Caller keeping: whether the session is still open (not signed out by another client, not
    // expired); signs out here when it is not. True when nobody is signed in.
    bool checkSession();
    // The same, with the look-up on the backend's database workers when it has them.
    QCoro::Task<bool> checkSessionOnWorkers();
    // For a commit, which goes to the workers anyway: the look-up to run in its transaction
    // (empty when none is needed there; it throws SessionEnded), and then what it found, which
    // signs out here as the check above does. Saves the commit a trip to the workers and, on
    // PostgreSQL, a round trip to the database.
    std::function<void(DocumentEngine &)> sessionCheckForJob() const;
    bool takeSessionCheck(const QByteArray &hash, bool open);
    QByteArray sessionTokenHash() const { return m_sessionTokenHash; }
    // Caller keeping: the session was ended elsewhere (known without asking the database).
    void endSessionHere();
    // Caller keeping: the address the client signs in from. Failed sign-ins are then counted per
    // profile name and address, so nobody elsewhere can keep a name waiting.
    void setClientAddress(const QString &address) { m_clientAddress = address; }
    static constexpr qint64 kSessionLifetimeSecs = 30 * 24 * 3600;
    static constexpr int kTokenLifetimeSecs = 3600;
    static constexpr int kMinPasswordLength = 6;
    static constexpr int kMaxProfileNameLength = 64;

    struct Listener;

private:
    void setUser(const std::optional<User> &user);
    void post(const std::shared_ptr<Listener> &listener, const std::optional<User> &state);
    // Takes up the session whose row was stored; with file keeping, writes the session file.
    User keepSession(const User &user, QByteArray token, const QByteArray &hash);
    void restoreSession();
    QString sessionPath() const;
    QString throttleKey(const QString &nameKey) const;

    std::shared_ptr<LocalBackend> m_backend;
    SessionKeeping m_keeping;
    QString m_clientAddress;
    QByteArray m_sessionSecret;
    std::optional<User> m_user;
    QByteArray m_sessionTokenHash;
    bool m_started = false;
    std::vector<std::shared_ptr<Listener>> m_listeners;
    QString m_cachedToken;
    qint64 m_cachedTokenExpiry = 0;
};

} // namespace veltaro::cloud::local
