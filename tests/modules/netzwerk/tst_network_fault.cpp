/*
 * Checks the network fault exercise from the draw to the explanation the learner reads. The helper
 * scenario looks for a seed whose first draw is the wanted index and lets the real generator build
 * the question, so a test names a network by difficulty and index. linesOf and render then turn
 * the readout of one device into a single string, where an exclamation mark stands for a line
 * marked as wrong. Other tests cover the JSON round trip, the check of an answer and the
 * difficulty by exam position.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/network_fault_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using D = NetworkFaultDifficulty;
using K = NetworkFaultKind;
using Line = NetworkFaultReadout::DetailLine;

// The question a source whose first draw is `index` yields.
NetworkFaultQuestion scenario(D difficulty, int index)
{
    // Must be the bound the generator uses, since the same seed can give another index under
    // another bound.
    const int bound = difficulty == D::easy ? 4 : 5;
    // The index must lie below the bound: the loop has no exit but a match.
    for (int seed = 0;; ++seed) {
        SeededRandom probe(seed);
        if (probe.nextInt(bound) == index) {
            // The probe has used up its first draw, so the generator gets a fresh source with the
            // same seed.
            SeededRandom random(seed);
            return NetworkFaultExerciseGenerator::generate(random, difficulty);
        }
    }
}

// The id must name a device of the network, because the result of find is dereferenced at once.
// With shown false, as before the answer, the wrong line appears without its mark.
QList<Line> linesOf(const NetworkFaultQuestion &q, const char *id, bool shown)
{
    return NetworkFaultReadout::deviceDetailLines(q, *q.document.devices.find(QString::fromLatin1(id)), shown);
}

// One string holds text, order and marks together. The blanks in front of indented lines are kept,
// so a marked rule reads "!  DENY ICMP any → any".
QString render(const QList<Line> &lines)
{
    QStringList out;
    for (const Line &l : lines)
        out.append((l.wrong ? QStringLiteral("!") : QString()) + l.text);
    return out.join(u'|');
}

} // namespace

// The fault-finding exercise: the scenarios behind each draw, the check, the device readout
// with its marks, and the explanation.
class TestNetworkFault : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One draw picks the scenario of the difficulty, in the fixed list order.
    void scenariosByDraw_data()
    {
        // Stored as a number and cast to D in the test: 0 is easy, 1 medium, 2 hard.
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QSizeF>("canvas");
        const QSizeF lan(524, 340), two(740, 380), three(768, 460);
        QTest::newRow("easy 0") << 0 << 0 << "LAN" << "wrongMask" << QStringList{"pc2"} << lan;
        // A missing cable is named by the two devices it should join, as there is no link in the
        // network to point at.
        QTest::newRow("easy 1") << 0 << 1 << "LAN" << "missingLink" << QStringList{"pc2", "sw1"} << lan;
        QTest::newRow("easy 2") << 0 << 2 << "DHCP" << "dhcpNoServer" << QStringList{"r1"} << lan;
        QTest::newRow("easy 3") << 0 << 3 << "DNS" << "wrongDnsRecord" << QStringList{"dns"} << QSizeF(532, 352);
        QTest::newRow("medium 0") << 1 << 0 << "Zwei Netze" << "wrongMask" << QStringList{"pc2"} << two;
        QTest::newRow("medium 1") << 1 << 1 << "Zwei Netze" << "missingLink" << QStringList{"pc2", "sw2"} << two;
        QTest::newRow("medium 2") << 1 << 2 << "Zwei Netze" << "firewallBlocksIcmp" << QStringList{"r1"} << two;
        // The DHCP fault belongs to the router whose server is off, not to the PC that is left
        // without an address.
        QTest::newRow("medium 3") << 1 << 3 << "Zwei Netze" << "dhcpNoServer" << QStringList{"r1"} << two;
        QTest::newRow("medium 4") << 1 << 4 << "Zwei Netze" << "wrongGateway" << QStringList{"pc2"} << two;
        QTest::newRow("hard 0") << 2 << 0 << "Drei Netze" << "firewallBlocksIcmp" << QStringList{"r1"} << three;
        QTest::newRow("hard 1") << 2 << 1 << "Drei Netze" << "wrongGateway" << QStringList{"pcb"} << three;
        QTest::newRow("hard 2") << 2 << 2 << "Drei Netze" << "missingLink" << QStringList{"r1", "r2"} << three;
        QTest::newRow("hard 3") << 2 << 3 << "Drei Netze" << "wrongDnsRecord" << QStringList{"dns"} << three;
        QTest::newRow("hard 4") << 2 << 4 << "Drei Netze" << "dhcpNoServer" << QStringList{"r2"} << three;
    }
    void scenariosByDraw()
    {
        QFETCH(int, difficulty);
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QStringList, targets);
        QFETCH(QSizeF, canvas);
        const NetworkFaultQuestion q = scenario(D(difficulty), index);
        QCOMPARE(q.document.title, title);
        // The inner scenario has the same title throughout; the name of the network stands in the
        // title of the document.
        QCOMPARE(q.document.scenario.title, QStringLiteral("Netzplan"));
        QCOMPARE(NetworkFaultX::name(q.target.kind), kind);
        QCOMPARE(q.target.elementIds, targets);
        QCOMPARE(q.canvasSize(), canvas);
        // The full list of kinds is offered in each scenario, so the choices give no hint.
        QCOMPARE(q.kinds, NetworkFaultX::allKinds());
        QCOMPARE(q.difficulty, D(difficulty));
        // Each target must be a device of the drawn network, or no device the learner picks could
        // match it.
        for (const QString &id : targets)
            QVERIFY(q.document.devices.contains(id));
    }

    // Exactly one draw, bounded 4 for easy and 5 otherwise, so an exam regenerates the same
    // question from its seed.
    void generatorDrawsOnce()
    {
        for (D d : {D::easy, D::medium, D::hard}) {
            for (int seed = 0; seed < 20; ++seed) {
                SeededRandom random(seed);
                SeededRandom replay(seed);
                const NetworkFaultQuestion q = NetworkFaultExerciseGenerator::generate(random, d);
                // The value is thrown away, only the step forward counts: the next numbers agree
                // if generate has moved its source by the same single draw.
                replay.nextInt(d == D::easy ? 4 : 5);
                QCOMPARE(random.nextUInt32(), replay.nextUInt32());
                SeededRandom again(seed);
                // Comparing the dumped JSON covers the whole network at once, devices and links
                // included.
                QCOMPARE(QString::fromStdString(NetworkFaultExerciseGenerator::generate(again, d).document.toJson().dump()),
                         QString::fromStdString(q.document.toJson().dump()));
            }
        }
    }

    // Writing a network to JSON and reading it back must lose nothing. The interface numbers are
    // checked by themselves because a router has several, and a link must say at which one it
    // ends.
    void cloningKeepsTheNetwork()
    {
        const NetworkFaultQuestion q = scenario(D::medium, 3);
        QCOMPARE(QString::fromStdString(NetworkSaveDocument::fromJson(q.document.toJson()).toJson().dump()),
                 QString::fromStdString(q.document.toJson().dump()));
        QCOMPARE(q.document.links.size(), 4);
        // Comparing with a filled optional fails for another number and also for a link that has
        // lost its number.
        QCOMPARE(q.document.links.at(3).bIface, std::optional<int>(1));
        const NetworkFaultQuestion hard = scenario(D::hard, 4);
        QCOMPARE(hard.document.devices.size(), 9);
        QCOMPARE(hard.document.links.at(2).aIface, std::optional<int>(1));
        QCOMPARE(hard.document.links.at(2).bIface, std::optional<int>(0));
        // The fault is the absent cable between r1 and r2, so it shows in the number of links.
        QCOMPARE(scenario(D::hard, 2).document.links.size(), 7);  // no trunk
    }

    void checkAcceptsOnlyTheTarget()
    {
        const NetworkFaultQuestion q = scenario(D::easy, 1);  // missing cable pc2 - sw1
        // Device and kind must both be right, and either end of the missing cable is accepted. A
        // half that was not chosen is passed as nullopt and counts as wrong.
        const auto check = [&](std::optional<QString> id, std::optional<K> kind) {
            return NetworkFaultExerciseGenerator::check(id, kind, q).ok;
        };
        QVERIFY(check(QStringLiteral("pc2"), K::missingLink));
        QVERIFY(check(QStringLiteral("sw1"), K::missingLink));
        QVERIFY(!check(QStringLiteral("pc1"), K::missingLink));
        QVERIFY(!check(QStringLiteral("pc2"), K::wrongMask));
        QVERIFY(!check(std::nullopt, K::missingLink));
        QVERIFY(!check(QStringLiteral("pc2"), std::nullopt));
    }

    void detailLinesAndMarks_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("lines");
        // The next two rows show the same router after and before the answer. Only the mark on the
        // DENY rule differs, so the readout does not give the fault away early.
        QTest::newRow("hard firewall, R1")
            << 2 << 0 << "r1" << true
            << "Router|eth0: 10.0.1.1/24|eth1: 10.0.0.1/30|Firewall an (Default ALLOW)|"
               "  ALLOW TCP 10.0.1.0/24 → 10.0.2.10 :80|  ALLOW UDP any → 10.0.3.53 :53|!  DENY ICMP any → any";
        QTest::newRow("hard firewall, R1 before the answer")
            << 2 << 0 << "r1" << false
            << "Router|eth0: 10.0.1.1/24|eth1: 10.0.0.1/30|Firewall an (Default ALLOW)|"
               "  ALLOW TCP 10.0.1.0/24 → 10.0.2.10 :80|  ALLOW UDP any → 10.0.3.53 :53|  DENY ICMP any → any";
        // PC2 suffers from the fault without being its cause, so it shows that it waits for DHCP
        // but gets no mark.
        QTest::newRow("medium DHCP, PC2") << 1 << 3 << "pc2" << true << "PC|DHCP…|DHCP-Client an";  // no target
        QTest::newRow("medium DHCP, R1")
            << 1 << 3 << "r1" << true
            << "Router|eth0: 192.168.1.1/24|eth1: 192.168.2.1/24|!DHCP-Server aus|  Range 192.168.2.100–192.168.2.200";
        // The mark sits on the address line because the mask is printed there: /16, where PC1 in
        // the next row has /24.
        QTest::newRow("easy mask, PC2") << 0 << 0 << "pc2" << true << "PC|!192.168.1.20/16|DHCP-Client aus (statische IP)";
        QTest::newRow("easy mask, PC1 is no target")
            << 0 << 0 << "pc1" << true << "PC|192.168.1.10/24|DHCP-Client aus (statische IP)";
        // No setting of the switch is wrong, so the fault gets a warning line of its own, and that
        // line carries the mark. PC1 in the next row is not an end of the cable and gets no such
        // line.
        QTest::newRow("easy missing cable, SW1") << 0 << 1 << "sw1" << true << "Switch|keine IP|!⚠ Fehlende Kabelverbindung";
        QTest::newRow("easy missing cable, PC1") << 0 << 1 << "pc1" << true << "PC|192.168.1.10/24|DHCP-Client aus (statische IP)";
        QTest::newRow("easy DNS, server")
            << 0 << 3 << "dns" << true << "PC|192.168.1.53/24|DHCP-Client aus (statische IP)|!DNS: www.firma.local → 10.9.9.9";
        QTest::newRow("hard gateway, PCB") << 2 << 1 << "pcb" << true
                                           << "PC|10.0.2.10/24|DHCP-Client aus (statische IP)|!  GW 10.0.1.1";
        // PCA asks the server with the wrong record, but its own settings are right, so nothing is
        // marked.
        QTest::newRow("hard DNS, PCA is no target")
            << 2 << 3 << "pca" << true << "PC|10.0.1.10/24|DHCP-Client aus (statische IP)|  GW 10.0.1.1|  DNS 10.0.3.53";
    }
    void detailLinesAndMarks()
    {
        QFETCH(int, difficulty);
        QFETCH(int, index);
        QFETCH(QString, device);
        QFETCH(bool, shown);
        QFETCH(QString, lines);
        const NetworkFaultQuestion q = scenario(D(difficulty), index);
        QCOMPARE(render(linesOf(q, device.toLatin1().constData(), shown)), lines);
    }

    void labelsAndExplanations()
    {
        // A device is named by its addresses. This scenario has all three cases: a router with
        // several, joined by dots; a PC still waiting for DHCP; and a switch without one.
        const NetworkFaultQuestion hardDhcp = scenario(D::hard, 4);
        QCOMPARE(NetworkFaultReadout::ipAsName(*hardDhcp.document.devices.find("r2")),
                 QStringLiteral("10.0.0.2 · 10.0.2.1 · 10.0.3.1"));
        QCOMPARE(NetworkFaultReadout::ipAsName(*hardDhcp.document.devices.find("pcb")), QStringLiteral("DHCP…"));
        QCOMPARE(NetworkFaultReadout::ipAsName(*hardDhcp.document.devices.find("swa")), QStringLiteral("keine IP"));
        QCOMPARE(NetworkFaultReadout::explain(hardDhcp, QStringLiteral("de")),
                 QStringLiteral("Auf 10.0.0.2 · 10.0.2.1 · 10.0.3.1 ist der DHCP-Server aus. Die Router-IP ist gültig – "
                                "der PC bekommt trotzdem keine Adresse."));
        QCOMPARE(NetworkFaultReadout::explain(scenario(D::medium, 4), QStringLiteral("en")),
                 QStringLiteral("The gateway on 192.168.2.10 points to the wrong network."));
        // Unlike the sentences above, the one for a missing cable names no device.
        QCOMPARE(NetworkFaultReadout::explain(scenario(D::easy, 1), QStringLiteral("es")),
                 QStringLiteral("Falta un cable entre los dispositivos."));
        // With no device behind the id there is no address to print, so the id itself serves as
        // the name.
        NetworkFaultQuestion orphan = scenario(D::easy, 0);
        orphan.target.elementIds = {QStringLiteral("ghost")};
        QCOMPARE(NetworkFaultReadout::explain(orphan, QStringLiteral("de")),
                 QStringLiteral("Auf ghost ist die Subnetzmaske falsch."));
        // Blanks around the source are cut off. An empty destination reads any, and a port of
        // blanks alone counts as none, so no colon follows.
        QCOMPARE(NetworkFaultReadout::fwLine({false, RouterFwProto::any, QStringLiteral(" 10.0.0.0/8 "), {}, QStringLiteral("  ")}),
                 QStringLiteral("DENY ANY 10.0.0.0/8 → any"));
    }

    // Positions count from 0 and the difficulty rises with them; from the third question on it
    // stays hard. Without a position, medium applies.
    void examDifficultyByPosition()
    {
        QCOMPARE(NetworkFaultX::fromExamPosition(std::nullopt), D::medium);
        QCOMPARE(NetworkFaultX::fromExamPosition(0), D::easy);
        QCOMPARE(NetworkFaultX::fromExamPosition(1), D::medium);
        QCOMPARE(NetworkFaultX::fromExamPosition(2), D::hard);
        QCOMPARE(NetworkFaultX::fromExamPosition(7), D::hard);
    }
};

VELTARO_TEST_MAIN(TestNetworkFault)
#include "tst_network_fault.moc"
