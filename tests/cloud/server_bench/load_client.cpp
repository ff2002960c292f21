// Clients of one classroom server in a process of their own, for the benchmark's scaling run
// and its soak:
//   server_load_client <host:port#fingerprint> <seconds> <tag> <app data folder>...
// Each folder holds a saved session; each client writes a document of its own named by the tag.
// Prints "ready" once every client is linked and signed in (else "not ready" and exits), waits
// for a line on its input, then lets each client commit one document after the other for the
// given time and prints "commits <n> failed <m> cpu <ms of its processor time>"; the
// failures' texts, with their counts, go to the error output. A client whose commit failed waits for its link before the next one.
// With the tag "inbox" each client instead reads its user's notifications back to back, from
// the first line on its input until the next one (or the input's end), then prints
// "reads <n> failed <m>": apps reading beside a timed run, whose decoding takes no time from it.

#include "plugins/cloud_remote/remote_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace veltaro::cloud;

namespace {

struct Client {
    std::shared_ptr<remote::RemoteConnection> connection;
    std::shared_ptr<remote::RemoteDocumentStore> store;
    std::shared_ptr<remote::RemoteAuth> auth;
};

struct Counts {
    qint64 done = 0, failed = 0;  // commits or reads
    int running = 0;
    bool stop = false;
    std::map<QString, qint64> errors;  // failures by their text
    qint64 cpuAtStart = 0;             // processor time spent before the run, in ms
};

// This process's processor time so far, user and system.
qint64 processorMillis()
{
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(used.ru_utime) + ms(used.ru_stime);
}

// Counts a failure by its text. An app whose link is down tries again once it is back, not in a
// loop of failures.
QCoro::Task<void> afterFailure(Client *c, Counts *counts, CloudError e, std::function<bool()> goOn)
{
    ++counts->failed;
    ++counts->errors[QStringLiteral("%1: %2").arg(CloudError::codeName(e.code()), e.message())];
    while (!c->connection->isConnected() && goOn())
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
}

// The last client to end prints what all of them did: "<what> <n> failed <m>" and `more`.
void endOne(Counts *counts, const char *what, const QByteArray &more = {})
{
    if (--counts->running != 0)
        return;
    for (const auto &[text, n] : counts->errors)
        std::fprintf(stderr, "server_load_client: %lld %s failed with %s\n", n, what, qPrintable(text));
    std::printf("%s %lld failed %lld%s\n", what, counts->done, counts->failed, more.constData());
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

QCoro::Task<void> commitLoop(Client *c, QString tag, qint64 until, const QElapsedTimer *clock, Counts *counts)
{
    ++counts->running;
    const QString uid = c->auth->currentUser()->uid;
    const QString doc = QStringLiteral("instructor_classes/%1_%2").arg(uid, tag);
    for (qint64 seq = 1; clock->elapsed() < until; ++seq) {
        Batch b;
        b.set(doc, Map{{"instructorUid", uid}, {"slot", 9}, {"seq", seq}});
        std::optional<CloudError> failure;
        try {
            co_await c->store->commit(std::move(b));
            ++counts->done;
        } catch (const CloudError &e) {
            failure = e;
        }
        if (failure)
            co_await afterFailure(c, counts, *failure, [clock, until] { return clock->elapsed() < until; });
    }
    endOne(counts, "commits", " cpu " + QByteArray::number(processorMillis() - counts->cpuAtStart));
}

QCoro::Task<void> readLoop(Client *c, Counts *counts)
{
    ++counts->running;
    const Query inbox = Query::of("notifications").whereEqual("uid", c->auth->currentUser()->uid);
    while (!counts->stop) {
        std::optional<CloudError> failure;
        try {
            co_await c->store->query(inbox);
            ++counts->done;
        } catch (const CloudError &e) {
            failure = e;
        }
        if (failure)
            co_await afterFailure(c, counts, *failure, [counts] { return !counts->stop; });
    }
    endOne(counts, "reads");
}

QCoro::Task<void> mainTask(QStringList args, std::vector<Client> *clients, Counts *counts, QElapsedTimer *clock)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    const auto address = remote::ServerAddress::parse(args.value(1));
    const int seconds = args.value(2).toInt();
    const QString tag = args.value(3);
    for (int i = 4; i < args.size(); ++i) {
        Client c;
        c.connection = std::make_shared<remote::RemoteConnection>(address);
        c.store = std::make_shared<remote::RemoteDocumentStore>(c.connection);
        c.auth = std::make_shared<remote::RemoteAuth>(c.connection);
        const CloudOptions options{args.value(i)};
        co_await c.store->start(options);
        co_await c.auth->start(options);
        clients->push_back(std::move(c));
    }
    for (int i = 0; i < 400; ++i) {
        if (std::all_of(clients->begin(), clients->end(),
                        [](const Client &c) { return c.connection->isConnected() && c.auth->currentUser(); }))
            break;
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    }
    // Every client linked and signed in, or the run would count the commits of a client still
    // connecting as failures.
    const auto linked = std::count_if(clients->begin(), clients->end(),
                                      [](const Client &c) { return c.connection->isConnected() && c.auth->currentUser(); });
    if (linked < qsizetype(clients->size())) {
        std::printf("not ready: %lld of %zu clients linked\n", (long long)linked, clients->size());
        std::fflush(stdout);
        QCoreApplication::exit(1);
        co_return;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Started together with the other load processes: at the first line on the input.
    auto *go = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read);
    if (tag == QLatin1String("inbox")) {
        QObject::connect(go, &QSocketNotifier::activated, go, [go, clients, counts, started = false]() mutable {
            char line[64];
            const bool ended = ::read(STDIN_FILENO, line, sizeof line) <= 0;
            if (started || ended) {
                go->setEnabled(false);
                counts->stop = true;
                if (!started) {
                    std::printf("reads 0 failed 0\n");
                    std::fflush(stdout);
                    QCoreApplication::exit(1);
                }
                return;
            }
            started = true;
            for (Client &c : *clients)
                readLoop(&c, counts);
        });
        co_return;
    }
    QObject::connect(go, &QSocketNotifier::activated, go, [go, clients, counts, clock, seconds, tag] {
        go->setEnabled(false);
        clock->start();
        counts->cpuAtStart = processorMillis();
        for (Client &c : *clients) {
            if (c.auth->currentUser())
                commitLoop(&c, tag, qint64(seconds) * 1000, clock, counts);
        }
        if (counts->running == 0) {
            std::printf("commits 0 failed 0 cpu 0\n");
            std::fflush(stdout);
            QCoreApplication::exit(1);
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::vector<Client> clients;
    Counts counts;
    QElapsedTimer clock;
    QCoro::Task<void> task = mainTask(app.arguments(), &clients, &counts, &clock);
    return app.exec();
}
