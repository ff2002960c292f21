/*
 * Pins the ARP and DNS exercises to exact questions and verdicts. The draw tests run a generator
 * on a seed, then replay the same seed by hand, so a change in the order, range or number of draws
 * shows as a mismatch. The shuffle tests look for seeds whose draws would leave the solution
 * untouched and check what comes out instead. The checker tests feed typed answers to hand-built
 * questions with known addresses, so their expected values don't depend on a seed.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/arp_models.h"
#include "modules/netzwerk/models/dns_models.h"

#include <QTest>

#include <algorithm>

namespace {

// Tries seeds 0, 1, 2 and so on until the generator yields the wanted scenario, so repeated calls
// give the same question. The loop has no upper bound: it ends only because both scenarios come up
// among the seeds.
ArpQuestion arpWith(bool viaRouter)
{
    for (int seed = 0;; ++seed) {
        SeededRandom random(seed);
        ArpQuestion q = ArpExerciseGenerator::generate(random);
        if ((q.scenario == ArpScenario::viaRouter) == viaRouter)
            return q;
    }
}

// Runs the standard shuffle with the solution as the outcome on every position: a source
// whose draws keep each entry in place.
QList<int> seedsWithIdentityShuffle(int length, int wanted)
{
    // With length 5 the wanted draws are 4, 3, 2, 1, which one seed in 120 should give on average,
    // so 20000 seeds leave ample room. The list can still come back shorter than wanted.
    QList<int> seeds;
    for (int seed = 0; seed < 20000 && seeds.size() < wanted; ++seed) {
        SeededRandom random(seed);
        bool identity = true;
        // Counts down like the shuffle does, because the bound of each draw is part of the
        // sequence. Once a draw misses, && skips the remaining ones, which is harmless as the next
        // seed gets its own source.
        for (int k = length; k >= 2; --k)
            identity = identity && random.nextInt(k) == k - 1;
        if (identity)
            seeds.append(seed);
    }
    return seeds;
}

} // namespace

// The ARP and DNS generators' draws, their shuffles and their checkers.
class TestArpDns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arpDrawsAndAddresses()
    {
        for (int seed = 0; seed < 60; ++seed) {
            SeededRandom random(seed);
            const ArpQuestion q = ArpExerciseGenerator::generate(random);
            // A second source on the same seed repeats the generator's draws. The calls below must
            // keep the generator's order, since each one moves the sequence on.
            SeededRandom replay(seed);
            const bool router = replay.nextBool();
            const int a = int(replay.nextInt(20)) + 10;
            // The hosts come from separate ranges, 10 to 49 and 50 to 89, so source and
            // destination never share a last octet, nor does either take the gateway's 1.
            const int h1 = int(replay.nextInt(40)) + 10;
            const int h2 = int(replay.nextInt(40)) + 50;
            // Equal next numbers show that both sources stand at the same point, so the generator
            // made no draw beyond those replayed here.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            QCOMPARE(q.scenario == ArpScenario::viaRouter, router);
            QCOMPARE(q.fromIp, QStringLiteral("192.168.%1.%2").arg(a).arg(h1));
            // A routed destination lies ten networks further on: a = 12 puts the source in
            // 192.168.12.x and the destination in 192.168.22.x.
            QCOMPARE(q.toIp, QStringLiteral("192.168.%1.%2").arg(router ? a + 10 : a).arg(h2));
            QCOMPARE(q.devices.size(), router ? 4 : 3);
            // ARP only resolves addresses on the local link, so a routed question expects the
            // entry of the gateway, host 1 of the source's network, and a LAN question that of the
            // destination itself.
            QCOMPARE(q.arpEntryIp(), router ? QStringLiteral("192.168.%1.1").arg(a) : q.toIp);
            QCOMPARE(q.arpEntryMac(), router ? ArpExerciseGenerator::mac(0, a, 1) : q.toMac);
        }
        // The three numbers become the last three bytes in two-digit hex: 12, 5, 10 give 0C, 05,
        // 0A.
        QCOMPARE(ArpExerciseGenerator::mac(12, 5, 10), QStringLiteral("00:1A:2B:0C:05:0A"));
        const ArpQuestion router = arpWith(true);
        QCOMPARE(router.devices.at(1).name, QStringLiteral("Router LAN A"));
        QCOMPARE(router.expectedSteps.size(), 7);
        QCOMPARE(arpWith(false).devices.at(1).ip, QString(QChar(0x2014)));
    }

    void arpShuffleNeverSolves()
    {
        for (bool viaRouter : {false, true}) {
            const ArpQuestion q = arpWith(viaRouter);
            for (int seed = 0; seed < 300; ++seed) {
                SeededRandom random(seed);
                const QList<ArpStep> order = ArpExerciseGenerator::shuffled(q, random);
                QVERIFY(order != q.expectedSteps);
                // Sorting both lists compares their contents without the order, so a shuffle that
                // lost or doubled a step would fail here.
                QList<ArpStep> sorted = order;
                std::sort(sorted.begin(), sorted.end());
                QList<ArpStep> expected = q.expectedSteps;
                std::sort(expected.begin(), expected.end());
                QVERIFY(sorted == expected);
            }
        }
        const ArpQuestion lan = arpWith(false);
        // Random seeds might miss the one case that matters, so this one is sought out: its draws
        // would return the five LAN steps in solution order. The shuffle must then answer with the
        // first two steps exchanged.
        const QList<int> seeds = seedsWithIdentityShuffle(5, 1);
        QVERIFY(!seeds.isEmpty());
        SeededRandom random(seeds.first());
        const QList<ArpStep> order = ArpExerciseGenerator::shuffled(lan, random);
        QCOMPARE(order.mid(0, 2), (QList<ArpStep>{ArpStep::arpReqDest, ArpStep::sameNet}));
    }

    void arpCheck_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<int>("orderCase"); // 0 solution, 1 neighbours swapped, 2 one short
        QTest::addColumn<bool>("ipOk");
        QTest::addColumn<bool>("macOk");
        // Nine parts in all: the IP, the MAC and seven steps. Two swapped steps leave 1 + 1 + 5 =
        // 7. A list one step short scores none of its steps, though six stand in the right place,
        // so only the 2 for the addresses remain.
        QTest::addColumn<int>("correctParts");
        QTest::newRow("all right") << "192.168.12.1" << "00:1A:2B:00:0C:01" << 0 << true << true << 9;
        // Blanks are ignored even inside the address, and the MAC may be lower case with dashes.
        QTest::newRow("blanks around and after a dot") << " 192.168. 12.1 " << "00-1a-2b-00-0c-01" << 0 << true << true << 9;
        // 012 is not read as 12, so the IP fails, while the MAC in dotted groups of four passes.
        QTest::newRow("leading zero octet") << "192.168.012.1" << "001A.2B00.0C01" << 0 << false << true << 8;
        QTest::newRow("destination instead of gateway") << "192.168.22.61" << "00:1A:2B:16:3D:14" << 0 << false << false << 7;
        QTest::newRow("eleven digits") << "192.168.12.1" << "001a2b000c0" << 0 << true << false << 8;
        // The x is no hex digit and is dropped, which leaves the full twelve digits. The row above
        // has only eleven and fails.
        QTest::newRow("stray letter dropped") << "192.168.12.1" << "00:1A:2B:00:0C:01x" << 0 << true << true << 9;
        QTest::newRow("two swapped") << "192.168.12.1" << "001a2b000c01" << 1 << true << true << 7;
        QTest::newRow("one step short") << "192.168.12.1" << "001a2b000c01" << 2 << true << true << 2;
    }
    void arpCheck()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mac);
        QFETCH(int, orderCase);
        QFETCH(bool, ipOk);
        QFETCH(bool, macOk);
        QFETCH(int, correctParts);
        // The router question with A = 12, H1 = 25, H2 = 61.
        ArpQuestion q;
        q.scenario = ArpScenario::viaRouter;
        q.toIp = QStringLiteral("192.168.22.61");
        q.toMac = QStringLiteral("00:1A:2B:16:3D:14");
        q.gatewayIp = QStringLiteral("192.168.12.1");
        q.gatewayMac = QStringLiteral("00:1A:2B:00:0C:01");
        // The steps depend on the scenario and not on the addresses, so they can come from any
        // routed question.
        q.expectedSteps = arpWith(true).expectedSteps;
        QList<ArpStep> order = q.expectedSteps;
        if (orderCase == 1)
            order.swapItemsAt(2, 3);
        if (orderCase == 2)
            order.removeLast();
        const ArpCheckResult r = ArpExerciseGenerator::check(ip, mac, order, q);
        QCOMPARE(r.ipOk, ipOk);
        QCOMPARE(r.macOk, macOk);
        QCOMPARE(r.stepsOk, orderCase == 0);
        QCOMPARE(r.correctParts(), correctParts);
        QCOMPARE(r.allCorrect(), ipOk && macOk && orderCase == 0);
        // Positions count from 0, and both ends of the swap are reported.
        if (orderCase == 1)
            QCOMPARE(r.wrongSteps, (QSet<int>{2, 3}));
    }

    void dnsDraws()
    {
        for (int seed = 0; seed < 200; ++seed) {
            SeededRandom random(seed);
            const DnsQuestion q = DnsExerciseGenerator::generate(random);
            SeededRandom replay(seed);
            const qint64 label = replay.nextInt(6);
            const qint64 tld = replay.nextInt(4);
            const qint64 n = replay.nextInt(250) + 2;
            const bool cname = replay.nextBool();
            const bool chain = replay.nextBool();
            // This draw happens only when cname is true. Writing the operands the other way round
            // would use up a number in both cases and shift the ones after it.
            const bool candidateWww = cname && replay.nextBool();
            auto kind = DnsZoneKind(replay.nextInt(7));
            // The zone holds a CNAME record only when cname was drawn, so a question about it
            // falls back to the A record otherwise.
            if (kind == DnsZoneKind::cname && !cname)
                kind = DnsZoneKind::a;
            QString host = kind == DnsZoneKind::cname                             ? QStringLiteral("www")
                           : kind == DnsZoneKind::mx || kind == DnsZoneKind::ns ? q.label
                           : kind == DnsZoneKind::a && candidateWww             ? QStringLiteral("www")
                                                                                 : QStringLiteral("shop");
            if (chain) {
                host = cname && replay.nextBool() ? QStringLiteral("www") : QStringLiteral("shop");
                if (host == u"shop" && replay.nextBool())
                    host = QStringLiteral("www");
            }
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            QCOMPARE(q.label, QStringList({"lager", "firma", "shop", "praxis", "buero", "werk"}).at(label));
            QCOMPARE(q.tld, QStringList({"de", "com", "org", "net"}).at(tld));
            QCOMPARE(q.ipv4, QStringLiteral("192.0.2.%1").arg(n));
            QCOMPARE(q.ipv6, QStringLiteral("2001:db8::%1").arg(n));
            QCOMPARE(q.ask, chain ? DnsAsk::chain : DnsAsk::zone);
            QCOMPARE(q.zoneKind, kind);
            QCOMPARE(q.host, host);
            QCOMPARE(q.records.size(), 8);
            QCOMPARE(q.records.at(7).type, cname ? QStringLiteral("CNAME") : QStringLiteral("A"));
            if (kind == DnsZoneKind::a)
                QCOMPARE(q.expectedZone(), q.ipv4);
        }
    }

    void dnsZoneAnswers_data()
    {
        // The enum travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        const int mx = int(DnsZoneKind::mx), ns = int(DnsZoneKind::ns), aaaa = int(DnsZoneKind::aaaa),
                  ptr = int(DnsZoneKind::ptrName);
        QTest::newRow("mx capitals and dot") << mx << "MAIL.FIRMA.DE." << true;
        QTest::newRow("mx with preference") << mx << "10    mail.firma.de" << true;
        QTest::newRow("mx plain") << mx << " mail.firma.de " << true;
        QTest::newRow("ns is not mail") << ns << "mail.firma.de" << false;
        QTest::newRow("ns") << ns << "ns1.firma.de." << true;
        QTest::newRow("aaaa as text") << aaaa << "2001:db8::57" << true;
        // The same IPv6 address written out in full counts as wrong, because the answer is
        // compared as text and not as an address.
        QTest::newRow("aaaa expanded is text-wrong") << aaaa << "2001:0db8:0:0:0:0:0:57" << false;
        QTest::newRow("ptr name") << ptr << "57.2.0.192.in-addr.arpa." << true;
        QTest::newRow("ptr name unreversed") << ptr << "192.0.2.57.in-addr.arpa" << false;
        QTest::newRow("empty") << mx << "" << false;
    }
    void dnsZoneAnswers()
    {
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        DnsQuestion q;
        q.label = QStringLiteral("firma");
        q.tld = QStringLiteral("de");
        q.host = QStringLiteral("shop");
        q.ipv4 = QStringLiteral("192.0.2.57");
        q.ipv6 = QStringLiteral("2001:db8::57");
        q.zoneKind = DnsZoneKind(kind);
        const DnsCheckResult r = DnsExerciseGenerator::checkZone(q, answer);
        QCOMPARE(r.ok, right);
        // The solution is reported for right and wrong answers alike.
        QCOMPARE(r.expected, q.expectedZone());
    }

    void dnsChain()
    {
        const DnsQuestion q;
        QList<DnsChainStep> reversed = DnsX::solutionChain();
        std::reverse(reversed.begin(), reversed.end());
        // Reversing five steps leaves the middle one, position 2, where it was, so the other four
        // are wrong.
        QCOMPARE(DnsExerciseGenerator::checkChain(q, reversed).wrongSteps, (QSet<int>{0, 1, 3, 4}));
        // A chain of the wrong length has all five positions marked, although its four steps match
        // the solution.
        QCOMPARE(DnsExerciseGenerator::checkChain(q, DnsX::solutionChain().mid(0, 4)).wrongSteps.size(), 5);
        const DnsCheckResult right = DnsExerciseGenerator::checkChain(q, DnsX::solutionChain());
        QVERIFY(right.ok);
        QCOMPARE(right.expected, QStringLiteral("clientResolver → resolverRoot → resolverTld → resolverAuth → resolverClient"));
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            QVERIFY(shuffledChain(random) != DnsX::solutionChain());
        }
        const QList<int> seeds = seedsWithIdentityShuffle(5, 1);
        SeededRandom random(seeds.first());
        // As with ARP, draws that would keep the solution lead to its first two steps being
        // exchanged.
        QCOMPARE(shuffledChain(random).mid(0, 2), (QList<DnsChainStep>{DnsChainStep::resolverRoot, DnsChainStep::clientResolver}));
        QCOMPARE(DnsExerciseGenerator::ipv4ToPtr(QStringLiteral("192.0.2.57")), QStringLiteral("57.2.0.192.in-addr.arpa"));
    }
};

// Q_OBJECT stands in a .cpp here, so the moc output has to be included below the class for its
// meta-object code to be compiled.
VELTARO_TEST_MAIN(TestArpDns)
#include "tst_arp_dns.moc"
