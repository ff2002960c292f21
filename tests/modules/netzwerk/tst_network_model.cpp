/*
 * Checks how network documents are read from and written to JSON, then the scenario solutions and
 * the message texts. Most cases feed raw JSON to the readers and compare the resulting fields or
 * the key order of the written form. Reading treats bad input in distinct ways: non-object list
 * entries are skipped, out-of-range integers are clamped, defaulted or dropped, and a wrongly
 * typed scalar or an overfull collection makes tryFromJson refuse the document. A slot with a
 * _data partner runs once for each row that the partner adds, fetching the columns by name.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/network_models.h"
#include "modules/netzwerk/models/network_scenarios.h"
#include "modules/netzwerk/services/net_ui_messages.h"
#include "utils/seeded_random.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Lists the member names in iteration order. ordered_json keeps insertion order, so comparing with
// a fixed list checks the order in which toJson writes as well as the set of keys.
QStringList keys(const ordered_json &j)
{
    QStringList out;
    for (auto it = j.begin(); it != j.end(); ++it)
        out.append(QString::fromStdString(it.key()));
    return out;
}

// parse throws on malformed text, so the literals passed here must be valid JSON even when their
// content is deliberately odd.
NetDevice readDevice(const char *text)
{
    return NetDevice::fromJson(ordered_json::parse(text));
}

} // namespace

// Devices, cables and saved networks in JSON; the task scenarios; the message bundle.
class TestNetworkModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routerDefaultsAndKeyOrder()
    {
        // Only the type is given, so every value checked below is a default.
        const NetDevice r = readDevice(R"({"type":"router"})");
        QCOMPARE(r.id, QStringLiteral("unknown"));
        QCOMPARE(r.name, QStringLiteral("Router"));
        QCOMPARE(r.ifaces.size(), 2);
        QVERIFY(!r.ifaces[0].ip && r.ifaces[1].mode == IpAssignmentMode::staticIp);
        QVERIFY(!r.dhcp.enabled && r.dhcp.ifaceIndex == 0);
        QVERIFY(!r.firewall.enabled && r.firewall.defaultAllow);
        QVERIFY(!r.dns && !r.apps);
        // dns and apps do not appear: an absent optional part leaves no key at all, while
        // switchLayer is written even for a router.
        QCOMPARE(keys(r.toJson()), QStringList({"id", "type", "name", "switchLayer", "ifaces", "dhcp", "firewall"}));
        // The first interface has no address, yet its ip key is still written, so an interface
        // object has the same five keys whether or not it is configured.
        QCOMPARE(keys(r.toJson()["ifaces"][0]), QStringList({"ip", "mask", "gateway", "dnsServer", "mode"}));
        QCOMPARE(keys(r.toJson()["dhcp"]),
                 QStringList({"enabled", "ifaceIndex", "rangeStart", "rangeEnd", "gateway", "dnsServer"}));
    }

    void readingByType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("ifaces");
        QTest::addColumn<bool>("hasDns");
        QTest::addColumn<bool>("hasApps");
        QTest::newRow("unknown type is a PC") << R"({"type":"printer"})" << 1 << true << true;
        // An L3 switch needs two interfaces like a router, so the single one given is topped up to
        // 2. The L2 row below has the same input and stays at 1.
        QTest::newRow("l3 switch topped up") << R"({"type":"switchDevice","switchLayer":"l3","ifaces":[{}]})" << 2
                                             << false << false;
        QTest::newRow("l2 switch kept") << R"({"type":"switchDevice","switchLayer":"l2","ifaces":[{}]})" << 1
                                        << false << false;
        // All three entries are skipped because none is an object. The empty list that remains is
        // then filled to the router's minimum of two.
        QTest::newRow("non-object ifaces") << R"({"type":"router","ifaces":[1,"x",null]})" << 2 << false << false;
        // Which optional parts survive depends on the type: a router loses its apps even when the
        // file has them, but keeps dns.
        QTest::newRow("router drops apps, keeps dns")
            << R"({"type":"router","apps":{"browserInstalled":true},"dns":{"installed":true}})" << 2 << true << false;
        // An array where an object belongs is treated like a missing one, so the PC still gets
        // default apps instead of failing.
        QTest::newRow("pc with apps not an object") << R"({"type":"pc","apps":[1]})" << 1 << true << true;
    }
    void readingByType()
    {
        QFETCH(QString, json);
        QFETCH(int, ifaces);
        QFETCH(bool, hasDns);
        QFETCH(bool, hasApps);
        const NetDevice d = NetDevice::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(d.ifaces.size(), ifaces);
        QCOMPARE(d.dns.has_value(), hasDns);
        QCOMPARE(d.apps.has_value(), hasApps);
    }

    // The default name follows the type after the fallback, not the text in the file.
    void unknownTypeGetsPcName() { QCOMPARE(readDevice(R"({"type":"printer"})").name, QStringLiteral("PC")); }

    void ensureRouteIfaces_data()
    {
        // The device type travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("result");
        QTest::newRow("router at least two") << int(NetDeviceType::router) << 1 << 1 << 2;
        // Asking for 12 gives 8, the upper limit; asking for 1 in the row above gives 2, the lower
        // one.
        QTest::newRow("router at most eight") << int(NetDeviceType::router) << 1 << 12 << 8;
        // A router that already has 5 keeps them when 3 are wanted, so no interface a cable may
        // refer to disappears.
        QTest::newRow("never shrinks") << int(NetDeviceType::router) << 5 << 3 << 5;
        QTest::newRow("hub unchanged") << int(NetDeviceType::hub) << 1 << 6 << 1;
        QTest::newRow("l2 switch unchanged") << int(NetDeviceType::switchDevice) << 1 << 6 << 1;
    }
    void ensureRouteIfaces()
    {
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, wanted);
        QFETCH(int, result);
        // The list starts with the given number of default interfaces, so the result shows what
        // ensureRouteIfaces added.
        NetDevice d(QStringLiteral("d"), QStringLiteral("D"), NetDeviceType(type), QList<NetIface>(start));
        d.ensureRouteIfaces(wanted);
        QCOMPARE(d.ifaces.size(), result);
    }

    void ifaceSummary_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("summary");
        QTest::newRow("static") << "192.168.1.10" << "255.255.255.0" << false << "192.168.1.10/24";
        QTest::newRow("dhcp") << "192.168.1.10" << "255.255.255.0" << true << "192.168.1.10/24 (DHCP)";
        QTest::newRow("no mask") << "192.168.1.10" << "" << false << "keine IP";
        QTest::newRow("no mask dhcp") << "192.168.1.10" << "" << true << "DHCP…";
    }
    void ifaceSummary()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(bool, dhcp);
        QFETCH(QString, summary);
        NetIface f;
        // Parsing an empty string must give no value, which is how the rows without a mask reach
        // the missing-mask case.
        f.ip = IPv4::tryParse(ip);
        f.mask = IPv4::tryParse(mask);
        f.mode = dhcp ? IpAssignmentMode::dhcp : IpAssignmentMode::staticIp;
        QCOMPARE(f.summary(), summary);
    }

    void unreadableAddressesAreAbsent()
    {
        // 300 does not fit an octet and the mask is blank. Each bad address is dropped alone, so
        // the readable gateway in the same interface survives.
        const NetDevice d = readDevice(
            R"({"type":"pc","ifaces":[{"ip":"10.0.0.300","mask":" ","gateway":"10.0.0.1"}],
                "dns":{"installed":true,"records":[{"name":"web","ip":"999.1.1.1"},5]}})");
        QVERIFY(!d.ifaces[0].ip && !d.ifaces[0].mask);
        QCOMPARE(d.ifaces[0].gateway->dotted(), QStringLiteral("10.0.0.1"));
        // The bare 5 is skipped, but the record with the unreadable address stays. Its address
        // becomes zero instead of absent.
        QCOMPARE(d.dns->records.size(), 1);
        QCOMPARE(d.dns->records[0].ip, IPv4::zero);
    }

    void emptyDocumentDefaults()
    {
        const NetworkSaveDocument doc = NetworkSaveDocument::fromJson(ordered_json::object());
        QCOMPARE(doc.title, QStringLiteral("Mein Netzwerk"));
        QVERIFY(doc.scenario == NetworkScenario::defaultScenario);
        QCOMPARE(doc.idSeq, 0);
        QVERIFY(doc.devices.isEmpty() && doc.positions.empty() && doc.links.isEmpty());
        const ordered_json out = doc.toJson();
        // Empty collections are written too, so a document has the same top-level keys whatever it
        // contains.
        QCOMPARE(keys(out), QStringList({"title", "scenario", "idSeq", "devices", "positions", "links"}));
        QCOMPARE(keys(out["scenario"]), QStringList({"title", "description", "fromName", "toName"}));
        QCOMPARE(QString::fromStdString(out["scenario"]["title"].get<std::string>()), QStringLiteral("Netzwerk"));
    }

    void documentRoundTripIsLossless()
    {
        // The two-network solution supplies r1, pc1 and pc2. The lookups below dereference their
        // results directly, so these ids must exist in it.
        NetworkSaveDocument doc = NetworkScenarios::solutionFor(NetworkScenarios::catalogue()[1]);
        NetDevice *r1 = doc.devices.find(QStringLiteral("r1"));
        r1->firewall.enabled = true;
        // The rule, DHCP pool, mail and cable side added here differ from the defaults. A value
        // that is written but not read back would then differ between the first and second output.
        r1->firewall.rules.append(RouterFwRule{false, RouterFwProto::tcp, "10.0.0.0/8", "any", "443"});
        r1->dhcp = DhcpServerConfig{true, 1, IPv4::parse("192.168.2.50"), IPv4::parse("192.168.2.60"), {}, {}};
        doc.devices.find(QStringLiteral("pc2"))->apps->mailServer.mailbox.append(
            MailMessage{"a@local", "b@local", "Hallo", " body ", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)), true});
        doc.links[0].aSide = NetPortSide::left;
        // Writing, reading and writing again must give the same text. Comparing dumps makes the
        // key order count as well as the values.
        const ordered_json first = doc.toJson();
        const ordered_json second = NetworkSaveDocument::fromJson(first).toJson();
        QCOMPARE(QString::fromStdString(second.dump()), QString::fromStdString(first.dump()));
        // Index 1 is pc2, since the solution lists pc1, pc2 and then the hub. The 89 milliseconds
        // are padded to .089, and the time carries no zone suffix.
        QCOMPARE(QString::fromStdString(first["devices"][1]["apps"]["mailServer"]["mailbox"][0]["at"].get<std::string>()),
                 QStringLiteral("2026-03-04T05:06:07.089"));
    }

    void devicesPositionsAndCablesOnRead()
    {
        const NetworkSaveDocument doc = NetworkSaveDocument::fromJson(ordered_json::parse(R"({
            "devices": [{"id":"a","name":"first"}, {"id":"b"}, 7, {"id":"a","name":"second"}],
            "positions": {"a": {"dx": 5}, "b": 3, "c": {"dx": 1, "dy": 2.5}},
            "links": [{"aId":"a"}, "x", {"aId":"a","bId":"b","aIface":0,"bSide":"Top","aSide":"left"}]})"));
        // The 7 is skipped and the second "a" replaces the first while keeping its place, so the
        // order is a, b and the name at index 0 is "second".
        QCOMPARE(doc.devices.size(), 2);
        QCOMPARE(doc.devices.at(0).name, QStringLiteral("second"));
        QCOMPARE(doc.devices.at(1).id, QStringLiteral("b"));
        // "b" is dropped because 3 is not an object, while "c" stays although no device has that
        // id. A missing dy reads as 0, giving (5, 0) for "a".
        QCOMPARE(doc.positions.size(), size_t(2));
        QCOMPARE(*doc.position("a"), QPointF(5, 0));
        QCOMPARE(*doc.position("c"), QPointF(1, 2.5));
        // Only the "x" is skipped. A cable without bId is kept with an empty id, and its unset
        // interfaces and sides leave no key when written.
        QCOMPARE(doc.links.size(), 2);
        QCOMPARE(doc.links[0].bId, QString());
        QCOMPARE(keys(doc.links[0].toJson()), QStringList({"aId", "bId"}));
        // The text "Top" is not recognised as a side and becomes absent, so bSide is missing from
        // the keys below. A side given as a number would refuse the document instead.
        QVERIFY(!doc.links[1].bSide);
        QCOMPARE(keys(doc.links[1].toJson()), QStringList({"aId", "bId", "aIface", "aSide"}));
    }

    void cableLookups()
    {
        NetDeviceMap devices;
        devices.insert(NetDevice("pc_1", "PC1", NetDeviceType::pc));
        const NetLink l = NetLink::between("pc_1", "router_1");
        QVERIFY(l.connects("pc_1", "router_1") && l.connects("router_1", "pc_1"));
        // A cable matches its two ends in either order, but naming one end twice is no match.
        QVERIFY(!l.connects("pc_1", "pc_1"));
        // router_1 is not in the device map, so the label falls back to its id, while pc_1 is
        // shown by its name.
        QCOMPARE(l.label(devices), QStringLiteral("PC1 — router_1"));
    }

    void wrongTypedScalarMakesTheDocumentUnreadable_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("title number") << R"({"title": 5})";
        QTest::newRow("device name number") << R"({"devices":[{"id":"a","name":3}]})";
        // A rule's port is text, so the number 80 is refused. The web server's port is a number,
        // so there the text "80" is refused.
        QTest::newRow("rule port number") << R"({"devices":[{"type":"router","firewall":{"rules":[{"port":80}]}}]})";
        QTest::newRow("dx text") << R"({"positions":{"a":{"dx":"1"}}})";
        // A fraction is a type error and refuses the file, unlike a whole number out of range,
        // which only loses its value.
        QTest::newRow("fractional aIface") << R"({"links":[{"aId":"a","aIface":1.5}]})";
        QTest::newRow("boolean as text") << R"({"devices":[{"dhcp":{"enabled":"yes"}}]})";
        QTest::newRow("address as number") << R"({"devices":[{"ifaces":[{"ip":167772161}]}]})";
        QTest::newRow("web port text") << R"({"devices":[{"apps":{"webServer":{"port":"80"}}}]})";
        QTest::newRow("side number") << R"({"links":[{"aSide":1}]})";
        QTest::newRow("idSeq fraction") << R"({"idSeq": 2.5})";
    }
    void wrongTypedScalarMakesTheDocumentUnreadable()
    {
        QFETCH(QString, json);
        QString error;
        // tryFromJson reports the failure through an empty result and the error text, without
        // throwing.
        QVERIFY(!NetworkSaveDocument::tryFromJson(ordered_json::parse(json.toStdString()), &error));
        QVERIFY2(error.contains(u"expected"), qPrintable(error));
    }

    void outOfRangeIntegersAreIgnored()
    {
        const NetworkSaveDocument doc = NetworkSaveDocument::fromJson(ordered_json::parse(R"({
            "idSeq": -4,
            "devices": [{"id":"s","type":"router","dhcp":{"ifaceIndex": 99999999999},
                         "apps":{}}, {"id":"p","apps":{"webServer":{"port":70000}}},
                        {"id":"q","dhcp":{"ifaceIndex": -7}}],
            "links": [{"aId":"a","bId":"b","aIface":-1,"bIface":100000000000000000000000}]})"));
        QCOMPARE(doc.idSeq, 0);
        // 99999999999 does not fit a 32-bit int. It is clamped to the interface limit instead of
        // wrapping to some other index.
        QCOMPARE(doc.devices.find("s")->dhcp.ifaceIndex, netjson::kMaxIfaces);
        // Negative indexes clamp to -1, so -7 becomes -1 and not 0.
        QCOMPARE(doc.devices.find("q")->dhcp.ifaceIndex, -1);
        // 70000 is above the highest port, 65535. The default 80 takes its place rather than the
        // nearest valid port.
        QCOMPARE(doc.devices.find("p")->apps->webServer.port, 80);
        // The second number exceeds 64 bits, so the JSON library holds it as floating point. It
        // must still count as an out-of-range integer and be dropped, not refuse the file as 1.5
        // does.
        QVERIFY(!doc.links[0].aIface && !doc.links[0].bIface);

        // An interface number beyond the device's list is dropped; one of a device that is
        // not in the file is kept.
        const NetworkSaveDocument cabled = NetworkSaveDocument::fromJson(ordered_json::parse(R"({
            "devices": [{"id":"r","type":"router"}],
            "links": [{"aId":"r","bId":"x","aIface":1,"bIface":3}, {"aId":"r","bId":"x","aIface":2}]})"));
        // The router is read with two interfaces, so index 1 is its last valid one and 2 is
        // dropped. Device x is unknown, so its 3 cannot be checked.
        QCOMPARE(cabled.links[0].aIface, std::optional<int>(1));
        QCOMPARE(cabled.links[0].bIface, std::optional<int>(3));
        QVERIFY(!cabled.links[1].aIface);
    }

    void interfaceColoursWrapAround()
    {
        QCOMPARE(netIfaceColor(0), 0xFFFF9800u);
        QCOMPARE(netIfaceColor(9), 0xFF7C4DFFu);
        QCOMPARE(netIfaceColor(-1), 0xFF66BB6Au);
        // INT_MIN has no positive counterpart in an int, so an index made positive by negation
        // would overflow. It has to land on the same colour as 0.
        QCOMPARE(netIfaceColor(INT_MIN), 0xFFFF9800u);
    }

    // A collection over its cap refuses the whole file (never a shortened network); at the
    // cap it loads, and entries that are no objects do not count.
    void collectionsOverTheCapAreRefused()
    {
        QFETCH(QString, what);
        QFETCH(int, extra);
        QFETCH(int, cap);
        QFETCH(bool, refused);
        // Positions share the device cap, while records and mails share the entry cap, so a
        // refusal names the kind of cap and not the exact list.
        const NetCap kind = what == u"devices" || what == u"positions" ? NetCap::devices
                            : what == u"links"   ? NetCap::links
                            : what == u"ifaces"  ? NetCap::ifaces
                                                 : NetCap::entries;
        ordered_json j = ordered_json::object();
        // Starts the list with three non-objects and adds cap + extra objects. If the non-objects
        // counted, the rows exactly at the cap would be refused.
        const auto fill = [&](ordered_json &list, ordered_json entry) {
            list = ordered_json::array({1, "x", nullptr});
            for (int i = 0; i < cap + extra; ++i) {
                ordered_json e = entry;
                // Entries with an id get distinct ones, because devices with the same id replace
                // each other on reading and would leave fewer than intended.
                if (e.contains("id"))
                    e["id"] = "d" + std::to_string(i);
                list.push_back(e);
            }
        };
        // The written form of a default PC already has the ifaces, dns and apps parts that the
        // branches below overfill.
        ordered_json pc = NetDevice("p", "P", NetDeviceType::pc).toJson();
        if (what == u"devices") {
            fill(j["devices"], pc);
        } else if (what == u"positions") {
            for (int i = 0; i < cap + extra; ++i)
                j["positions"]["d" + std::to_string(i)] = {{"dx", 1.0}, {"dy", 2.0}};
        } else if (what == u"links") {
            fill(j["links"], {{"aId", "a"}, {"bId", "b"}});
        } else if (what == u"ifaces") {
            // The entry is passed by value, so it is copied before fill overwrites the list it
            // comes from.
            fill(pc["ifaces"], pc["ifaces"][0]);
            j["devices"] = ordered_json::array({pc});
        } else if (what == u"records") {
            fill(pc["dns"]["records"], {{"name", "web"}, {"ip", "10.0.0.1"}});
            j["devices"] = ordered_json::array({pc});
        } else {
            // An empty object counts as a mail, since missing fields are defaulted.
            fill(pc["apps"]["mailServer"]["mailbox"], ordered_json::object());
            j["devices"] = ordered_json::array({pc});
        }
        std::optional<NetCapError> over;
        QString error;
        // over must be set exactly when the document is refused, so a caller can name the kind of
        // cap and its limit without parsing the error text.
        const auto doc = NetworkSaveDocument::tryFromJson(j, &error, &over);
        QCOMPARE(!doc, refused);
        QCOMPARE(over.has_value(), refused);
        if (refused) {
            QCOMPARE(over->cap(), kind);
            QCOMPARE(over->limit(), cap);
            QVERIFY2(error.startsWith(QStringLiteral("more than %1 ").arg(cap)), qPrintable(error));
        }
    }
    void collectionsOverTheCapAreRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("cap");
        QTest::addColumn<bool>("refused");
        // The rows at the cap and one above it fix the limit as inclusive: cap entries load and
        // cap + 1 are refused.
        QTest::newRow("devices at the cap") << "devices" << 0 << netjson::kMaxDevices << false;
        QTest::newRow("devices over") << "devices" << 1 << netjson::kMaxDevices << true;
        QTest::newRow("positions over") << "positions" << 1 << netjson::kMaxDevices << true;
        QTest::newRow("links at the cap") << "links" << 0 << netjson::kMaxLinks << false;
        QTest::newRow("links over") << "links" << 1 << netjson::kMaxLinks << true;
        QTest::newRow("interfaces over") << "ifaces" << 1 << netjson::kMaxIfaces << true;
        QTest::newRow("records over") << "records" << 1 << netjson::kMaxEntries << true;
        QTest::newRow("mails at the cap") << "mailbox" << 0 << netjson::kMaxEntries << false;
        QTest::newRow("mails over") << "mailbox" << 1 << netjson::kMaxEntries << true;
    }

    void pcAppsDefaultsAndTolerantMailbox()
    {
        const ordered_json apps = NetDevice("p", "P", NetDeviceType::pc).toJson()["apps"];
        QCOMPARE(keys(apps), QStringList({"browserInstalled", "terminalInstalled", "webServer", "mailServer", "mailClient"}));
        QVERIFY(apps["terminalInstalled"] == true);
        QVERIFY(apps["webServer"]["port"] == 80);
        QCOMPARE(QString::fromStdString(apps["webServer"]["title"].get<std::string>()), QStringLiteral("Meine Seite"));
        QVERIFY(QString::fromStdString(apps["webServer"]["html"].get<std::string>()).endsWith("</html>\n"));
        QCOMPARE(QString::fromStdString(apps["mailServer"]["domain"].get<std::string>()), QStringLiteral("local"));

        // An unreadable date is replaced by the time of reading, so only a lower bound can be
        // checked. The second taken off tolerates a stamp cut to whole seconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const PcApps read = PcApps::fromJson(ordered_json::parse(
            R"({"webServer":3,"mailServer":{"mailbox":[1,{"from":"x","at":"kein Datum"}]}})"));
        // The 3 in place of a web server object gives the defaults, and the 1 in the mailbox is
        // skipped, leaving one mail that starts unread.
        QCOMPARE(read.webServer.port, 80);
        QCOMPARE(read.mailServer.mailbox.size(), 1);
        QVERIFY(read.mailServer.mailbox[0].at >= before);
        QVERIFY(!read.mailServer.mailbox[0].read);
    }

    void solutionFor_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("hub");
        QTest::newRow("simple lan") << "Einfaches LAN" << NetworkScenarios::catalogue()[0].description << "sw1";
        QTest::newRow("router") << "Zwei Netze + Router" << NetworkScenarios::catalogue()[1].description << "r1";
        QTest::newRow("second net in description") << "Aufgabe" << "PC2 in 192.168.2.0/24" << "r1";
        QTest::newRow("empty") << "" << "" << "sw1";
    }
    void solutionFor()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, hub);
        const NetworkSaveDocument doc = NetworkScenarios::solutionFor({title, description, "Alice", "Bob"});
        QCOMPARE(doc.title, QStringLiteral("Musterlösung"));
        QCOMPARE(doc.idSeq, 3);
        QStringList ids;
        for (const NetDevice &d : doc.devices)
            ids.append(d.id);
        // Iterating the devices gives them in the order they were added, with the hub last.
        QCOMPARE(ids, QStringList({"pc1", "pc2", hub}));
        QCOMPARE(doc.devices.find("pc1")->name, QStringLiteral("Alice"));
        QCOMPARE(doc.devices.find("pc2")->name, QStringLiteral("Bob"));
        QCOMPARE(doc.links.size(), 2);
        QCOMPARE(doc.links[1].aId, QStringLiteral("pc2"));
        if (hub == u"r1") {
            // Cables to the router name its interface: pc1 is on 0 and pc2 on 1, whose network has
            // the gateway 192.168.2.1. Behind a switch both PCs share one network, so neither an
            // interface number nor a gateway is needed.
            QCOMPARE(doc.links[0].bIface, std::optional<int>(0));
            QCOMPARE(doc.links[1].bIface, std::optional<int>(1));
            QCOMPARE(doc.devices.find("pc2")->ifaces[0].gateway->dotted(), QStringLiteral("192.168.2.1"));
        } else {
            QVERIFY(!doc.links[0].bIface && !doc.devices.find("pc1")->ifaces[0].gateway);
        }
    }

    void randomScenarioIsOneDraw()
    {
        for (int seed : {1, 2, 3, 4, 5}) {
            // Both generators start from the same seed. The title matches b's own draw, and the
            // next raw values agree only if random took exactly as much from a as one nextInt(2)
            // took from b.
            SeededRandom a(seed);
            SeededRandom b(seed);
            QCOMPARE(NetworkScenarios::random(a).title, NetworkScenarios::catalogue()[int(b.nextInt(2))].title);
            QCOMPARE(a.nextUInt32(), b.nextUInt32());
        }
        QVERIFY(NetworkScenarios::catalogue()[0].description.contains(QStringLiteral("z.\u202FB.")));
    }

    void messageBundleFollowsItsLocalisation()
    {
        const NetUiMessages de = NetUiMessages::forLanguage("de");
        const NetUiMessages en = NetUiMessages::forLanguage("en");
        const NetUiMessages es = NetUiMessages::fromL10n(lookupAppLocalizations("es"));
        QCOMPARE(es.netConsoleCableAdded("R1", "PC1"), QStringLiteral("Cable: R1 — PC1"));
        QCOMPARE(es.netSimPingOnlyPcs(), QStringLiteral("Ping solo entre PCs."));
        QCOMPARE(en.netSimPingNoRouter(), QStringLiteral("Different networks – no matching router/L3 switch configured."));
        QVERIFY(de.netConsoleReady().contains(QStringLiteral("z.\u202FB.")));
        QVERIFY(!en.netConsoleRunningIdle().endsWith(u'.'));
        QVERIFY(de.netSimDhcpLeaseOk("PC1", "10.0.0.5", 24, "S", "—").endsWith(QStringLiteral("(GW —).")));
        // A language without its own messages gets the German ones.
        QCOMPARE(NetUiMessages::forLanguage("fr").netSimDhcpNotPc(), QStringLiteral("Kein PC."));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc must be included after it;
// without that its meta-object code would be missing when linking.
VELTARO_TEST_MAIN(TestNetworkModel)
#include "tst_network_model.moc"
