/*
 * Drives the topology exercise through its task generator, checker, model answer builder and
 * editing board, and compares each with fixed expectations. Checker cases are one-line network
 * specs that build() turns into a device map and a link list; the messages that come back are
 * compared word for word and in order. The generator is checked by replaying its draws on a second
 * source with the same seed. Model answers are checked by coordinates and also fed back to the
 * checker, so the two must agree. The board tests are sequences of steps in which the id counter
 * and the pending cable end carry over.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/topology_models.h"
#include "utils/json_util.h"

#include <QTest>

#include <set>
#include <nlohmann/json.hpp>

namespace {

// "pc:a pc:b sw:s | a-s b-s": devices in order (type:id), then cables (a-b).
struct Built {
    NetDeviceMap devices;
    QList<NetLink> links;
};

// Devices are read before cables. A missing half counts as empty, so "" gives an empty canvas and
// "pc:a" one device without cables. Each token must contain its separator, because the parts are
// read with at(), which needs the index to exist.
Built build(const QString &spec)
{
    Built out;
    const QStringList halves = spec.split(u'|');
    for (const QString &token : halves.value(0).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(u':');
        const QString t = parts.at(0);
        // Any prefix other than pc, sw and hub ends up as a router: rt:r yields one, and so would
        // a mistyped prefix.
        const NetDeviceType type = t == u"pc" ? NetDeviceType::pc
                                   : t == u"sw" ? NetDeviceType::switchDevice
                                   : t == u"hub" ? NetDeviceType::hub
                                                 : NetDeviceType::router;
        out.devices.insert(NetDevice(parts.at(1), parts.at(1), type));
    }
    for (const QString &token : halves.value(1).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList ends = token.split(u'-');
        // The ends are not looked up among the devices. The row with the cable x-a depends on this
        // to get a link whose one end does not exist.
        out.links.append(NetLink::between(ends.at(0), ends.at(1)));
    }
    return out;
}

// German checker texts, compared whole, dashes and full stops included. A change of wording in the
// checker has to be repeated here.
const QString kE = QStringLiteral("Noch keine Geräte platziert.");
const QString kOk = QStringLiteral("Topologie stimmt – gut gebaut!");
const QString kR = QStringLiteral("Für diese Aufgabe keine Router verwenden.");
const QString kH = QStringLiteral("Für diese Aufgabe keinen Hub verwenden.");
const QString kC = QStringLiteral("Netz ist nicht zusammenhängend – alle Geräte müssen verbunden sein.");
const QString kS1 = QStringLiteral("Der Switch muss mit allen anderen Geräten verbunden sein.");
const QString kS3 = QStringLiteral("Endgeräte dürfen nur mit dem Switch verbunden sein (Grad 1).");
const QString kB0 = QStringLiteral("Zu wenige Geräte für einen Bus.");
const QString kB1 = QStringLiteral("Im Bus hat jedes Gerät höchstens 2 Nachbarn (Kette).");
const QString kB2 = QStringLiteral("Bus = Kette: genau 2 Enden (1 Nachbar), Rest mit 2 Nachbarn.");
const QString kB3 = QStringLiteral("Falsche Anzahl Verbindungen für eine Kette.");
const QString kG0 = QStringLiteral("Ein Ring braucht mindestens 3 Geräte.");
const QString kG1 = QStringLiteral("Im Ring hat jedes Gerät genau 2 Nachbarn.");
const QString kT2 = QStringLiteral(
    "Das ist eher eine Kette. Ein Baum braucht eine Verzweigung (mind. ein Gerät mit 3 Verbindungen).");
const QString kM2 = QStringLiteral("Jedes Gerät muss mit allen anderen verbunden sein.");

QString p(int expected, int current)
{
    return QStringLiteral("Erwartet: %1 PCs (aktuell %2).").arg(expected).arg(current);
}

QString w(int expected, int current)
{
    return QStringLiteral("Erwartet: %1 Switch(es) (aktuell %2).").arg(expected).arg(current);
}

// Changing this size also changes the clamped position expected after the move to x = 5000.
const QSizeF kCanvas(1100, 700);

} // namespace

Q_DECLARE_METATYPE(TopologyTask)

// The topology task: its two draws, the checker's rules and their order, the model answer and
// the canvas the learner builds on.
class TestTopology : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs this slot with the one of the same name without _data. Column names and types
    // must match the QFETCH lines there.
    void checkerNamesFailedRulesInOrder_data()
    {
        QTest::addColumn<TopologyTask>("task");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QStringList>("messages");
        // Kind, then the number of PCs, then the number of switches.
        const TopologyTask star3{TopologyKind::stern, 3, 1};
        QTest::newRow("empty canvas") << star3 << "" << QStringList{kE};
        QTest::newRow("star, cable order and direction free")
            << star3 << "pc:a pc:b sw:s pc:c | c-s s-a b-s" << QStringList{kOk};
        // a and b now have two neighbours each, while the switch still reaches all three PCs, so
        // only the rule for end devices fails.
        QTest::newRow("star with a PC-PC cable") << star3 << "sw:s pc:a pc:b pc:c | s-a s-b s-c a-b" << QStringList{kS3};
        // One missing cable breaks three rules: c is cut off from the rest, the switch has 2
        // neighbours instead of 3, and c has degree 0 instead of 1.
        QTest::newRow("star missing a PC") << star3 << "sw:s pc:a pc:b pc:c | s-a s-b" << QStringList{kC, kS1, kS3};
        QTest::newRow("star around a hub") << star3 << "hub:h pc:a pc:b pc:c | h-a h-b h-c" << QStringList{kH, w(1, 0)};
        const TopologyTask bus4{TopologyKind::bus, 4, 0};
        // A chain of four needs 3 cables and two ends; the closed loop has 4 cables and no end.
        QTest::newRow("bus closed to a ring") << bus4 << "pc:a pc:b pc:c pc:d | a-b b-c c-d d-a" << QStringList{kB2, kB3};
        // b has 3 neighbours. There are also three ends instead of two, yet kB2 is not expected:
        // the limit of 2 neighbours is reported in its place.
        QTest::newRow("bus with a branch") << bus4 << "pc:a pc:b pc:c pc:d | a-b b-c b-d" << QStringList{kB1};
        QTest::newRow("bus of one PC") << bus4 << "pc:a" << QStringList{p(4, 1), kB0};
        const TopologyTask ring4{TopologyKind::ring, 4, 0};
        QTest::newRow("ring of two") << ring4 << "pc:a pc:b | a-b" << QStringList{p(4, 2), kG0};
        // The second a-b adds no new neighbour, so each device still has exactly 2. Only the cable
        // count shows it, with 5 cables for 4 devices.
        QTest::newRow("ring with a doubled cable")
            << ring4 << "pc:a pc:b pc:c pc:d | a-b b-c c-d d-a a-b"
            << QStringList{QStringLiteral("Ein Ring braucht genau so viele Kabel wie Geräte (4).")};
        QTest::newRow("ring and a loose router")
            << ring4 << "pc:a pc:b pc:c pc:d rt:r | a-b b-c c-d d-a" << QStringList{kR, kC, kG1};
        const TopologyTask tree4{TopologyKind::baum, 4, 1};
        // Five devices with 4 cables are connected and free of loops, but the highest degree is 2
        // and a branch needs 3. The star in the next row passes because s has 4.
        QTest::newRow("tree built as a chain") << tree4 << "sw:s pc:a pc:b pc:c pc:d | a-b b-s s-c c-d" << QStringList{kT2};
        QTest::newRow("tree built as a star") << tree4 << "sw:s pc:a pc:b pc:c pc:d | s-a s-b s-c s-d" << QStringList{kOk};
        QTest::newRow("tree with a loop and no branch")
            << tree4 << "sw:s pc:a pc:b pc:c pc:d | s-a a-b b-c c-d d-s"
            << QStringList{QStringLiteral("Baum: zusammenhängend ohne Schleife → 4 Kabel."), kT2};
        const TopologyTask mesh4{TopologyKind::mesh, 4, 0};
        // Four devices need 4 × 3 / 2 = 6 cables. Without c-d there are 5, and c and d each reach
        // only two others.
        QTest::newRow("mesh missing a cable")
            << mesh4 << "pc:a pc:b pc:c pc:d | a-b a-c a-d b-c b-d"
            << QStringList{QStringLiteral("Vollvermascht: jedes mit jedem → 6 Kabel (aktuell 5)."), kM2};
        // All six real pairs are present, so the neighbour rule holds; x-a only raises the raw
        // cable count to 7.
        QTest::newRow("cable to an unknown device still counts")
            << mesh4 << "pc:a pc:b pc:c pc:d | a-b a-c a-d b-c b-d c-d x-a"
            << QStringList{QStringLiteral("Vollvermascht: jedes mit jedem → 6 Kabel (aktuell 7).")};
    }
    void checkerNamesFailedRulesInOrder()
    {
        QFETCH(TopologyTask, task);
        QFETCH(QString, network);
        QFETCH(QStringList, messages);
        const Built b = build(network);
        const TopologyCheckResult r = TopologyChecker::check(b.devices, QStringLiteral("de"), b.links, task);
        QCOMPARE(r.messages, messages);
        // The result may be ok only when the success text is the sole message.
        QCOMPARE(r.ok, messages == QStringList{kOk});
    }

    // A language without texts of its own, here fr, gets the German title.
    void textsFollowTheLanguage()
    {
        const Built one = build(QStringLiteral("pc:a"));
        const TopologyTask bus{TopologyKind::bus, 4, 0};
        QCOMPARE(TopologyChecker::check(one.devices, QStringLiteral("es"), one.links, bus).messages,
                 (QStringList{QStringLiteral("Esperado: 4 PCs (actualmente 1)."),
                              QStringLiteral("Muy pocos dispositivos para un bus.")}));
        QCOMPARE(TopologyChecker::check(one.devices, QStringLiteral("en"), one.links, bus).messages.last(),
                 QStringLiteral("Too few devices for a bus."));
        const TopologyTask mesh{TopologyKind::mesh, 4, 0};
        QCOMPARE(mesh.localizedInstruction(QStringLiteral("en")),
                 QStringLiteral("Build a full-mesh topology: 4 PCs, each connected to every other (6 cables). No switch."));
        QCOMPARE(mesh.localizedTitle(QStringLiteral("fr")), QStringLiteral("Vollvermascht"));
        QCOMPARE(TopologyTask({TopologyKind::baum, 5, 1}).localizedTitle(QStringLiteral("es")), QStringLiteral("Árbol"));
    }

    // Two draws, kind first; the same seed gives the same task; every count of the table is
    // reachable and nothing beyond it.
    void generatorDrawsKindThenCount()
    {
        // Each value is a bound and an offset: a star has nextInt(3) + 3, so 3 to 5 PCs, and a
        // mesh nextInt(2) + 3, so 3 or 4.
        const QMap<TopologyKind, std::pair<int, int>> bounds{{TopologyKind::stern, {3, 3}},
                                                             {TopologyKind::bus, {3, 4}},
                                                             {TopologyKind::ring, {3, 4}},
                                                             {TopologyKind::baum, {2, 4}},
                                                             {TopologyKind::mesh, {2, 3}}};
        std::set<std::pair<int, int>> seen;
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            SeededRandom replay(seed);
            const TopologyTask task = TopologyGenerator::generate(random);
            // The drawn number is cast straight to the enum, so reordering the enumerators would
            // change the task that a seed stands for.
            const auto kind = TopologyKind(replay.nextInt(5));
            const auto [bound, offset] = bounds.value(kind);
            const int pcs = int(replay.nextInt(bound)) + offset;
            QCOMPARE(task.kind, kind);
            QCOMPARE(task.pcCount, pcs);
            QCOMPARE(task.switchCount, kind == TopologyKind::stern || kind == TopologyKind::baum ? 1 : 0);
            // Equal next values show that generate() has advanced its source exactly as far as the
            // replay, with no extra draw.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            seen.insert({int(kind), pcs});
        }
        // The bounds add up to 13 pairs of kind and count, and the 300 seeds have to hit each of
        // them.
        QCOMPARE(seen.size(), size_t(3 + 3 + 3 + 2 + 2));
    }

    // Ids share one counter across device types, while names count per type: the switch takes
    // number 1, so the first PC is pc_2 but is named PC1.
    void modelAnswerOfAStar()
    {
        const TopologySolutionLayout a = TopologySolutionBuilder::build({TopologyKind::stern, 4, 1}, 480, 360);
        QStringList ids;
        QStringList names;
        for (const NetDevice &d : a.devices) {
            ids.append(d.id);
            names.append(d.name);
        }
        QCOMPARE(ids, (QStringList{"switchDevice_1", "pc_2", "pc_3", "pc_4", "pc_5"}));
        QCOMPARE(names, (QStringList{"Switch1", "PC1", "PC2", "PC3", "PC4"}));
        QCOMPARE(a.idSeq, 5);
        // On 480 × 360 the switch sits at the centre (240, 180) less (36, 30). The PCs follow
        // clockwise from the top at a distance of 122.4. The top one would land at y = 150 - 122.4
        // = 27.6 and is held at 28.
        const QList<QPointF> expected{{204, 150}, {204, 28}, {326.4, 150}, {204, 272.4}, {81.6, 150}};
        QCOMPARE(a.positions.size(), size_t(5));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(a.positions.at(size_t(i)).first, ids.at(i));
            QVERIFY2(QLineF(a.positions.at(size_t(i)).second, expected.at(i)).length() < 1e-9, qPrintable(ids.at(i)));
        }
        QCOMPARE(a.links.first().aId, QStringLiteral("switchDevice_1"));
        QCOMPARE(a.links.first().bId, QStringLiteral("pc_2"));

        // Not laid out yet: the fallback size.
        const TopologySolutionLayout unsized = TopologySolutionBuilder::build({TopologyKind::stern, 4, 1}, 0, 0);
        // Equal positions mean that a size of 0 × 0 is laid out as if it were 480 × 360.
        QCOMPARE(unsized.positions, a.positions);
    }

    void modelAnswerOfBusAndMesh()
    {
        const TopologySolutionLayout bus = TopologySolutionBuilder::build({TopologyKind::bus, 5, 0}, 600, 400);
        QCOMPARE(bus.positions.front().second, QPointF(28, 170));  // would be -8
        QCOMPARE(bus.positions.back().second.x(), 600.0 - 64);

        const TopologySolutionLayout mesh = TopologySolutionBuilder::build({TopologyKind::mesh, 3, 0}, 480, 360);
        // The PCs lie 108 away from (204, 150), 120 degrees apart, the first at the top: 150 - 108
        // = 42. For the other two, 108 × cos 30° = 93.53 gives x = 297.53 and 110.47, and 108 ×
        // sin 30° = 54 gives y = 204. The x values are irrational, hence the comparison in rounded
        // hundredths.
        QCOMPARE(mesh.positions.at(0).second, QPointF(204, 42));
        QCOMPARE(qRound(mesh.positions.at(1).second.x() * 100), 29753);
        QCOMPARE(mesh.positions.at(1).second.y(), 204.0);
        QCOMPARE(qRound(mesh.positions.at(2).second.x() * 100), 11047);
        QStringList pairs;
        for (const NetLink &l : mesh.links)
            pairs.append(l.aId + u'-' + l.bId);
        QCOMPARE(pairs, (QStringList{"pc_1-pc_2", "pc_1-pc_3", "pc_2-pc_3"}));
    }

    void everyModelAnswerPasses()
    {
        // Columns are kind, fewest PCs, most PCs and switches. The ranges equal those that follow
        // from the bounds in the generator test, so a wider draw there needs a wider range here.
        const QList<std::tuple<TopologyKind, int, int, int>> table{{TopologyKind::stern, 3, 5, 1},
                                                                    {TopologyKind::bus, 4, 6, 0},
                                                                    {TopologyKind::ring, 4, 6, 0},
                                                                    {TopologyKind::baum, 4, 5, 1},
                                                                    {TopologyKind::mesh, 3, 4, 0}};
        for (const auto &[kind, from, to, switches] : table) {
            for (int pcs = from; pcs <= to; ++pcs) {
                const TopologyTask task{kind, pcs, switches};
                const TopologySolutionLayout a = TopologySolutionBuilder::build(task, 1100, 700);
                const TopologyCheckResult r = TopologyChecker::check(a.devices, QStringLiteral("de"), a.links, task);
                QVERIFY2(r.ok && r.messages == QStringList{kOk},
                         qPrintable(TopologyKindX::name(kind) + QString::number(pcs) + r.messages.join(u'|')));
            }
        }
    }

    // Palette taps cascade; ids go on after clearing, names restart; a cable toggles.
    void boardPlacesNamesAndCables()
    {
        TopologyBoard b;
        QStringList ids;
        for (int i = 0; i < 3; ++i)
            ids.append(b.add(NetDeviceType::pc, b.cascadePoint(), kCanvas));
        QCOMPARE(ids, (QStringList{"pc_1", "pc_2", "pc_3"}));
        QCOMPARE(b.positionOf("pc_1"), QPointF(0, 1));
        QCOMPARE(b.positionOf("pc_2"), QPointF(2, 9));
        QCOMPARE(b.positionOf("pc_3"), QPointF(14, 17));
        // On a canvas of 1100 × 700, x is held at 1000 and y at 0.
        b.move(QStringLiteral("pc_3"), {5000, -50}, kCanvas);
        QCOMPARE(b.positionOf("pc_3"), QPointF(1000, 0));

        // The first tap stores one end of the cable. The same device again drops it, another
        // device completes the cable.
        QCOMPARE(b.tapInCableMode("pc_1"), TopologyBoard::CableTap::started);
        QCOMPARE(b.tapInCableMode("pc_1"), TopologyBoard::CableTap::cancelled);
        QCOMPARE(b.tapInCableMode("pc_1"), TopologyBoard::CableTap::started);
        QCOMPARE(b.tapInCableMode("pc_2"), TopologyBoard::CableTap::added);
        // Tapping pc_2 and then pc_1 removes the cable laid from pc_1 to pc_2, so the direction
        // does not matter.
        b.tapInCableMode("pc_2");
        QCOMPARE(b.tapInCableMode("pc_1"), TopologyBoard::CableTap::removed);
        QVERIFY(b.links.isEmpty());
        // Four taps make two cables, because a finished cable clears the stored end. If pc_2
        // stayed stored, the next tap would already lay pc_2 to pc_3, and 3 cables would result.
        b.tapInCableMode("pc_1");
        b.tapInCableMode("pc_2");
        b.tapInCableMode("pc_3");
        b.tapInCableMode("pc_1");
        QCOMPARE(b.links.size(), 2);

        QVERIFY(b.remove(QStringLiteral("pc_1")));
        QVERIFY(b.links.isEmpty());
        // The id counter goes on to 4, but the name is the number of PCs on the board plus one:
        // pc_2 and pc_3 remain, which gives PC3. Names can repeat, so look devices up by id.
        QCOMPARE(b.add(NetDeviceType::pc, b.cascadePoint(), kCanvas), QStringLiteral("pc_4"));
        QCOMPARE(b.devices.find("pc_4")->name, QStringLiteral("PC3"));
        b.remove(QStringLiteral("pc_2"));
        QCOMPARE(b.devices.find(b.add(NetDeviceType::pc, b.cascadePoint(), kCanvas))->name, QStringLiteral("PC3"));

        b.clear();
        // This is the sixth device the board has created, and clear() leaves that counter alone.
        QCOMPARE(b.add(NetDeviceType::switchDevice, {0, 0}, kCanvas), QStringLiteral("switchDevice_6"));
        QCOMPARE(b.devices.find("switchDevice_6")->name, QStringLiteral("Switch1"));
    }

    void boardStateRoundTrip()
    {
        TopologyBoard empty;
        // The whole text is compared, so key order and the presence of empty containers are fixed
        // too. ordered_json keeps insertion order.
        const nlohmann::ordered_json none = empty.toState(TopologyKind::ring);
        QCOMPARE(QString::fromStdString(none.dump()),
                 QStringLiteral(R"({"kind":"ring","devices":[],"positions":{},"links":[],"idSeq":0})"));
        QCOMPARE(empty.summary(TopologyKind::ring), QStringLiteral("ring: 0 PCs, 0 Kabel"));

        TopologyBoard b;
        b.add(NetDeviceType::switchDevice, {300, 300}, kCanvas);
        b.add(NetDeviceType::pc, {500, 300}, kCanvas);
        b.tapInCableMode("switchDevice_1");
        b.tapInCableMode("pc_2");
        QCOMPARE(b.summary(TopologyKind::stern), QStringLiteral("stern: 1 PCs, 1 Kabel"));
        const nlohmann::ordered_json state = b.toState(TopologyKind::stern);
        QCOMPARE(QString::fromStdString(state["links"].dump()), QStringLiteral(R"([{"aId":"switchDevice_1","bId":"pc_2"}])"));

        TopologyBoard restored;
        // The state passes through a QVariantMap, which sorts its keys. Equal dumps therefore mean
        // that toState() sets the order itself and does not depend on its input.
        restored.restore(json::toVariantMap(state));
        QCOMPARE(QString::fromStdString(restored.toState(TopologyKind::stern).dump()), QString::fromStdString(state.dump()));
    }

    void restoreIsTolerant()
    {
        const NetDevice pc(QStringLiteral("pc_1"), QStringLiteral("PC1"), NetDeviceType::pc);
        const QVariantMap device = json::toVariantMap(pc.toJson());
        QVariantMap badType = device;
        badType.insert(QStringLiteral("name"), 7);
        // What the UI layer hands back: every number a double.
        QVariantMap viaUi = json::toVariantMap(NetDevice(QStringLiteral("pc_2"), QStringLiteral("PC2"), NetDeviceType::pc).toJson());
        // The nested map comes out as a copy, so it has to be put back after the change.
        QVariantMap dhcp = viaUi.value(QStringLiteral("dhcp")).toMap();
        dhcp.insert(QStringLiteral("ifaceIndex"), 0.0);
        viaUi.insert(QStringLiteral("dhcp"), dhcp);
        QVariantMap state{
            {"devices", QVariantList{device, 3, badType, "x", viaUi}},
            {"positions", QVariantMap{{"pc_1", QVariantMap{{"dx", 12}}}, {"pc_9", 5}}},
            {"links", QVariantList{QVariantMap{{"aId", "pc_1"}, {"bId", "pc_1"}}, QVariantList{}}},
            {"idSeq", 7.9}};
        TopologyBoard b;
        b.restore(state);
        QCOMPARE(b.devices.size(), 2);
        // The missing dy reads as 0. The entry for pc_9 is a number instead of a map and is
        // dropped, which leaves one position.
        QCOMPARE(b.positionOf("pc_1"), QPointF(12, 0));
        QCOMPARE(b.positions.size(), size_t(1));
        QCOMPARE(b.links.size(), 1);
        // The fraction is cut off, so 7.9 becomes 7 and not 8.
        QCOMPARE(b.idSeq, 7);

        // The same board is restored again: without an idSeq, or with a null one, it keeps the 7
        // it already has. A devices value of the wrong type empties the device list.
        state.remove(QStringLiteral("idSeq"));
        state.insert(QStringLiteral("devices"), QStringLiteral("not a list"));
        b.restore(state);
        QVERIFY(b.devices.isEmpty());
        QCOMPARE(b.idSeq, 7);
        state.insert(QStringLiteral("idSeq"), QVariant::fromValue(nullptr));
        b.restore(state);
        QCOMPARE(b.idSeq, 7);
    }
};

// The .moc include below supplies the meta-object code for a Q_OBJECT class declared in a .cpp. It
// must follow the class and carry this file's name.
VELTARO_TEST_MAIN(TestTopology)
#include "tst_topology.moc"
