/*
 * Builds small in-memory networks with NetFixture and compares what the network simulator reports
 * about them with fixed expected results. Data slots fill tables that the test slot of the same
 * name reads row by row, and the other tests build their network and check it in one method. The
 * checks pass the fixture's devices, links and message catalogue to NetworkSimulator, or call the
 * packet filter and the DHCP server search directly. Expected German texts act as the oracle for
 * which rule decided, so rewording a message or reordering checks in the simulator shows up here.
 * A DHCP request writes into the device map, so those tests read the client back afterwards and
 * the order of their steps matters.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/network_simulator.h"
#include "net_fixture.h"

#include <QTest>


using Change = std::function<void(NetFixture &)>;

namespace {

// Shortens the filter rules used in the tables below. The last field stays an empty string, and
// the other four follow the member order of RouterFwRule, because the braces initialise by
// position.
RouterFwRule rule(bool allow, RouterFwProto proto, const QString &src, const QString &dst)
{
    return RouterFwRule{allow, proto, src, dst, QString()};
}

} // namespace

// Ping verdicts in rule order, the packet filter, layer-2 paths, name lookup and DHCP leases.
class TestNetworkSimulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row breaks one rule of the routed network (or builds its own) and expects that
    // rule's verdict.
    void pingRuleOrder_data()
    {
        // Qt Test matches these names and types with the QFETCH lines in pingRuleOrder, so a
        // renamed or retyped column must change in both places.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("ok");
        // Separate from ok: true with ok false means the request arrived but the reply failed.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("message");

        auto row = [](const char *name, Change c, const char *from, const char *to, bool ok, bool reached,
                      const QString &message) {
            // Values are streamed by position, so this order has to equal the order of the
            // addColumn calls above.
            QTest::newRow(name) << c << QString(from) << QString(to) << ok << reached << message;
        };
        const Change none = [](NetFixture &) {};
        row("routed ok", none, "pc1", "pc2", true, true, "Ping OK über Router R1 (hin und zurück).");
        row("missing device", none, "pc1", "ghost", false, false, "Gerät nicht gefunden.");
        row("not a pc", none, "pc1", "r1", false, false, "Ping nur zwischen PCs.");
        // The IP stays set and just the mask is cleared, so half an address configuration is
        // already enough to be refused.
        row("no mask", [](NetFixture &n) { n.devices.find("pc2")->ifaces[0].mask.reset(); }, "pc1", "pc2", false,
            false, "Beide PCs brauchen IP und Subnetzmaske.");
        row("mask mismatch",
            [](NetFixture &n) {
                n.devices.find("pc1")->ifaces[0] = NetFixture::iface("10.0.0.5/16");
                n.devices.find("pc2")->ifaces[0] = NetFixture::iface("10.0.1.5/24");
            },
            "pc1", "pc2", false, false, "Masken der PCs passen nicht zusammen.");
        row("mask differs the other way is routed",
            [](NetFixture &n) {
                n.devices.find("pc1")->ifaces[0] = NetFixture::iface("10.0.1.5/24");
                n.devices.find("pc2")->ifaces[0] = NetFixture::iface("10.0.0.5/16");
            },
            "pc1", "pc2", false, false, "Unterschiedliche Netze – kein passender Router/L3-Switch konfiguriert.");
        // PC2 moves into PC1's net but stays cabled on the far side of R1. A router does not join
        // layer-2 segments, and the verdict is not rescued by routing.
        row("same net through a router only",
            [](NetFixture &n) { n.devices.find("pc2")->ifaces[0] = NetFixture::iface("192.168.1.20/24"); }, "pc1",
            "pc2", false, false, "Gleiches Netz, aber keine L2-Verbindung (Kabel/Switch).");
        row("same net to itself", none, "pc1", "pc1", true, true, "Ping OK – gleiches Netz (192.168.1.0).");
        // Two faults at once: a wrong gateway and a removed cable. The gateway text is expected,
        // which pins the gateway check ahead of the layer-2 check.
        row("bad source gateway before cabling",
            [](NetFixture &n) {
                n.devices.find("pc1")->ifaces[0].gateway = IPv4::parse("192.168.1.254");
                n.links.removeFirst();
            },
            "pc1", "pc2", false, false,
            "Gateway von PC1 sollte 192.168.1.1 sein (R1). Ping startet nicht.");
        row("source cannot reach router", [](NetFixture &n) { n.links.removeAt(1); }, "pc1", "pc2", false, false,
            "PC1 erreicht R1 nicht (L2).");
        row("destination not on router", [](NetFixture &n) { n.links.removeLast(); }, "pc1", "pc2", false, false,
            "Ping bis R1, aber PC2 ist L2 nicht erreichbar (kein Pong).");
        // No rule is set, so the default policy decides. The request is judged first, hence the
        // source → destination order in the message and reached being false.
        row("forward dropped by default deny",
            [](NetFixture &n) {
                n.devices.find("r1")->firewall.enabled = true;
                n.devices.find("r1")->firewall.defaultAllow = false;
            },
            "pc1", "pc2", false, false, "Firewall auf R1: ICMP 192.168.1.10 → 192.168.2.10 verworfen.");
        // PC2's gateway matters just for the way back, so the request still counts as arrived and
        // reached is true.
        row("bad destination gateway after forward path",
            [](NetFixture &n) { n.devices.find("pc2")->ifaces[0].gateway = IPv4::parse("192.168.2.99"); }, "pc1", "pc2",
            false, true, "Ping erreicht PC2, aber kein Pong: Gateway von PC2 sollte 192.168.2.1 sein (R1).");
        row("reply dropped",
            [](NetFixture &n) {
                auto &fw = n.devices.find("r1")->firewall;
                fw.enabled = true;
                fw.rules = {rule(false, RouterFwProto::icmp, "192.168.2.0/24", "any")};
            },
            "pc1", "pc2", false, true, "Firewall auf R1: ICMP 192.168.2.10 → 192.168.1.10 verworfen.");
        // The rule matches both addresses but not the protocol. The ping is judged as ICMP and
        // falls through to the default policy.
        row("tcp rule does not stop a ping",
            [](NetFixture &n) {
                auto &fw = n.devices.find("r1")->firewall;
                fw.enabled = true;
                fw.rules = {rule(false, RouterFwProto::tcp, "any", "any")};
            },
            "pc1", "pc2", true, true, "Ping OK über Router R1 (hin und zurück).");
        // An unset gateway is accepted; the two gateway rows above fail because a value is set and
        // differs from the router's address.
        row("no gateway is fine",
            [](NetFixture &n) {
                n.devices.find("pc1")->ifaces[0].gateway.reset();
                n.devices.find("pc2")->ifaces[0].gateway.reset();
            },
            "pc1", "pc2", true, true, "Ping OK über Router R1 (hin und zurück).");
        row("router with one interface in both nets is passed over",
            [](NetFixture &n) {
                n.devices.find("r1")->ifaces = {NetFixture::iface("192.168.0.1/16"), NetFixture::iface("10.0.0.1/8")};
            },
            "pc1", "pc2", false, false, "Unterschiedliche Netze – kein passender Router/L3-Switch konfiguriert.");
        // R0 has fitting addresses but no cable, while R1 would work. The ping fails at R0 and
        // does not try R1, so the choice is made by addresses and map order before cabling is
        // looked at.
        row("first router decides",
            [](NetFixture &n) {
                NetDevice r0(QStringLiteral("r0"), QStringLiteral("R0"), NetDeviceType::router,
                             QList<NetIface>{NetFixture::iface("192.168.1.1/24"), NetFixture::iface("192.168.2.1/24")});
                // A new map is filled because R0 has to come before the devices already present.
                NetDeviceMap reordered;
                reordered.insert(r0); // first in map order, but not cabled
                for (const NetDevice &d : n.devices)
                    reordered.insert(d);
                n.devices = reordered;
            },
            "pc1", "pc2", false, false,
            "PC1 erreicht R0 nicht (L2).");
        row("l3 switch routes",
            [](NetFixture &n) {
                NetDevice *r = n.devices.find("r1");
                // Keeps the id r1, so inserting it replaces the router while the existing cables,
                // which refer to ids, still fit.
                NetDevice l3(r->id, QStringLiteral("L3SW"), NetDeviceType::switchDevice, r->ifaces, SwitchLayerMode::l3);
                n.devices.insert(l3);
            },
            "pc1", "pc2", true, true, "Ping OK über L3 L3SW (hin und zurück).");
    }
    // Runs once per row on a freshly built network, so one row's change cannot leak into the next.
    void pingRuleOrder()
    {
        QFETCH(Change, change);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, ok);
        QFETCH(bool, reached);
        QFETCH(QString, message);
        NetFixture n = NetFixture::routed();
        change(n);
        const PingResult r = NetworkSimulator::ping(n.devices, n.links, n.msg, from, to);
        // QCOMPARE leaves the function on a mismatch. Comparing the message first makes a failure
        // show which rule decided, not just a wrong bool.
        QCOMPARE(r.message, message);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.reached, reached);
    }

    // Counterpart to the "same net through a router only" row: here a switch joins the two PCs, so
    // the same-net ping succeeds without a router.
    void sameNetworkOnOneSwitch()
    {
        NetFixture n;
        n.pc("a", "192.168.1.10/24");
        n.pc("b", "192.168.1.20/24");
        n.sw("s");
        n.link("a", "s").link("s", "b");
        const PingResult r = NetworkSimulator::ping(n.devices, n.links, n.msg, "a", "b");
        QVERIFY(r.ok);
        QCOMPARE(r.message, QStringLiteral("Ping OK – gleiches Netz (192.168.1.0)."));
    }

    // Malformed patterns such as /33, a second slash or a non-numeric prefix match nothing, while
    // an empty pattern and the words for any match every address tried here. Swapping these two
    // outcomes would open or close rules silently.
    void addressPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("matches");
        QTest::newRow("subnet") << "192.168.1.0/24" << "192.168.1.77" << true;
        QTest::newRow("outside subnet") << "192.168.1.0/24" << "192.168.2.77" << false;
        QTest::newRow("/0") << "10.0.0.0/0" << "8.8.8.8" << true;
        QTest::newRow("/33") << "192.168.1.0/33" << "192.168.1.77" << false;
        QTest::newRow("two slashes") << "192.168.1.0/24/1" << "192.168.1.77" << false;
        QTest::newRow("letter") << "x" << "192.168.1.77" << false;
        // Covers trimming and letter case in one row.
        QTest::newRow("ANY with spaces") << "  ANY " << "1.2.3.4" << true;
        QTest::newRow("star") << "*" << "1.2.3.4" << true;
        QTest::newRow("alle") << "Alle" << "1.2.3.4" << true;
        QTest::newRow("empty") << "" << "1.2.3.4" << true;
        QTest::newRow("exact") << "1.2.3.4" << "1.2.3.4" << true;
        QTest::newRow("exact other") << "1.2.3.4" << "1.2.3.5" << false;
        QTest::newRow("bad prefix") << "1.2.3.0/x" << "1.2.3.4" << false;
    }
    void addressPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, address);
        QFETCH(bool, matches);
        QCOMPARE(RouterFwRule::addrMatches(pattern, IPv4::parse(address)), matches);
    }

    // Walks one filter through three states: switched off, with an ordered rule list, and with no
    // rules so that the default decides.
    void filterFirstMatchDecides()
    {
        const IPv4 a = IPv4::parse("10.0.0.1");
        const IPv4 b = IPv4::parse("10.0.1.1");
        RouterFirewall fw;
        fw.rules = {rule(false, RouterFwProto::any, "any", "any")};
        QVERIFY(fw.decide(a, b).allowed); // disabled
        fw.enabled = true;
        fw.rules = {rule(false, RouterFwProto::udp, "any", "any"), rule(true, RouterFwProto::icmp, "10.0.0.1", "any"),
                    rule(false, RouterFwProto::any, "any", "any")};
        QVERIFY(fw.decide(a, b).allowed);
        QVERIFY(!fw.decide(b, a).allowed);
        fw.rules.clear();
        fw.defaultAllow = false;
        QVERIFY(!fw.decide(a, b).allowed);
    }

    // Sends one path through a hub, an L3 switch and a plain switch. Being able to route does not
    // stop the L3 switch from relaying on layer 2, and the router may be the end of a path.
    void layerTwoPaths()
    {
        NetFixture n;
        n.pc("pc", "10.0.0.1/24");
        n.hub("hub");
        n.sw("l3", SwitchLayerMode::l3);
        n.sw("sw");
        n.router("r", {"10.0.0.254/24", "10.0.1.254/24"});
        n.link("pc", "hub").link("hub", "l3").link("l3", "sw").link("sw", "r");
        QCOMPARE(*NetworkSimulator::l2Path(n.devices, n.links, "pc", "r"), QStringList({"pc", "hub", "l3", "sw", "r"}));

        // A PC in place of the hub relays nothing.
        n.devices.insert(NetDevice("hub", "X", NetDeviceType::pc));
        QVERIFY(!NetworkSimulator::l2Path(n.devices, n.links, "pc", "r"));

        // Cables to devices that do not exist give no path and no crash.
        NetFixture g;
        g.pc("a", "10.0.0.1/24");
        g.link("a", "ghost").link("ghost", "b");
        // An unknown device has no path even to itself, unlike the ping from pc1 to pc1, whose
        // device exists.
        QVERIFY(!NetworkSimulator::l2Path(g.devices, g.links, "a", "ghost"));
        QVERIFY(!NetworkSimulator::l2Path(g.devices, g.links, "ghost", "ghost"));
    }

    // Both routes from a to b have two cables. s1 is created first and is cabled to b first, yet
    // s2 wins because its cable to a comes first in the link list.
    void shortestPathTiesGoToCableOrder()
    {
        NetFixture n;
        n.pc("a", "10.0.0.1/24");
        n.pc("b", "10.0.0.2/24");
        n.sw("s1");
        n.sw("s2");
        n.link("a", "s2").link("a", "s1").link("s1", "b").link("s2", "b");
        QCOMPARE(*NetworkSimulator::l2Path(n.devices, n.links, "a", "b"), QStringList({"a", "s2", "b"}));
    }

    void nameLookup()
    {
        NetFixture n;
        NetDevice &client = n.pc("client", "10.0.0.1/24");
        client.ifaces[0].dnsServer = IPv4::parse("10.0.0.53");
        NetDevice &dns = n.pc("dns", "10.0.0.53/24");
        dns.dns->installed = true;
        // The stored name ends in a space and the query below has spaces and capitals, so the
        // match depends on both sides being normalised. The message shows the cleaned name.
        dns.dns->records = {DnsRecord{"other", IPv4::parse("10.0.0.7")}, DnsRecord{"web.local ", IPv4::parse("10.0.0.80")}};
        NetDevice &second = n.pc("dns2", "10.0.0.53/24");
        second.dns->installed = true;
        second.dns->records = {DnsRecord{"web.local", IPv4::parse("10.0.0.99")}};
        n.sw("s");
        n.link("client", "s").link("s", "dns").link("s", "dns2");

        DnsLookupResult r = NetworkSimulator::lookup("client", n.devices, "  WEB.Local ", n.links, n.msg);
        QVERIFY(r.ok);
        QCOMPARE(r.ip->dotted(), QStringLiteral("10.0.0.80"));
        QCOMPARE(r.message, QStringLiteral("web.local → 10.0.0.80 (via DNS)"));

        r = NetworkSimulator::lookup("client", n.devices, "nix", n.links, n.msg);
        QCOMPARE(r.message, QStringLiteral("NXDOMAIN: nix unbekannt auf DNS."));
        QVERIFY(!r.ip);
        QCOMPARE(NetworkSimulator::lookup("client", n.devices, " ", n.links, n.msg).message, QStringLiteral("Hostname fehlt."));
        QCOMPARE(NetworkSimulator::lookup("s", n.devices, "web", n.links, n.msg).message, QStringLiteral("Kein PC."));
        // The DNS device has no server entry of its own, so it is refused as a client although it
        // runs the service itself.
        QCOMPARE(NetworkSimulator::lookup("dns", n.devices, "web", n.links, n.msg).message,
                 QStringLiteral("Kein DNS-Server am Client eingetragen."));

        // Both have to be switched off, since dns2 holds the same address and could otherwise be
        // found as the server.
        n.devices.find("dns")->dns->installed = false;
        n.devices.find("dns2")->dns->installed = false;
        QCOMPARE(NetworkSimulator::lookup("client", n.devices, "web", n.links, n.msg).message,
                 QStringLiteral("DNS-Server 10.0.0.53 nicht gefunden oder nicht installiert."));
    }

    // Name lookup needs a layer-2 path to the server. The successful ping first proves that
    // routing works, so the lookup failure comes from that stricter rule and not from a broken
    // network.
    void dnsServerBehindRouterIsUnreachable()
    {
        NetFixture n = NetFixture::routed();
        n.devices.find("pc1")->ifaces[0].dnsServer = IPv4::parse("192.168.2.10");
        n.devices.find("pc2")->dns->installed = true;
        QVERIFY(NetworkSimulator::ping(n.devices, n.links, n.msg, "pc1", "pc2").ok);
        QCOMPARE(NetworkSimulator::lookup("pc1", n.devices, "x", n.links, n.msg).message,
                 QStringLiteral("PC1 erreicht DNS PC2 nicht (L2)."));
    }

    // Server .11 on a /24 pool .10-.12; client asks; other devices hold addresses.
    void leaseChoice_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("serverMask");
        QTest::addColumn<QString>("lease"); // empty: pool empty
        // .10 is taken and .11 is the server's own address, which leaves .12 although the server
        // is not listed in the used column.
        QTest::newRow("lowest free") << "10-12" << QStringList{"192.168.1.10"} << "24" << "192.168.1.12";
        QTest::newRow("pool empty") << "10-12" << QStringList{"192.168.1.10", "192.168.1.12"} << "24" << "";
        QTest::newRow("network address skipped") << "0-12" << QStringList{} << "24" << "192.168.1.1";
        // .254 is taken and .255 is the broadcast address of the /24, so nothing is left to lease.
        QTest::newRow("broadcast skipped") << "254-255" << QStringList{"192.168.1.254"} << "24" << "";
        // With /30 the server's block runs from .8 to .11. The network address .8 is skipped and
        // .9 is taken, so .10 is the lease.
        QTest::newRow("/30 ends skipped") << "8-11" << QStringList{"192.168.1.9"} << "30" << "192.168.1.10";
        // A /31 holds just two addresses and reserves neither, so .10 is leased although it is the
        // lower end of the block.
        QTest::newRow("/31 has no ends") << "10-11" << QStringList{} << "31" << "192.168.1.10";
    }
    // Builds server, client and address holders from the row, then checks both the returned result
    // and the client interface that the request changed.
    void leaseChoice()
    {
        QFETCH(QString, range);
        QFETCH(QStringList, used);
        QFETCH(QString, serverMask);
        QFETCH(QString, lease);
        NetFixture n;
        NetDevice &client = n.pc("client", "");
        client.ifaces[0].mode = IpAssignmentMode::dhcp;
        NetDevice &server = n.pc("server", "192.168.1.11/" + serverMask);
        const QStringList bounds = range.split(u'-');
        server.dhcp.enabled = true;
        server.dhcp.rangeStart = IPv4::parse("192.168.1." + bounds[0]);
        server.dhcp.rangeEnd = IPv4::parse("192.168.1." + bounds[1]);
        n.sw("s");
        n.link("client", "s").link("s", "server");
        // These holders get no cable, so an address counts as taken wherever in the device map it
        // is used, not just when its holder can be reached.
        for (int i = 0; i < used.size(); ++i)
            n.pc(QStringLiteral("u%1").arg(i), used[i] + "/24");

        const DhcpResult r = NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "client");
        const NetIface &f = n.devices.find("client")->ifaces[0];
        if (lease.isEmpty()) {
            QCOMPARE(r.message, QStringLiteral("DHCP-Pool von SERVER ist leer."));
            // A failed request must leave the client, which started without an address, still
            // without one.
            QVERIFY(!f.ip);
        } else {
            QVERIFY2(r.ok, qPrintable(r.message));
            QCOMPARE(f.ip->dotted(), lease);
            QCOMPARE(f.mask->prefixLength(), serverMask.toInt());
            // The dash after GW stands for no gateway: the server is a PC with neither a DHCP
            // gateway nor an interface gateway set.
            QCOMPARE(r.message, QStringLiteral("CLIENT: %1/%2 via SERVER (GW —).").arg(lease, serverMask));
        }
    }

    void hugePoolIsSearchedQuickly()
    {
        NetFixture n;
        n.pc("client", "");
        NetDevice &server = n.router("server", {"10.0.0.1/8", ""});
        server.dhcp = DhcpServerConfig{true, 0, IPv4::parse("0.0.0.0"), IPv4::parse("255.255.255.255"), {}, {}};
        server.ifaces[0].mask = IPv4::zero;
        n.link("client", "server");
        const DhcpResult r = NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "client");
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(n.devices.find("client")->ifaces[0].ip->dotted(), QStringLiteral("0.0.0.1"));
    }

    // Fixes the precedence: a DHCP gateway setting first, then the interface gateway, then a
    // router's own address; a PC falls back to none.
    void advertisedGateway_data()
    {
        QTest::addColumn<bool>("router");
        QTest::addColumn<QString>("ifaceGateway");
        QTest::addColumn<QString>("dhcpGateway");
        QTest::addColumn<QString>("advertised");
        QTest::newRow("router own address") << true << "" << "" << "192.168.1.11";
        QTest::newRow("pc none") << false << "" << "" << "";
        // The setting equals the server's own address .11. On a PC that also has an interface
        // gateway, that setting gives way to .1.
        QTest::newRow("interface gateway wins over own address") << false << "192.168.1.1" << "192.168.1.11"
                                                                 << "192.168.1.1";
        QTest::newRow("setting beats interface gateway") << false << "192.168.1.1" << "192.168.1.254"
                                                         << "192.168.1.254";
        QTest::newRow("setting on router") << true << "" << "192.168.1.254" << "192.168.1.254";
    }
    void advertisedGateway()
    {
        QFETCH(bool, router);
        QFETCH(QString, ifaceGateway);
        QFETCH(QString, dhcpGateway);
        QFETCH(QString, advertised);
        NetDevice server("s", "S", router ? NetDeviceType::router : NetDeviceType::pc,
                         QList<NetIface>{NetFixture::iface("192.168.1.11/24", ifaceGateway), NetIface{}});
        // Empty text in the row has to parse to no value here, which stands for a gateway that was
        // not set.
        server.dhcp.gateway = IPv4::tryParse(dhcpGateway);
        const auto gw = NetworkSimulator::advertisedDhcpGateway(server.dhcp, server, server.ifaces[0]);
        QCOMPARE(gw ? gw->dotted() : QString(), advertised);
    }

    // Follows one client through a refused request, a granted one and a repeated one on the same
    // network, so each step builds on the state the previous one left.
    void onlyTheFirstServerIsAsked()
    {
        NetFixture n;
        NetDevice &client = n.pc("client", "192.168.1.200/24");
        client.ifaces[0].dnsServer = IPv4::parse("9.9.9.9");
        NetDevice &bad = n.router("bad", {"192.168.1.1/24", "10.0.0.1/24"});
        bad.dhcp = DhcpServerConfig{true, 0, IPv4::parse("10.0.0.10"), IPv4::parse("10.0.0.20"), {}, {}};
        NetDevice &good = n.router("good", {"192.168.1.2/24", "10.1.0.1/24"});
        good.dhcp = DhcpServerConfig{true, 0, IPv4::parse("192.168.1.10"), IPv4::parse("192.168.1.20"), {}, {}};
        n.sw("s");
        n.link("client", "s").link("s", "bad").link("s", "good");
        DhcpResult r = NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "client");
        QCOMPARE(r.message, QStringLiteral("DHCP-Range von BAD liegt nicht im Server-Netz."));
        // The refusal must not disturb the existing static address, although the second router
        // could have served the client.
        QCOMPARE(n.devices.find("client")->ifaces[0].ip->dotted(), QStringLiteral("192.168.1.200"));

        // With the first one out of range by index, the lease passes it over while the server
        // search clamps the index and still finds it.
        n.devices.find("bad")->dhcp.ifaceIndex = 5;
        QCOMPARE(NetworkActivityBuilder::findDhcpServer("client", n.devices, n.links)->id, QStringLiteral("bad"));
        r = NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "client");
        QVERIFY(r.ok);
        const NetIface &f = n.devices.find("client")->ifaces[0];
        QCOMPARE(f.ip->dotted(), QStringLiteral("192.168.1.10"));
        // No gateway is set in the pool, so the lease carries the serving router's own interface
        // address.
        QCOMPARE(f.gateway->dotted(), QStringLiteral("192.168.1.2"));
        QCOMPARE(f.dnsServer->dotted(), QStringLiteral("9.9.9.9")); // kept: the server sets none
        QCOMPARE(f.mode, IpAssignmentMode::dhcp);

        // A repeated request may hand out the address the client already holds.
        QVERIFY(NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "client").ok);
        // If the client's own address counted as taken, the second request would move it on to
        // .11.
        QCOMPARE(n.devices.find("client")->ifaces[0].ip->dotted(), QStringLiteral("192.168.1.10"));
    }

    // Starts from a working setup and breaks one condition at a time, undoing the address mode
    // before the range is changed, so that each refusal has a single cause.
    void dhcpServerEligibility()
    {
        NetFixture n;
        n.pc("client", "");
        n.pc("srv", "192.168.1.11/24").dhcp =
            DhcpServerConfig{true, 0, IPv4::parse("192.168.1.20"), IPv4::parse("192.168.1.30"), {}, {}};
        n.hub("h");
        // Looked up after the last device was added, then used to change the server between the
        // searches below.
        NetDevice &pcServer = *n.devices.find("srv");
        n.link("client", "h").link("h", "srv");
        QVERIFY(NetworkActivityBuilder::findDhcpServer("client", n.devices, n.links));

        pcServer.ifaces[0].mode = IpAssignmentMode::dhcp; // a PC serves only from a static address
        QVERIFY(!NetworkActivityBuilder::findDhcpServer("client", n.devices, n.links));
        QCOMPARE(NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "client").message,
                 n.msg.netSimDhcpNoServer());
        pcServer.ifaces[0].mode = IpAssignmentMode::staticIp;
        // The pool starts at .20, so an end of .19 leaves no valid range and the device stops
        // counting as a server.
        pcServer.dhcp.rangeEnd = IPv4::parse("192.168.1.19"); // end below start
        QVERIFY(!NetworkActivityBuilder::findDhcpServer("client", n.devices, n.links));
        QCOMPARE(NetworkSimulator::requestDhcp(n.devices, n.links, n.msg, "h").message, QStringLiteral("Kein PC."));
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated .moc has to be
// included below it; without that its meta-object code would be missing.
VELTARO_TEST_MAIN(TestNetworkSimulator)
#include "tst_network_simulator.moc"
