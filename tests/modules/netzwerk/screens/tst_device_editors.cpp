/*
 * Drives the address field controller and the PC, router and switch editors without a window,
 * through their public methods. NetFixture builds devices and links, docOf puts them into a save
 * document, an editor opens on a device, its inputs are changed, and apply writes the result back
 * into the document, where the tests look the device up again. The editors hold a working copy, so
 * the document shows an edit only after apply. An address field has four boxes and may be
 * incomplete, which decides what is preset, what is saved and what is given as a reason not to
 * save.
 */
#include "support/test_main.h"
#include "../net_fixture.h"
#include "modules/netzwerk/widgets/octet_ip_field.h"
#include "modules/netzwerk/widgets/pc_editor.h"
#include "modules/netzwerk/widgets/router_editor.h"
#include "modules/netzwerk/widgets/switch_editor.h"
#include "providers/locale_provider.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Reads the boxes one by one because text() is empty as long as the address is incomplete: with
// the preset 192 and 168 in the first two boxes, text() gives nothing while this list still shows
// them.
QStringList boxes(const OctetIpController &c)
{
    return {c.boxText(0), c.boxText(1), c.boxText(2), c.boxText(3)};
}

// Fills the boxes from a dotted text in which parts may be blank. Empty parts survive the split,
// so "192.168..5" clears the third box and puts 5 in the last. A text with fewer than four parts
// clears the remaining boxes, since value(i) gives an empty string past the end.
void type(OctetIpController &c, const QString &dotted)
{
    const QStringList parts = dotted.split(u'.');
    for (int i = 0; i < 4; ++i)
        c.box(i)->setText(parts.value(i));
}

// Stays optional so that it compares directly with the optional address fields of a device.
// Dereference it only with a well-formed literal, because a text that does not parse gives no
// value.
std::optional<IPv4> ip(const char *text)
{
    return IPv4::tryParse(QString::fromLatin1(text));
}

// Takes over devices and links only; the rest of the document keeps its defaults. Changes made to
// the document by apply are read from the document, not from the fixture.
NetworkSaveDocument docOf(const NetFixture &n)
{
    NetworkSaveDocument doc;
    doc.devices = n.devices;
    doc.links = n.links;
    return doc;
}

} // namespace

// Lets the preset travel as a column of the test table, which stores its cells as QVariant. The
// macro has to stand outside the unnamed namespace and before the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(OctetIpController::Preset)

class TestDeviceEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void octetControllerStartsFromAddressOrPreset_data()
    {
        // A QVariant column, because the table must also express "no address": an invalid QVariant
        // stands for that and is turned into nullopt in the test.
        QTest::addColumn<QVariant>("dotted");
        QTest::addColumn<OctetIpController::Preset>("preset");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("parsed");
        const auto def = OctetIpController::kDefaultPreset;
        QTest::newRow("address wins over preset") << QVariant(QStringLiteral("10.0.0.1")) << def
                                                  << QStringList{"10", "0", "0", "1"} << false << "10.0.0.1";
        // Three parts are no address, so nothing of 10.0.0 is shown and the preset takes all
        // boxes. The field then counts as not empty, as two boxes are filled, yet it parses to
        // nothing.
        QTest::newRow("three parts take the preset") << QVariant(QStringLiteral("10.0.0")) << def
                                                     << QStringList{"192", "168", "", ""} << false << "";
        QTest::newRow("none takes the preset") << QVariant() << def << QStringList{"192", "168", "", ""} << false << "";
        QTest::newRow("no preset is empty") << QVariant() << OctetIpController::kNoPreset << QStringList{"", "", "", ""}
                                            << true << "";
    }
    void octetControllerStartsFromAddressOrPreset()
    {
        QFETCH(QVariant, dotted);
        QFETCH(OctetIpController::Preset, preset);
        QFETCH(QStringList, shown);
        QFETCH(bool, empty);
        QFETCH(QString, parsed);
        // Keeps a missing address apart from an empty string, which toString would otherwise make
        // of an invalid QVariant.
        const std::optional<QString> d = dotted.isValid() ? std::optional<QString>(dotted.toString()) : std::nullopt;
        OctetIpController c(d, preset);
        QCOMPARE(boxes(c), shown);
        QCOMPARE(c.isEmpty(), empty);
        QCOMPARE(c.text().isEmpty(), parsed.isEmpty());
        QCOMPARE(c.tryParse() ? c.tryParse()->dotted() : QString(), parsed);
        // For complete, half-filled and empty boxes alike both parse methods have to agree; an
        // incomplete field gives no value in either.
        QCOMPARE(c.tryParseIfFilled() ? c.tryParseIfFilled()->dotted() : QString(), parsed);
    }

    // What a box keeps of an edit and whether the focus moves on.
    void octetBoxEdits_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("moves");
        QTest::newRow("3") << 0 << "3" << "3" << false;
        QTest::newRow("30") << 0 << "30" << "30" << false;
        // The cap replaces the text by 255 and the focus still moves, because three digits fill a
        // box. Two digits such as 30 do not move it, as a third could follow.
        QTest::newRow("300 caps") << 0 << "300" << "255" << true;
        QTest::newRow("192") << 1 << "192" << "192" << true;
        // There is no box after index 3, so a full last octet reports no move.
        QTest::newRow("last box keeps the focus") << 3 << "192" << "192" << false;
        QTest::newRow("comma does nothing") << 0 << "7," << "7" << false;
        // Only the first three digits are kept; the remaining 16811 is dropped and not spread over
        // the next boxes.
        QTest::newRow("pasted address, dots already filtered") << 0 << "19216811" << "192" << true;
        // The zero stays in the box as typed and counts as a digit, so 010 is full and moves on.
        QTest::newRow("leading zero") << 2 << "010" << "010" << true;
    }
    void octetBoxEdits()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, moves);
        // The typed empty optional selects the constructor for an IPv4 value, as the controller
        // can also be built from an optional QString.
        OctetIpController c(std::optional<IPv4>(), OctetIpController::kNoPreset);
        QCOMPARE(c.boxEdited(box, typed), moves);
        QCOMPARE(c.boxText(box), kept);
        // The caret must end up behind the kept text even when the edit was shortened or capped:
        // for 300 it is 3, the length of 255.
        QCOMPARE(c.box(box)->selectionStart(), int(kept.size()));
    }

    void octetWriteClearAndLeadingZeros()
    {
        OctetIpController c(std::optional<IPv4>(), OctetIpController::kNoPreset);
        c.write(*ip("172.16.5.4"));
        QCOMPARE(c.text(), QStringLiteral("172.16.5.4"));
        // Octets are read as decimal in spite of a leading zero: 010 is 10, not the octal 8.
        c.box(2)->setText(QStringLiteral("010"));
        QCOMPARE(c.tryParse()->dotted(), QStringLiteral("172.16.10.4"));
        c.clear();
        QVERIFY(c.isEmpty());
        QVERIFY(!c.tryParseIfFilled());
    }

    void routerOpensWithPresetsAndLimits()
    {
        NetFixture n;
        n.add(NetDevice(QStringLiteral("r1"), QStringLiteral("R1"), NetDeviceType::router));
        RouterEditor ed(*n.devices.find(QStringLiteral("r1")), n.links);
        QCOMPARE(ed.ifaceCount(), 2);
        // The third octet of the preset is the interface number plus one, so that interfaces start
        // in different networks: eth1 gets 192.168.2 and eth2, added below, 192.168.3. The host
        // octet stays blank, which keeps the address incomplete until somebody types it.
        QCOMPARE(boxes(*ed.addressInput(1)), (QStringList{"192", "168", "2", ""}));
        QVERIFY(!ed.canRemoveIface());
        // Two interfaces are the lower limit. removeIface checks this itself and returns false, so
        // a caller that skips canRemoveIface does no damage.
        QVERIFY(!ed.removeIface(0));
        ed.addIface();
        QCOMPARE(boxes(*ed.addressInput(2)), (QStringList{"192", "168", "3", ""}));
        QCOMPARE(ed.maskInput(2)->text(), QStringLiteral("255.255.255.0"));
        QVERIFY(ed.canRemoveIface());
        // Ends only because canAddIface turns false at the upper limit of eight.
        while (ed.canAddIface())
            ed.addIface();
        QCOMPARE(ed.ifaceCount(), 8);
        // Past the limit the call has no effect, so the count stays at 8.
        ed.addIface();
        QCOMPARE(ed.ifaceCount(), 8);
        // The range presets.
        QCOMPARE(ed.rangeStartInput()->text(), QStringLiteral("192.168.1.100"));
        QVERIFY(ed.dhcpGatewayInput()->isEmpty());
    }

    void dhcpRangeFillsFromTheInterface()
    {
        NetFixture n;
        // Three cases in one router: a complete interface, one without an address, and one whose
        // /16 mask is wider than the three octets the range is built from.
        n.router(QStringLiteral("r1"), {QStringLiteral("10.1.2.3/24"), QString(), QStringLiteral("172.16.9.1/16")});
        {
            RouterEditor ed(*n.devices.find(QStringLiteral("r1")), n.links);
            ed.setDhcpEnabled(true);
            QCOMPARE(ed.rangeStartInput()->text(), QStringLiteral("10.1.2.100"));
            QCOMPARE(ed.rangeEndInput()->text(), QStringLiteral("10.1.2.200"));
            QCOMPARE(ed.dhcpDnsInput()->text(), QStringLiteral("10.1.2.3"));
            QVERIFY(ed.dhcpGatewayInput()->isEmpty());

            // Choosing eth2 selects and marks it and overwrites the range; the DNS box is taken.
            QSignalSpy marks(&ed, &DeviceEditor::highlightRequested);
            ed.chooseDhcpIface(2);
            QCOMPARE(ed.selectedIface(), 2);
            // value() on the spy and on its argument list gives defaults instead of reading out of
            // range, so a missing signal shows up here as 0 against 2.
            QCOMPARE(marks.value(0).value(0).toInt(), 2);
            QCOMPARE(ed.rangeStartInput()->text(), QStringLiteral("172.16.9.100"));
            QCOMPARE(ed.dhcpDnsInput()->text(), QStringLiteral("10.1.2.3"));

            // An incomplete interface fills nothing.
            ed.chooseDhcpIface(1);
            QCOMPARE(ed.rangeStartInput()->text(), QStringLiteral("172.16.9.100"));
        }
        // The same rule in a layer-3 switch.
        n.sw(QStringLiteral("s1"), SwitchLayerMode::l3).ifaces[0] = NetFixture::iface(QStringLiteral("10.1.2.254/24"));
        SwitchEditor sw(*n.devices.find(QStringLiteral("s1")), n.links);
        sw.setDhcpEnabled(true);
        QCOMPARE(sw.rangeEndInput()->text(), QStringLiteral("10.1.2.200"));
        QCOMPARE(sw.dhcpDnsInput()->text(), QStringLiteral("10.1.2.254"));
    }

    // Interface numbers above a removed interface move down: DHCP, selection and cable ends.
    // An interface that a cable uses cannot be removed.
    void removingAnInterfaceRenumbersEverythingAboveIt()
    {
        // eth0 and eth3 carry a cable, eth1 and eth2 are free. The router is the first end of one
        // link and the second end of the other, so both aIface and bIface are checked for
        // renumbering.
        NetFixture n;
        n.router(QStringLiteral("r1"), {QStringLiteral("10.0.0.1/24"), QStringLiteral("10.0.1.1/24"),
                                        QStringLiteral("10.0.2.1/24"), QStringLiteral("10.0.3.1/24")});
        n.pc(QStringLiteral("a"), QStringLiteral("10.0.0.5/24"));
        n.pc(QStringLiteral("d"), QStringLiteral("10.0.3.5/24"));
        n.links.append(NetLink::between(QStringLiteral("r1"), QStringLiteral("a"), 0));
        n.links.append(NetLink::between(QStringLiteral("d"), QStringLiteral("r1"), std::nullopt, 3));
        n.devices.find(QStringLiteral("r1"))->dhcp.ifaceIndex = 3;
        NetworkSaveDocument doc = docOf(n);

        RouterEditor ed(*doc.devices.find(QStringLiteral("r1")), doc.links);
        ed.selectEth(2);
        // Refused because of the cables, not because of the lower limit: with four interfaces
        // there would be enough left.
        QVERIFY(!ed.removeIface(0));
        QVERIFY(!ed.removeIface(3));
        QCOMPARE(ed.ifaceCount(), 4);
        // eth1 has no cable and may go. The old eth2 and eth3 become 1 and 2, which moves the
        // selection from 2 to 1 and the DHCP interface from 3 to 2.
        QVERIFY(ed.removeIface(1));
        QCOMPARE(ed.ifaceCount(), 3);
        QCOMPARE(ed.addressInput(1)->text(), QStringLiteral("10.0.2.1"));
        QCOMPARE(ed.dhcpIface(), 2);
        QCOMPARE(ed.selectedIface(), 1);
        ed.apply(doc);

        const NetDevice &r = *doc.devices.find(QStringLiteral("r1"));
        QCOMPARE(r.ifaces.size(), 3);
        QCOMPARE(r.ifaces[2].ip, ip("10.0.3.1"));
        QCOMPARE(r.dhcp.ifaceIndex, 2);
        // The end on eth0 lies below the removed number and stays 0, while the end on eth3 becomes
        // 2. Without this step the cable to d would point at an interface that no longer exists.
        QCOMPARE(doc.links[0].aIface, std::optional<int>(0));
        QCOMPARE(doc.links[1].bIface, std::optional<int>(2));

        // In a layer-3 switch the selected interface follows too.
        n.sw(QStringLiteral("s1"), SwitchLayerMode::l3).ifaces = {NetIface{}, NetIface{}, NetIface{}};
        // No link of the fixture touches this switch, so eth1 can be removed. With two interfaces
        // left, the last check below finds the limit reached.
        SwitchEditor sw(*n.devices.find(QStringLiteral("s1")), n.links);
        sw.selectEth(2);
        QVERIFY(sw.removeIface(1));
        QCOMPARE(sw.selectedIface(), 1);
        QVERIFY(!sw.canRemoveIface());
    }

    void routerSaveWritesTheWorkingCopy()
    {
        NetFixture n;
        NetDevice &r = n.router(QStringLiteral("r1"), {QStringLiteral("10.0.0.1/24"), QStringLiteral("10.0.1.1/24")});
        // The spaces around the source and the port are there to show, after saving, that rule
        // texts are stored exactly as they were.
        r.firewall.rules = {RouterFwRule{false, RouterFwProto::tcp, QStringLiteral(" any "), {}, QStringLiteral("8080")}};
        NetworkSaveDocument doc = docOf(n);
        RouterEditor ed(*doc.devices.find(QStringLiteral("r1")), doc.links);
        ed.nameInput()->setText(QStringLiteral("  Edge  "));
        // One empty box makes the whole address incomplete, and an incomplete address is saved as
        // none rather than as the old 10.0.1.1.
        ed.addressInput(1)->box(3)->setText(QString());
        // DHCP typed while switched off is saved as well.
        type(*ed.rangeStartInput(), QStringLiteral("10.0.0.50"));
        type(*ed.dhcpGatewayInput(), QStringLiteral("10.0.0.1"));
        ed.setFilterEnabled(true);
        // ICMP hides the port field but does not clear it, so 8080 is still there when the rule
        // goes back to a protocol with ports.
        ed.rule(0)->setProto(int(RouterFwProto::icmp));
        QVERIFY(!ed.rule(0)->showsPort());
        ed.apply(doc);
        NetDevice &saved = *doc.devices.find(QStringLiteral("r1"));
        QCOMPARE(saved.name, QStringLiteral("Edge"));
        QVERIFY(!saved.ifaces[1].ip);
        QVERIFY(!saved.dhcp.enabled);
        QCOMPARE(saved.dhcp.rangeStart, ip("10.0.0.50"));
        QCOMPARE(saved.dhcp.gateway, ip("10.0.0.1"));
        // The DNS box was neither typed in nor filled, as DHCP was not switched on, so no server
        // is stored.
        QVERIFY(!saved.dhcp.dnsServer);
        QVERIFY(saved.firewall.enabled);
        QCOMPARE(saved.firewall.rules[0].proto, RouterFwProto::icmp);
        QCOMPARE(saved.firewall.rules[0].port, QStringLiteral("8080"));
        // Only the device name is trimmed on saving; the source keeps its spaces.
        QCOMPARE(saved.firewall.rules[0].src, QStringLiteral(" any "));

        RouterEditor blank(saved, doc.links);
        // Blank after trimming, so apply keeps the stored name instead of leaving the router
        // without one.
        blank.nameInput()->setText(QStringLiteral("   "));
        blank.setFilterEnabled(false);
        blank.apply(doc);
        QCOMPARE(doc.devices.find(QStringLiteral("r1"))->name, QStringLiteral("Edge"));
        // Switched off, the rules stay stored.
        QCOMPARE(doc.devices.find(QStringLiteral("r1"))->firewall.rules.size(), 1);
    }

    void filterPresetsGoFirstAndRulesKeepTheirTexts()
    {
        NetFixture n;
        NetDevice &r = n.router(QStringLiteral("r1"), {QString(), QString()});
        r.firewall.rules = {RouterFwRule{true, RouterFwProto::udp, QStringLiteral("old"), {}, QStringLiteral("53")}};
        RouterEditor ed(r, n.links);
        // The two presets add two rules between them, both ahead of the stored udp rule, while
        // addRule appends. The order is preset, preset, old, new, hence four rules.
        ed.applyPreset(0);
        ed.applyPreset(4);
        ed.addRule();
        QCOMPARE(ed.ruleCount(), 4);
        const RouterFwRule lan = ed.rule(0)->toRule();
        QVERIFY(lan.allow);
        QCOMPARE(lan.proto, RouterFwProto::any);
        QCOMPARE(lan.src, QStringLiteral("192.168.1.0/24"));
        const RouterFwRule icmp = ed.rule(1)->toRule();
        QVERIFY(!icmp.allow);
        QCOMPARE(icmp.proto, RouterFwProto::icmp);
        QCOMPARE(ed.rule(2)->toRule().src, QStringLiteral("old"));
        const RouterFwRule added = ed.rule(3)->toRule();
        // A new rule starts as allow, any protocol and blank texts.
        QVERIFY(added.allow && added.proto == RouterFwProto::any && added.src.isEmpty() && added.port.isEmpty());

        // Removing by index moves the later rules up: the old rule goes from 2 to 1 and is
        // recognised by its port 53.
        ed.removeRule(1);
        QCOMPARE(ed.ruleCount(), 3);
        QCOMPARE(ed.rule(0)->toRule().src, QStringLiteral("192.168.1.0/24"));
        QCOMPARE(ed.rule(1)->toRule().port, QStringLiteral("53"));
    }

    void switchAndHubSaveTheirAddresses()
    {
        NetFixture n;
        n.sw(QStringLiteral("s1"));
        // Stored as switched on so that the last part of the test can see the hub editor take it
        // back.
        n.hub(QStringLiteral("h1")).dhcp.enabled = true;
        // Three cables, because the number of cables decides how many interfaces the switch gets
        // on layer 3.
        for (const char *pc : {"a", "b", "c"}) {
            n.pc(QString::fromLatin1(pc), QString());
            n.link(QStringLiteral("s1"), QString::fromLatin1(pc));
        }
        NetworkSaveDocument doc = docOf(n);

        // The management preset is saved as it stands; emptied boxes save none.
        SwitchEditor l2(*doc.devices.find(QStringLiteral("s1")), doc.links);
        QCOMPARE(l2.cableCount(), 3);
        l2.apply(doc);
        QCOMPARE(doc.devices.find(QStringLiteral("s1"))->ifaces[0].ip, ip("192.168.1.1"));
        QCOMPARE(doc.devices.find(QStringLiteral("s1"))->ifaces[0].mask, ip("255.255.255.0"));
        SwitchEditor cleared(*doc.devices.find(QStringLiteral("s1")), doc.links);
        cleared.addressInput(0)->clear();
        cleared.apply(doc);
        QVERIFY(!doc.devices.find(QStringLiteral("s1"))->ifaces[0].ip);

        // To layer 3: one interface per cable, eth0 selected and marked.
        SwitchEditor l3(*doc.devices.find(QStringLiteral("s1")), doc.links);
        QSignalSpy marks(&l3, &DeviceEditor::highlightRequested);
        l3.setLayer3(true);
        QCOMPARE(l3.ifaceCount(), 3);
        QCOMPARE(l3.selectedIface(), 0);
        QCOMPARE(marks.value(0).value(0).toInt(), 0);
        l3.setDhcpEnabled(true);
        l3.apply(doc);
        const NetDevice &s = *doc.devices.find(QStringLiteral("s1"));
        QVERIFY(s.isL3Switch());
        QCOMPARE(s.ifaces.size(), 3);
        QCOMPARE(s.ifaces[0].ip, ip("192.168.1.1"));
        QCOMPARE(s.ifaces[1].ip, ip("192.168.2.1"));
        QCOMPARE(s.ifaces[2].ip, ip("192.168.3.1"));
        QVERIFY(s.dhcp.enabled);

        // Back to layer 2: DHCP off, the mark removed, only the first interface kept.
        SwitchEditor back(s, doc.links);
        // Leaving layer 3 switches DHCP off in the working copy at once; the surplus interfaces
        // are gone from the document after apply.
        back.setLayer3(false);
        QVERIFY(!back.dhcpEnabled());
        back.apply(doc);
        QCOMPARE(doc.devices.find(QStringLiteral("s1"))->ifaces.size(), 1);
        QVERIFY(!doc.devices.find(QStringLiteral("s1"))->dhcp.enabled);

        SwitchEditor hub(*doc.devices.find(QStringLiteral("h1")), doc.links);
        QVERIFY(hub.isHub() && !hub.dhcpEnabled());
        // Ignored for a hub, which has no layer 3. Its editor also opens with DHCP off whatever is
        // stored, and apply then writes that off state.
        hub.setLayer3(true);
        QVERIFY(!hub.layer3());
        hub.apply(doc);
        QVERIFY(!doc.devices.find(QStringLiteral("h1"))->dhcp.enabled);
        QCOMPARE(doc.devices.find(QStringLiteral("h1"))->ifaces.size(), 1);
    }

    void newPcOpensWithPresetsAndSavesWhatIsComplete()
    {
        NetFixture n;
        n.add(NetDevice(QStringLiteral("pc_1"), QStringLiteral("PC1"), NetDeviceType::pc));
        NetworkSaveDocument doc = docOf(n);
        PcEditor ed(*doc.devices.find(QStringLiteral("pc_1")));
        QCOMPARE(boxes(*ed.addressInput()), (QStringList{"192", "168", "", ""}));
        QCOMPARE(ed.maskInput()->text(), QStringLiteral("255.255.255.0"));
        QVERIFY(ed.gatewayInput()->isEmpty());
        QCOMPARE(boxes(*ed.dnsServerInput()), (QStringList{"192", "168", "", ""}));
        // Saved without any edit: the preset mask is complete and is stored, whereas address and
        // DNS server hold only 192.168 and are stored as none.
        ed.apply(doc);
        const NetIface &f = doc.devices.find(QStringLiteral("pc_1"))->ifaces[0];
        QVERIFY(!f.ip);
        QCOMPARE(f.mask, ip("255.255.255.0"));
        QVERIFY(!f.gateway);
        QVERIFY(!f.dnsServer);
    }

    // An address typed in part is a reason not to save; the untouched preset, an emptied field
    // and a whole address are not.
    void octetPartlyTyped_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("partly");
        // The text equals the default preset box by box, so it counts as untouched although two
        // boxes are filled.
        QTest::newRow("untouched preset") << QVariant() << "192.168.." << false;
        QTest::newRow("last octet only") << QVariant() << "192.168..5" << true;
        QTest::newRow("third octet only") << QVariant() << "192.168.1." << true;
        QTest::newRow("whole address") << QVariant() << "192.168.1.5" << false;
        // Splits into four empty parts, which clears all the boxes; an emptied field means "no
        // address" and is allowed.
        QTest::newRow("emptied") << QVariant() << "..." << false;
        QTest::newRow("stored, one box cleared") << QVariant(QStringLiteral("10.0.0.1")) << "10.0..1" << true;
    }
    void octetPartlyTyped()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        // Without a second argument the controller uses the default preset, the one the first row
        // relies on.
        OctetIpController c(stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt);
        type(c, typed);
        QTEST(c.partlyTyped(), "partly");
    }

    // Save names the first input Save would write in part; inputs it does not write count not.
    void pcSaveProblem()
    {
        // The expected reasons are German, so the language is fixed here. The provider is shared
        // by the whole process, and the tests that compare texts set it themselves instead of
        // relying on their order.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        NetFixture n;
        n.add(NetDevice(QStringLiteral("pc_1"), QStringLiteral("PC1"), NetDeviceType::pc));
        PcEditor ed(*n.devices.find(QStringLiteral("pc_1")));
        QCOMPARE(ed.problem(), QString());
        type(*ed.addressInput(), QStringLiteral("192.168..5"));
        QCOMPARE(ed.problem(), QStringLiteral("Die IP-Adresse ist unvollständig: Fülle alle vier Felder aus oder leere sie."));
        // From here on saveProblem reports the reason, and it is worked out anew after edits, so
        // completing the address empties it without a second Save.
        ed.refuseSave();
        QCOMPARE(ed.saveProblem(), ed.problem());
        // The shown reason follows the edits once a Save was refused.
        type(*ed.addressInput(), QStringLiteral("192.168.1.5"));
        QCOMPARE(ed.saveProblem(), QString());
        // The DHCP server is off, so its half-typed range is not written and gives no reason.
        type(*ed.rangeStartInput(), QStringLiteral("192.168.1."));
        QCOMPARE(ed.problem(), QString());
        ed.setDhcpServerOn(true);
        type(*ed.rangeStartInput(), QStringLiteral("192.168.1."));
        QVERIFY(ed.problem().startsWith(QStringLiteral("„Range von“ ist unvollständig")));
        ed.setDhcpServerOn(false);
        type(*ed.gatewayInput(), QStringLiteral("192.168.1."));
        QVERIFY(ed.problem().startsWith(QStringLiteral("Das Gateway")));
        // In DHCP mode the gateway is not saved, so its missing octet no longer matters.
        ed.setDhcpMode(true);
        QCOMPARE(ed.problem(), QString());
    }

    // The same rule in the router and the layer-3 switch, per interface; the untouched
    // preset of an added interface is no reason, a plain switch writes no address.
    void interfaceSaveProblem()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        NetFixture n;
        n.add(NetDevice(QStringLiteral("r1"), QStringLiteral("R1"), NetDeviceType::router));
        RouterEditor ed(*n.devices.find(QStringLiteral("r1")), n.links);
        // The new interface shows 192.168.3 with a blank host octet. That would be a partly typed
        // address under the default preset, so the comparison has to use the preset of this very
        // interface.
        ed.addIface();
        QCOMPARE(ed.problem(), QString());
        type(*ed.addressInput(2), QStringLiteral("192.168..7"));
        // The reason carries the interface name, as a router has several address fields that look
        // alike.
        QCOMPARE(ed.problem(), QStringLiteral("Die IP-Adresse von eth2 ist unvollständig: Fülle alle vier Felder aus oder leere sie."));
        ed.refuseSave();
        type(*ed.addressInput(2), QStringLiteral("192.168.3.7"));
        QCOMPARE(ed.saveProblem(), QString());
        type(*ed.maskInput(0), QStringLiteral("255.255.."));
        QVERIFY(ed.problem().startsWith(QStringLiteral("Die Subnetzmaske von eth0")));

        n.sw(QStringLiteral("s1"), SwitchLayerMode::l3).ifaces[0] = NetFixture::iface(QStringLiteral("10.1.2.254/24"));
        SwitchEditor sw(*n.devices.find(QStringLiteral("s1")), n.links);
        type(*sw.addressInput(0), QStringLiteral("10.1..254"));
        QVERIFY(sw.problem().startsWith(QStringLiteral("Die IP-Adresse von eth0")));
        // The half address 10.1..254 stops being a reason once the switch is back on layer 2.
        sw.setLayer3(false);
        QCOMPARE(sw.problem(), QString());
    }

    void pcModeSwitch()
    {
        NetFixture n;
        NetDevice &pc = n.pc(QStringLiteral("pc"), QStringLiteral("192.168.5.10/24"), QStringLiteral("192.168.5.1"));
        pc.dhcp.enabled = true;
        pc.ifaces[0].dnsServer = ip("192.168.5.53");
        NetworkSaveDocument doc = docOf(n);
        PcEditor ed(*doc.devices.find(QStringLiteral("pc")));
        QVERIFY(ed.dhcpServerOn());
        // Switching to DHCP empties the mask and gateway boxes and turns off the server that was
        // stored as on.
        ed.setDhcpMode(true);
        QVERIFY(ed.maskInput()->isEmpty());
        QVERIFY(ed.gatewayInput()->isEmpty());
        QVERIFY(!ed.dhcpServerOn());
        // No DHCP server without a fixed address.
        ed.setDhcpServerOn(true);
        QVERIFY(!ed.dhcpServerOn());
        ed.setDhcpMode(false);
        QCOMPARE(ed.maskInput()->text(), QStringLiteral("255.255.255.0"));

        // Saving in DHCP mode drops the lease but keeps the DNS server typed.
        ed.setDhcpMode(true);
        // Address, mask and gateway are dropped together, but the DNS server set by hand survives,
        // because it does not depend on where the address comes from.
        ed.apply(doc);
        const NetDevice &saved = *doc.devices.find(QStringLiteral("pc"));
        QCOMPARE(saved.ifaces[0].mode, IpAssignmentMode::dhcp);
        QVERIFY(!saved.ifaces[0].ip && !saved.ifaces[0].mask && !saved.ifaces[0].gateway);
        QCOMPARE(saved.ifaces[0].dnsServer, ip("192.168.5.53"));
        QVERIFY(!saved.dhcp.enabled);
    }

    void pcDhcpServerFillsFromItsOwnAddress()
    {
        NetFixture n;
        PcEditor ed(n.pc(QStringLiteral("pc"), QStringLiteral("192.168.5.10/24"), QStringLiteral("192.168.5.1")));
        // The range takes the first three octets of the own address, the gateway is copied from
        // the interface, and the PC offers itself as DNS server. A router leaves the DHCP gateway
        // empty at this point.
        ed.setDhcpServerOn(true);
        QCOMPARE(ed.rangeStartInput()->text(), QStringLiteral("192.168.5.100"));
        QCOMPARE(ed.rangeEndInput()->text(), QStringLiteral("192.168.5.200"));
        QCOMPARE(ed.dhcpGatewayInput()->text(), QStringLiteral("192.168.5.1"));
        QCOMPARE(ed.dhcpDnsInput()->text(), QStringLiteral("192.168.5.10"));
    }

    void dnsRecordsReplaceByNameAndAppend()
    {
        NetFixture n;
        NetDevice &pc = n.pc(QStringLiteral("pc"), QStringLiteral("192.168.1.2/24"));
        pc.dns = DnsServerConfig{true, {DnsRecord{QStringLiteral("web"), *ip("192.168.1.5")},
                                        DnsRecord{QStringLiteral("mail"), *ip("192.168.1.6")}}};
        NetworkSaveDocument doc = docOf(n);
        PcEditor ed(*doc.devices.find(QStringLiteral("pc")));
        // The name is trimmed and compared without regard to case, so " Web " matches the stored
        // web.
        ed.recordNameInput()->setText(QStringLiteral(" Web "));
        type(*ed.recordAddressInput(), QStringLiteral("192.168.1.9"));
        QVERIFY(ed.addRecord());
        QCOMPARE(ed.records().size(), 2);
        // The old record is removed and the new one appended, so mail moves to index 0 and Web
        // comes last, spelled as it was typed.
        QCOMPARE(ed.records()[0].name, QStringLiteral("mail"));
        QCOMPARE(ed.records()[1].name, QStringLiteral("Web"));
        QCOMPARE(ed.records()[1].ip, *ip("192.168.1.9"));
        QVERIFY(ed.recordNameInput()->text().isEmpty());
        // Only the name box is cleared after adding. The address stays, so the next call is
        // refused for the blank name alone.
        QCOMPARE(ed.recordAddressInput()->text(), QStringLiteral("192.168.1.9"));

        // Blank name or incomplete address: refused, nothing changes.
        QVERIFY(!ed.addRecord());
        ed.recordNameInput()->setText(QStringLiteral("ftp"));
        // Now the name is given and the address lacks its last octet, which tests the other reason
        // for refusing.
        ed.recordAddressInput()->box(3)->setText(QString());
        QVERIFY(!ed.addRecord());
        QCOMPARE(ed.records().size(), 2);

        // Switched off, the records stay stored.
        ed.setDnsInstalled(false);
        ed.apply(doc);
        // The configuration remains present after switching off, with installed set to false, so
        // it can be dereferenced here.
        const DnsServerConfig &dns = *doc.devices.find(QStringLiteral("pc"))->dns;
        QVERIFY(!dns.installed);
        QCOMPARE(dns.records.size(), 2);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in a .cpp, where no
// header brings in its meta-object code.
VELTARO_TEST_MAIN(TestDeviceEditors)
#include "tst_device_editors.moc"
