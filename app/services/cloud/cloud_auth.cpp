#include "services/cloud/cloud_auth.h"

#include "utils/app_folders.h"

#include <QTimer>

namespace {
struct Installed {
    std::shared_ptr<cloud::AuthService> auth;
    std::shared_ptr<cloud::WebSignInFlow> webFlow;
    bool started = false;  // the saved session has been restored
};

Installed &current()
{
    static Installed installed;
    return installed;
}

// The subscription handed out when no sign-in exists: one "signed out" event, queued.
class SignedOutOnce final : public cloud::Subscription {
public:
    explicit SignedOutOnce(std::function<void(const std::optional<cloud::User> &)> listener)
        : m_alive(std::make_shared<bool>(true))
    {
        QTimer::singleShot(0, [alive = std::weak_ptr<bool>(m_alive), listener = std::move(listener)] {
            if (auto a = alive.lock(); a && *a)
                listener(std::nullopt);
        });
    }
    ~SignedOutOnce() override { cancel(); }
    void cancel() override { *m_alive = false; }

private:
    std::shared_ptr<bool> m_alive;
};
} // namespace

CloudAuth &CloudAuth::instance()
{
    return AppSingleton<CloudAuth>::instance();
}

void CloudAuth::resetState()
{
    install(nullptr);
}

void CloudAuth::install(std::shared_ptr<cloud::AuthService> auth, std::shared_ptr<cloud::WebSignInFlow> webFlow)
{
    current() = Installed{std::move(auth), std::move(webFlow)};
}

bool CloudAuth::isInstalled()
{
    return current().auth != nullptr;
}

std::shared_ptr<cloud::AuthService> CloudAuth::backend()
{
    if (!current().auth)
        throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("The sign-in service is not available"));
    return current().auth;
}

QCoro::Task<void> CloudAuth::start()
{
    auto auth = backend();
    // Built before the await: g++ 12 frees temporaries of a braced list inside co_await twice.
    const cloud::CloudOptions options{AppFolders::appDataDir()};
    co_await auth->start(options);
    if (current().auth == auth)
        current().started = true;
}

bool CloudAuth::isStarted() const
{
    return current().auth && current().started;
}

std::optional<cloud::User> CloudAuth::currentUser() const
{
    if (!current().auth)
        return std::nullopt;
    return current().auth->currentUser();
}

std::optional<QString> CloudAuth::uid() const
{
    if (auto u = currentUser())
        return u->uid;
    return std::nullopt;
}

std::unique_ptr<cloud::Subscription> CloudAuth::onStateChanged(std::function<void(const std::optional<cloud::User> &)> listener)
{
    if (!current().auth)
        return std::make_unique<SignedOutOnce>(std::move(listener));
    return current().auth->onStateChanged(std::move(listener));
}

QCoro::Task<cloud::User> CloudAuth::signIn(cloud::Credential credential)
{
    auto auth = backend();
    co_return co_await auth->signIn(std::move(credential));
}

QCoro::Task<cloud::User> CloudAuth::createLocalProfile(const QString &profileName, const QString &password)
{
    auto auth = backend();
    co_return co_await auth->createLocalProfile(profileName, password);
}

QCoro::Task<QString> CloudAuth::idToken(bool forceRefresh)
{
    auto auth = current().auth;
    if (!auth)
        co_return QString();
    co_return co_await auth->idToken(forceRefresh);
}

QCoro::Task<void> CloudAuth::signOut()
{
    auto auth = backend();
    co_await auth->signOut();
}

QCoro::Task<std::optional<cloud::WebSignInFlow::Tokens>> CloudAuth::runWebSignIn(const QString &authorizeUrl,
                                                                                const QString &redirectPrefix)
{
    auto flow = current().webFlow;
    if (!flow)
        co_return std::nullopt;
    co_return co_await flow->run(authorizeUrl, redirectPrefix);
}
