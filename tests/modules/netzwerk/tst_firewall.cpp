/*
 * Checks the generated firewall questions, the first-match evaluation of packets and the scoring
 * of both kinds of answer. The first test replays the generator's draws on a second source and
 * derives the endpoints, rules, policy, packets and blank cells from them. The first-match rows
 * use small rule lists written as text and a fixed set of endpoints instead. The two scoring tests
 * search for a seed that gives the kind of question they need, build the right answers from the
 * question itself and then spoil them.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/firewall_models.h"

#include <QTest>

namespace {

// Tries seeds from 0 upwards and returns the first question that satisfies pred, so the same
// question comes back on each run while the generator stays the same. qFatal ends the program, so
// the function needs no value to return after the loop.
template <class Pred>
FwQuestion questionWhere(Pred pred)
{
    for (int seed = 0; seed < 5000; ++seed) {
        SeededRandom random(seed);
        FwQuestion q = FwExerciseGenerator::generate(random);
        if (pred(q))
            return q;
    }
    qFatal("no seed gives the wanted question");
}

FwEndpoints fixtureEndpoints()
{
    // The three prefixes cover the cases of address matching: /0 takes in any address, /24
    // compares the first three octets and /32 a single host. There is no dmz entry on purpose, as
    // a row in firstMatch_data needs a key that cannot be found.
    return {{QStringLiteral("any"), {QStringLiteral("0.0.0.0"), 0, QStringLiteral("any")}},
            {QStringLiteral("lan"), {QStringLiteral("192.168.10.0"), 24, QStringLiteral("LAN")}},
            {QStringLiteral("web"), {QStringLiteral("192.168.50.10"), 32, QStringLiteral("Web")}}};
}

// Writes a rule as source, destination, protocol, port and action with single blanks, the same
// form that firstMatch() splits back into a rule.
QStringList rulesAsText(const QList<FwRule> &rules)
{
    QStringList out;
    for (const FwRule &r : rules)
        out.append(QStringList{r.src, r.dst, r.proto, r.port, r.allow ? "allow" : "deny"}.join(u' '));
    return out;
}

} // namespace

// The firewall generator's draws, the rule table and policy it builds, first-match
// evaluation and the two checkers.
class TestFirewall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every draw replayed on a second source; the rules, policy, packets and blank cells
    // follow from the draws, and both sources end at the same place.
    void drawsRulesAndPackets()
    {
        // Collects the branch combinations that the seeds reach, so the count at the end can show
        // that none was left untested.
        QSet<QString> seen;
        for (int seed = 0; seed < 400; ++seed) {
            SeededRandom random(seed);
            const FwQuestion q = FwExerciseGenerator::generate(random);
            SeededRandom replay(seed);
            // The LAN octet runs from 10 to 39 and the DMZ octet, 40 higher, from 50 to 79, so the
            // two /24 networks cannot coincide.
            const int l = int(replay.nextInt(30)) + 10;
            const int e = int(replay.nextInt(200)) + 20;
            const bool https = replay.nextBool();
            // HTTP is drawn only if HTTPS is on; otherwise it is switched on without a draw. So at
            // least one web rule exists, and an extra draw here would shift everything after it.
            const bool http = https ? replay.nextBool() : true;
            const bool mail = replay.nextInt(100) < 40;
            const bool ssh = replay.nextInt(100) < 55;
            const bool dns = replay.nextInt(100) < 30;
            const QString lan = QStringLiteral("192.168.%1").arg(l);
            const QString dmz = QStringLiteral("192.168.%1").arg(l + 40);
            const QString ext = QStringLiteral("203.0.113.%1").arg(e);

            QStringList keys;
            for (const auto &[key, ep] : q.endpoints)
                keys.append(key);
            QCOMPARE(keys, (QStringList{"any", "lan", "dmz", "web", "mail", "admin", "client"}));
            QCOMPARE(fwEndpoint(q.endpoints, "lan")->display(), QStringLiteral("LAN ") + lan + QStringLiteral(".0/24"));
            QCOMPARE(fwEndpoint(q.endpoints, "web")->display(), QStringLiteral("Web ") + dmz + QStringLiteral(".10"));

            // The order matters because the first match decides: the special rules come first,
            // then the LAN's general allow, and the deny for everything comes last.
            QStringList rules;
            if (ssh)
                rules.append("admin web TCP 22 allow");
            if (https)
                rules.append("any web TCP 443 allow");
            if (http)
                rules.append("any web TCP 80 allow");
            if (mail)
                rules.append("any mail TCP 25 allow");
            if (dns)
                rules.append("lan any UDP 53 allow");
            rules << "lan any any any allow" << "any any any any deny";
            QCOMPARE(rulesAsText(q.rules), rules);

            // Each policy line is flattened to kind, host and extra text, so that one comparison
            // covers content and order.
            QStringList policy;
            for (const FwPolicyLine &p : q.policy)
                policy.append(p.kind + u'|' + p.host + u'|' + p.extra);
            QStringList expectedPolicy;
            if (ssh)
                expectedPolicy.append("ssh|" + lan + ".20|" + dmz + ".10");
            expectedPolicy.append("web|" + dmz + ".10|" + QString(http && https ? "80, 443" : http ? "80" : "443"));
            if (mail)
                expectedPolicy.append("mail|" + dmz + ".20|");
            if (dns)
                expectedPolicy.append("dns|LAN " + lan + ".0/24|");
            expectedPolicy << "lanOut|LAN " + lan + ".0/24|" << "noDmzLan||" << "denyAll||";
            QCOMPARE(policy, expectedPolicy);

            // The web packet, the client going out, the blocked remote desktop, and the SSH
            // packet (or, without the SSH rule, the web server's packet to the client).
            const int last = int(q.rules.size()) - 1;
            // With SSH, HTTPS and HTTP but no mail or DNS there are five rules and last is 4. The
            // web packet then hits rule 1, behind the SSH rule, and the client's packet hits rule
            // 3, the general LAN allow. Without SSH the web packet hits rule 0.
            QCOMPARE(q.packets.size(), 4);
            QCOMPARE(q.packets.at(0), (FwPacket{ext, dmz + ".10", "TCP", https ? 443 : 80, true, ssh ? 1 : 0}));
            QCOMPARE(q.packets.at(1), (FwPacket{lan + ".30", "8.8.8.8", "TCP", 443, true, last - 1}));
            QCOMPARE(q.packets.at(2), (FwPacket{ext, lan + ".30", "TCP", 3389, false, last}));
            // The web server's address lies outside the LAN prefix, so its packet to the client
            // passes by the LAN allow and ends at the final deny.
            const FwPacket fourth = ssh ? FwPacket{lan + ".20", dmz + ".10", "TCP", 22, true, 0}
                                        : FwPacket{dmz + ".10", lan + ".30", "TCP", 445, false, last};
            QCOMPARE(q.packets.at(3), fourth);

            const bool packets = replay.nextBool();
            QCOMPARE(q.ask, packets ? FwAsk::packets : FwAsk::rules);
            QStringList cells;
            if (!packets) {
                // Between 5 and 7 blanks are wanted, but a short rule table can run out before
                // that.
                const int target = int(replay.nextInt(3)) + 5;
                for (int i = 0; i < q.rules.size() && cells.size() < target; ++i) {
                    // Each rule shuffles a fresh list of its five fields from the back, with four
                    // draws of bounds 5, 4, 3 and 2. All four are made even when one field is used
                    // in the end.
                    QList<FwField> fields = FwX::allFields();
                    for (int k = 5; k >= 2; --k)
                        fields.swapItemsAt(k - 1, int(replay.nextInt(k)));
                    // Rules before the last one get one or two blanks by a draw; the last gets one
                    // without a draw.
                    const int count = i < last ? int(replay.nextInt(2)) + 1 : 1;
                    for (int c = 0; c < count && cells.size() < target; ++c)
                        cells.append(QString::number(i) + u':' + FwX::fieldName(fields.at(c)));
                }
                // The smallest table has three rules, one for the web and the two general ones,
                // with at least one blank each; hence 3 as the lower limit.
                QVERIFY(cells.size() >= 3 && cells.size() <= 7);
            }
            QCOMPARE(q.askCells, cells);
            // Catches a missing or surplus draw that the compared values alone would not show.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            seen.insert(QStringLiteral("ssh%1 https%2 http%3 ask%4").arg(ssh).arg(https).arg(http).arg(packets));
        }
        // SSH gives 2 cases, HTTPS with HTTP 3, as both cannot be off, and the kind of question 2:
        // 2 × 3 × 2 = 12. Mail and DNS are not part of the key.
        QCOMPARE(seen.size(), 12);  // every combination of the branches above
    }

    // First match: endpoints by prefix, "tcp" in any case, "any" only as written, a missing
    // endpoint key skips its rule, and no match is an implicit deny.
    void firstMatch_data()
    {
        // match is the index of the rule that decides, counted from 0, or -1 if none applies.
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("dst");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("match");
        QTest::newRow("host rule before network rule")
            << QStringList{"lan web TCP 22 deny", "lan any any any allow"} << "192.168.10.7" << "192.168.50.10" << 22 << 0;
        QTest::newRow("port differs, next rule") << QStringList{"lan web TCP 22 deny", "lan any any any allow"}
                                                 << "192.168.10.7" << "192.168.50.10" << 80 << 1;
        QTest::newRow("outside the /24") << QStringList{"lan any any any allow"} << "192.168.11.7" << "8.8.8.8" << 80
                                         << -1;
        QTest::newRow("/32 only that host") << QStringList{"any web TCP 80 allow"} << "1.2.3.4" << "192.168.50.11" << 80
                                            << -1;
        QTest::newRow("tcp in lower case") << QStringList{"any any tcp 80 allow"} << "1.2.3.4" << "5.6.7.8" << 80 << 0;
        // Only the protocol tcp is compared without regard to case; the wildcard has to be written
        // in lower case.
        QTest::newRow("ANY is no protocol") << QStringList{"any any ANY 80 allow"} << "1.2.3.4" << "5.6.7.8" << 80 << -1;
        // The evaluation takes no protocol and treats packets as TCP, so a UDP rule cannot match
        // even when addresses and port fit.
        QTest::newRow("UDP never") << QStringList{"lan any UDP 53 allow"} << "192.168.10.7" << "8.8.8.8" << 53 << -1;
        // A skipped rule keeps its place in the count: the second rule is reported as 1, not 0.
        QTest::newRow("unknown key skipped") << QStringList{"dmz any any any deny", "any any any any allow"} << "1.2.3.4"
                                             << "5.6.7.8" << 80 << 1;
        QTest::newRow("no rule at all") << QStringList{} << "1.2.3.4" << "5.6.7.8" << 80 << -1;
    }
    void firstMatch()
    {
        QFETCH(QStringList, rules);
        QFETCH(QString, src);
        QFETCH(QString, dst);
        QFETCH(int, port);
        QFETCH(int, match);
        QList<FwRule> list;
        for (const QString &r : rules) {
            // Each rule text needs exactly these five words, separated by single blanks.
            const QStringList f = r.split(u' ');
            list.append({f.at(0), f.at(1), f.at(2), f.at(3), f.at(4) == u"allow"});
        }
        QCOMPARE(FwExerciseGenerator::matchIndex(fixtureEndpoints(), list, src, dst, port), match);
        const FwPacket p = FwExerciseGenerator::evaluate(fixtureEndpoints(), list, src, dst, port);
        QCOMPARE(p.matchedRule, match);
        // The test for match >= 0 comes first, so the list is not read at -1 when no rule applies;
        // such a packet is denied.
        QCOMPARE(p.allow, match >= 0 && list.at(match).allow);
        QCOMPARE(p.proto, QStringLiteral("TCP"));
    }

    // Cells compare exactly; only asked cells count.
    void checkRules()
    {
        const FwQuestion q = questionWhere([](const FwQuestion &q) { return q.ask == FwAsk::rules; });
        QMap<QString, QString> right;
        // A cell key holds the rule index and the field name: 2:port means the port of the third
        // rule.
        for (const QString &key : q.askCells) {
            const int rule = key.section(u':', 0, 0).toInt();
            const FwField field = *FwX::fieldFromName(key.section(u':', 1));
            right.insert(key, FwQuestion::expectedText(q.rules.at(rule), field));
        }
        QVERIFY(FwExerciseGenerator::checkRules(q, right).ok);
        // Index 99 belongs to no rule and was not asked, so the additional entry must not make the
        // answer wrong.
        QMap<QString, QString> extra = right;
        extra.insert(QStringLiteral("99:port"), QStringLiteral("x"));
        QVERIFY(FwExerciseGenerator::checkRules(q, extra).ok);

        // A cell without an entry counts as wrong, so an empty map marks all asked cells.
        const FwCheckResult empty = FwExerciseGenerator::checkRules(q, {});
        QVERIFY(!empty.ok);
        QCOMPARE(empty.wrongCells, QSet<QString>(q.askCells.cbegin(), q.askCells.cend()));
        QVERIFY(empty.wrongPackets.isEmpty());

        const QString first = q.askCells.first();
        const QString expected = right.value(first);
        // The variants are a leading blank, upper case with an added x, and either ANY in place of
        // any or a trailing blank. Each has to fail, since cells are neither trimmed nor compared
        // without case.
        const QStringList nearMisses = {QStringLiteral(" ") + expected, expected.toUpper() + QStringLiteral("x"),
                                        expected == u"any" ? QStringLiteral("ANY") : expected + QStringLiteral(" ")};
        for (const QString &near : nearMisses) {
            QMap<QString, QString> cells = right;
            cells.insert(first, near);
            // Only the altered cell may be reported; the others keep their right values.
            QCOMPARE(FwExerciseGenerator::checkRules(q, cells).wrongCells, QSet<QString>{first});
        }

        // A packet question asks for no cells, so the rule check has nothing to fault and passes.
        const FwQuestion packets = questionWhere([](const FwQuestion &q) { return q.ask == FwAsk::packets; });
        QVERIFY(packets.askCells.isEmpty());
        QVERIFY(FwExerciseGenerator::checkRules(packets, {}).ok);
    }

    void checkPackets()
    {
        const FwQuestion q = questionWhere([](const FwQuestion &q) { return q.ask == FwAsk::packets; });
        QList<std::optional<bool>> right;
        for (const FwPacket &p : q.packets)
            right.append(p.allow);
        QVERIFY(FwExerciseGenerator::checkPackets(q, right).ok);

        QList<std::optional<bool>> answers = right;
        // An unanswered packet counts as wrong, the same as a reversed decision.
        answers[2] = std::nullopt;
        answers[3] = !*answers[3];
        FwCheckResult r = FwExerciseGenerator::checkPackets(q, answers);
        QCOMPARE(r.wrongPackets, (QSet<int>{2, 3}));
        QVERIFY(!r.ok && r.wrongCells.isEmpty());

        // A list shorter than the packets is allowed; packets 1 to 3 have no entry here and count
        // as wrong.
        r = FwExerciseGenerator::checkPackets(q, right.mid(0, 1));
        QCOMPARE(r.wrongPackets, (QSet<int>{1, 2, 3}));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestFirewall)
#include "tst_firewall.moc"
