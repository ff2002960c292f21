#pragma once

// Sign-in to the cloud project. On this installation the identity provider is local: a
// profile name and a password take the place of the hosted Google/Apple accounts.
//
//   AuthService &auth = ...;                                  // the app reaches it through CloudAuth
//   auto sub = auth.onStateChanged([](const std::optional<User> &u) { ... });  // fires on attach
//   User u = co_await auth.createLocalProfile("Mia", "secret-pw");            // also signs in
//   User u = co_await auth.signIn(Credential::local("Mia", "secret-pw"));
//   QString token = co_await auth.idToken(false);            // empty when nobody is signed in
//   co_await auth.signOut();
//
// The session survives a restart; it is kept by the sign-in service, never by the app.

#include "engine/services/cloud_store.h"

namespace veltaro::cloud {

struct User {
    QString uid;
    QString displayName;  // the local profile name
    friend bool operator==(const User &, const User &) = default;
};

struct Credential {
    enum class Kind { Google, Apple, Local };
    Kind kind = Kind::Local;
    QString idToken, accessToken, rawNonce;  // Google / Apple
    QString login, secret;                   // Local: profile name and password

    static Credential google(const QString &idToken, const QString &accessToken)
    {
        return {Kind::Google, idToken, accessToken, {}, {}, {}};
    }
    static Credential apple(const QString &idToken, const QString &rawNonce)
    {
        return {Kind::Apple, idToken, {}, rawNonce, {}, {}};
    }
    static Credential local(const QString &profileName, const QString &password)
    {
        return {Kind::Local, {}, {}, {}, profileName, password};
    }
};

class AuthService {
public:
    static constexpr const char *kServiceName = "CloudAuthService";
    virtual ~AuthService() = default;

    // Restores a saved session. Listeners attached before see their first event afterwards.
    virtual QCoro::Task<void> start(CloudOptions options) = 0;

    virtual std::optional<User> currentUser() const = 0;
    // Emits the current state to each new listener (soon after attaching, once the saved
    // session has been restored), then every sign-in and sign-out.
    virtual std::unique_ptr<Subscription> onStateChanged(std::function<void(const std::optional<User> &)> listener) = 0;

    // Local: NotFound for an unknown profile, PermissionDenied for a wrong password.
    // Google and Apple: Unavailable, their providers cannot be reached from this installation.
    virtual QCoro::Task<User> signIn(Credential credential) = 0;
    // Creates a local profile and signs it in. Names are unique regardless of case;
    // AlreadyExists when taken, InvalidArgument for an empty name or a password under 6 characters.
    virtual QCoro::Task<User> createLocalProfile(QString profileName, QString password) = 0;
    // A token the callable functions accept; empty when nobody is signed in.
    virtual QCoro::Task<QString> idToken(bool forceRefresh) = 0;
    virtual QCoro::Task<void> signOut() = 0;
};

} // namespace veltaro::cloud
