// A second application process on the same cloud folder, for the tests that need two.
//   cloud_peer <folder> duel <challengerUid> <opponentUid>   creates a duel and hands it on
//   cloud_peer <folder> signin <profile> <password>          signs in (creating the profile)
//   cloud_peer <folder> signout                              signs the saved session out
// Prints "ok" when done, or the error, and exits.

#include "plugins/cloud_auth/local_auth.h"
#include "engine/services/password_hash_cost.h"
#include "plugins/cloud_store/sqlite_document_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <cstdio>

using namespace veltaro::cloud;

namespace {

// Built outside the coroutine: g++ 12 mishandles braced lists inside one.
Map duelRecord(const QString &challenger, const QString &opponent)
{
    return Map{{"challengerUid", challenger},
               {"opponentUid", opponent},
               {"challengerName", "Peer#1234"},
               {"status", "challenger_playing"}};
}

Map handedOn()
{
    return Map{{"challengerScore", 3}, {"status", "waiting_for_opponent"}};
}

QCoro::Task<int> runPeer(QStringList args)
{
    const QString dir = args.value(1);
    const QString command = args.value(2);
    auto backend = std::make_shared<local::LocalBackend>();
    local::SqliteDocumentStore store(backend);
    local::LocalAuth auth(backend);
    CloudOptions options;
    options.dataDir = dir;
    co_await store.start(options);
    co_await auth.start(options);
    if (command == QLatin1String("duel")) {
        backend->setUid(args.value(3));
        const QString path = QStringLiteral("pvp_challenges/") + store.newId();
        Batch create;
        create.set(path, duelRecord(args.value(3), args.value(4)));
        co_await store.commit(std::move(create));
        // The challenger plays before the duel is handed on.
        co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        Batch handOn;
        handOn.update(path, handedOn());
        co_await store.commit(std::move(handOn));
    } else if (command == QLatin1String("signin")) {
        // An unknown name and a wrong password answer alike, so the profile is created first.
        bool exists = false;
        try {
            co_await auth.createLocalProfile(args.value(3), args.value(4));
        } catch (const CloudError &e) {
            if (e.code() != CloudError::Code::AlreadyExists)
                throw;
            exists = true;
        }
        if (exists) {
            Credential credential = Credential::local(args.value(3), args.value(4));
            co_await auth.signIn(std::move(credential));
        }
    } else if (command == QLatin1String("signout")) {
        co_await auth.signOut();
    } else {
        co_return 2;
    }
    co_return 0;
}

QCoro::Task<void> mainTask(QStringList args)
{
    // Inside the event loop, so exit() below always ends it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    int rc = 1;
    try {
        rc = co_await runPeer(args);
        std::printf("ok\n");
    } catch (const std::exception &e) {
        std::printf("%s\n", e.what());
    }
    std::fflush(stdout);
    QCoreApplication::exit(rc);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    setPasswordHashCost(PasswordHashCost::Minimal);  // like the test processes
    QCoro::Task<void> task = mainTask(app.arguments());
    return app.exec();
}
