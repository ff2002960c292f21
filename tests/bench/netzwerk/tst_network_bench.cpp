// Ping verdict and packet timeline between every ordered pair of PCs of a network of 50
// devices and 60 cables. Not part of CI (label "bench"); run with
//   ctest --preset bench -R network_bench
// The figure is the best of several runs, so a busy machine disturbs it less; one over its
// target says ABOVE TARGET, and only a wrong result fails.

#include "support/bench_target.h"
#include "support/test_main.h"
#include "modules/netzwerk/models/packet_sim.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int kRuns = 5;

NetIface iface(const QString &ip, const QString &gateway = {})
{
    NetIface f;
    f.ip = IPv4::parse(ip);
    f.mask = IPv4::parseMask(QStringLiteral("/24"));
    f.gateway = IPv4::tryParse(gateway);
    return f;
}

// Six switches in a chain with a few loops, two routers joining three networks (a packet
// filter on the first), and 42 PCs: 50 devices, 60 cables.
struct BenchNetwork {
    NetDeviceMap devices;
    QList<NetLink> links;
    QStringList pcs;

    BenchNetwork()
    {
        for (int s = 1; s <= 6; ++s)
            devices.insert(NetDevice(QStringLiteral("sw%1").arg(s), QStringLiteral("SW%1").arg(s), NetDeviceType::switchDevice));
        NetDevice r1("r1", "R1", NetDeviceType::router, QList<NetIface>{iface("10.0.1.1"), iface("10.0.2.1")});
        r1.firewall.enabled = true;
        r1.firewall.rules = {RouterFwRule{false, RouterFwProto::tcp, "any", "any", "80"},
                             RouterFwRule{false, RouterFwProto::icmp, "10.0.2.17", "10.0.1.0/24", ""},
                             RouterFwRule{true, RouterFwProto::any, "10.0.0.0/16", "any", ""}};
        devices.insert(r1);
        devices.insert(NetDevice("r2", "R2", NetDeviceType::router, QList<NetIface>{iface("10.0.2.2"), iface("10.0.3.1")}));
        for (int i = 0; i < 42; ++i) {
            const int net = 1 + i / 14;
            const QString id = QStringLiteral("pc%1").arg(i);
            // Every seventh PC has no gateway, one in each network a wrong one.
            const QString gw = i % 7 == 0 ? QString()
                               : i % 14 == 5 ? QStringLiteral("10.0.%1.99").arg(net)
                                             : net == 3 ? QStringLiteral("10.0.3.1")
                                                        : QStringLiteral("10.0.%1.1").arg(net);
            devices.insert(NetDevice(id, id.toUpper(), NetDeviceType::pc,
                                     QList<NetIface>{iface(QStringLiteral("10.0.%1.%2").arg(net).arg(10 + i), gw)}));
            pcs.append(id);
            links.append(NetLink::between(id, QStringLiteral("sw%1").arg(1 + i / 7)));
        }
        for (int s = 1; s < 6; ++s)
            links.append(NetLink::between(QStringLiteral("sw%1").arg(s), QStringLiteral("sw%1").arg(s + 1)));
        links.append(NetLink::between("r1", "sw2", 0));
        links.append(NetLink::between("r1", "sw3", 1));
        links.append(NetLink::between("r2", "sw4", 0));
        links.append(NetLink::between("r2", "sw6", 1));
        links.append(NetLink::between("sw1", "sw3"));
        links.append(NetLink::between("sw2", "sw4"));
        links.append(NetLink::between("sw3", "sw5"));
        links.append(NetLink::between("sw4", "sw6"));
        links.append(NetLink::between("sw1", "sw6"));
        links.append(NetLink::between("sw2", "sw5"));
        links.append(NetLink::between("sw3", "sw6"));
        links.append(NetLink::between("sw1", "sw4"));
        links.append(NetLink::between("sw2", "sw6"));
    }
};

} // namespace

class TestNetworkBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pingAndTimelineForEveryPair()
    {
        const BenchNetwork net;
        QCOMPARE(net.devices.size(), 50);
        QCOMPARE(net.links.size(), 60);
        const NetUiMessages msg = NetUiMessages::forLanguage(QStringLiteral("de"));

        double best = 1e9;
        int pairs = 0;
        int ok = 0;
        qsizetype events = 0;
        for (int run = 0; run < kRuns; ++run) {
            pairs = ok = 0;
            events = 0;
            QElapsedTimer timer;
            timer.start();
            for (const QString &from : net.pcs) {
                for (const QString &to : net.pcs) {
                    if (from == to)
                        continue;
                    const PingSimulation sim = PacketSimBuilder::simulate(net.devices, from, net.links, msg, to);
                    ++pairs;
                    ok += sim.result.ok ? 1 : 0;
                    events += sim.events.size();
                }
            }
            best = std::min(best, timer.nsecsElapsed() / 1e6);
        }
        const double perPair = best / pairs;
        qInfo("%d pairs (%d reach each other, %lld packet events): %.1f ms, per pair %s", pairs, ok, qlonglong(events),
              best, benchFigure(perPair, 1.0, "ms", 4).constData());
        QVERIFY(ok > 0 && ok < pairs); // the network mixes successes and failures
    }
};

VELTARO_TEST_MAIN(TestNetworkBench)
#include "tst_network_bench.moc"
