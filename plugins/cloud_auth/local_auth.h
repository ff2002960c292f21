#pragma once

#include "engine/services/cloud_auth.h"
#include "plugins/cloud_store/local_backend.h"

#include <QObject>

#include <memory>
#include <optional>

namespace veltaro::cloud::local {

// Local profiles in place of the hosted identity providers: a profile name and a password
// (stored only as an Argon2id hash), a session whose secret lives in a file only the user
// can read, and signed ID tokens the callable functions check.
class LocalAuth final : public QObject, public AuthService {
    Q_OBJECT
public:
    explicit LocalAuth(std::shared_ptr<LocalBackend> backend);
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
    static constexpr int kTokenLifetimeSecs = 3600;
    static constexpr int kMinPasswordLength = 6;
    static constexpr int kMaxProfileNameLength = 64;

    struct Listener;

private:
    void setUser(const std::optional<User> &user);
    void post(const std::shared_ptr<Listener> &listener, const std::optional<User> &state);
    User openSession(const User &user);
    void restoreSession();
    QString sessionPath() const;

    std::shared_ptr<LocalBackend> m_backend;
    std::optional<User> m_user;
    QByteArray m_sessionTokenHash;
    bool m_started = false;
    std::vector<std::shared_ptr<Listener>> m_listeners;
    QString m_cachedToken;
    qint64 m_cachedTokenExpiry = 0;
};

} // namespace veltaro::cloud::local
