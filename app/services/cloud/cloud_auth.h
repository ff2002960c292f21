#pragma once

#include "utils/app_singleton.h"

// The application's handle on sign-in (local profiles on this installation) and on the
// web-view sign-in flow. Installed like CloudStore.
//
//   CloudAuth &auth = CloudAuth::instance();
//   std::optional<QString> uid = auth.uid();        // none when signed out or not installed
//   auto sub = auth.onStateChanged([](const std::optional<cloud::User> &u) { ... });
//   co_await auth.signIn(cloud::Credential::local(name, password));

#include "engine/services/cloud_auth.h"
#include "engine/services/web_sign_in.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace cloud = veltaro::cloud;

class CloudAuth {
public:
    static CloudAuth &instance();
    friend class AppSingleton<CloudAuth>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void install(std::shared_ptr<cloud::AuthService> auth, std::shared_ptr<cloud::WebSignInFlow> webFlow = {});
    static bool isInstalled();

    // Restores the saved session from the app data folder.
    QCoro::Task<void> start();
    bool isStarted() const;

    std::optional<cloud::User> currentUser() const;
    std::optional<QString> uid() const;
    // Not installed: the listener hears "signed out" once.
    std::unique_ptr<cloud::Subscription> onStateChanged(std::function<void(const std::optional<cloud::User> &)> listener);

    QCoro::Task<cloud::User> signIn(cloud::Credential credential);
    QCoro::Task<cloud::User> createLocalProfile(const QString &profileName, const QString &password);
    QCoro::Task<QString> idToken(bool forceRefresh = false);
    QCoro::Task<void> signOut();

    // The web-view flow; nothing when the window was closed or no flow exists.
    QCoro::Task<std::optional<cloud::WebSignInFlow::Tokens>> runWebSignIn(const QString &authorizeUrl,
                                                                         const QString &redirectPrefix);

private:
    CloudAuth() = default;
    static std::shared_ptr<cloud::AuthService> backend();  // throws Unavailable when none is installed
};
