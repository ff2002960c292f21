#pragma once

// The embedded cloud for the account tests: one store and the local sign-in on a temporary
// folder installed into the app's clients, a scripted web-view flow, and a second client on
// the same database acting as another user.

#include "services/progress/cloud_fixture.h"

#include "plugins/cloud_store/local_paths.h"
#include "services/accounts/nickname_service.h"
#include "services/accounts/notification_service.h"

#include <QCoro/QCoroTask>

namespace accountstest {

using progresstest::GatedStore;
using progresstest::run;
namespace cloud = veltaro::cloud;

// The web-view flow with a fixed answer; remembers the address it was asked to show.
class ScriptedWebFlow : public cloud::WebSignInFlow {
public:
    std::optional<Tokens> answer;
    QString lastUrl;
    QCoro::Task<std::optional<Tokens>> run(QString authorizeUrl, QString redirectPrefix) override
    {
        lastUrl = authorizeUrl;
        co_return answer;
    }
};

// The message of a failed task, empty when it succeeded.
template <class T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

template <class T>
QString failure(QCoro::Task<T> task)
{
    return QCoro::waitFor(failureOf(std::move(task)));
}

class AccountsCloud {
public:
    static constexpr const char *kPassword = "password-1";

    AccountsCloud()
    {
        Preferences::instance().reload();
        dir = QDir(m_folders.root()).filePath(QStringLiteral("cloud"));
        QDir().mkpath(dir);
        m_backend = std::make_shared<cloud::local::LocalBackend>();
        store = std::make_shared<GatedStore>(std::make_shared<cloud::local::SqliteDocumentStore>(m_backend));
        m_auth = std::make_shared<cloud::local::LocalAuth>(m_backend);
        flow = std::make_shared<ScriptedWebFlow>();
        run(store->start(cloud::CloudOptions{dir}));
        run(m_auth->start(cloud::CloudOptions{dir}));
        CloudStore::install(store);
        CloudAuth::install(m_auth, flow);
        nickname_detail::resetConsentsForTests();
        nickname_detail::seedRandomForTests(7);
    }
    ~AccountsCloud()
    {
        store->failAll = false;
        QTest::qWait(5);
        CloudServices::reset();
        Preferences::instance().reload();
    }

    // Creates a local profile and leaves it signed in.
    QString createUser(const QString &name)
    {
        return run(CloudAuth::instance().createLocalProfile(name, QString::fromLatin1(kPassword))).uid;
    }
    void signIn(const QString &name)
    {
        run(CloudAuth::instance().signIn(cloud::Credential::local(name, QString::fromLatin1(kPassword))));
    }
    void signOut() { run(CloudAuth::instance().signOut()); }

    // The document as stored, bypassing the access rules.
    std::optional<cloud::Map> raw(const QString &path)
    {
        const auto doc = m_backend->engine().read(cloud::local::parseDocumentPath(path));
        return doc.exists ? std::optional<cloud::Map>(doc.data) : std::nullopt;
    }
    void seed(const QString &path, cloud::Map data)
    {
        m_backend->engine().commit({cloud::Write{cloud::Write::Kind::Set, path, std::move(data), {}}}, {}, nullptr);
        m_backend->announceCommit({cloud::local::parseDocumentPath(path).parentText()});
    }

    // Another machine on the same data, acting as the given user without signing in.
    struct OtherClient {
        std::shared_ptr<cloud::local::LocalBackend> backend = std::make_shared<cloud::local::LocalBackend>();
        std::shared_ptr<cloud::DocumentStore> store = std::make_shared<cloud::local::SqliteDocumentStore>(backend);
    };
    std::unique_ptr<OtherClient> otherClient(const QString &uid)
    {
        auto c = std::make_unique<OtherClient>();
        run(c->store->start(cloud::CloudOptions{dir}));
        c->backend->setUid(uid);
        return c;
    }

    QString dir;
    std::shared_ptr<GatedStore> store;
    std::shared_ptr<ScriptedWebFlow> flow;

private:
    TempAppFolders m_folders;
    std::shared_ptr<cloud::local::LocalBackend> m_backend;
    std::shared_ptr<cloud::local::LocalAuth> m_auth;
};

} // namespace accountstest
