// The classroom server on loopback: round trips of get and commit and the latency of a live
// query's push (median and 99th percentile), then a class at work: 60 clients, each with 3 live
// queries and 10 commits a second for 60 seconds, reporting lost updates (must be 0) and the
// 99th percentile of its latencies against its target (50 ms on SQLite, 100 ms on PostgreSQL).
// Then a hand-in: 30 students hand in their exam within 2 seconds, each twice at once (a double
// click); every submission is scored exactly once, the calls' p99 against 100 ms. Then one
// user's four apps read an inbox of 300 notes back to back while ten others commit: their
// commits' and pushes' p99 against the class's target. Then a class signs in at once at the
// real password cost while others commit: all 60 within 5 s, the commits' p99 against 100 ms.
// On PostgreSQL it then measures the database's own ceiling for the work of a server commit
// (pgbench sending that commit's statements in the server's round trips, at 8 and at 16
// sessions) and what one server (8 database workers) and two servers (16) carry at the same
// total load, each as a share of the pgbench rate at its own session count (target 0.85).
// Each of these runs also prints the cores the database kept busy and its time per commit;
// where pgbench itself gains little from twice the sessions, the database is the bound and the
// output says so.
// On the SQLite file it then times a commit at synchronous NORMAL and at FULL (the server's
// setting, which every figure above includes), and runs the class at work for ten minutes
// beside one user's seven apps reading its inbox back to back (in a process of their own), so
// that the server's reads never pause,
// printing the log's peak size against its bound and the database's size.
// Figures are printed against their targets, and only a miss is marked: a time over its target
// "ABOVE TARGET", a share under its target "BELOW TARGET". They never fail the run; lost
// updates, failed requests and double scoring do.
// The PostgreSQL cluster flushes every commit to the disk, as a school's does. Where the
// machine has the cores (of those this process may use), the database, each server and the
// load run on cores of their own (from nine cores: 3, 2, 2 and 2; eight: 3, 2, 2 and 1; from
// four to seven: one each for the servers and the load, the rest for the database).
// Every figure is printed with the machine's load (/proc/loadavg): the machine may be shared.
// Run with: ctest -L bench -R server_bench --output-on-failure (CI leaves this label out).
// VELTARO_BENCH_LOAD_SECONDS shortens the load and scaling runs for a quick look;
// VELTARO_BENCH_ANY_CORE=1 leaves the processes on any core.

#include "support/test_main.h"
#include "cloud/server_test_util.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "plugins/cloud_store/value_codec.h"
#include "server/database_workers.h"

#include <QDir>
#include <QFileInfo>

#include <QRegularExpression>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <sched.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

constexpr int kClients = 60;
constexpr int kInboxNotes = 300;
// The apps reading the inbox back to back in the soak: more than the file's readers, fewer than
// a profile's share of connections.
constexpr int kSoakReaders = 7;
// What the server's memory may still grow over the soak's second half.
constexpr double kTargetSecondHalfGrowthMiB = 4;
constexpr int kQueriesPerClient = 3;
constexpr int kCommitsPerSecond = 10;
// The commit p99 a class needs: on the SQLite file, and on PostgreSQL.
constexpr double kTargetP99Ms = 50.0;
constexpr double kTargetP99PostgresMs = 100.0;
// A server's commits a second as a share of the database's own ceiling for that work.
constexpr double kTargetCeilingShare = 0.85;
// Below this gain from twice the sessions, the database is the bound of the scaling run.
constexpr double kDatabaseBoundGain = 1.15;
// The class signing in at once: all within this time, the other users' commits within the p99.
constexpr int kSignInClass = 60;
constexpr double kTargetSignInSeconds = 5.0;
constexpr double kTargetSignInCommitP99Ms = 100.0;
// The hand-in: this many students within this window, each call answered within the p99 target.
constexpr int kStudents = 30;
constexpr int kHandInWindowMs = 2000;
constexpr double kTargetHandInP99Ms = 100.0;
const QString kHandInExam = QStringLiteral("instructor_tests/handin");

// On PostgreSQL, cores of their own for the database, each server and the load (this process
// and its load processes), where the machine has enough; empty: anywhere. The database does the
// most work of a commit; a server on one core of a busy machine falls behind a class.
struct Cores {
    QString database, serverA, serverB, load;
};

// Decided once, before this process keeps to its own cores, from the cores it may use.
const Cores &cores()
{
    static const Cores chosen = [] {
        if (backendUnderTest() != BackendKind::Postgres || qEnvironmentVariableIsSet("VELTARO_BENCH_ANY_CORE"))
            return Cores{};
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        std::vector<int> free;
        if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
            for (int c = 0; c < CPU_SETSIZE; ++c) {
                if (CPU_ISSET(c, &allowed))
                    free.push_back(c);
            }
        }
        auto span = [&free](size_t from, size_t n) {
            return n == 1 ? QString::number(free[from]) : QStringLiteral("%1-%2").arg(free[from]).arg(free[from + n - 1]);
        };
        // Contiguous runs only: taskset lists here are "a-b".
        const bool contiguous = !free.empty() && free.back() - free.front() == int(free.size()) - 1;
        // From nine, two for the load: on one its processes kept 0.7-0.85 of it busy in the
        // two-server run, so their own queueing added to every commit's round trip.
        if (contiguous && free.size() >= 9)
            return Cores{span(0, 3), span(3, 2), span(5, 2), span(7, 2)};
        if (contiguous && free.size() >= 8)
            return Cores{span(0, 3), span(3, 2), span(5, 2), span(7, 1)};
        // Fewer: a core each for the servers and the load, the rest for the database.
        if (contiguous && free.size() >= 4)
            return Cores{span(0, free.size() - 3), span(free.size() - 3, 1), span(free.size() - 2, 1), span(free.size() - 1, 1)};
        return Cores{};
    }();
    return chosen;
}

// What the database spent on a run: the cores it kept busy, its time per commit and what it
// wrote to its log per commit (a figure the machine's load does not change).
QByteArray databaseBusy(qint64 cpuMs, qint64 wallMs, qint64 commits, qint64 logBytes)
{
    return QStringLiteral("the database busy %1 cores, %2 us of its time and %3 bytes of its log a commit")
        .arg(double(cpuMs) / double(std::max<qint64>(wallMs, 1)), 0, 'f', 2)
        .arg(commits > 0 ? 1000.0 * double(cpuMs) / double(commits) : 0.0, 0, 'f', 0)
        .arg(commits > 0 ? double(logBytes) / double(commits) : 0.0, 0, 'f', 0)
        .toLatin1();
}

// The first and last core of a taskset list ("6-7", "3").
std::pair<int, int> coreRange(const QString &list)
{
    const QStringList range = list.split(QLatin1Char('-'));
    return {range.first().toInt(), range.last().toInt()};
}

// Keeps this process (and what it starts from now on) on the cores of the list.
void pinSelf(const QString &list)
{
    if (list.isEmpty())
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    const auto [first, last] = coreRange(list);
    for (int c = first; c <= last; ++c)
        CPU_SET(c, &set);
    if (::sched_setaffinity(0, sizeof(set), &set) != 0)
        qWarning("the benchmark could not be kept on cores %s", qPrintable(list));
}


qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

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
    const QByteArray verdict = targetMs <= 0 ? QByteArray()
        : QStringLiteral("   (target p99 %1 ms)%2").arg(targetMs).arg(s.p99 < targetMs ? QString() : QStringLiteral(" ABOVE TARGET")).toLatin1();
    qInfo("%-30s median %7.2f ms   p99 %7.2f ms   max %7.2f ms   (%zu samples)%s   [load %s]", what, s.median, s.p99, s.max,
          s.n, verdict.constData(), loadAverage().constData());
}

// The database of the runs: the SQLite file of the data folder, or a database on the cluster
// that flushes its commits.
QString postgresFor(const QString &dataDir)
{
    return PgCluster::durable().databaseFor(dataDir);
}

// A choice question of 50 points whose third option is right.
Map quizTask(const QString &id)
{
    const Array options{Value(Map{{"text", "21"}}), Value(Map{{"text", "25"}}), Value(Map{{"text", "443"}, {"korrekt", true}})};
    return Map{{"index", id == QLatin1String("q1") ? 0 : 1}, {"kind", "quiz"}, {"id", id}, {"title", QString("Frage " + id)}, {"points", 50},
               {"snapshot", Map{{"frage", "Port?"}, {"antworten", options}}}};
}

qint64 cpuMillis(const ServerProcess &server)
{
    return cloudtest::cpuMillis(server.process.processId());
}

// Its main thread: the one that speaks to the clients.
qint64 mainThreadMillis(const ServerProcess &server)
{
    return cloudtest::cpuMillis(server.process.processId(), server.process.processId());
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
        const bool postgres = backendUnderTest() == BackendKind::Postgres;
        (void)cores();
        if (postgres && !cores().database.isEmpty())
            qputenv("VELTARO_TEST_PG_CPUS", cores().database.toLatin1());
        // Sessions made beforehand: 60 password hashings would only time the hashing. The
        // students' exam is started and answered, ready to hand in.
        {
            auto backend = openStorage();
            for (int c = 0; c <= kClients; ++c) {
                m_appDirs.push_back(std::make_unique<QTemporaryDir>());
                plantSession(backend->database(), uidOf(c), m_appDirs.back()->path());
            }
            std::vector<Write> writes{{Write::Kind::Set, kHandInExam,
                                       Map{{"instructorUid", uidOf(kClients)}, {"status", "open"}, {"participantCount", kStudents},
                                           {"createdAt", Timestamp::fromMillis(1000)},
                                           {"tasks", Array{Value(quizTask("q1")), Value(quizTask("q2"))}}},
                                       {}}};
            for (int c = 0; c < kStudents; ++c)
                writes.push_back({Write::Kind::Set, kHandInExam + QStringLiteral("/submissions/") + uidOf(c),
                                  Map{{"startedAt", Timestamp::now()}, {"studentName", uidOf(c)}, {"answers", Array{"2", "0"}}},
                                  {}});
            backend->engine().commit(writes, {}, nullptr);
        }
        pinSelf(cores().load);
        QStringList storage;
        if (postgres)
            storage = {QStringLiteral("--postgres"), postgresFor(m_data.path())};
        m_server.cpus = cores().serverA;
        QVERIFY(m_server.start(m_data.path(), storage));
        qInfo("cores: database %s, server %s, second server %s, load %s; load %s", qPrintable(cores().database),
              qPrintable(cores().serverA), qPrintable(cores().serverB), qPrintable(cores().load), loadAverage().constData());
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

    void classAtWork() { runClassAtWork(benchSeconds(60), 0, "load"); }

private:
    // 60 clients commit ten times a second for `seconds`, each watching its three documents
    // (slots from `firstSlot` on): lost updates and failures fail the run.
    void runClassAtWork(int seconds, int firstSlot, const char *tag)
    {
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
                const Query q =
                    Query::of("instructor_classes").whereEqual("instructorUid", self->uid).whereEqual("slot", firstSlot + slot);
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
            QObject::connect(&self->ticker, &QTimer::timeout, &self->ticker, [this, self, runUntil, firstSlot, &commitLatency] {
                if (m_clock.elapsed() >= runUntil) {
                    self->ticker.stop();
                    return;
                }
                const qint64 seq = self->nextSeq++;
                const int slot = int(seq % kQueriesPerClient);
                self->sentAt[seq] = m_clock.nsecsElapsed();
                ++self->inFlight;
                Batch b;
                b.set(slotDoc(self->uid, firstSlot + slot), Map{{"instructorUid", self->uid}, {"slot", firstSlot + slot}, {"seq", seq}});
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
                const auto got = run(lc->app->store->get(slotDoc(lc->uid, firstSlot + slot)));
                const qint64 stored = got.ok() ? got.value->value("seq").toInt() : -1;
                if (lc->seen[size_t(slot)] < lc->acked[size_t(slot)] || stored < lc->acked[size_t(slot)])
                    ++lost;
            }
        }
        qInfo("%s: %d clients x %d live queries, %d commits/s each for %d s: %lld commits sent, %d failed, "
              "%d lost updates%s   [load %s]",
              tag, kClients, kQueriesPerClient, kCommitsPerSecond, seconds, sent, failed, lost, settled ? "" : " (did not settle)",
              loadAverage().constData());
        const double target = backendUnderTest() == BackendKind::Postgres ? kTargetP99PostgresMs : kTargetP99Ms;
        const Stats commitStats = stats(commitLatency);
        const Stats pushStats = stats(pushLatency);
        report(qPrintable(QStringLiteral("%1: commit round trip").arg(QLatin1String(tag))), commitStats, target);
        report(qPrintable(QStringLiteral("%1: commit to push").arg(QLatin1String(tag))), pushStats, target);
        QCOMPARE(lost, 0);
        QCOMPARE(failed, 0);
        QVERIFY(settled);
        for (auto &lc : clients)
            lc->subs.clear();
    }

private Q_SLOTS:
    // The students of a class hand in their exam within two seconds, each with a double click:
    // two calls at once. Each submission is scored exactly once (one call scores it, the other
    // finds it handed in), and the calls are answered quickly.
    void handIn()
    {
        std::vector<std::unique_ptr<RemoteApp>> students;
        std::vector<QString> tokens;
        for (int c = 0; c < kStudents; ++c) {
            students.push_back(std::make_unique<RemoteApp>(m_server.address(), m_appDirs.at(size_t(c))->path()));
            QVERIFY(students.back()->waitConnected(20000));
            QVERIFY(spinUntil([&] { return students.back()->auth->currentUser().has_value(); }, 10000));
            const auto token = run(students.back()->auth->idToken(false));
            QVERIFY(token.ok());
            tokens.push_back(*token.value);
        }
        const QByteArray body =
            QJsonDocument(QJsonObject{{"data", QJsonObject{{"testId", "handin"}, {"language", "en"}}}}).toJson(QJsonDocument::Compact);
        std::vector<qint64> latency;
        int scored = 0, already = 0, failed = 0, answered = 0;
        QElapsedTimer clock;
        clock.start();
        for (int c = 0; c < kStudents; ++c) {
            QTimer::singleShot(c * kHandInWindowMs / kStudents, this, [&, c] {
                for (int click = 0; click < 2; ++click) {
                    auto call = [](Functions &f, QByteArray body, QString token, QElapsedTimer *clock, std::vector<qint64> *latency,
                                   int *scored, int *already, int *failed, int *answered) -> QCoro::Task<void> {
                        const qint64 sent = clock->nsecsElapsed();
                        const QString name = QStringLiteral("submitInstructorAttempt");
                        const auto r = co_await capture(f.call(name, std::move(body), std::move(token)));
                        latency->push_back(clock->nsecsElapsed() - sent);
                        ++*answered;
                        const QJsonObject result = r.ok() && r.value->status == 200
                            ? QJsonDocument::fromJson(r.value->body).object().value("result").toObject()
                            : QJsonObject();
                        if (!result.contains("alreadySubmitted"))
                            ++*failed;
                        else if (result.value("alreadySubmitted").toBool())
                            ++*already;
                        else
                            ++*scored;
                    };
                    call(*students[size_t(c)]->functions, body, tokens[size_t(c)], &clock, &latency, &scored, &already, &failed,
                         &answered);
                }
            });
        }
        QVERIFY(spinUntil([&] { return answered == 2 * kStudents; }, 60000));
        const qint64 tookMs = clock.elapsed();
        int stored = 0;
        for (int c = 0; c < kStudents; ++c) {
            const auto sub = run(students[size_t(c)]->store->get(kHandInExam + QStringLiteral("/submissions/") + uidOf(c)));
            if (sub.ok() && sub.value->value("submittedAt").isTimestamp() && sub.value->value("percent") == Value(50.0))
                ++stored;
        }
        qInfo("hand-in: %d students, each twice, within %d ms: %d scored, %d found handed in, %d failed, %d stored scored, "
              "all answered after %lld ms   [load %s]",
              kStudents, kHandInWindowMs, scored, already, failed, stored, tookMs, loadAverage().constData());
        const Stats s = stats(latency);
        report("hand-in: submit call", s, kTargetHandInP99Ms);
        QCOMPARE(failed, 0);
        QCOMPARE(scored, kStudents);
        QCOMPARE(already, kStudents);
        QCOMPARE(stored, kStudents);
    }

    // One user's four apps query an inbox of 300 notes back to back (long reads on every
    // reader) while ten others commit ten times a second and watch their documents: their
    // commits and pushes against the targets of the class at work.
    void longReadsBesideCommits()
    {
        constexpr int kReaders = 4, kWriters = 10;
        const QString reader = uidOf(kClients);
        plantInbox();
        std::vector<std::unique_ptr<RemoteApp>> readers, writers;
        for (int r = 0; r < kReaders; ++r) {
            readers.push_back(std::make_unique<RemoteApp>(m_server.address(), m_appDirs.at(kClients)->path()));
            QVERIFY(readers.back()->waitConnected(20000));
        }
        // Per writer: the seq its live query showed last, the seq it sent last and when.
        std::vector<qint64> seen(kWriters, 0), sentSeq(kWriters, 0), sentAt(kWriters, 0);
        std::vector<qint64> commitLatency, pushLatency;
        std::vector<std::unique_ptr<Subscription>> subs;
        int snapshots = 0;
        for (int c = 0; c < kWriters; ++c) {
            writers.push_back(std::make_unique<RemoteApp>(m_server.address(), m_appDirs.at(size_t(c))->path()));
            QVERIFY(writers.back()->waitConnected(20000));
            const Query q = Query::of("instructor_classes").whereEqual("instructorUid", uidOf(c)).whereEqual("slot", 6);
            subs.push_back(writers.back()->store->listen(q, [&, c](const QuerySnapshot &snap) {
                ++snapshots;
                const qint64 seq = snap.docs.empty() ? 0 : snap.docs.front().value("seq").toInt();
                if (seq > seen[size_t(c)] && seq == sentSeq[size_t(c)]) {
                    seen[size_t(c)] = seq;
                    pushLatency.push_back(m_clock.nsecsElapsed() - sentAt[size_t(c)]);
                }
            }));
        }
        QVERIFY(spinUntil([&] { return snapshots >= kWriters; }, 20000));

        const int seconds = benchSeconds(20);
        const qint64 until = m_clock.elapsed() + qint64(seconds) * 1000;
        int reads = 0, running = 0;
        const Query inbox = Query::of("notifications").whereEqual("uid", reader);
        for (auto &r : readers) {
            ++running;
            [](RemoteApp *app, Query q, qint64 until, const QElapsedTimer *clock, int *reads, int *running) -> QCoro::Task<void> {
                while (clock->elapsed() < until) {
                    const auto got = co_await capture(app->store->query(q));
                    if (got.ok() && got.value->docs.size() == size_t(kInboxNotes))
                        ++*reads;
                }
                --*running;
            }(r.get(), inbox, until, &m_clock, &reads, &running);
        }
        int inFlight = 0;
        qint64 nextSeq = 1;
        QTimer tick;
        tick.setInterval(1000 / kCommitsPerSecond);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            if (m_clock.elapsed() >= until) {
                tick.stop();
                return;
            }
            for (int c = 0; c < kWriters; ++c) {
                if (sentSeq[size_t(c)] > seen[size_t(c)])
                    continue;  // its last push has not come yet
                const qint64 seq = nextSeq++;
                sentSeq[size_t(c)] = seq;
                sentAt[size_t(c)] = m_clock.nsecsElapsed();
                ++inFlight;
                [](RemoteApp *app, Batch batch, const QElapsedTimer *clock, std::vector<qint64> *latency, int *inFlight) -> QCoro::Task<void> {
                    const qint64 sent = clock->nsecsElapsed();
                    const auto r = co_await capture(app->store->commit(std::move(batch)));
                    if (r.ok())
                        latency->push_back(clock->nsecsElapsed() - sent);
                    --*inFlight;
                }(writers[size_t(c)].get(),
                  Batch().set(slotDoc(uidOf(c), 6), Map{{"instructorUid", uidOf(c)}, {"slot", 6}, {"seq", seq}}), &m_clock,
                  &commitLatency, &inFlight);
            }
        });
        tick.start();
        QVERIFY(spinUntil([&] { return running == 0 && !tick.isActive() && inFlight == 0; }, (seconds + 60) * 1000));
        const double target = backendUnderTest() == BackendKind::Postgres ? kTargetP99PostgresMs : kTargetP99Ms;
        qInfo("long reads: %d apps of one user read its %d notes %d times in %d s   [load %s]", kReaders, kInboxNotes, reads, seconds,
              loadAverage().constData());
        report("long reads: others' commits", stats(commitLatency), target);
        report("long reads: others' pushes", stats(pushLatency), target);
    }

    // A class signs in at once, at the real password cost (the checks take the cost of the
    // stored hash), while other users go on committing.
    void classSignsInAtOnce()
    {
        QByteArray storedHash;
        {
            char hash[crypto_pwhash_STRBYTES];
            const QByteArray password("secret-pw");
            QVERIFY(crypto_pwhash_str_alg(hash, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
                    == 0);
            storedHash = QByteArray(hash);
            auto backend = openStorage();
            local::Database::WriteTxn txn(backend->database());
            for (int i = 0; i < kSignInClass; ++i) {
                local::Stmt ins = backend->database().prepare(
                    "INSERT INTO auth_profiles(uid, name, name_key, password_hash, created) VALUES(?1, ?2, ?3, ?4, 0)");
                ins.bind(1, QStringLiteral("signin%1").arg(i)).bind(2, QStringLiteral("Klasse%1").arg(i));
                ins.bind(3, QStringLiteral("klasse%1").arg(i)).bind(4, QByteArray(hash));
                ins.run();
            }
            txn.commit();
        }
        // Ten users of the planted sessions commit ten times a second meanwhile.
        constexpr int kWriters = 10;
        std::vector<std::unique_ptr<RemoteApp>> writers;
        for (int c = 0; c < kWriters; ++c) {
            writers.push_back(std::make_unique<RemoteApp>(m_server.address(), m_appDirs.at(size_t(c))->path()));
            QVERIFY(writers.back()->waitConnected(20000));
        }
        std::vector<std::unique_ptr<RemoteApp>> students;
        for (int i = 0; i < kSignInClass; ++i)
            students.push_back(std::make_unique<RemoteApp>(m_server.address()));
        QVERIFY(std::all_of(students.begin(), students.end(), [](const auto &a) { return a->waitConnected(20000); }));

        std::vector<qint64> commitLatency;
        int inFlight = 0;
        QTimer tick;
        tick.setInterval(1000 / kCommitsPerSecond);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            for (int c = 0; c < kWriters; ++c) {
                Batch b;
                b.set(slotDoc(uidOf(c), 5), Map{{"instructorUid", uidOf(c)}, {"slot", 5}, {"seq", m_clock.elapsed()}});
                ++inFlight;
                [](RemoteApp *app, Batch batch, std::vector<qint64> *latency, int *inFlight) -> QCoro::Task<void> {
                    QElapsedTimer t;
                    t.start();
                    const auto r = co_await capture(app->store->commit(std::move(batch)));
                    if (r.ok())
                        latency->push_back(t.nsecsElapsed());
                    --*inFlight;
                }(writers[size_t(c)].get(), std::move(b), &commitLatency, &inFlight);
            }
        });
        tick.start();
        int signedIn = 0, failed = 0;
        QElapsedTimer storm;
        storm.start();
        qint64 lastMs = 0;
        for (int i = 0; i < kSignInClass; ++i) {
            [](RemoteApp *app, Credential credential, int *ok, int *bad, QElapsedTimer *storm, qint64 *lastMs) -> QCoro::Task<void> {
                const auto r = co_await capture(app->auth->signIn(std::move(credential)));
                ++*(r.ok() ? ok : bad);
                *lastMs = storm->elapsed();
            }(students[size_t(i)].get(), Credential::local(QStringLiteral("Klasse%1").arg(i), QStringLiteral("secret-pw")), &signedIn,
              &failed, &storm, &lastMs);
        }
        QVERIFY(spinUntil([&] { return signedIn + failed == kSignInClass; }, 120000));
        tick.stop();
        spinUntil([&] { return inFlight == 0; }, 30000);
        const double seconds = lastMs / 1000.0;
        qInfo("sign-in: %d at once at the real password cost: %d signed in, %d failed, the last after %.2f s "
              "(target %.0f s)%s   [load %s]",
              kSignInClass, signedIn, failed, seconds, kTargetSignInSeconds,
              failed == 0 && seconds < kTargetSignInSeconds ? "" : " ABOVE TARGET", loadAverage().constData());
        report("sign-in: others' commits", stats(commitLatency), kTargetSignInCommitP99Ms);
        // What the bounded hashing allows: the checks one after the other on the server's
        // password threads (at most four, one per core it may use), each timed here once.
        const QByteArray password("secret-pw");
        QElapsedTimer check;
        check.start();
        QVERIFY(crypto_pwhash_str_verify(storedHash.constData(), password.constData(), quint64(password.size())) == 0);
        const double checkMs = double(check.nsecsElapsed()) / 1e6;
        const int cpus = m_server.cpus.isEmpty() ? QThread::idealThreadCount() : coreRange(m_server.cpus).second - coreRange(m_server.cpus).first + 1;
        const int threads = std::clamp(cpus, 1, 4);
        qInfo("sign-in: the checks alone take at least %.2f s here: %d of %.0f ms on %d threads", (kSignInClass + threads - 1) / threads * checkMs / 1000.0,
              kSignInClass, checkMs, threads);
    }

    // The database's own ceiling for the work of a server commit, and what one and two servers
    // carry of it at the same total load.
    void serversAgainstTheDatabaseCeiling()
    {
        if (backendUnderTest() != BackendKind::Postgres)
            QSKIP("the ceiling is that of a PostgreSQL database");
        const int seconds = benchSeconds(10);
        const QString conninfo = postgresFor(m_data.path());

        // The statements of one commit of the load below (a client sets its document of three
        // fields, of which one changed), in the server's order and with its round trips, as its
        // connections send them (log_statement on the cluster shows them): BEGIN, the
        // document's lock, the commit number, the request's session check and the document's
        // read together; the document (by the row the read gave), its changed index row and the
        // COMMIT together. The announcement to the other servers goes out apart, several commits
        // at a time, and is left out. Each session writes a document of its own, made beforehand
        // as the clients' are, so there is an index row to replace (its key stands in for the
        // hash of the seq it holds: `prev`, from the second commit on); `id` is its row (the rows
        // of the sessions' documents follow each other from `first`).
        const QByteArray sessionHash = QCryptographicHash::hash("pgbench", QCryptographicHash::Sha256);
        const QByteArray data = local::encodeDocument(Map{{"instructorUid", "pgbench"}, {"slot", 9}, {"seq", 1}}).toHex();
        auto replay = [&](const QByteArray &prefix) -> QByteArray {
            const QByteArray name = "'" + prefix + "_' || :client_id";
            return R"(\set next :prev + 1
\set id :first + :client_id
\startpipeline
BEGIN;
SELECT pg_advisory_xact_lock(a, b) FROM unnest(ARRAY[:client_id]::int4[], ARRAY[7]::int4[]) AS t(a, b);
SELECT nextval('commit_seq'), CAST(floor(extract(epoch FROM clock_timestamp()) * 1000000) AS bigint);
SELECT 1 FROM auth_sessions WHERE token_hash = '\x)" + sessionHash.toHex() + R"(' AND created > -1;
SELECT data, version, id FROM docs WHERE parent = 'instructor_classes' AND name = )" + name + R"(;
\endpipeline
\startpipeline
UPDATE docs SET data = '\x)" + data + R"(', version = :next, update_time = :next WHERE id = :id;
DELETE FROM doc_fields WHERE key = :prev AND name = )" + name + R"( AND doc = :id;
INSERT INTO doc_fields(key, name, doc) VALUES(:next, )" + name + R"(, :id) ON CONFLICT DO NOTHING;
COMMIT;
\endpipeline
\set prev :next
)";
        };
        {
            auto backend = openStorage();
            local::Stmt profile = backend->database().prepare(
                "INSERT INTO auth_profiles(uid, name, name_key, password_hash, created) VALUES('pgbench', 'pgbench', 'pgbench', '-', 0)");
            profile.run();
            local::Stmt session = backend->database().prepare("INSERT INTO auth_sessions(token_hash, uid, created) VALUES(?1, 'pgbench', 0)");
            session.bind(1, sessionHash);
            session.run();
        }
        // Where the database's log stands, in bytes.
        const std::shared_ptr<local::LocalBackend> logReader = openStorage();
        auto logBytes = [&logReader] {
            local::Stmt s = logReader->database().prepare("SELECT CAST(pg_wal_lsn_diff(pg_current_wal_insert_lsn(), '0/0') AS bigint)");
            return s.step() ? s.int64(0) : qint64(0);
        };
        QTemporaryDir scriptDir;
        // pgbench runs as the database's user.
        QFile::setPermissions(scriptDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // On the servers' cores: it stands in for them.
        const QString bothServers = cores().serverA.isEmpty()
            ? QString()
            : cores().serverA.section(QLatin1Char('-'), 0, 0) + QLatin1Char('-') + cores().serverB.section(QLatin1Char('-'), -1);
        auto ceiling = [&](int sessions) -> double {
            const QByteArray prefix = "pgbench" + QByteArray::number(sessions);
            qint64 first = 0;
            {
                auto backend = openStorage();
                std::vector<Write> writes;
                for (int c = 0; c < sessions; ++c)
                    writes.push_back({Write::Kind::Set, QStringLiteral("instructor_classes/%1_%2").arg(QLatin1String(prefix)).arg(c),
                                      Map{{"instructorUid", "pgbench"}, {"slot", 9}, {"seq", 0}}, {}});
                backend->engine().commit(writes, {}, nullptr);
                for (int c = 0; c < sessions; ++c) {
                    const local::StoredDoc doc = backend->engine().read(
                        local::parseDocumentPath(QStringLiteral("instructor_classes/%1_%2").arg(QLatin1String(prefix)).arg(c)));
                    if (c == 0)
                        first = doc.rowId;
                    if (!doc.exists || doc.rowId != first + c) {
                        qWarning("the replay's documents do not have rows one after the other");
                        return -1;
                    }
                }
            }
            const QString script = QDir(scriptDir.path()).filePath(QString::fromLatin1(prefix) + QStringLiteral(".sql"));
            {
                QFile f(script);
                if (!f.open(QIODevice::WriteOnly) || f.write(replay(prefix)) < 0)
                    return -1;
            }
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
            if (!PgCluster::durable().psql(QStringLiteral("VACUUM")))
                return -1;
            // Its threads, one per core it has: more threads than cores cost it more in switches
            // than the database gains, and it would no longer be the database's ceiling.
            const QString onCores = sessions <= veltaro::server::ClassroomServer::kDatabaseWorkers ? cores().serverA : bothServers;
            const int threads = onCores.isEmpty() ? sessions : std::min(sessions, coreRange(onCores).second - coreRange(onCores).first + 1);
            QStringList args{QStringLiteral("-M"), QStringLiteral("prepared"), QStringLiteral("-D"), QStringLiteral("prev=0"),
                             QStringLiteral("-D"), QStringLiteral("first=%1").arg(first),
                             QStringLiteral("-c"), QString::number(sessions), QStringLiteral("-j"), QString::number(threads),
                             QStringLiteral("-T"), QString::number(seconds)};
            if (qEnvironmentVariableIsSet("VELTARO_BENCH_SHOW_PGBENCH"))
                args << QStringLiteral("-r");  // the latency of each statement
            const qint64 databaseBefore = PgCluster::durable().cpuMillis();
            const qint64 logBefore = logBytes();
            QElapsedTimer wall;
            wall.start();
            const QByteArray out = PgCluster::durable().pgbench(conninfo, script, args, onCores);
            const qint64 databaseCpu = PgCluster::durable().cpuMillis() - databaseBefore;
            const qint64 logWritten = logBytes() - logBefore;
            static const QRegularExpression tps(QStringLiteral("tps = ([0-9.]+)"));
            static const QRegularExpression latency(QStringLiteral("latency average = ([0-9.]+ ms)"));
            static const QRegularExpression processed(QStringLiteral("actually processed: ([0-9]+)"));
            const double rate = tps.match(QString::fromLatin1(out)).captured(1).toDouble();
            qInfo("ceiling: pgbench replaying one commit's SQL, %d sessions: %.0f commits/s, latency %s, %s   [load %s]", sessions,
                  rate, qPrintable(latency.match(QString::fromLatin1(out)).captured(1)),
                  databaseBusy(databaseCpu, wall.elapsed(), processed.match(QString::fromLatin1(out)).captured(1).toLongLong(), logWritten)
                      .constData(),
                  loadAverage().constData());
            if (qEnvironmentVariableIsSet("VELTARO_BENCH_SHOW_PGBENCH"))
                qInfo("%s", out.constData());
            return rate;
        };
        QTemporaryDir dataB;
        ServerProcess b;
        b.cpus = cores().serverB;
        QVERIFY(b.start(dataB.path(), {QStringLiteral("--postgres"), conninfo}));
        auto addressOf = [](const ServerProcess &s) {
            return QStringLiteral("127.0.0.1:%1#%2").arg(s.port).arg(QString::fromLatin1(s.fingerprint.toHex()));
        };
        // Commits a second of the clients, half of them in each process, each half on its server.
        // Each run writes documents of its own on a database just vacuumed, so the dead rows of
        // the runs before do not slow it down.
        int runs = 0;
        auto carried = [&](const ServerProcess &first, const ServerProcess &second) -> double {
            if (!PgCluster::durable().psql(QStringLiteral("VACUUM")))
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
                const QByteArray said = p.readLine().trimmed();
                if (said != "ready") {
                    qWarning("a load process is not ready: %s", said.constData());
                    return -1;
                }
            }
            const bool alone = &first == &second;
            const qint64 cpuBefore = cpuMillis(first) + (alone ? 0 : cpuMillis(second));
            const std::array<qint64, 2> mainBefore{mainThreadMillis(first), mainThreadMillis(second)};
            const qint64 databaseBefore = PgCluster::durable().cpuMillis();
            const qint64 logBefore = logBytes();
            QElapsedTimer wall;
            wall.start();
            // Sent at once to both: QProcess writes only from the event loop or when asked to,
            // and waiting for the first to finish would start the second after it.
            for (QProcess &p : load)
                p.write("go\n");
            for (QProcess &p : load) {
                if (!p.waitForBytesWritten(10000))
                    return -1;
            }
            qint64 commits = 0, failed = 0, loadCpu = 0;
            std::array<qint64, 2> mainCpu{};
            for (QProcess &p : load) {
                if (!p.waitForFinished(seconds * 1000 + 60000))
                    return -1;
                // Read before the second process ends: the servers' threads as the load stops.
                if (&p == &load[0])
                    mainCpu = {mainThreadMillis(first) - mainBefore[0], mainThreadMillis(second) - mainBefore[1]};
                const QList<QByteArray> words = p.readAll().trimmed().split(' ');
                if (words.size() != 6 || words[0] != "commits")
                    return -1;
                commits += words[1].toLongLong();
                failed += words[3].toLongLong();
                loadCpu += words[5].toLongLong();
            }
            if (failed)
                qWarning("%lld commits failed (their texts above, from the load processes)", failed);
            if (wall.elapsed() > qint64(seconds) * 1000 + 2000)
                qWarning("the load took %lld ms for its %d s: its processes did not run side by side", wall.elapsed(), seconds);
            const qint64 cpu = cpuMillis(first) + (alone ? 0 : cpuMillis(second)) - cpuBefore;
            const qint64 databaseCpu = PgCluster::durable().cpuMillis() - databaseBefore;
            const qint64 logWritten = logBytes() - logBefore;
            const double wallMs = double(wall.elapsed());
            // A main thread near 1 core, or load processes near their cores, bound the run
            // before the database does.
            const QString mains = alone ? QStringLiteral("its main thread %1").arg(double(mainCpu[0]) / wallMs, 0, 'f', 2)
                                        : QStringLiteral("their main threads %1 and %2")
                                              .arg(double(mainCpu[0]) / wallMs, 0, 'f', 2)
                                              .arg(double(mainCpu[1]) / wallMs, 0, 'f', 2);
            const int loadCores = cores().load.isEmpty() ? QThread::idealThreadCount()
                                                         : coreRange(cores().load).second - coreRange(cores().load).first + 1;
            qInfo("scaling: %s: %.0f commits/s, the server processes busy %.2f cores (%s), the load processes %.2f of their %d "
                  "cores, %s   [load %s]",
                  alone ? "one server" : "two servers", double(commits) / seconds, double(cpu) / wallMs, qPrintable(mains),
                  double(loadCpu) / wallMs, loadCores, databaseBusy(databaseCpu, wall.elapsed(), commits, logWritten).constData(),
                  loadAverage().constData());
            return double(commits) / seconds;
        };
        // Not counted: the first run on a new database (or the second server's first) is slower.
        carried(b, b);
        // Each ceiling right before the servers' run it is compared with: on a shared machine
        // what the database gets of its cores drifts within a minute.
        const double pg8 = ceiling(veltaro::server::ClassroomServer::kDatabaseWorkers);
        const double one = carried(m_server, m_server);
        const double pg16 = ceiling(2 * veltaro::server::ClassroomServer::kDatabaseWorkers);
        const double two = carried(m_server, b);
        QVERIFY(pg8 > 0 && pg16 > 0);
        QVERIFY(one > 0 && two > 0);
        // Where the database itself carries little more at twice the sessions, it is the bound,
        // and a second server cannot add much either.
        const double databaseGain = pg16 / pg8;
        const bool databaseBound = databaseGain < kDatabaseBoundGain;
        auto share = [](const char *who, double rate, double ceilingRate, int sessions, const char *note) {
            const double part = rate / ceilingRate;
            qInfo("ceiling: %s, %d clients: %.0f commits/s = %.2f of pgbench at %d sessions (target %.2f)%s%s", who, kClients, rate,
                  part, sessions, kTargetCeilingShare, part >= kTargetCeilingShare ? "" : " BELOW TARGET", note);
        };
        share("one server", one, pg8, veltaro::server::ClassroomServer::kDatabaseWorkers, "");
        share("two servers", two, pg16, 2 * veltaro::server::ClassroomServer::kDatabaseWorkers,
              databaseBound ? "; the database is the bound" : "");
        qInfo("scaling: two servers carry %.2f times one server's commits; pgbench at %d sessions %.2f times its rate at %d%s", two / one,
              2 * veltaro::server::ClassroomServer::kDatabaseWorkers, databaseGain, veltaro::server::ClassroomServer::kDatabaseWorkers,
              databaseBound ? ": the database is the bound, not the servers" : "");
    }

    // What a commit's flush to the disk costs here: the same commits on a file of their own at
    // synchronous NORMAL and at FULL, the server's setting (which the figures above include).
    void synchronousCost()
    {
        if (backendUnderTest() == BackendKind::Postgres)
            QSKIP("a setting of the SQLite file");
        for (const char *mode : {"NORMAL", "FULL"}) {
            QTemporaryDir dir;
            const QString file = QDir(dir.path()).filePath(local::LocalBackend::databaseFileName());
            auto backend = std::make_shared<local::LocalBackend>();
            backend->open(dir.path(), [file, mode] {
                std::unique_ptr<local::Database> db = veltaro::server::WalCheckpoints::openWriter(file);
                db->exec(QByteArray("PRAGMA synchronous=").append(mode).constData());
                return db;
            });
            std::vector<qint64> commits;
            QElapsedTimer t;
            for (int i = 0; i < 500; ++i) {
                const std::vector<Write> writes{{Write::Kind::Set, slotDoc(uidOf(0), 9), Map{{"instructorUid", uidOf(0)}, {"slot", 9}, {"seq", i}}, {}}};
                t.start();
                backend->engine().commit(writes, {}, nullptr);
                commits.push_back(t.nsecsElapsed());
            }
            report(qPrintable(QStringLiteral("synchronous=%1: a commit").arg(QLatin1String(mode))), stats(commits));
        }
    }

    // A school term on the file: the class at work for ten minutes while one user's seven apps
    // read its inbox back to back, so the server's reads never pause. The log's peak size
    // against its bound, the file's size, and the server's memory over the run.
    void soakOnTheFile()
    {
        if (backendUnderTest() == BackendKind::Postgres)
            QSKIP("the log of the SQLite file");
        const int seconds = benchSeconds(600);
        const QString file = QDir(m_data.path()).filePath(local::LocalBackend::databaseFileName());
        plantInbox();
        qint64 peakLog = 0;
        // The server's resident memory, once a second.
        std::vector<qint64> rss;
        QElapsedTimer sampled;
        sampled.start();
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            peakLog = std::max(peakLog, QFileInfo(file + QStringLiteral("-wal")).size());
            if (rss.empty() || sampled.elapsed() >= 1000) {
                sampled.restart();
                rss.push_back(residentBytes(m_server.process.processId()));
            }
        });
        sample.start(100);
        // The four apps in a process of their own, as apps are: decoding 300 notes back to back
        // on this process's thread would delay the class's answers here, not on the server.
        QProcess readers;
        readers.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("127.0.0.1:%1#%2").arg(m_server.port).arg(QString::fromLatin1(m_server.fingerprint.toHex())),
                         QStringLiteral("0"), QStringLiteral("inbox")};
        // More apps than the server has readers: a read always waits, so the readers never pause.
        for (int r = 0; r < kSoakReaders; ++r)
            args << m_appDirs.at(kClients)->path();
        readers.start(QStringLiteral(LOAD_CLIENT), args);
        while (!readers.canReadLine() && readers.waitForReadyRead(60000)) {
        }
        QCOMPARE(readers.readLine().trimmed(), QByteArray("ready"));
        readers.write("go\n");
        QVERIFY(readers.waitForBytesWritten(10000));
        runClassAtWork(seconds, 10, "soak");
        readers.write("stop\n");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(readers.waitForFinished(60000));
        const QList<QByteArray> said = readers.readAll().trimmed().split(' ');
        QCOMPARE(said.value(0), QByteArray("reads"));
        QCOMPARE(said.value(3), QByteArray("0"));
        const int reads = said.value(1).toInt();
        sample.stop();
        constexpr qint64 kMiB = 1024 * 1024;
        // The limit and the commit that passed it.
        const qint64 bound = veltaro::server::WalCheckpoints::kLogLimitBytes + kMiB;
        qInfo("soak: %d s, %d inbox reads beside: the log at most %.1f MB (bound %.1f MB)%s, the database %.1f MB, "
              "the log now %.1f MB   [load %s]",
              seconds, reads, double(peakLog) / kMiB, double(bound) / kMiB, peakLog <= bound ? "" : " ABOVE TARGET",
              double(QFileInfo(file).size()) / kMiB, double(QFileInfo(file + QStringLiteral("-wal")).size()) / kMiB,
              loadAverage().constData());
        // Memory that still grows in the second half, once the caches and the allocator's pools
        // have filled, would be a leak.
        const auto at = [&rss](double part) { return double(rss.at(size_t(double(rss.size() - 1) * part))) / kMiB; };
        const double grown = at(1) - at(0.5);
        qInfo("soak: the server's memory %.1f MB at the start, %.1f / %.1f / %.1f after a quarter, a half, three quarters, "
              "%.1f at the end, %.1f at most: %.1f MB more over the second half (target at most %.0f MB)%s",
              at(0), at(0.25), at(0.5), at(0.75), at(1), double(*std::max_element(rss.begin(), rss.end())) / kMiB, grown,
              kTargetSecondHalfGrowthMiB, grown <= kTargetSecondHalfGrowthMiB ? "" : " ABOVE TARGET");
    }

private:
    // One user's inbox of kInboxNotes notes, for the long reads and the soak, whichever runs first.
    void plantInbox() const
    {
        auto backend = openStorage();
        std::vector<Write> notes;
        for (int i = 0; i < kInboxNotes; ++i)
            notes.push_back({Write::Kind::Set, QStringLiteral("notifications/inbox%1").arg(i),
                             Map{{"uid", uidOf(kClients)}, {"senderId", uidOf(0)}, {"type", "friend_request"}, {"n", i},
                                 {"body", QString(400, QLatin1Char('b'))}},
                             {}});
        backend->engine().commit(notes, {}, nullptr);
    }

    // The storage of the runs, opened beside the server.
    std::shared_ptr<local::LocalBackend> openStorage() const
    {
        auto backend = std::make_shared<local::LocalBackend>();
        if (backendUnderTest() == BackendKind::Postgres) {
            const QString conninfo = postgresFor(m_data.path());
            backend->open(m_data.path(), [conninfo] { return veltaro::server::openPostgres(conninfo); });
        } else {
            backend->open(m_data.path());
        }
        return backend;
    }

    QTemporaryDir m_data;
    std::vector<std::unique_ptr<QTemporaryDir>> m_appDirs;
    ServerProcess m_server;
    QElapsedTimer m_clock;
};

VELTARO_TEST_GUILESS_MAIN(TestServerBench)
#include "tst_server_bench.moc"
