/*
 * Simulates pings over small networks and checks both the verdict and the timeline of packets that
 * belongs to it. run hands a fixture to PacketSimBuilder, and trace flattens the resulting events
 * to short strings, so that order, time and both ends of every hop are compared at once. The
 * routed network is the base case: the loss tests change one aspect of it and expect the same
 * timeline up to the point where the packet is dropped. A loss is itself an event, running from a
 * device to that same device.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/packet_sim.h"
#include "net_fixture.h"

#include <QTest>

namespace {

// "kind@ms from>to" for each event, compact enough to compare a whole timeline.
QStringList trace(const PingSimulation &sim)
{
    // Each arg call fills the lowest place left, and the last one fills %3 and %4 together, giving
    // for example "Ping@1520 pc1>sw1".
    QStringList out;
    for (const SimPacketEvent &e : sim.events)
        out.append(QStringLiteral("%1@%2 %3>%4").arg(SimPacketKindX::shortLabel(e.kind)).arg(e.atMs).arg(e.fromId, e.toId));
    return out;
}

PingSimulation run(const NetFixture &n, const QString &from = QStringLiteral("pc1"),
                   const QString &to = QStringLiteral("pc2"))
{
    // The source id stands between devices and links and the target comes last. Both ids are
    // strings, so swapping them would compile and simulate the ping the other way round.
    return PacketSimBuilder::simulate(n.devices, from, n.links, n.msg, to);
}

} // namespace

// The timed packets of a ping and where they are lost.
class TestPacketSim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routedPingHasSixteenEvents()
    {
        // An ARP hop takes 380 ms and a ping or pong hop 420 ms: four ARP hops put the first ping
        // at 1520, and two ping hops later R1 starts its own ARP at 2360. That makes 4 ARP + 2
        // ping + 4 ARP + 2 ping + 4 pong = 16 events. The way back needs no ARP.
        const PingSimulation sim = run(NetFixture::routed());
        QVERIFY(sim.result.ok);
        QCOMPARE(trace(sim), QStringList({"ARP?@0 pc1>sw1",      "ARP?@380 sw1>r1",     "ARP!@760 r1>sw1",
                                          "ARP!@1140 sw1>pc1",   "Ping@1520 pc1>sw1",   "Ping@1940 sw1>r1",
                                          "ARP?@2360 r1>sw2",    "ARP?@2740 sw2>pc2",   "ARP!@3120 pc2>sw2",
                                          "ARP!@3500 sw2>r1",    "Ping@3880 r1>sw2",    "Ping@4300 sw2>pc2",
                                          "Pong@4720 pc2>sw2",   "Pong@5140 sw2>r1",    "Pong@5560 r1>sw1",
                                          "Pong@5980 sw1>pc1"}));
        // PC2 is in another network, so PC1 asks for its gateway's address and not for PC2's; R1
        // asks for PC2 itself later, in event 6.
        QCOMPARE(sim.events[0].text, QStringLiteral("PC1: ARP „Wer hat Gateway 192.168.1.1?“ → SW1"));
        QCOMPARE(sim.events[2].text, QStringLiteral("R1: ARP „192.168.1.1 ist hier“ → SW1"));
        QCOMPARE(sim.events[4].text, QStringLiteral("PC1: Ping an 192.168.2.10 → SW1"));
        QCOMPARE(sim.events[6].text, QStringLiteral("R1: ARP „Wer hat 192.168.2.10?“ → SW2"));
        // PC1's first ping names the target address; the one R1 passes on does not.
        QCOMPARE(sim.events[10].text, QStringLiteral("R1: Ping → SW2"));
        QCOMPARE(sim.events[15].text, QStringLiteral("SW1: Pong → PC1"));
    }

    void directCable()
    {
        // The shortest timeline: two ARP hops of 380 ms each, the ping at 760 and the pong 420 ms
        // later at 1180.
        NetFixture n;
        n.pc("pc1", "10.0.0.1/24");
        n.pc("pc2", "10.0.0.2/24");
        n.link("pc1", "pc2");
        const PingSimulation sim = run(n);
        QCOMPARE(trace(sim), QStringList({"ARP?@0 pc1>pc2", "ARP!@380 pc2>pc1", "Ping@760 pc1>pc2", "Pong@1180 pc2>pc1"}));
        QCOMPARE(sim.events[2].text, QStringLiteral("PC1: Ping (Echo Request) → PC2"));
        QCOMPARE(sim.events[3].text, QStringLiteral("PC2: Pong (Echo Reply) → PC1"));
    }

    void singleDropCases()
    {
        NetFixture n;
        n.pc("pc1", "10.0.0.1/24");
        n.pc("pc2", "10.0.0.2/24");
        // No link is added, so the ping fails at time 0 and the single event stays on PC1. The
        // event has its own text, while the result carries the general message from n.msg.
        PingSimulation sim = run(n);
        QCOMPARE(trace(sim), QStringList({"Lost@0 pc1>pc1"}));
        QCOMPARE(sim.events[0].text, QStringLiteral("PC1: kein L2-Pfad zu PC2 (Kabel/Switch fehlt)."));
        QCOMPARE(sim.result.message, n.msg.netSimPingNoL2Path());

        // To itself: the verdict is a success, the timeline a single drop.
        sim = run(n, "pc1", "pc1");
        QVERIFY(sim.result.ok);
        QCOMPARE(trace(sim), QStringList({"Lost@0 pc1>pc1"}));

        n.devices.find("pc2")->ifaces[0] = NetFixture::iface("10.0.1.2/24");
        sim = run(n);
        QCOMPARE(sim.events.size(), 1);
        QCOMPARE(sim.events[0].text, QStringLiteral("PC1: kein Router/L3 für 10.0.1.2 – Paket verworfen."));

        NetFixture r = NetFixture::routed();
        r.links.removeFirst();
        sim = run(r);
        QCOMPARE(sim.events.size(), 1);
        QCOMPARE(sim.events[0].text, QStringLiteral("PC1: erreicht R1 nicht (L2) – kein Ping."));

        // A ping that cannot start has no events at all.
        QVERIFY(run(r, "pc1", "r1").events.isEmpty());
        // An unknown target leaves the list empty instead of producing a Lost event, and so does a
        // router as target.
        QVERIFY(run(r, "pc1", "ghost").events.isEmpty());
    }

    void lossesOnTheRoutedPath_data()
    {
        // The lambdas are wrapped in std::function by hand below because the value fed to a row
        // must have exactly the column's type. Plain string literals are fine for the QString
        // columns, as Qt Test converts them.
        QTest::addColumn<std::function<void(NetFixture &)>>("change");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("lastTrace");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("wrong source gateway")
            << std::function<void(NetFixture &)>(
                   [](NetFixture &n) { n.devices.find("pc1")->ifaces[0].gateway = IPv4::parse("192.168.1.9"); })
            << 5 << "Lost@1520 pc1>pc1"
            << "PC1: falsches Gateway (192.168.1.9) – sollte 192.168.1.1 (R1) sein. Ping startet nicht.";
        // The request gets as far as R1, so 4 ARP and 2 ping hops come before the loss, 7 events
        // in all. R1 drops it at 2360, before asking for PC2.
        QTest::newRow("forward filtered")
            << std::function<void(NetFixture &)>([](NetFixture &n) {
                   n.devices.find("r1")->firewall.enabled = true;
                   n.devices.find("r1")->firewall.defaultAllow = false;
               })
            << 7 << "Lost@2360 r1>r1" << "Firewall auf R1: ICMP 192.168.1.10 → 192.168.2.10 verworfen.";
        QTest::newRow("no cable to destination")
            << std::function<void(NetFixture &)>([](NetFixture &n) { n.links.removeLast(); }) << 7
            << "Lost@2360 r1>r1" << "R1: kein L2 zum Ziel PC2 – Echo Request verworfen (kein Pong).";
        // The request arrives in full, 4 + 2 + 4 + 2 = 12 events, and the loss at PC2 is the
        // thirteenth. Only the answer needs PC2's gateway.
        QTest::newRow("wrong destination gateway")
            << std::function<void(NetFixture &)>(
                   [](NetFixture &n) { n.devices.find("pc2")->ifaces[0].gateway = IPv4::parse("192.168.2.9"); })
            << 13 << "Lost@4720 pc2>pc2"
            << "PC2: Ping angekommen, aber kein Pong – Gateway 192.168.2.9 falsch (sollte 192.168.2.1 / R1 sein).";
        QTest::newRow("reply filtered")
            << std::function<void(NetFixture &)>([](NetFixture &n) {
                   auto &fw = n.devices.find("r1")->firewall;
                   fw.enabled = true;
                   fw.rules = {RouterFwRule{false, RouterFwProto::icmp, "192.168.2.10", "any", ""}};
               })
            << 15 << "Lost@5560 r1>r1" << "Firewall auf R1: ICMP 192.168.2.10 → 192.168.1.10 verworfen.";
        QTest::newRow("masks disagree")
            << std::function<void(NetFixture &)>([](NetFixture &n) {
                   // Same network under PC1's /16, another under PC2's /24.
                   n.devices.find("pc1")->ifaces[0] = NetFixture::iface("192.168.1.10/16");
                   n.devices.find("r1")->ifaces[0] = NetFixture::iface("192.168.1.1/16");
               })
            << 13 << "Lost@4720 pc2>pc2"
            << "PC2: Ping angekommen, kein Pong – Masken der PCs passen nicht zusammen.";
    }
    void lossesOnTheRoutedPath()
    {
        QFETCH(std::function<void(NetFixture &)>, change);
        QFETCH(int, events);
        QFETCH(QString, lastTrace);
        QFETCH(QString, lastText);
        // Every row changes its own new fixture, so no change leaks into the next row.
        NetFixture n = NetFixture::routed();
        change(n);
        const PingSimulation sim = run(n);
        // Not ok even in the rows where the request arrived: the verdict needs the answer as well.
        QVERIFY(!sim.result.ok);
        // Has to come before the last() calls, which must not be made on an empty list; a wrong
        // count ends the test here.
        QCOMPARE(sim.events.size(), events);
        QCOMPARE(trace(sim).last(), lastTrace);
        QCOMPARE(sim.events.last().text, lastText);
    }
};

VELTARO_TEST_MAIN(TestPacketSim)
#include "tst_packet_sim.moc"
