// A class of 30 signs up at once on a classroom server kept to one core, at the real password
// cost, each student on a machine of their own (a loopback address each): alone, beside a flood
// from one machine, and beside a flood from ten. A flooding machine makes every profile it may
// (its sign-ups of the hour), holds the server's share of links on each profile and as many
// links that never sign in as it may, and opens again at once whatever is closed. Each step
// prints how many of the class got in and after how long the last did, against its target (all
// 30 within 5 s), and what kept the server's core busy meanwhile: its main thread (the links and
// their TLS) and its other threads (the password hashes, one after the other on that core),
// beside the processor time of this process, which speaks for the class. The flood runs in a
// process of its own (this executable again, its `floodProcess` step), so its reopening links
// do not hold up the class's on this process's thread.
// Run with: ctest -L bench -R flood --output-on-failure (CI leaves this label out).

#include "support/test_main.h"
#include "cloud/pg_cluster.h"
#include "cloud/server_test_util.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>

#include <sched.h>

using namespace cloudtest;

namespace {

constexpr int kClass = 30;
constexpr double kTargetSeconds = 5.0;
constexpr int kFloodMachines = 10;

QStringList machines(int net, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("127.0.%1.%2").arg(net).arg(i);
    return out;
}

// The last core this process may use: the server's, away from the benchmark's own work.
QString serverCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return {};
    for (int c = CPU_SETSIZE - 1; c >= 0; --c) {
        if (CPU_ISSET(c, &allowed))
            return QString::number(c);
    }
    return {};
}

} // namespace

class TestServerFloodBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("VELTARO_FLOOD"))
            return;  // the flood's own process: the server is the benchmark's
        // The flood's links and the class's: more than the usual 1024 descriptors.
        veltaro::server::raiseDescriptorLimit();
        m_server.cpus = serverCore();
        QVERIFY(m_server.start(m_data.path()));
        qInfo("flood: the server on core %s   [load %s]", qPrintable(m_server.cpus), loadAverage().constData());
    }

    void classAlone()
    {
        if (qEnvironmentVariableIsSet("VELTARO_FLOOD"))
            QSKIP("the benchmark's own process only");
        classSignsUp("alone", 10);
    }

    void classBesideAFloodFromOneMachine() { besideFlood(20, 1, "beside one machine's flood", 11); }
    void classBesideAFloodFromTenMachines() { besideFlood(21, kFloodMachines, "beside ten machines' flood", 12); }

    // In the flood's own process (VELTARO_FLOOD set to "port net machines"): floods until killed.
    void floodProcess()
    {
        const QStringList args = qEnvironmentVariable("VELTARO_FLOOD").split(QLatin1Char(' '));
        if (args.size() != 3)
            QSKIP("the flood's own process only");
        veltaro::server::raiseDescriptorLimit();
        const int net = args[1].toInt();
        Flood flood(machines(net, args[2].toInt()), quint16(args[0].toUInt()));
        QElapsedTimer t;
        t.start();
        const int profiles = flood.makeProfiles(QStringLiteral("Flood%1").arg(net));
        const veltaro::server::ServerOptions defaults;
        flood.start(veltaro::server::ClassroomServer::kMaxConnectionsPerAccount, defaults.maxAnonymousPerAddress);
        // It takes what it can within a few seconds, reopening all along.
        QTest::qWait(5000);
        std::printf("flood ready: %d profiles made in %.1f s (sign-ups per machine: %d), %d links reopened\n", profiles,
                    t.elapsed() / 1000.0, defaults.signUpsPerHour, flood.reopens);
        std::fflush(stdout);
        QTest::qWait(280000);
    }

private:
    void besideFlood(int floodNet, int floodMachines, const char *step, int net)
    {
        if (qEnvironmentVariableIsSet("VELTARO_FLOOD"))
            QSKIP("the benchmark's own process only");
        QProcess flood;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELTARO_FLOOD"), QStringLiteral("%1 %2 %3").arg(m_server.port).arg(floodNet).arg(floodMachines));
        flood.setProcessEnvironment(env);
        flood.start(QCoreApplication::applicationFilePath(), {QStringLiteral("TestServerFloodBench"), QStringLiteral("floodProcess")});
        const auto stop = qScopeGuard([&] {
            flood.kill();
            flood.waitForFinished(5000);
        });
        QByteArray out;
        QVERIFY(spinUntil([&] {
            out += flood.readAllStandardOutput();
            return out.contains("flood ready") || flood.state() == QProcess::NotRunning;
        }, 300000));
        const QByteArray ready = out.mid(out.indexOf("flood ready"));
        QVERIFY2(ready.startsWith("flood ready"), out.constData());
        qInfo("flood: %s, the flood took its places: %s", step, ready.mid(13, ready.indexOf('\n') - 13).constData());
        classSignsUp(step, net);
    }

    void classSignsUp(const char *step, int net)
    {
        const qint64 pid = m_server.process.processId();
        const qint64 mainBefore = cpuMillis(pid, pid), allBefore = cpuMillis(pid);
        const qint64 benchBefore = cpuMillis(QCoreApplication::applicationPid());
        QElapsedTimer t;
        t.start();
        const int in = signUpClass(machines(net, kClass), m_server.port, QStringLiteral("Klasse%1-").arg(net), 60000);
        const double seconds = t.elapsed() / 1000.0;
        const qint64 mainMs = cpuMillis(pid, pid) - mainBefore, otherMs = cpuMillis(pid) - allBefore - mainMs;
        const qint64 benchMs = cpuMillis(QCoreApplication::applicationPid()) - benchBefore;
        qInfo("flood: a class of %d signs up %s: %d of %d in, the last after %.2f s (target %.0f s)%s   [load %s]", kClass, step, in,
              kClass, seconds, kTargetSeconds, in == kClass && seconds <= kTargetSeconds ? "" : " ABOVE TARGET",
              loadAverage().constData());
        qInfo("flood: meanwhile the server's core was busy %.2f s with its main thread and %.2f s with its other threads (the "
              "hashes); this process used %.2f s",
              mainMs / 1000.0, otherMs / 1000.0, benchMs / 1000.0);
        QCOMPARE(in, kClass);
    }

    QTemporaryDir m_data;
    ServerProcess m_server;
};

VELTARO_TEST_GUILESS_MAIN(TestServerFloodBench)
#include "tst_server_flood_bench.moc"
