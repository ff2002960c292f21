// A second application process on the classroom server, for the end-to-end test:
//   server_peer <host:port#fingerprint> <data folder> <profile>
// Signs in (creating the profile), prints "uid <uid>", accepts the first friend request it
// gets, plays the first duel that waits for it, prints "ok" (or the error) and exits.

#include "plugins/cloud_remote/remote_services.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>

#include <chrono>
#include <cstdio>

using namespace veltaro::cloud;

namespace {

Map accepted()
{
    return Map{{"status", "accepted"}, {"acceptedAt", Value::serverTimestamp()}};
}

Map played()
{
    return Map{{"opponentAnswers", Array{1, 1}}, {"opponentScore", 1}, {"status", "finished"}, {"finishedAt", Value::serverTimestamp()}};
}

QCoro::Task<void> runPeer(QStringList args)
{
    auto connection = std::make_shared<remote::RemoteConnection>(remote::ServerAddress::parse(args.value(1)));
    remote::RemoteDocumentStore store(connection);
    remote::RemoteAuth auth(connection);
    const CloudOptions options{args.value(2)};
    co_await store.start(options);
    co_await auth.start(options);
    for (int i = 0; i < 100 && !connection->isConnected(); ++i)
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    const User me = co_await auth.createLocalProfile(args.value(3), QStringLiteral("secret-pw"));
    std::printf("uid %s\n", qPrintable(me.uid));
    std::fflush(stdout);

    QString request, duel;
    auto requests = store.listen(Query::of("friend_requests").whereEqual("targetId", me.uid), [&](const QuerySnapshot &s) {
        for (const DocSnapshot &d : s.docs)
            if (d.value("status").toString() == QLatin1String("pending"))
                request = d.path;
    });
    auto duels = store.listen(
        Query::of("pvp_challenges").whereEqual("opponentUid", me.uid).whereEqual("status", "waiting_for_opponent"),
        [&](const QuerySnapshot &s) {
            if (!s.docs.empty())
                duel = s.docs.front().path;
        });
    bool friends = false;
    for (int i = 0; i < 600 && duel.isEmpty(); ++i) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        if (!friends && !request.isEmpty()) {
            Batch accept;
            accept.merge(request, accepted());
            co_await store.commit(std::move(accept));
            friends = true;
        }
    }
    if (!friends || duel.isEmpty())
        throw CloudError(CloudError::Code::DeadlineExceeded, QStringLiteral("no friend request or no duel came"));
    // The opponent may play its own part only, never rewrite the challenger's.
    bool refused = false;
    try {
        Batch cheat;
        cheat.update(duel, Map{{"challengerScore", 0}});
        co_await store.commit(std::move(cheat));
    } catch (const CloudError &e) {
        refused = e.code() == CloudError::Code::PermissionDenied;
    }
    if (!refused)
        throw CloudError(CloudError::Code::Internal, QStringLiteral("the challenger's score could be rewritten"));
    Batch play;
    play.update(duel, played());
    co_await store.commit(std::move(play));
}

QCoro::Task<void> mainTask(QStringList args)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    int rc = 1;
    try {
        co_await runPeer(args);
        std::printf("ok\n");
        rc = 0;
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
    QCoro::Task<void> task = mainTask(app.arguments());
    return app.exec();
}
