/*
 * Tests generated subnetting tasks, both fill-in and split, and the way typed answers are read and
 * marked. Generator tests either replay the random draws or recompute the address arithmetic over
 * many seeds, so they state rules and do not store whole tasks. Checker tests mostly use questions
 * built by hand, where given fields, asked fields and expected values are known exactly. The last
 * tests cover the input filter that rewrites text while keeping the caret in place.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/ip_address.h"
#include "modules/netzwerk/models/subnetting_models.h"

#include <QTest>

namespace {

using F = SubnetField;

// Builds a fill-in question by hand. Whatever is not asked counts as given, in the key order of
// the map and not in the order written by the caller; the asked fields keep the caller's order.
SubnetQuestion blanks(IpVersion version, QMap<SubnetField, QString> values, QList<SubnetField> ask)
{
    SubnetQuestion q;
    q.version = version;
    q.kind = SubnetKind::blanks;
    q.values = values;
    q.ask = ask;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!ask.contains(it.key()))
            q.given.append(it.key());
    }
    return q;
}

// The first question of many seeds, for properties that must hold for every draw.
template <class Predicate>
std::optional<SubnetQuestion> firstSeedWith(std::optional<IpVersion> version, Predicate accept, int seeds = 4000)
{
    // Returns nothing when no seed fits, so a caller has to test the result before using it.
    for (int seed = 0; seed < seeds; ++seed) {
        SeededRandom random(seed);
        SubnetQuestion q = SubnettingGenerator::generate(random, version);
        if (accept(q))
            return q;
    }
    return std::nullopt;
}

} // namespace

// The subnetting generator's draws and the checker's reading of answers.
class TestSubnetting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Replays the draws of an IPv4 split task by hand: kind, table position, count and base,
    // in this order, so a changed order or bound shows as a different question.
    void v4SplitFollowsItsDraws()
    {
        // Counts the split tasks that were really compared. The other kind is skipped, and without
        // this count the test could pass without replaying a single split.
        int checked = 0;
        for (int seed = 0; seed < 400; ++seed) {
            SeededRandom random(seed);
            const SubnetQuestion q = SubnettingGenerator::generate(random, IpVersion::v4);
            SeededRandom replay(seed);
            // The first draw decides the kind. A fill-in task is left here because its further
            // draws are not replayed. At a chance of 0.28, about 112 of the 400 seeds are splits,
            // well above the 50 demanded at the end.
            if (replay.nextDouble() >= 0.28) {
                QCOMPARE(q.kind, SubnetKind::blanks);
                continue;
            }
            QCOMPARE(q.kind, SubnetKind::split);
            QString base;
            int p = 24;
            int count = 4;
            // One in five splits uses the fixed base. It then keeps the defaults /24 and 4 and
            // makes no further draws.
            if (replay.nextInt(5) == 0) {
                base = QStringLiteral("192.168.32.0");
            } else {
                const int row = int(replay.nextInt(4));
                // The position in this list is what is drawn, so its order has to match the
                // generator's. The first two prefixes may also be split into eight, the other two
                // only into two or four, which changes the bound of the next draw too.
                p = QList<int>{24, 16, 20, 22}.at(row);
                const QList<int> counts = row < 2 ? QList<int>{2, 4, 8} : QList<int>{2, 4};
                count = counts.at(int(replay.nextInt(counts.size())));
                if (p == 24) {
                    base = QStringLiteral("192.168.%1.0").arg(replay.nextInt(200) + 1);
                } else if (p == 16) {
                    base = replay.nextBool() ? QStringLiteral("10.%1.0.0").arg(replay.nextInt(200) + 1)
                                             : QStringLiteral("172.%1.0.0").arg(replay.nextInt(16) + 16);
                } else if (p == 20) {
                    // The second octet is drawn in a statement of its own, which fixes its place
                    // before the draw for the third. A /20 spans 16 values of the third octet,
                    // hence the factor: draws of 3 and 2 give 10.3.32.0.
                    const qint64 a = replay.nextInt(16);
                    base = QStringLiteral("10.%1.%2.0").arg(a).arg(replay.nextInt(16) * 16);
                } else {
                    // A /22 spans four values of the third octet, so only multiples of 4 are
                    // network addresses. The highest is 63 * 4 = 252.
                    base = QStringLiteral("192.168.%1.0").arg(replay.nextInt(64) * 4);
                }
            }
            QCOMPARE(q.splitBase, base + QStringLiteral("/") + QString::number(p));
            QCOMPARE(q.splitCount, count);
            QCOMPARE(q.splitNetworks.size(), count);
            QCOMPARE(q.splitLastAddresses.size(), count);
            // The next draw of both sources must agree: nothing more was drawn.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            ++checked;
        }
        QVERIFY(checked > 50);
    }

    void splitTables_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("newPrefix");
        QTest::addColumn<QStringList>("networks");
        // The last address of the first block; the next column holds the last address of the last
        // block.
        QTest::addColumn<QString>("firstLast");
        QTest::addColumn<QString>("lastLast");
        // Four blocks need two more prefix bits, so /24 becomes /26 with 64 addresses each. The
        // first block ends at .63 and the fourth, starting at .192, at .255.
        QTest::newRow("fixed /24 into 4") << "192.168.32.0/24" << "/26"
                                          << QStringList{"192.168.32.0", "192.168.32.64", "192.168.32.128",
                                                         "192.168.32.192"}
                                          << "192.168.32.63" << "192.168.32.255";
    }
    void splitTables()
    {
        QFETCH(QString, base);
        QFETCH(QString, newPrefix);
        QFETCH(QStringList, networks);
        QFETCH(QString, firstLast);
        QFETCH(QString, lastLast);
        const std::optional<SubnetQuestion> q =
            firstSeedWith(IpVersion::v4, [&](const SubnetQuestion &s) { return s.splitBase == base; });
        QVERIFY(q);
        QCOMPARE(q->splitNewPrefix, newPrefix);
        QCOMPARE(q->splitNetworks, networks);
        QCOMPARE(q->splitLastAddresses.first(), firstLast);
        QCOMPARE(q->splitLastAddresses.last(), lastLast);
    }

    // Every split, of both versions: blocks of equal size that cover the base network.
    void splitsCoverTheBaseInEqualBlocks()
    {
        for (int seed = 0; seed < 600; ++seed) {
            SeededRandom random(seed);
            const SubnetQuestion q = SubnettingGenerator::generate(random);
            if (q.kind != SubnetKind::split)
                continue;
            QVERIFY(QList<int>({2, 4, 8}).contains(q.splitCount));
            const int p = q.splitBase.section(u'/', 1).toInt();
            const int newPrefix = q.splitNewPrefix.mid(1).toInt();
            // Every added prefix bit doubles the number of blocks: a /22 split into four becomes
            // /24, and 1 << 2 is 4.
            QCOMPARE(1 << (newPrefix - p), q.splitCount);
            if (q.version == IpVersion::v4) {
                QVERIFY(QList<int>({16, 20, 22, 24}).contains(p));
                const quint32 first = IPv4::parse(q.splitNetworks.first()).value();
                // The new prefix lies between 17 and 27 given the checks above, so the shift is
                // between 5 and 15 and stays inside 32 bits.
                const quint32 size = quint32(1) << (32 - newPrefix);
                QCOMPARE(q.splitBase.section(u'/', 0, 0), q.splitNetworks.first());
                // Block i starts i sizes after the first and ends one address before the next
                // block. With size 64, block 1 runs from first + 64 to first + 127.
                for (int i = 0; i < q.splitCount; ++i) {
                    QCOMPARE(IPv4::parse(q.splitNetworks.at(i)).value(), first + quint32(i) * size);
                    QCOMPARE(IPv4::parse(q.splitLastAddresses.at(i)).value(), first + quint32(i) * size + size - 1);
                }
            } else {
                QVERIFY(QList<int>({48, 52, 56, 60, 64}).contains(p));
                for (int i = 0; i < q.splitCount; ++i) {
                    const IPv6 net = *IPv6::tryParse(q.splitNetworks.at(i));
                    // Cutting the address to its new prefix must change nothing, which means that
                    // all bits after the prefix are zero.
                    QCOMPARE(net.network(newPrefix), net);
                    QCOMPARE(net.last(newPrefix), *IPv6::tryParse(q.splitLastAddresses.at(i)));
                    // Cut to the old prefix, each block must give back the base, so none lies
                    // outside it.
                    QCOMPARE(net.network(p), *IPv6::tryParse(q.splitBase.section(u'/', 0, 0)));
                    QCOMPARE(net.compressed(), q.splitNetworks.at(i));
                }
            }
        }
    }

    void v6SplitOfA48IntoFour()
    {
        // The networks of 2001:db8:1234::/48 split four ways, as the split writes them.
        SubnetQuestion q;
        // This question is written by hand for the checker, while the drawn one below serves only
        // to test the distance between blocks, whatever base it got.
        q.version = IpVersion::v6;
        q.kind = SubnetKind::split;
        q.splitCount = 4;
        q.splitNewPrefix = QStringLiteral("/50");
        q.splitNetworks = {"2001:db8:1234::", "2001:db8:1234:4000::", "2001:db8:1234:8000::", "2001:db8:1234:c000::"};
        q.splitLastAddresses = {"2001:db8:1234:3fff:ffff:ffff:ffff:ffff", "2001:db8:1234:7fff:ffff:ffff:ffff:ffff",
                                "2001:db8:1234:bfff:ffff:ffff:ffff:ffff", "2001:db8:1234:ffff:ffff:ffff:ffff:ffff"};
        const std::optional<SubnetQuestion> drawn = firstSeedWith(IpVersion::v6, [](const SubnetQuestion &s) {
            return s.kind == SubnetKind::split && s.splitCount == 4 && s.splitBase.endsWith(u"/48");
        });
        QVERIFY(drawn);
        const IPv6 base = *IPv6::tryParse(drawn->splitBase.section(u'/', 0, 0));
        const IPv6 second = *IPv6::tryParse(drawn->splitNetworks.at(1));
        // high() holds the upper 64 bits, so its lowest 16 bits are the fourth group. A /50 leaves
        // 64 - 50 = 14 bits of that half, and blocks are 2 to the power of 14, or 0x4000, apart.
        QCOMPARE(second.high() - base.high(), quint64(0x4000) << 0);
        // The new prefix is given without its slash and must still be accepted.
        const SubnetCheckResult right =
            SubnettingGenerator::check(q, {}, QStringLiteral("50"), q.splitNetworks, q.splitLastAddresses);
        QVERIFY(right.ok);
    }

    // Fill-in tasks: given and asked are disjoint and cover the values; IPv6 asks the network
    // alone; the usual IPv4 task always asks the mask; addresses are never the IPv6 network.
    void blanksShape()
    {
        // Counts IPv4 tasks that give address and prefix and ask for the mask first, to show that
        // this form is common among the draws.
        int usual = 0;
        for (int seed = 0; seed < 800; ++seed) {
            SeededRandom random(seed);
            const SubnetQuestion q = SubnettingGenerator::generate(random);
            if (q.kind != SubnetKind::blanks)
                continue;
            QVERIFY(!q.ask.isEmpty() && q.ask.size() <= 3);
            for (SubnetField f : q.ask)
                QVERIFY(!q.given.contains(f));
            // Together with the loop above, which rules out a field in both lists, matching totals
            // mean that the two lists split up the values.
            QCOMPARE(q.given.size() + q.ask.size(), q.values.size());
            QCOMPARE(q.visibleFields().size(), q.values.size());
            if (q.version == IpVersion::v6) {
                QCOMPARE(q.given, (QList<SubnetField>{F::ip, F::prefix}));
                QCOMPARE(q.ask, QList<SubnetField>{F::network});
                const int p = q.values.value(F::prefix).mid(1).toInt();
                const IPv6 ip = *IPv6::tryParse(q.values.value(F::ip));
                // If the address were already the network address, the answer could be copied from
                // the question.
                QVERIFY(ip != ip.network(p));
                QCOMPARE(ip.network(p).compressed(), q.values.value(F::network));
                // Fill-in tasks also use prefixes longer than 64, which the splits do not, so the
                // network boundary can fall in the lower half of the address.
                QVERIFY(QList<int>({48, 52, 56, 60, 64, 96, 112}).contains(p));
            } else {
                QVERIFY(q.given.contains(F::ip));
                QVERIFY(q.given.contains(F::prefix) || q.given.contains(F::mask));
                const quint32 mask = IPv4::parse(q.values.value(F::mask)).value();
                const quint32 ip = IPv4::parse(q.values.value(F::ip)).value();
                QCOMPARE(IPv4::parse(q.values.value(F::network)).value(), ip & mask);
                QCOMPARE(IPv4::parse(q.values.value(F::broadcast)).value(), (ip & mask) | ~mask);
                // Prefix and mask describe the same length in two ways, so the prefix is derived
                // again from the mask to show that they agree.
                QCOMPARE(q.values.value(F::prefix), QStringLiteral("/%1").arg(IPv4(mask).prefixLength()));
                if (q.ask.first() == F::mask && q.given.mid(0, 2) == QList<SubnetField>({F::ip, F::prefix}))
                    ++usual;
            }
        }
        QVERIFY(usual > 100);
    }

    void sameSeedSameQuestion()
    {
        // Zero and a negative number are included because both have to work as seeds. An empty
        // version leaves the choice to the generator, which then must be repeatable as well.
        for (int seed : {0, 1, 42, 1234567, -5}) {
            for (std::optional<IpVersion> version : {std::optional<IpVersion>(), std::optional(IpVersion::v4),
                                                     std::optional(IpVersion::v6)}) {
                SeededRandom a(seed);
                SeededRandom b(seed);
                QCOMPARE(SubnettingGenerator::generate(a, version), SubnettingGenerator::generate(b, version));
            }
        }
    }

    void compression_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("compressed");
        // Only the run of three zero groups is shortened. The lone zero group in third place is
        // written as 0.
        QTest::newRow("single zero group stays") << "2001:0db8:0000:0001:0000:0000:0000:0001" << "2001:db8:0:1::1";
        // Both runs are two groups long; the first becomes :: and the second is written out as
        // 0:0.
        QTest::newRow("first of equal runs") << "2001:0db8:0000:0000:0001:0000:0000:0001" << "2001:db8::1:0:0:1";
        QTest::newRow("all zero") << "0000:0000:0000:0000:0000:0000:0000:0000" << "::";
        QTest::newRow("leading run") << "0000:0000:0000:0000:0000:0000:0000:0001" << "::1";
        QTest::newRow("trailing run") << "2001:0db8:0000:0000:0000:0000:0000:0000" << "2001:db8::";
        QTest::newRow("no zeros") << "2001:0db8:0001:0002:0003:0004:0005:0006" << "2001:db8:1:2:3:4:5:6";
    }
    void compression()
    {
        QFETCH(QString, full);
        QFETCH(QString, compressed);
        // The text function and the address class must write the same form, since questions,
        // expected values and checks rely on both.
        QCOMPARE(SubnettingGenerator::compressV6(full), compressed);
        QCOMPARE(IPv6::tryParse(full)->compressed(), compressed);
    }

    void fieldEquality_data()
    {
        QTest::addColumn<bool>("v6");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("right");
        // Fields pass through the table as plain int and are cast back to SubnetField in the test.
        const int prefix = int(F::prefix), mask = int(F::mask), ip = int(F::ip), net = int(F::network),
                  last = int(F::broadcast);
        QTest::newRow("prefix bare") << false << prefix << "26" << "/26" << true;
        QTest::newRow("prefix slash") << false << prefix << "/26" << "/26" << true;
        QTest::newRow("prefix blanks") << false << prefix << "  /26 " << "/26" << true;
        // A prefix is read strictly: one optional slash and no leading zero. An IPv4 octet,
        // further below, may have leading zeros.
        QTest::newRow("prefix leading zero") << false << prefix << "026" << "/26" << false;
        QTest::newRow("prefix two slashes") << false << prefix << "//26" << "/26" << false;
        QTest::newRow("v6 prefix") << true << prefix << "64" << "/64" << true;
        QTest::newRow("mask as /n") << false << mask << "/26" << "255.255.255.192" << true;
        QTest::newRow("mask as n") << false << mask << "26" << "255.255.255.192" << true;
        QTest::newRow("mask dotted") << false << mask << "255.255.255.192" << "255.255.255.192" << true;
        QTest::newRow("mask 33") << false << mask << "33" << "255.255.255.192" << false;
        QTest::newRow("mask /40") << false << mask << "/40" << "255.255.255.192" << false;
        QTest::newRow("mask other") << false << mask << "/25" << "255.255.255.192" << false;
        QTest::newRow("ip leading zeros") << false << ip << "192.168.001.010" << "192.168.1.10" << true;
        QTest::newRow("ip three octets") << false << ip << "192.168.1" << "192.168.1.0" << false;
        QTest::newRow("ip 256") << false << ip << "192.168.1.256" << "192.168.1.0" << false;
        // The expected value is the zero address, so this would pass if blank input were read as
        // zero. The IPv6 row after it guards the same case against "::".
        QTest::newRow("blank") << false << net << "   " << "0.0.0.0" << false;
        QTest::newRow("v6 blank") << true << net << "" << "::" << false;
        QTest::newRow("v6 capitals") << true << net << "2001:DB8::" << "2001:db8::" << true;
        QTest::newRow("v6 full") << true << net << "2001:0db8:0:0:0:0:0:0" << "2001:db8::" << true;
        // A prefix length after an IPv6 address is accepted and does not affect the comparison.
        QTest::newRow("v6 with prefix") << true << net << "2001:db8::/48" << "2001:db8::" << true;
        QTest::newRow("v6 two ::") << true << net << "2001:db8::1::2" << "2001:db8::1:0:0:2" << false;
        QTest::newRow("v6 seven groups") << true << net << "1:2:3:4:5:6:7" << "1:2:3:4:5:6:7:0" << false;
        // All eight groups are written out, so :: stands for no group at all and is still
        // accepted.
        QTest::newRow("v6 :: standing for none") << true << net << "1:2:3:4::5:6:7:8" << "1:2:3:4:5:6:7:8" << true;
        // Padding zeros do not count against the length of a group, only its value does. The group
        // 10db8 in the next row needs more than 16 bits and is refused, not cut down to 0db8.
        QTest::newRow("v6 long zero group") << true << net << "2001:000000db8::" << "2001:db8::" << true;
        QTest::newRow("v6 group above ffff")
            << true << net << "2001:10db8::" << "2001:db8::" << false;
        // A group far too large for any integer type must fail. Reading it as 0 after a failed
        // conversion would match the expected "::".
        QTest::newRow("v6 huge group") << true << net << "99999999999999999999999::" << "::" << false;
        // IPv6 has no broadcast, so this field carries the last address of the network there.
        QTest::newRow("v6 last address as broadcast")
            << true << last << "2001:DB8:0:0:FFFF:FFFF:FFFF:FFFF" << "2001:db8::ffff:ffff:ffff:ffff" << true;
        QTest::newRow("v6 letter g") << true << net << "2001:dg8::" << "2001:db8::" << false;
    }
    void fieldEquality()
    {
        QFETCH(bool, v6);
        QFETCH(int, field);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(bool, right);
        QCOMPARE(SubnettingGenerator::equals(v6 ? IpVersion::v6 : IpVersion::v4, SubnetField(field), answer, expected),
                 right);
    }

    void fillInCheckKeepsTheAskOrder()
    {
        // The asked order, broadcast before mask, differs from the order of the values. The checks
        // on the first result entries would notice if the result were sorted.
        const SubnetQuestion q = blanks(IpVersion::v4,
                                        {{F::ip, "192.168.1.77"},
                                         {F::prefix, "/26"},
                                         {F::mask, "255.255.255.192"},
                                         {F::network, "192.168.1.64"},
                                         {F::broadcast, "192.168.1.127"}},
                                        {F::broadcast, F::mask});
        // The address was given and not asked, so the entry for it must neither count as a part
        // nor make the answer wrong. The broadcast is one too high: 64 + 63 is 127.
        const SubnetCheckResult r =
            SubnettingGenerator::check(q, {{F::mask, "/26"}, {F::broadcast, "192.168.1.128"}, {F::ip, "x"}});
        QVERIFY(!r.ok);
        QCOMPARE(r.fields, (QList<std::pair<SubnetField, bool>>{{F::broadcast, false}, {F::mask, true}}));
        QCOMPARE(r.expected.first(), (std::pair<SubnetField, QString>{F::broadcast, "192.168.1.127"}));
        QCOMPARE(r.correctParts(), 1);
        QCOMPARE(r.totalParts(), 2);
        QVERIFY(SubnettingGenerator::check(q, {{F::mask, "255.255.255.192"}, {F::broadcast, "192.168.1.127"}}).ok);
    }

    void splitCheckGoesByPosition()
    {
        SubnetQuestion q;
        q.kind = SubnetKind::split;
        q.splitCount = 2;
        q.splitNewPrefix = QStringLiteral("/25");
        q.splitNetworks = {"10.0.0.0", "10.0.0.128"};
        q.splitLastAddresses = {"10.0.0.127", "10.0.0.255"};
        // Both networks are right as a set but in the wrong places, so neither counts. The surplus
        // third last address is ignored. The parts are one prefix, two networks and two last
        // addresses, of which 1 + 0 + 2 = 3 are right.
        const SubnetCheckResult swapped = SubnettingGenerator::check(
            q, {}, QStringLiteral("/25"), {"10.0.0.128", "10.0.0.0"}, {"10.0.0.127", "10.0.0.255", "10.0.0.1"});
        QVERIFY(!swapped.ok);
        QCOMPARE(*swapped.splitNetsOk, (QList<bool>{false, false}));
        QCOMPARE(*swapped.splitEndsOk, (QList<bool>{true, true}));
        QCOMPARE(swapped.correctParts(), 3);
        QCOMPARE(swapped.totalParts(), 5);
        // Both address lists are left out. Missing entries count as wrong and still appear in the
        // result, one for each expected block, leaving only the prefix as a right part.
        const SubnetCheckResult prefixOnly = SubnettingGenerator::check(q, {}, QStringLiteral("25"));
        QCOMPARE(*prefixOnly.splitEndsOk, (QList<bool>{false, false}));
        QCOMPARE(prefixOnly.correctParts(), 1);
        QCOMPARE(*prefixOnly.expectedSplitNets, q.splitNetworks);
        QVERIFY(prefixOnly.fields.isEmpty());
    }

    void inputFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("caretAfter");
        // Each comma becomes a dot, one character for another, so the caret does not move.
        QTest::newRow("commas") << "192,168,1,1" << 11 << "192.168.1.1" << 11;
        // Three blanks are removed, all before the caret at the end, so it moves from 11 to 8.
        QTest::newRow("blanks") << " 10. 0.0.1 " << 11 << "10.0.0.1" << 8;
        QTest::newRow("capitals stay") << "2001:DB8::" << 10 << "2001:DB8::" << 10;
        // The caret stands just behind the dropped g, so it moves back by one. Only characters
        // removed before the caret shift it.
        QTest::newRow("letter dropped mid text") << "10.0g.1" << 5 << "10.0.1" << 4;
        // A caret of -1 stands for no selection and comes back as 0, a valid position in the kept
        // text.
        QTest::newRow("absent selection") << "1x" << -1 << "1" << 0;
    }
    void inputFilter()
    {
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, kept);
        QFETCH(int, caretAfter);
        // The same position is passed as start and end of the selection, so both have to arrive at
        // the same place.
        const NetAddressEdit edit = filterNetAddressInput(typed, caret, caret);
        QCOMPARE(edit.text, kept);
        QCOMPARE(edit.selectionStart, caretAfter);
        QCOMPARE(edit.selectionEnd, caretAfter);
    }
};

VELTARO_TEST_MAIN(TestSubnetting)
#include "tst_subnetting.moc"
