// The classroom server on loopback: round trips of get and commit and the latency of a live
// query's push (median and 99th percentile), then a class at work: 60 clients, each with 3 live
// queries and 10 commits a second for 30 seconds, reporting lost updates (must be 0) and the
// 99th percentile of its latencies (below 50 ms on SQLite, 100 ms on PostgreSQL, or the run fails).
// On PostgreSQL it then measures how many commits one server carries against two servers on
// the same database (clients in two processes of their own, committing as fast as they are
// answered); two must carry at least 1.6 times as many, or the run fails.
// Run with: ctest -L bench -R server_bench --output-on-failure (CI leaves this label out).
// VELTARO_BENCH_LOAD_SECONDS shortens the load and scaling runs for a quick look.

#include "support/test_main.h"
#include "cloud/server_test_util.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <array>
#include <unistd.h>

using namespace cloudtest;

namespace {

constexpr int kClients = 60;
constexpr int kQueriesPerClient = 3;
constexpr int kCommitsPerSecond = 10;
// The commit p99 a class needs: on the SQLite file, and on PostgreSQL.
constexpr double kTargetP99Ms = 50.0;
constexpr double kTargetP99PostgresMs = 100.0;
// Two servers on one database against one.
constexpr double kTargetScaling = 1.6;

int benchSeconds(int full)
{
    return qEnvironmentVariableIsSet("VELTARO_BENCH_LOAD_SECONDS")
        ? std::clamp(qEnvironmentVariableIntValue("VELTARO_BENCH_LOAD_SECONDS"), 1, full)
        : full;
}

struct Stats {
    double median = 0, p99 = 0, max = 0;
    size_t n = 0;
};

Stats stats(std::vector<qint64> nanos)
{
    Stats s;
    s.n = nanos.size();
    if (nanos.empty())
        return s;
    std::sort(nanos.begin(), nanos.end());
    s.median = nanos[nanos.size() / 2] / 1e6;
    s.p99 = nanos[std::min(nanos.size() - 1, nanos.size() * 99 / 100)] / 1e6;
    s.max = nanos.back() / 1e6;
    return s;
}

void report(const char *what, const Stats &s, double targetMs = 0)
{
    qInfo("%-30s median %7.2f ms   p99 %7.2f ms   max %7.2f ms   (%zu samples)%s", what, s.median, s.p99, s.max, s.n,
          targetMs > 0 && s.p99 >= targetMs ? "   ABOVE TARGET" : "");
}

// The processor time a process has used so far, in milliseconds.
qint64 cpuMillis(const ServerProcess &server)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(server.process.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the name in parentheses; user and system time are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

QString uidOf(int client)
{
    return QStringLiteral("bench%1").arg(client, 2, 10, QLatin1Char('0'));
}

// Each client owns instructor classes in one shared collection and watches its own, one live
// query per slot: every commit of any client reaches the server's evaluation of all of them.
QString slotDoc(const QString &uid, int slot)
{
    return QStringLiteral("instructor_classes/%1_s%2").arg(uid).arg(slot);
}

struct LoadClient {
    QString uid;
    std::unique_ptr<RemoteApp> app;
    std::vector<std::unique_ptr<Subscription>> subs;
    QTimer ticker;
    qint64 nextSeq = 1;
    std::map<qint64, qint64> sentAt;                 // seq -> nanoseconds on the bench clock
    std::array<qint64, kQueriesPerClient> acked{};   // latest acknowledged seq per slot
    std::array<qint64, kQueriesPerClient> seen{};    // latest seq the live query showed per slot
    qint64 inFlight = 0;
    int failed = 0;
};

} // namespace

class TestServerBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        // Sessions made beforehand: 60 password hashings would only time the hashing.
        {
            auto backend = std::make_shared<local::LocalBackend>();
            openServerDatabase(*backend, m_data.path());
            for (int c = 0; c <= kClients; ++c) {
                m_appDirs.push_back(std::make_unique<QTemporaryDir>());
                plantSession(backend->database(), uidOf(c), m_appDirs.back()->path());
            }
        }
        QStringList storage;
        if (backendUnderTest() == BackendKind::Postgres)
            storage = {QStringLiteral("--postgres"), PgCluster::shared().databaseFor(m_data.path())};
        QVERIFY(m_server.start(m_data.path(), storage));
        m_clock.start();
    }

    void roundTrips()
    {
        RemoteApp app(m_server.address(), m_appDirs.at(kClients)->path());
        QVERIFY(app.waitConnected());
        const QString uid = uidOf(kClients);
        const QString doc = slotDoc(uid, 0);
        QVERIFY(run(app.store->commit(Batch().set(doc, Map{{"instructorUid", uid}, {"seq", 0}}))).ok());

        std::vector<qint64> gets, commits, pushes;
        QElapsedTimer t;
        for (int i = 0; i < 500; ++i) {
            t.start();
            QVERIFY(run(app.store->get(doc)).ok());
            gets.push_back(t.nsecsElapsed());
        }
        for (int i = 0; i < 500; ++i) {
            Batch b;
            b.merge(slotDoc(uid, 1), Map{{"instructorUid", uid}, {"n", i}});
            t.start();
            QVERIFY(run(app.store->commit(b)).ok());
            commits.push_back(t.nsecsElapsed());
        }
        qint64 want = -1, got = -1;
        auto sub = app.store->listen(Query::of("instructor_classes").whereEqual("instructorUid", uid).whereEqual("slot", 2),
                                     [&](const QuerySnapshot &s) {
                                         if (!s.docs.empty())
                                             got = s.docs.front().value("seq").toInt();
                                     });
        for (int i = 1; i <= 300; ++i) {
            want = i;
            Batch b;
            b.set(slotDoc(uid, 2), Map{{"instructorUid", uid}, {"slot", 2}, {"seq", i}});
            t.start();
            QVERIFY(run(app.store->commit(b)).ok());
            QVERIFY(spinUntil([&] { return got == want; }, 5000));
            pushes.push_back(t.nsecsElapsed());
        }
        report("get round trip", stats(gets));
        report("commit round trip", stats(commits));
        report("commit to live-query push", stats(pushes));
    }

    void classAtWork()
    {
        const int seconds = benchSeconds(30);
        std::vector<std::unique_ptr<LoadClient>> clients;
        std::vector<qint64> commitLatency, pushLatency;
        for (int c = 0; c < kClients; ++c) {
            auto lc = std::make_unique<LoadClient>();
            lc->uid = uidOf(c);
            lc->app = std::make_unique<RemoteApp>(m_server.address(), m_appDirs.at(c)->path());
            clients.push_back(std::move(lc));
        }
        for (auto &lc : clients)
            QVERIFY(lc->app->waitConnected(20000));

        int firstSnapshots = 0;
        for (auto &lc : clients) {
            LoadClient *self = lc.get();
            for (int slot = 0; slot < kQueriesPerClient; ++slot) {
                const Query q = Query::of("instructor_classes").whereEqual("instructorUid", self->uid).whereEqual("slot", slot);
                bool first = true;
                self->subs.push_back(self->app->store->listen(q, [this, self, slot, first, &firstSnapshots, &pushLatency](
                                                                    const QuerySnapshot &s) mutable {
                    if (first) {
                        first = false;
                        ++firstSnapshots;
                    }
                    if (s.docs.empty())
                        return;
                    const qint64 seq = s.docs.front().value("seq").toInt();
                    if (seq <= self->seen[size_t(slot)])
                        return;
                    self->seen[size_t(slot)] = seq;
                    if (auto it = self->sentAt.find(seq); it != self->sentAt.end())
                        pushLatency.push_back(m_clock.nsecsElapsed() - it->second);
                }));
            }
        }
        QVERIFY(spinUntil([&] { return firstSnapshots == kClients * kQueriesPerClient; }, 30000));

        // Each client commits on its own clock, spread over the tick so the load is even.
        const qint64 runUntil = m_clock.elapsed() + qint64(seconds) * 1000;
        for (size_t c = 0; c < clients.size(); ++c) {
            LoadClient *self = clients[c].get();
            self->ticker.setInterval(1000 / kCommitsPerSecond);
            self->ticker.setTimerType(Qt::PreciseTimer);
            QObject::connect(&self->ticker, &QTimer::timeout, &self->ticker, [this, self, runUntil, &commitLatency] {
                if (m_clock.elapsed() >= runUntil) {
                    self->ticker.stop();
                    return;
                }
                const qint64 seq = self->nextSeq++;
                const int slot = int(seq % kQueriesPerClient);
                self->sentAt[seq] = m_clock.nsecsElapsed();
                ++self->inFlight;
                Batch b;
                b.set(slotDoc(self->uid, slot), Map{{"instructorUid", self->uid}, {"slot", slot}, {"seq", seq}});
                auto task = [](TestServerBench *bench, LoadClient *lc, Batch batch, qint64 seq, int slot,
                               std::vector<qint64> *latency) -> QCoro::Task<void> {
                    const auto r = co_await capture(lc->app->store->commit(std::move(batch)));
                    --lc->inFlight;
                    if (!r.ok()) {
                        ++lc->failed;
                        co_return;
                    }
                    latency->push_back(bench->m_clock.nsecsElapsed() - lc->sentAt[seq]);
                    lc->acked[size_t(slot)] = std::max(lc->acked[size_t(slot)], seq);
                };
                task(this, self, std::move(b), seq, slot, &commitLatency);
            });
            QTimer::singleShot(int(c * 100 / clients.size()), &self->ticker, [self] { self->ticker.start(); });
        }
        spinUntil([] { return false; }, seconds * 1000 + 200);
        // Bounded wait for the last answers and pushes (a request gives up after 30 s anyway).
        const bool settled = spinUntil([&] {
            return std::all_of(clients.begin(), clients.end(), [](const auto &lc) {
                return lc->inFlight == 0 && lc->seen == lc->acked;
            });
        }, 60000);

        qint64 sent = 0;
        int lost = 0, failed = 0;
        for (auto &lc : clients) {
            sent += lc->nextSeq - 1;
            failed += lc->failed;
            for (int slot = 0; slot < kQueriesPerClient; ++slot) {
                // The live query and a fresh read must both show the last acknowledged commit.
                const auto got = run(lc->app->store->get(slotDoc(lc->uid, slot)));
                const qint64 stored = got.ok() ? got.value->value("seq").toInt() : -1;
                if (lc->seen[size_t(slot)] < lc->acked[size_t(slot)] || stored < lc->acked[size_t(slot)])
                    ++lost;
            }
        }
        qInfo("load: %d clients x %d live queries, %d commits/s each for %d s: %lld commits sent, %d failed, "
              "%d lost updates%s",
              kClients, kQueriesPerClient, kCommitsPerSecond, seconds, sent, failed, lost, settled ? "" : " (did not settle)");
        const double target = backendUnderTest() == BackendKind::Postgres ? kTargetP99PostgresMs : kTargetP99Ms;
        const Stats commitStats = stats(commitLatency);
        const Stats pushStats = stats(pushLatency);
        report("load: commit round trip", commitStats, target);
        report("load: commit to push", pushStats, target);
        QCOMPARE(lost, 0);
        QCOMPARE(failed, 0);
        // A missed target fails the run.
        QVERIFY(settled);
        QVERIFY2(commitStats.p99 < target, qPrintable(QStringLiteral("commit p99 %1 ms, target %2 ms").arg(commitStats.p99).arg(target)));
        QVERIFY2(pushStats.p99 < target, qPrintable(QStringLiteral("push p99 %1 ms, target %2 ms").arg(pushStats.p99).arg(target)));
        for (auto &lc : clients)
            lc->subs.clear();
    }

    void twoServersCarryMore()
    {
        if (backendUnderTest() != BackendKind::Postgres)
            QSKIP("a SQLite file is served by one server");
        const int seconds = benchSeconds(10);
        QTemporaryDir dataB;
        ServerProcess b;
        QVERIFY(b.start(dataB.path(), {QStringLiteral("--postgres"), PgCluster::shared().databaseFor(m_data.path())}));
        auto addressOf = [](const ServerProcess &s) {
            return QStringLiteral("127.0.0.1:%1#%2").arg(s.port).arg(QString::fromLatin1(s.fingerprint.toHex()));
        };
        // Commits a second of the clients, half of them in each process, each half on its server.
        // Each run writes documents of its own on a database just vacuumed, so the dead rows of
        // the runs before do not slow it down.
        int runs = 0;
        auto carried = [&](const ServerProcess &first, const ServerProcess &second) -> double {
            if (!PgCluster::shared().psql(QStringLiteral("VACUUM")))
                return -1;
            const QString tag = QStringLiteral("scale%1").arg(++runs);
            std::array<QProcess, 2> load;
            for (int p = 0; p < 2; ++p) {
                QStringList args{addressOf(p == 0 ? first : second), QString::number(seconds), tag};
                for (int c = p; c < kClients; c += 2)
                    args << m_appDirs.at(size_t(c))->path();
                load[size_t(p)].setProcessChannelMode(QProcess::ForwardedErrorChannel);
                load[size_t(p)].start(QStringLiteral(LOAD_CLIENT), args);
            }
            // Waited for blocking: the benchmark's own process takes no core from the run.
            for (QProcess &p : load) {
                while (!p.canReadLine() && p.waitForReadyRead(60000)) {
                }
                if (p.readLine().trimmed() != "ready")
                    return -1;
            }
            const qint64 cpuBefore = cpuMillis(first) + (&first == &second ? 0 : cpuMillis(second));
            for (QProcess &p : load)
                p.write("go\n");
            qint64 commits = 0, failed = 0;
            for (QProcess &p : load) {
                if (!p.waitForFinished(seconds * 1000 + 60000))
                    return -1;
                const QList<QByteArray> words = p.readAll().trimmed().split(' ');
                if (words.size() != 4 || words[0] != "commits")
                    return -1;
                commits += words[1].toLongLong();
                failed += words[3].toLongLong();
            }
            if (failed)
                qWarning("%lld commits failed", failed);
            const qint64 cpu = cpuMillis(first) + (&first == &second ? 0 : cpuMillis(second)) - cpuBefore;
            qInfo("scaling: %s: %.0f commits/s, the server processes busy %.2f cores", &first == &second ? "one server" : "two servers",
                  double(commits) / seconds, double(cpu) / (seconds * 1000));
            return double(commits) / seconds;
        };
        const double one = carried(m_server, m_server);
        const double two = carried(m_server, b);
        QVERIFY(one > 0 && two > 0);
        const double ratio = two / one;
        qInfo("scaling: %d clients committing for %d s: two servers carry %.2f times one server's commits (target %.1f)%s",
              kClients, seconds, ratio, kTargetScaling, ratio < kTargetScaling ? "   BELOW TARGET" : "");
        QVERIFY2(ratio >= kTargetScaling, qPrintable(QStringLiteral("two servers carry %1 times one server's commits, target %2")
                                                         .arg(ratio, 0, 'f', 2)
                                                         .arg(kTargetScaling)));
    }

private:
    QTemporaryDir m_data;
    std::vector<std::unique_ptr<QTemporaryDir>> m_appDirs;
    ServerProcess m_server;
    QElapsedTimer m_clock;
};

VELTARO_TEST_GUILESS_MAIN(TestServerBench)
#include "tst_server_bench.moc"
