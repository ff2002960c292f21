/*
 * Checks the network builder's canvas rules on documents held in memory, with no widget involved.
 * Tests place devices, then run the functions behind the gestures: add, move, remove, plug a cable
 * and tap on one. Each test reads the outcome back from the same document, where devices,
 * positions, links and the id counter live together. Later tests cover the text lines shown for a
 * device and the JSON exam answer, which is parsed again and compared with the document it was
 * made from.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/builder_answer.h"
#include "modules/netzwerk/models/builder_canvas.h"
#include "net_fixture.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace BuilderCanvas;

Q_DECLARE_METATYPE(NetPortSide)

namespace {

// A document with devices placed at the given corners.
struct Doc {
    NetworkSaveDocument doc;
    // Writes the position directly instead of going through addDevice, so the point is the exact
    // top left corner, neither centred nor clamped. Tests can therefore work out port positions
    // from it.
    QString add(NetDeviceType type, QPointF at, const QString &name = {})
    {
        const QString id = nextId(doc, type);
        doc.devices.insert(NetDevice(id, name.isEmpty() ? nextName(doc.devices, type) : name, type));
        doc.setPosition(id, at);
        return id;
    }
    // The id must belong to a device in the document, as the lookup is dereferenced without a
    // check.
    NetDevice &dev(const QString &id) { return *doc.devices.find(id); }
    // By default a cable leaves the right side of a and enters the left side of b. It is a toggle:
    // a second call for the same pair unplugs.
    CableOutcome cable(const QString &a, const QString &b, NetPortSide sa = NetPortSide::right,
                       NetPortSide sb = NetPortSide::left)
    {
        return toggleCable(doc, PortRef{a, sa}, PortRef{b, sb});
    }
};

} // namespace

// The numbers below rest on a device box of 120 by 90 on a canvas of 1400 by 900. Ports sit at the
// middle of each side, so a device at (0, 0) has its right port at (120, 45) and its bottom port
// at (60, 90).
class TestBuilderCanvas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addingDevicesNamesAndPlacesThem()
    {
        NetworkSaveDocument doc;
        const QString first = addDevice(doc, NetDeviceType::pc, QPointF(700, 450));
        const QString second = addDevice(doc, NetDeviceType::pc, QPointF(700, 450));
        QCOMPARE(first, QStringLiteral("pc_1"));
        QCOMPARE(doc.devices.find(first)->name, QStringLiteral("PC1"));
        // The given point is the centre of the new box: 700 - 60 = 640 and 450 - 45 = 405. The
        // second PC lands on the very same spot, as nothing pushes devices apart.
        QCOMPARE(*doc.position(first), QPointF(640, 405));
        QCOMPARE(doc.devices.find(second)->name, QStringLiteral("PC2"));
        QCOMPARE(*doc.position(second), QPointF(640, 405));
        // One counter numbers the ids of all device types, hence 3 for the first switch, while
        // names count per type, hence Switch1.
        QCOMPARE(addDevice(doc, NetDeviceType::switchDevice, {}), QStringLiteral("switchDevice_3"));
        QCOMPARE(doc.devices.find(QStringLiteral("switchDevice_3"))->name, QStringLiteral("Switch1"));
        // A router starts with two interfaces.
        const QString r = addDevice(doc, NetDeviceType::router, {});
        QCOMPARE(doc.devices.find(r)->ifaces.size(), 2);

        // Names count the devices present; ids never go back.
        NetworkSaveDocument three;
        for (int i = 0; i < 3; ++i)
            addDevice(three, NetDeviceType::pc, {});
        // Two PCs remain, so the next name is PC3, which pc_3 already bears. Names may repeat;
        // links and positions go by id, which must not.
        removeDevice(three, QStringLiteral("pc_1"));
        const QString again = addDevice(three, NetDeviceType::pc, {});
        QCOMPARE(again, QStringLiteral("pc_4"));
        QCOMPARE(three.devices.find(again)->name, QStringLiteral("PC3"));

        NetworkSaveDocument loaded;
        // The counter is stored with the document, so even without any device the next id follows
        // on from 7.
        loaded.idSeq = 7;
        QCOMPARE(addDevice(loaded, NetDeviceType::pc, {}), QStringLiteral("pc_8"));
    }

    void placementStaysInsideTheCanvas_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<QPointF>("topLeft");
        // The corner is clamped to 0 to 1280 across and 0 to 810 down, which keeps the whole box
        // visible. Here (10 - 60, 10 - 45) is negative on both axes and becomes (0, 0); in the
        // next row 1330 and 845 come down to 1280 and 810.
        QTest::newRow("near origin") << QPointF(10, 10) << QPointF(0, 0);
        QTest::newRow("far corner") << QPointF(1390, 890) << QPointF(1280, 810);
        QTest::newRow("inside") << QPointF(200, 100) << QPointF(140, 55);
    }
    void placementStaysInsideTheCanvas()
    {
        QFETCH(QPointF, centre);
        QFETCH(QPointF, topLeft);
        NetworkSaveDocument doc;
        const QString id = addDevice(doc, NetDeviceType::hub, centre);
        QCOMPARE(*doc.position(id), topLeft);
    }

    void movingIsClampedAndRemovingTakesCables()
    {
        Doc d;
        const QString pc = d.add(NetDeviceType::pc, {100, 100});
        const QString sw = d.add(NetDeviceType::switchDevice, {400, 100});
        moveDevice(d.doc, pc, QPointF(-500, 0));
        QCOMPARE(*d.doc.position(pc), QPointF(0, 100));
        moveDevice(d.doc, pc, QPointF(5000, 5000));
        QCOMPARE(*d.doc.position(pc), QPointF(1280, 810));
        // A loaded network's device outside the canvas: the canvas reaches out to it, and it
        // moves back in without a jump, never further out.
        QCOMPARE(canvasArea(d.doc), QRectF(0, 0, 1400, 900));
        d.doc.setPosition(pc, QPointF(-300, 950));
        // The area grows only on the sides the device sticks out of, with a margin of 24: left to
        // -300 - 24 and down past the box's lower edge at 950 + 90.
        QCOMPARE(canvasArea(d.doc), QRectF(QPointF(-324, 0), QPointF(1400, 950 + 90 + 24)));
        // Each part of this move leads further out, so both are ignored. Clamping straight into
        // the canvas would make the device leap to (0, 810).
        moveDevice(d.doc, pc, QPointF(-10, 10));
        QCOMPARE(*d.doc.position(pc), QPointF(-300, 950));
        // Moves towards the canvas apply in full, even though the device is still outside
        // afterwards.
        moveDevice(d.doc, pc, QPointF(4, -6));
        QCOMPARE(*d.doc.position(pc), QPointF(-296, 944));
        // The cable goes first so that removing the switch has something to take along: a link
        // left behind would name a device that no longer exists.
        d.cable(pc, sw);
        removeDevice(d.doc, sw);
        QVERIFY(d.doc.links.isEmpty());
        QVERIFY(!d.doc.position(sw));
        QVERIFY(!d.doc.devices.contains(sw));
    }

    void cableTargetRule_data()
    {
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("side");
        // Switch1 stands at (400, 300): left anchor (400, 345), top (460, 300).
        QTest::newRow("29 px from the left port") << QPointF(371, 345) << QStringLiteral("switchDevice_2") << int(NetPortSide::left);
        // The 30 px reach around a port includes its limit.
        QTest::newRow("exactly 30 px") << QPointF(370, 345) << QStringLiteral("switchDevice_2") << int(NetPortSide::left);
        // About 40 px from the left port and so beyond its reach, but within the box grown by 10
        // px on each side. There the nearest port wins, at whatever distance.
        QTest::newRow("grown box, nearest side") << QPointF(395, 305) << QStringLiteral("switchDevice_2") << int(NetPortSide::left);
        // Top and bottom are both 45 px away, left and right 60; the tie goes to the top.
        QTest::newRow("box centre takes top") << QPointF(460, 345) << QStringLiteral("switchDevice_2") << int(NetPortSide::top);
        // The grown box ends at 520 + 10 = 530 and that edge no longer counts. The right port,
        // about 41 px off, is out of reach too.
        QTest::newRow("right edge of grown box is out") << QPointF(530, 305) << QString() << -1;
        QTest::newRow("empty canvas") << QPointF(900, 800) << QString() << -1;
        // The middle of the source's own box finds nothing, since a cable cannot end at the device
        // it starts from.
        QTest::newRow("over the source itself") << QPointF(60, 45) << QString() << -1;
    }
    void cableTargetRule()
    {
        QFETCH(QPointF, release);
        QFETCH(QString, device);
        QFETCH(int, side);
        Doc d;
        const QString pc = d.add(NetDeviceType::pc, {0, 0});
        d.add(NetDeviceType::switchDevice, {400, 300});
        // The source is passed along to be left out of the search. A release without a target
        // gives an empty result, so the -1 in the table is never compared.
        const auto hit = hitLinkTarget(d.doc, release, pc);
        if (device.isEmpty()) {
            QVERIFY(!hit);
        } else {
            QVERIFY(hit);
            QCOMPARE(hit->deviceId, device);
            QCOMPARE(int(hit->side), side);
        }
    }

    void cableTargetTieGoesToTheLaterPort()
    {
        Doc d;
        const QString pc = d.add(NetDeviceType::pc, {0, 300});
        d.add(NetDeviceType::router, {40, 0});
        const QString hub = d.add(NetDeviceType::hub, {200, 0});
        // Router's right anchor (160, 45) and the hub's left anchor (200, 45) are both 20 away.
        QCOMPARE(hitLinkTarget(d.doc, QPointF(180, 45), pc), std::optional(PortRef{hub, NetPortSide::left}));
    }

    void repeatGestureUnplugs()
    {
        Doc d;
        const QString pc = d.add(NetDeviceType::pc, {0, 0});
        const QString sw = d.add(NetDeviceType::switchDevice, {300, 0});
        QCOMPARE(d.cable(pc, sw).change, CableChange::added);
        const NetLink &link = d.doc.links.first();
        QCOMPARE(link.aSide, std::optional(NetPortSide::right));
        QCOMPARE(link.bSide, std::optional(NetPortSide::left));
        // Neither a PC nor a layer 2 switch numbers its ports, so both ends stay without an
        // interface.
        QVERIFY(!link.aIface && !link.bIface);
        // The other direction and other sides still count as the same pair.
        const CableOutcome out = d.cable(sw, pc, NetPortSide::top, NetPortSide::bottom);
        QCOMPARE(out.change, CableChange::removed);
        // The names follow the direction of the latest gesture and not that of the stored link.
        QCOMPARE(out.fromName, QStringLiteral("Switch1"));
        QCOMPARE(out.toName, QStringLiteral("PC1"));
        QVERIFY(d.doc.links.isEmpty());
    }

    void interfaceNumbersAtRoutingDevices()
    {
        Doc d;
        const QString r = d.add(NetDeviceType::router, {600, 400});
        QStringList pcs;
        for (int i = 0; i < 9; ++i)
            pcs << d.add(NetDeviceType::pc, {double(i) * 130, 0});
        // The router is the second end of these cables, so its interface number is found in
        // bIface.
        d.cable(pcs[0], r);
        d.cable(pcs[1], r);
        QCOMPARE(d.doc.links[0].bIface, std::optional(0));
        QVERIFY(!d.doc.links[0].aIface);
        QCOMPARE(d.doc.links[1].bIface, std::optional(1));
        d.cable(pcs[0], r); // unplug
        d.cable(pcs[2], r);
        // The lowest free number is handed out again: 0 was released by the unplugged cable while
        // 1 is still in use.
        QCOMPARE(d.doc.links.last().bIface, std::optional(0));

        // Two cables are in place, and six more bring the total to eight. The router's list grows
        // along from two interfaces to eight.
        for (int i = 3; i < 9; ++i)
            QCOMPARE(d.cable(pcs[i], r).change, CableChange::added);
        QCOMPARE(d.dev(r).ifaces.size(), 8);
        // Interfaces 0 to 7 are in use: the next cable is refused and nothing changes.
        const auto before = d.doc.links.size();
        // The cable of the first PC was unplugged above, so this gesture asks for a new one and
        // doesn't count as a repeat.
        const CableOutcome refused = d.cable(pcs[0], r);
        QCOMPARE(refused.change, CableChange::refused);
        QCOMPARE(refused.fullDevice, QStringLiteral("Router1"));
        QCOMPARE(d.doc.links.size(), before);
        // Unplugging still works when the router is full.
        QCOMPARE(d.cable(pcs[8], r).change, CableChange::removed);

        // An L3 switch grows one interface per cable beyond its two.
        Doc s;
        const QString l3 = s.add(NetDeviceType::switchDevice, {500, 500});
        s.dev(l3).switchLayer = SwitchLayerMode::l3;
        // Switching the layer alone adds no interfaces; this call supplies the two that the cables
        // below start from.
        s.dev(l3).ensureL3Ifaces();
        for (int i = 0; i < 3; ++i)
            s.cable(s.add(NetDeviceType::pc, {double(i) * 130, 0}), l3);
        QCOMPARE(s.dev(l3).ifaces.size(), 3);
    }

    void backfillNumbersCablesInOrder()
    {
        Doc d;
        const QString r = d.add(NetDeviceType::router, {600, 400});
        const QString l3 = d.add(NetDeviceType::switchDevice, {200, 400});
        d.dev(l3).switchLayer = SwitchLayerMode::l3;
        d.dev(l3).ifaces = {NetIface{}};
        QStringList pcs;
        for (int i = 0; i < 4; ++i)
            pcs << d.add(NetDeviceType::pc, {double(i) * 130, 0});
        // Set directly, as in a file without interface numbers. Only the third link has one, and
        // the second has the router at its first end, so both ends must be handled.
        d.doc.links = {NetLink::between(pcs[0], r), NetLink::between(r, pcs[1]), NetLink::between(pcs[2], r, std::nullopt, 0),
                       NetLink::between(pcs[3], l3)};
        backfillLinkIfaces(d.doc);
        // Number 0 is taken by the third cable; the others fill 1 and 2 in cable order.
        QCOMPARE(d.doc.links[0].bIface, std::optional(1));
        QCOMPARE(d.doc.links[1].aIface, std::optional(2));
        QCOMPARE(d.doc.links[2].bIface, std::optional(0));
        // Number 2 needs a third entry, so the router's list grows from two to three.
        QCOMPARE(d.dev(r).ifaces.size(), 3);
        QCOMPARE(d.doc.links[3].bIface, std::optional(0));
        // Number 0 would fit the single interface the switch had, but an L3 switch is brought up
        // to two in any case.
        QCOMPARE(d.dev(l3).ifaces.size(), 2);
        QVERIFY(!d.doc.links[0].aIface); // PCs keep absent numbers
    }

    void portColoursAndHighlight()
    {
        Doc d;
        const QString r = d.add(NetDeviceType::router, {600, 400});
        const QString pc = d.add(NetDeviceType::pc, {0, 0});
        d.doc.links = {NetLink{pc, r, std::nullopt, 8, NetPortSide::right, NetPortSide::left},
                       NetLink{pc, r, std::nullopt, -3, NetPortSide::right, NetPortSide::top}};
        // Colours repeat after eight entries, so 8 picks the same one as 0.
        QCOMPARE(portEthColor(d.doc, r, NetPortSide::left), std::optional<quint32>(0xFFFF9800u));
        // A negative stored number still picks an entry: -3 is 5 modulo 8.
        QCOMPARE(portEthColor(d.doc, r, NetPortSide::top), std::optional<quint32>(0xFF26C6DAu));
        // No cable ends at the bottom port, and the PC's port below has a cable but no number:
        // neither gets a colour.
        QVERIFY(!portEthColor(d.doc, r, NetPortSide::bottom));
        QVERIFY(!portEthColor(d.doc, pc, NetPortSide::right));
        // Highlighting compares the stored number itself, 8 with 8, and not the colour entry.
        // Without a number to look for, nothing is highlighted.
        QVERIFY(portEthHighlighted(d.doc, r, NetPortSide::left, r, 8));
        QVERIFY(!portEthHighlighted(d.doc, r, NetPortSide::top, r, 8));
        QVERIFY(!portEthHighlighted(d.doc, r, NetPortSide::left, r, std::nullopt));
    }

    void tappingFindsTheNearestCable_data()
    {
        QTest::addColumn<QPointF>("tap");
        QTest::addColumn<int>("index");
        // Cable 0 runs along y = 45 from x = 120 to 400; cable 1 along y = 89 (bottom sides).
        QTest::newRow("22 px away") << QPointF(250, 23) << 0;
        QTest::newRow("22.5 px away") << QPointF(250, 22.5) << -1;
        // 67 - 45 and 89 - 67 are both 22, and the cable later in the list wins.
        QTest::newRow("equal distance takes the later") << QPointF(250, 67) << 1;
        QTest::newRow("far away") << QPointF(900, 800) << -1;
    }
    void tappingFindsTheNearestCable()
    {
        QFETCH(QPointF, tap);
        QFETCH(int, index);
        Doc d;
        const QString a = d.add(NetDeviceType::pc, {0, 0});
        const QString b = d.add(NetDeviceType::switchDevice, {400, 0});
        // Standing one pixel higher puts the bottom ports at y = 89 and the cables 44 px apart, so
        // the point halfway is exactly within reach of both. At y = 90 no tap could be equally far
        // from the two and still hit.
        const QString c = d.add(NetDeviceType::pc, {0, -1});
        const QString e = d.add(NetDeviceType::hub, {400, -1});
        d.doc.links = {NetLink{a, b, {}, {}, NetPortSide::right, NetPortSide::left},
                       NetLink{c, e, {}, {}, NetPortSide::bottom, NetPortSide::bottom}};
        // Cable 1: (60, 89) to (460, 89).
        const auto hit = hitLinkIndex(d.doc, tap);
        QCOMPARE(hit.value_or(-1), index);
    }

    void cableWithUnplacedEndCannotBeTapped()
    {
        Doc d;
        const QString a = d.add(NetDeviceType::pc, {0, 0});
        // No device has the id of the second end, so it has no position and the cable can't be
        // drawn as a line. The tap on the placed device must simply find nothing.
        d.doc.links = {NetLink::between(a, QStringLiteral("ghost"))};
        QVERIFY(!hitLinkIndex(d.doc, QPointF(60, 45)));
    }

    void nodeLines()
    {
        NetFixture f;
        NetDevice &r = f.router(QStringLiteral("r1"), {QStringLiteral("10.0.0.1/8"), QStringLiteral("192.168.1.1/24")});
        r.name = QStringLiteral("Router1");
        r.dhcp.enabled = true;
        r.dns = DnsServerConfig{true, {}};
        r.firewall.enabled = true;
        // The namespace has to be spelled out, because this slot has the same name and hides the
        // function. With true the addresses take the main line, without their prefix lengths, and
        // the name moves to the second.
        const NodeLines ips = BuilderCanvas::nodeLines(r, true);
        QCOMPARE(ips.main, QStringLiteral("10.0.0.1 · 192.168.1.1"));
        QCOMPARE(ips.sub, QStringLiteral("Router1"));
        QCOMPARE(ips.badge, QStringLiteral("DHCP+DNS+FW"));

        NetDevice sw(QStringLiteral("s"), QStringLiteral("Switch1"), NetDeviceType::switchDevice);
        sw.dhcp.enabled = true;
        QCOMPARE(BuilderCanvas::nodeLines(sw, false).sub, QStringLiteral("L2 · DHCP"));
        NetDevice pc(QStringLiteral("p"), QStringLiteral("PC1"), NetDeviceType::pc);
        QCOMPARE(BuilderCanvas::nodeLines(pc, true).main, QStringLiteral("keine IP"));
        // A PC set to DHCP that has no address yet shows a waiting text instead of the missing IP.
        pc.ifaces[0].mode = IpAssignmentMode::dhcp;
        QCOMPARE(BuilderCanvas::nodeLines(pc, false).sub, QStringLiteral("DHCP…"));
    }

    void examAnswer_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("cabled");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("given");
        QTest::newRow("scenario names") << QStringList{QStringLiteral("PC1"), QStringLiteral("PC2")} << true << true
                                        << QStringLiteral("Ping PC1 → PC2 OK");
        // No device bears the scenario's names, so the ping runs between the first two PCs and the
        // answer shows their own names.
        QTest::newRow("other names use the first two PCs")
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")} << true << true << QStringLiteral("Ping Alpha → Beta OK");
        // The devices stand in reverse order, yet the ping still goes from PC1 to PC2: matching
        // names come before the order in the document.
        QTest::newRow("target named twice, source first")
            << QStringList{QStringLiteral("PC2"), QStringLiteral("PC1")} << true << true << QStringLiteral("Ping PC1 → PC2 OK");
        QTest::newRow("not cabled") << QStringList{QStringLiteral("PC1"), QStringLiteral("PC2")} << false << false
                                    << QStringLiteral("Ping PC1 → PC2 fehlgeschlagen");
    }
    void examAnswer()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, cabled);
        QFETCH(bool, ok);
        QFETCH(QString, given);
        NetFixture f;
        NetworkSaveDocument doc;
        doc.scenario = NetworkScenario{QString(), QString(), QStringLiteral("PC1"), QStringLiteral("PC2")};
        // Both PCs are in the same /24 network, so the cables to the switch alone decide whether
        // the ping arrives.
        f.pc(QStringLiteral("pc_1"), QStringLiteral("192.168.1.10/24")).name = names[0];
        f.pc(QStringLiteral("pc_2"), QStringLiteral("192.168.1.20/24")).name = names[1];
        f.sw(QStringLiteral("switchDevice_3"));
        if (cabled)
            f.links = {NetLink::between(QStringLiteral("pc_1"), QStringLiteral("switchDevice_3")),
                       NetLink::between(QStringLiteral("pc_2"), QStringLiteral("switchDevice_3"))};
        doc.devices = f.devices;
        doc.links = f.links;
        const auto j = json::parse(networkBuilderExamAnswer(doc, f.msg).toUtf8());
        QVERIFY(j);
        QStringList keys;
        for (auto it = j->begin(); it != j->end(); ++it)
            keys << QString::fromStdString(it.key());
        // The order of the keys is compared as well, so the answer must keep the order in which
        // they were written.
        QCOMPARE(keys, (QStringList{"ok", "given", "exerciseKind", "givenState", "correctParts", "totalParts"}));
        QCOMPARE((*j)["ok"].get<bool>(), ok);
        QCOMPARE(json::toQString((*j)["given"]), given);
        QCOMPARE(json::toQString((*j)["exerciseKind"]), QStringLiteral("networkBuilder"));
        QCOMPARE((*j)["correctParts"].get<int>(), ok ? 1 : 0);
        // The answer carries the whole document, compared here as serialised text.
        QCOMPARE((*j)["givenState"].dump(), doc.toJson().dump());
    }

    void examAnswerWithFewerThanTwoPcs()
    {
        NetFixture f;
        NetworkSaveDocument doc;
        f.pc(QStringLiteral("pc_1"), QStringLiteral("192.168.1.10/24"));
        f.sw(QStringLiteral("switchDevice_2"));
        doc.devices = f.devices;
        // With a single PC there is no pair to ping. The answer then counts devices and cables
        // instead, is not ok and leaves out the two part counts altogether.
        const auto j = json::parse(networkBuilderExamAnswer(doc, f.msg).toUtf8());
        QVERIFY(j);
        QCOMPARE((*j)["ok"].get<bool>(), false);
        QCOMPARE(json::toQString((*j)["given"]), QStringLiteral("2 Geräte, 0 Kabel"));
        QVERIFY(!j->contains("correctParts"));
        QVERIFY(!j->contains("totalParts"));
    }
};

VELTARO_TEST_MAIN(TestBuilderCanvas)
#include "tst_builder_canvas.moc"
