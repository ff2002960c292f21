/*
 * Drives the process-wide cloud services, first with nothing installed and then with four plugins
 * registered and installed through a PluginRegistry. Without services the calls must end in an
 * Unavailable error or an empty answer instead of hanging. With them one local profile is followed
 * from creation through store writes, a function call and sign-out. CloudServices is shared by the
 * whole process, so what one test installs must be reset before the next one runs.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_auth/cloud_auth_plugin.h"
#include "plugins/cloud_core/cloud_core_plugin.h"
#include "plugins/cloud_store/cloud_store_plugin.h"
#include "plugins/web_sign_in/web_sign_in_plugin.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "support/test_support.h"
#include "utils/app_folders.h"

#include <QDir>
#include <QFileInfo>

using namespace cloudtest;

class TestCloudClients : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { CloudServices::reset(); }

    void withoutServicesEveryCallFailsClearly()
    {
        // cleanup() runs only after a test function, so the test resets here itself and depends on
        // nothing installed earlier in the process.
        CloudServices::reset();
        QCOMPARE(run(CloudStore::instance().get("users/x")).code(), CloudError::Code::Unavailable);
        QCOMPARE(run(CloudServices::start()).code(), CloudError::Code::Unavailable);
        QCOMPARE(run(CloudFunctions::instance().call("startInstructorAttempt", "{}", "t")).code(), CloudError::Code::Unavailable);
        QVERIFY(!CloudAuth::instance().uid());
        // Being signed out is no error for the token: the call still carries a value, which is
        // dereferenced here.
        QCOMPARE(*run(CloudAuth::instance().idToken()).value, QString());
        QVERIFY(!QCoro::waitFor(CloudAuth::instance().runWebSignIn("https://a.invalid", "https://b.invalid")));
        int events = 0;
        auto sub = CloudAuth::instance().onStateChanged([&](const std::optional<User> &u) {
            QVERIFY(!u);
            ++events;
        });
        // A failing QVERIFY inside the callback returns before the increment, so an unexpected
        // user leaves the count at 0. The short wait after this line catches a second event.
        QVERIFY(spinUntil([&] { return events == 1; }));
        QTest::qWait(20);
        QCOMPARE(events, 1);
    }

    void registeredPluginsServeTheApp()
    {
        TempAppFolders folders;
        veltaro::engine::PluginRegistry registry;
        CloudFirestorePluginCApiRegisterWithRegistrar(registry.registrarForPlugin("CloudFirestorePluginCApi"));
        WebSignInPluginRegisterWithRegistrar(registry.registrarForPlugin("WebSignInPlugin"));
        FirebaseAuthPluginCApiRegisterWithRegistrar(registry.registrarForPlugin("FirebaseAuthPluginCApi"));
        FirebaseCorePluginCApiRegisterWithRegistrar(registry.registrarForPlugin("FirebaseCorePluginCApi"));
        // Reads the registry, so the four registrations above have to come first.
        CloudServices::installFromRegistry(registry);
        QVERIFY(CloudStore::isInstalled() && CloudAuth::isInstalled() && CloudFunctions::isInstalled());

        QVERIFY(run(CloudServices::start()).ok());
        QVERIFY(CloudStore::instance().isStarted());
        QVERIFY(QFileInfo::exists(QDir(AppFolders::appDataDir()).filePath(local::LocalBackend::databaseFileName())));

        const auto user = run(CloudAuth::instance().createLocalProfile("Mia", "pass-word"));
        QVERIFY(user.ok());
        // createLocalProfile() also signs the profile in: uid() names it without a separate call.
        QCOMPARE(CloudAuth::instance().uid(), std::optional<QString>(user.value->uid));
        const QString doc = "users/" + user.value->uid;

        // The typed transaction hands back the function's own result.
        CloudStore &store = CloudStore::instance();
        // Gives the transaction something to read: it finds ["t1"], appends "t2", and both its
        // result and the stored list must be ["t1", "t2"].
        QVERIFY(run(store.merge(doc, {{"taskProgress", Map{{"sql", Array{"t1"}}}}})).ok());
        const auto merged = run(store.runTransaction<QStringList>([doc](Transaction &tx) -> QCoro::Task<QStringList> {
            const DocSnapshot d = co_await tx.get(doc);
            QStringList ids = d.value("taskProgress")["sql"].toStringList();
            ids << QStringLiteral("t2");
            Map field{{QStringLiteral("sql"), Value::fromStringList(ids)}};
            tx.merge(doc, Map{{QStringLiteral("taskProgress"), Value(field)}});
            co_return ids;
        }));
        QVERIFY(merged.ok());
        QCOMPARE(*merged.value, (QStringList{"t1", "t2"}));
        QCOMPARE(run(store.get(doc)).value->value("taskProgress")["sql"].toStringList(), (QStringList{"t1", "t2"}));

        const auto id = run(store.add("notifications", {{"uid", user.value->uid}, {"senderId", user.value->uid}, {"type", "friend_request"}}));
        QVERIFY(id.ok());
        QCOMPARE(id.value->size(), 20);
        // update() needs an existing document, unlike add(), which makes one with a generated
        // 20-character name.
        QCOMPARE(run(store.update("pvp_challenges/missing", {{"challengerScore", 1}})).code(), CloudError::Code::NotFound);

        const QString token = *run(CloudAuth::instance().idToken()).value;
        const auto reply = run(CloudFunctions::instance().call("startInstructorAttempt", R"({"data":{"testId":"none"}})", token));
        // An unknown exam is a reply with a status, not a CloudError, so the reply has a value to
        // look into.
        QCOMPARE(reply.value->status, 404);
        QVERIFY(!QCoro::waitFor(CloudAuth::instance().runWebSignIn("https://a.invalid", "https://b.invalid")));
        QVERIFY(run(CloudAuth::instance().signOut()).ok());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestCloudClients)
#include "tst_cloud_clients.moc"
