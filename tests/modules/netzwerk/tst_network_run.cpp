/*
 * Tests the simulated start of a network: which PCs ask for an address, which hops their packets
 * take, and how a runner plays those hops and writes leases into the document. The builder cases
 * call NetworkActivityBuilder directly on a NetFixture network. The runner cases copy such a
 * network into a RunFixture, set the speed, call start, and keep the event loop turning, because
 * the run continues after start returns. The console lines show what happened and in which order.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/network_run_sim.h"
#include "net_fixture.h"

#include <QTest>

#include <memory>

namespace {

// Each wave as its hops "from>to".
using Waves = QList<QStringList>;

// The outer list is the order in time and the inner one the hops that move together. Both are
// compared exactly, so a change in traversal order shows up too.
Waves wavesOf(const NetFixture &n, const QString &client)
{
    Waves out;
    for (const auto &wave : NetworkActivityBuilder::dhcpDiscoverWaves(QStringLiteral("a"), client, n.devices, n.links)) {
        QStringList hops;
        for (const NetworkRunHop &h : wave)
            hops.append(h.fromId + u'>' + h.toId);
        out.append(hops);
    }
    return out;
}

// An interface in DHCP mode with no address yet, which makes its PC a client.
NetIface dhcpIface()
{
    NetIface f;
    f.mode = IpAssignmentMode::dhcp;
    return f;
}

// A PC serving DHCP for 192.168.1.100-110 from 192.168.1.1.
void makeServer(NetDevice &pc)
{
    // Only the pool is set; the server's own address comes from the caller. That lets dhcpClients
    // use the same helper for a server without an address.
    pc.dhcp.enabled = true;
    pc.dhcp.rangeStart = IPv4::parse("192.168.1.100");
    pc.dhcp.rangeEnd = IPv4::parse("192.168.1.110");
}

// A runner over a document, with the console kept oldest first as it is written.
struct RunFixture {
    NetworkSaveDocument doc;
    QStringList console;
    // Declared last so that it is destroyed first, while the document and console its callbacks
    // refer to still exist.
    std::unique_ptr<NetworkRunner> runner;

    RunFixture()
    {
        // The callbacks capture this, so the fixture must stay where it was built for as long as
        // the runner lives.
        runner = std::make_unique<NetworkRunner>(NetworkRunner::Host{
            [this]() -> NetworkSaveDocument & { return doc; },
            [] { return NetUiMessages::forLanguage(QStringLiteral("de")); },
            [this](const QString &line) { console.append(line); }});
    }
    // Copies the network, so leases written by a run appear in doc and not in the NetFixture.
    void take(const NetFixture &n)
    {
        for (const NetDevice &d : n.devices)
            doc.devices.insert(d);
        doc.links = n.links;
    }
    bool waitReady(int ms = 5000)
    {
        // Looks for the ready line anywhere in the console, so a line left from an earlier run
        // would end the wait at once.
        return QTest::qWaitFor([this] { return console.contains(NetUiMessages::forLanguage("de").netConsoleReady()); }, ms);
    }
};

} // namespace

// The network run: discover waves, clients, frame timing, and the run's console and guard.
class TestNetworkRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frameTiming_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("delay");
        // 2000 / 16 would be 125 ms, but the delay is capped at 120. The medium row needs no
        // limit: 1000 / 12 is 83.3, rounded to 83.
        QTest::newRow("slow") << 2000 << 16 << 120;
        QTest::newRow("medium") << 1000 << 12 << 83;
        // 62.5 rounds away from zero.
        QTest::newRow("fast") << 500 << 8 << 63;
        // 40 / 8 gives 5 ms, which is raised to the minimum of 16, so a very short hop takes
        // longer than asked.
        QTest::newRow("tiny hop clamps up") << 40 << 8 << 16;
        // The limits belong to the upper band: 600 already uses 12 frames and 1200 already uses
        // 16.
        QTest::newRow("edge 600") << 600 << 12 << 50;
        QTest::newRow("edge 1200") << 1200 << 16 << 75;
    }
    void frameTiming()
    {
        QFETCH(int, ms);
        QFETCH(int, frames);
        QFETCH(int, delay);
        const auto t = NetworkRunSpeedX::frameTiming(ms);
        QCOMPARE(t.frames, frames);
        QCOMPARE(t.delayMs, delay);
    }

    void discoverWaves_data()
    {
        // The network is built by a function stored in the row. Each lambda is wrapped explicitly
        // because Qt Test checks that a value has exactly its column's type.
        QTest::addColumn<std::function<void(NetFixture &)>>("build");
        QTest::addColumn<Waves>("waves");
        // The router receives the broadcast but ends it, so x in the other network is never
        // reached.
        QTest::newRow("router relays nothing") << std::function<void(NetFixture &)>([](NetFixture &n) {
            n.pc("c", "");
            n.router("r", {"10.0.0.1/24", "10.0.1.1/24"});
            n.pc("x", "10.0.1.5/24");
            n.link("c", "r").link("r", "x");
        }) << Waves{QStringList{"c>r"}};
        // Each switch forwards in the wave after it was reached, so three cables in a row give
        // three waves of one hop.
        QTest::newRow("two switches to the server") << std::function<void(NetFixture &)>([](NetFixture &n) {
            n.pc("c", "");
            n.sw("s1");
            n.sw("s2");
            n.pc("srv", "192.168.1.1/24");
            n.link("c", "s1").link("s1", "s2").link("s2", "srv");
        }) << Waves{QStringList{"c>s1"}, QStringList{"s1>s2"}, QStringList{"s2>srv"}};
        // The PC p is reached but passes nothing on, so the switch behind it gets no hop.
        QTest::newRow("hub relays, pc does not") << std::function<void(NetFixture &)>([](NetFixture &n) {
            n.pc("c", "");
            n.hub("h");
            n.pc("p", "192.168.1.2/24");
            n.sw("s");
            n.link("c", "h").link("h", "p").link("p", "s");
        }) << Waves{QStringList{"c>h"}, QStringList{"h>p"}};
        // The loop reaches each device once, by the first hop that gets there.
        QTest::newRow("loop") << std::function<void(NetFixture &)>([](NetFixture &n) {
            n.pc("c", "");
            n.sw("s1");
            n.sw("s2");
            // The first wave reaches s1 and s2 directly from c. The remaining cables lead only to
            // devices already reached, so no second wave is listed, not even an empty one.
            n.link("c", "s1").link("s1", "s2").link("c", "s2").link("s2", "s1");
        }) << Waves{QStringList{"c>s1", "c>s2"}};
        // A client that is not in the network gives no waves, just like one without cables.
        QTest::newRow("unknown client") << std::function<void(NetFixture &)>([](NetFixture &n) { n.sw("s1"); }) << Waves{};
        QTest::newRow("no cables") << std::function<void(NetFixture &)>([](NetFixture &n) { n.pc("c", ""); }) << Waves{};
    }
    void discoverWaves()
    {
        QFETCH(std::function<void(NetFixture &)>, build);
        QFETCH(Waves, waves);
        NetFixture n;
        build(n);
        QCOMPARE(wavesOf(n, QStringLiteral("c")), waves);
    }

    void offerHopsFollowTheLayer2Path()
    {
        NetFixture n;
        n.pc("srv", "192.168.1.1/24");
        n.sw("s");
        n.pc("c", "");
        n.router("r", {"10.0.0.1/24", "10.0.1.1/24"});
        n.pc("far", "");
        n.link("srv", "s").link("s", "c").link("s", "r").link("r", "far");
        const auto hops = NetworkActivityBuilder::unicastPathHops("o", n.devices, "srv", n.links, "c");
        // The path srv, s, c becomes one hop per cable, each with the given activity id and the
        // label "Offer".
        QCOMPARE(hops, (QList<NetworkRunHop>{{"srv", "s", "o", "Offer"}, {"s", "c", "o", "Offer"}}));
        // Nothing crosses the router, and a path of one device has no hop.
        QVERIFY(NetworkActivityBuilder::unicastPathHops("o", n.devices, "srv", n.links, "far").isEmpty());
        QVERIFY(NetworkActivityBuilder::unicastPathHops("o", n.devices, "srv", n.links, "srv").isEmpty());
    }

    void dhcpClients()
    {
        NetFixture n;
        n.pc("static", "192.168.1.5/24");
        // DHCP mode alone makes a client: this PC asks although it already has an address and a
        // mask.
        n.pc("dhcp", "192.168.1.6/24").ifaces[0].mode = IpAssignmentMode::dhcp;
        // The mode is not DHCP here, but an address without a mask counts as unconfigured, so this
        // PC asks as well.
        n.pc("noMask", "").ifaces[0].ip = IPv4::parse("192.168.1.7");
        makeServer(n.pc("server", "192.168.1.1/24"));
        // A server without its own address asks like any other PC.
        makeServer(n.pc("serverNoIp", ""));
        // A PC without interfaces is left out, and finding the clients must not index its empty
        // list.
        n.add(NetDevice("bare", "BARE", NetDeviceType::pc, QList<NetIface>{}));
        n.sw("s");
        QCOMPARE(NetworkActivityBuilder::dhcpClients(n.devices), (QStringList{"dhcp", "noMask", "serverNoIp"}));
    }

    // Oldest first: started, discover and waves, one line per client, offers, ready; leases
    // are written before the offers play.
    void consoleOrderOfADhcpRun()
    {
        NetFixture n;
        // pc1 asks because of its mode and pc3 because it has no address, so two clients are
        // announced. pc3 hangs on a hub with no link to the server and therefore gets no lease.
        n.add(NetDevice("pc1", "PC1", NetDeviceType::pc, QList<NetIface>{dhcpIface()}));
        makeServer(n.pc("pc2", "192.168.1.1/24"));
        n.add(NetDevice("pc3", "PC3", NetDeviceType::pc, QList<NetIface>{NetIface{}}));
        n.sw("s");
        n.hub("h");
        n.link("pc1", "s").link("s", "pc2").link("pc3", "h");
        RunFixture run;
        run.take(n);
        run.runner->setSpeed(NetworkRunSpeed::instant);
        QVERIFY(run.runner->start());
        QVERIFY(run.runner->running());
        QVERIFY(run.waitReady());
        // Waves are numbered for all clients together: pc1 to s and pc3 to h move in the first, s
        // to pc2 in the second. The gateway shows as a dash because the pool has none.
        QCOMPARE(run.console, (QStringList{
                                  "Netzwerk gestartet.",
                                  "DHCP Discover (Broadcast) von 2 PC(s) gleichzeitig…",
                                  "DHCP Discover – Welle 1/2",
                                  "Broadcast-Welle 2/2",
                                  "PC1: 192.168.1.100/24 via PC2 (GW —).",
                                  "PC3: kein DHCP-Server gefunden (PC mit fester IP + DHCP am Switch reicht).",
                                  "DHCP Offer an 1 Client(s) gleichzeitig…",
                                  "Bereit – Netzwerk läuft. Signale nur bei Aktivität (z.\u202FB. Ping).",
                              }));
        // The lease fills in the address but leaves the mode on DHCP, so the PC still counts as a
        // client in a later run.
        const NetIface &leased = run.doc.devices.find("pc1")->ifaces[0];
        QVERIFY(leased.ip == IPv4::parse("192.168.1.100"));
        QCOMPARE(leased.mode, IpAssignmentMode::dhcp);
        // Idle afterwards: nothing moves and the status line says so.
        QVERIFY(!run.runner->flowsBusy());
        QVERIFY(run.runner->currentSignalPaints().isEmpty());
        QCOMPARE(run.runner->activeActivitiesLine(n.msg), QStringLiteral("Netzwerk läuft (warte auf Aktivität)"));
        QVERIFY(run.runner->stop());
        QCOMPARE(run.console.last(), QStringLiteral("Netzwerk gestoppt."));
        // The status line exists only while the network runs; idle and stopped are different
        // states.
        QVERIFY(!run.runner->activeActivitiesLine(n.msg));
    }

    void refusalsAndStaticNetworks_data()
    {
        QTest::addColumn<std::function<void(NetFixture &)>>("build");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QStringList>("console");
        // Devices are checked before cables: this network has neither, yet only the missing
        // devices are reported.
        QTest::newRow("no devices") << std::function<void(NetFixture &)>([](NetFixture &) {}) << false
                                    << QStringList{"Keine Geräte im Netz."};
        QTest::newRow("no cables") << std::function<void(NetFixture &)>([](NetFixture &n) { n.pc("a", ""); }) << false
                                   << QStringList{"Keine Kabel – nichts zu starten."};
        QTest::newRow("static only") << std::function<void(NetFixture &)>([](NetFixture &n) {
            n.pc("a", "192.168.1.5/24");
            n.sw("s");
            n.link("a", "s");
        }) << true
                                     << QStringList{"Netzwerk gestartet.",
                                                    "Keine DHCP-Clients – Netzwerk läuft ohne Lease-Vergabe.",
                                                    "Bereit – Netzwerk läuft. Signale nur bei Aktivität (z.\u202FB. Ping)."};
        // One cable anywhere is enough to start. Client a has none, so there are no waves to play,
        // but it still gets its own line and the run reaches ready.
        QTest::newRow("client without cable") << std::function<void(NetFixture &)>([](NetFixture &n) {
            n.pc("a", "");
            n.pc("b", "192.168.1.5/24");
            n.sw("s");
            n.link("b", "s");
        }) << true
                                              << QStringList{"Netzwerk gestartet.", "Kein Broadcast möglich (Kabel prüfen).",
                                                             "A: kein DHCP-Server gefunden (PC mit fester IP + DHCP am Switch reicht).",
                                                             "Bereit – Netzwerk läuft. Signale nur bei Aktivität (z.\u202FB. Ping)."};
    }
    void refusalsAndStaticNetworks()
    {
        QFETCH(std::function<void(NetFixture &)>, build);
        QFETCH(bool, starts);
        QFETCH(QStringList, console);
        NetFixture n;
        build(n);
        RunFixture run;
        run.take(n);
        run.runner->setSpeed(NetworkRunSpeed::fast);
        QCOMPARE(run.runner->start(), starts);
        QCOMPARE(run.runner->running(), starts);
        if (starts)
            QVERIFY(run.waitReady());
        QCOMPARE(run.console, console);
        // A refused start is no stop: there is nothing to report.
        QCOMPARE(run.runner->stop(), starts);
    }

    // A stop while a wave moves ends the sequence: no lease, no further line, and a new start
    // runs alone.
    void stopMidWave()
    {
        NetFixture n;
        for (int i = 1; i <= 4; ++i)
            n.add(NetDevice(QStringLiteral("pc%1").arg(i), QStringLiteral("PC%1").arg(i), NetDeviceType::pc,
                            QList<NetIface>{dhcpIface()}));
        makeServer(n.pc("srv", "192.168.1.1/24"));
        n.sw("s");
        n.link("pc1", "s").link("pc2", "s").link("pc3", "s").link("pc4", "s").link("srv", "s");
        RunFixture run;
        run.take(n);
        run.runner->setSpeed(NetworkRunSpeed::medium);
        QVERIFY(run.runner->start());
        // Waiting for progress above 0 makes sure the stop comes while a signal is moving and not
        // before the first frame.
        QTRY_VERIFY(!run.runner->currentSignalPaints().isEmpty() && run.runner->currentSignalPaints().first().progress > 0);
        QVERIFY(run.runner->flowsBusy());
        // Four discover flows in the first wave: two named, the rest counted.
        QCOMPARE(*run.runner->activeActivitiesLine(n.msg),
                 QStringLiteral("DHCP Discover (Broadcast): PC1 · DHCP Discover (Broadcast): PC2 · +2"));
        // The speed is fixed while the run is on.
        run.runner->setSpeed(NetworkRunSpeed::instant);
        // The change to instant was ignored without an error; the runner keeps the speed it
        // started with.
        QCOMPARE(run.runner->speed(), NetworkRunSpeed::medium);

        QVERIFY(run.runner->stop());
        QCOMPARE(run.console.last(), QStringLiteral("Netzwerk gestoppt."));
        QVERIFY(run.runner->currentSignalPaints().isEmpty());
        QVERIFY(!run.runner->flowsBusy());
        const QStringList stopped = run.console;
        // Gives any step still pending from the stopped run time to fire. The unchanged console
        // then shows that it did nothing.
        QTest::qWait(1300);
        QCOMPARE(run.console, stopped);
        QVERIFY(!run.doc.devices.find("pc1")->ifaces[0].ip);

        // Cleared so that the counts below cover the second run alone. Its speed can be changed
        // again because the runner is stopped.
        run.console.clear();
        run.runner->setSpeed(NetworkRunSpeed::instant);
        QVERIFY(run.runner->start());
        QVERIFY(run.waitReady());
        // The extra wait after ready lets leftovers of the first run show up, which would add a
        // second started or ready line.
        QTest::qWait(300);
        QCOMPARE(run.console.count(QStringLiteral("Netzwerk gestartet.")), 1);
        QCOMPARE(run.console.count("Bereit – Netzwerk läuft. Signale nur bei Aktivität (z.\u202FB. Ping)."), 1);
        // Leases are handed out in client order from the start of the pool, .100 for pc1 up to
        // .103 for pc4. The aborted run used up no address.
        QVERIFY(run.doc.devices.find("pc4")->ifaces[0].ip == IPv4::parse("192.168.1.103"));
    }

    // The page closing mid-wave: the pending step finds the runner gone and writes nothing.
    void runnerGoneMidWave()
    {
        NetFixture n;
        n.add(NetDevice("pc1", "PC1", NetDeviceType::pc, QList<NetIface>{dhcpIface()}));
        makeServer(n.pc("srv", "192.168.1.1/24"));
        n.sw("s");
        n.link("pc1", "s").link("srv", "s");
        RunFixture run;
        run.take(n);
        run.runner->setSpeed(NetworkRunSpeed::fast);
        QVERIFY(run.runner->start());
        QTRY_VERIFY(!run.runner->currentSignalPaints().isEmpty());
        // Destroys the runner without a stop while a step is still scheduled. That step must not
        // touch the runner, or call back into the fixture, when its time comes.
        run.runner.reset();
        const QStringList before = run.console;
        QTest::qWait(800);
        QCOMPARE(run.console, before);
        // No lease either: the document outlives the runner and must stay as it was when the
        // runner went away.
        QVERIFY(!run.doc.devices.find("pc1")->ifaces[0].ip);
    }
};

VELTARO_TEST_MAIN(TestNetworkRun)
#include "tst_network_run.moc"
