#include "support/test_main.h"
#include "modules/tools/models/number_system.h"
#include "modules/tools/models/pocket_calculator.h"
#include "modules/tools/models/subnet_calc.h"

#include <QTest>

namespace {

QString run(const QStringList &keys)
{
    PocketCalculator calc;
    for (const QString &k : keys)
        calc.press(k);
    return calc.display(QStringLiteral("Fehler"));
}

QString ip(const std::optional<IPv4> &a)
{
    return a ? a->dotted() : QStringLiteral("-");
}

} // namespace

// The pocket calculator, the number systems and the subnet calculation.
class TestNumberCalculators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pocketCalculatorGoesLeftToRight_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("no precedence") << QStringList{"2", "+", "3", "×", "4", "="} << "20";
        QTest::newRow("operator shows the running result") << QStringList{"2", "+", "3", "×"} << "5";
        QTest::newRow("display is the second operand") << QStringList{"5", "+", "="} << "10";
        QTest::newRow("division by zero") << QStringList{"1", "÷", "0", "="} << "Fehler";
        QTest::newRow("digit after error") << QStringList{"1", "÷", "0", "=", "7"} << "7";
        QTest::newRow("operator after error") << QStringList{"1", "÷", "0", "=", "+"} << "Fehler";
        QTest::newRow("point sums") << QStringList{"0", ",", "1", "+", "0", ",", "2", "="} << "0.3";
        QTest::newRow("thirds") << QStringList{"1", "÷", "3", "="} << "0.333333333333";
        QTest::newRow("two thirds") << QStringList{"2", "÷", "3", "="} << "0.666666666667";
        QTest::newRow("quarter") << QStringList{"1", "0", "÷", "4", "="} << "2.5";
        QTest::newRow("big product") << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "×", "9", "9", "9", "9", "9",
                                                    "9", "9", "9", "="}
                                     << "9.99999980000e+15";
        QTest::newRow("percent divides the display") << QStringList{"5", "0", "+", "1", "0", "%", "="} << "50.1";
        QTest::newRow("one point") << QStringList{"1", ",", ","} << "1.";
        QTest::newRow("fresh point") << QStringList{","} << "0.";
        QTest::newRow("leading zero replaced") << QStringList{"0", "7"} << "7";
        QTest::newRow("sign on zero") << QStringList{"±"} << "0";
        QTest::newRow("sign then digit extends") << QStringList{"5", "±", "3"} << "-53";
        QTest::newRow("backspace to minus") << QStringList{"7", "±", "⌫"} << "0";
        QTest::newRow("backspace after operator") << QStringList{"5", "+", "⌫", "3", "="} << "8";
        QTest::newRow("operator replaced") << QStringList{"6", "+", "×", "2", "="} << "12";
        QTest::newRow("equals twice repeats nothing") << QStringList{"2", "+", "3", "=", "="} << "5";
        QTest::newRow("tiny exponent") << QStringList{"1", "÷", "9", "9", "9", "9", "9", "9", "9", "9", "="}
                                       << "1.00000001000e-8";
    }
    void pocketCalculatorGoesLeftToRight()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        QCOMPARE(run(keys), display);
    }

    void pocketCalculatorPendingLine()
    {
        PocketCalculator calc;
        for (const char *k : {"1", "2", "+", "×"})
            calc.press(QString::fromUtf8(k));
        QCOMPARE(calc.pendingLine(), QStringLiteral("12 ×"));
        calc.press(QStringLiteral("C"));
        QCOMPARE(calc.pendingLine(), QString());
        QCOMPARE(PocketCalculator::format(-0.0), QStringLiteral("0"));
        QVERIFY(!PocketCalculator::format(INFINITY));
    }

    void numberSystemReadersAndWriters()
    {
        QCOMPARE(NumberSystem::parseDecimal(QStringLiteral("-12")), (BigInt{true, BigUInt(12)}));
        QCOMPARE(NumberSystem::parseDecimal(QStringLiteral("1.234.567"))->magnitude, BigUInt(1234567));
        QCOMPARE(NumberSystem::parseDecimal(QStringLiteral("3.5"))->magnitude, BigUInt(35));
        QVERIFY(!NumberSystem::parseDecimal(QStringLiteral("1,5")));
        QVERIFY(!NumberSystem::parseDecimal(QStringLiteral("  ")));
        QCOMPARE(NumberSystem::parseBinary(QStringLiteral("1 0 1")), BigUInt(5));
        QVERIFY(!NumberSystem::parseBinary(QStringLiteral("102")));
        QCOMPARE(NumberSystem::parseHex(QStringLiteral("ff")), BigUInt(255));
        QVERIFY(!NumberSystem::parseHex(QStringLiteral("0xff")));
        const BigUInt n(1234567);
        QCOMPARE(NumberSystem::formatDecimal(n), QStringLiteral("1.234.567"));
        QCOMPARE(NumberSystem::formatBinary(n), QStringLiteral("1 0010 1101 0110 1000 0111"));
        QCOMPARE(NumberSystem::formatHex(n), QStringLiteral("12D687"));
        QCOMPARE(NumberSystem::formatBinaryDigits(QStringLiteral("000101")), QStringLiteral("101"));
        QCOMPARE(NumberSystem::formatDecimalDigits(QStringLiteral("000")), QStringLiteral("0"));
        QCOMPARE(NumberSystem::formatHexDigits(QStringLiteral("00ff")), QStringLiteral("FF"));
        // 78 nines need 260 binary digits; nothing is lost on the way back.
        const QString nines(78, u'9');
        const BigUInt big = NumberSystem::parseDecimal(nines)->magnitude;
        QCOMPARE(big.toString(2).size(), 260);
        QCOMPARE(NumberSystem::parseBinary(big.toString(2))->toString(10), nines);
        QCOMPARE(NumberSystem::parseHex(big.toString(16))->toString(10), nines);
    }

    void subnetV4_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("prefix");
        // prefix mask wildcard network broadcast first last total usable, or the error
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << "" << "" << "" << "- - - - - - - - -";
        QTest::newRow("/24") << "192.168.1.10" << "" << "/24"
                             << "24 255.255.255.0 0.0.0.255 192.168.1.0 192.168.1.255 192.168.1.1 192.168.1.254 256 254";
        QTest::newRow("/31") << "10.0.0.5" << "" << "31" << "31 255.255.255.254 0.0.0.1 10.0.0.4 10.0.0.5 10.0.0.4 10.0.0.5 2 2";
        QTest::newRow("/32") << "10.0.0.5" << "" << "/32"
                             << "32 255.255.255.255 0.0.0.0 10.0.0.5 10.0.0.5 10.0.0.5 10.0.0.5 1 1";
        QTest::newRow("/0") << "8.8.8.8" << "" << "/0"
                            << "0 0.0.0.0 255.255.255.255 0.0.0.0 255.255.255.255 0.0.0.1 255.255.255.254 4294967296 "
                               "4294967294";
        QTest::newRow("mask beats suffix") << "10.0.0.1/8" << "255.255.0.0" << ""
                                           << "16 255.255.0.0 0.0.255.255 10.0.0.0 10.0.255.255 10.0.0.1 10.0.255.254 "
                                              "65536 65534";
        QTest::newRow("typed prefix beats mask") << "10.0.0.1/16" << "255.255.0.0" << "/8"
                                                 << "8 255.0.0.0 0.255.255.255 10.0.0.0 10.255.255.255 10.0.0.1 "
                                                    "10.255.255.254 16777216 16777214";
        QTest::newRow("suffix alone") << "172.16.5.4/20" << "" << ""
                                      << "20 255.255.240.0 0.0.15.255 172.16.0.0 172.16.15.255 172.16.0.1 172.16.15.254 "
                                         "4096 4094";
        QTest::newRow("mask as number") << "" << "26" << "" << "26 255.255.255.192 0.0.0.63 - - - - - -";
        QTest::newRow("incomplete address, nothing known") << "192.168" << "" << "" << "- - - - - - - - -";
        QTest::newRow("incomplete address with prefix") << "192.168" << "" << "/24" << "Ungültige IPv4-Adresse";
        QTest::newRow("non-contiguous mask") << "10.0.0.1" << "255.0.255.0" << "" << "Maske ist nicht contiguous";
        QTest::newRow("non-contiguous mask with prefix") << "10.0.0.1" << "255.0.255.0" << "/8"
                                                         << "Maske ist nicht contiguous";
        QTest::newRow("mask 33") << "10.0.0.1" << "33" << "" << "Ungültige Subnetzmaske";
        QTest::newRow("unreadable prefix counts as none") << "10.0.0.1" << "" << "/99" << "- - - - - - - - -";
    }
    void subnetV4()
    {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, prefix);
        QFETCH(QString, expected);
        const SubnetV4Result r = SubnetCalc::computeV4(address, mask, prefix);
        if (!r.errorMessage.isEmpty()) {
            QCOMPARE(r.errorMessage, expected);
            QVERIFY(!r.ipAddress && !r.cidrPrefix && !r.subnetMask);
            return;
        }
        const auto num = [](const auto &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        const QStringList got{num(r.cidrPrefix),       ip(r.subnetMask), ip(r.wildcardMask), ip(r.networkAddress),
                              ip(r.broadcastAddress), ip(r.firstHost),  ip(r.lastHost),     num(r.totalAddresses),
                              num(r.usableHosts)};
        QCOMPARE(got.join(u' '), expected);
    }

    void ipv6HextetsAndCompression()
    {
        using H = IPv6::Hextets;
        QCOMPARE(SubnetCalc::parseV6Hextets(QStringLiteral("::")), (H{0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(SubnetCalc::parseV6Hextets(QStringLiteral("1::")), (H{1, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(SubnetCalc::parseV6Hextets(QStringLiteral("1:2:3:4::5:6:7:8")), (H{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(SubnetCalc::parseV6Hextets(QStringLiteral("2001:DB8::1/64")), (H{0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}));
        for (const char *bad : {"1::2::3", "1:2:3:4:5:6:7:10000", "1::2:", "1:2:3:4:5:6:7:8:9", "1:2:3", "", "1.2.3.4",
                                "::ffff:1.2.3.4"})
            QVERIFY2(!SubnetCalc::parseV6Hextets(QString::fromLatin1(bad)), bad);
        QCOMPARE(SubnetCalc::compressV6({0x2001, 0xdb8, 0, 0, 1, 0, 0, 1}), QStringLiteral("2001:db8::1:0:0:1"));
        QCOMPARE(SubnetCalc::compressV6({1, 0, 1, 1, 1, 1, 1, 1}), QStringLiteral("1:0:1:1:1:1:1:1"));
        QCOMPARE(SubnetCalc::compressV6({0, 0, 0, 0, 0, 0, 0, 0}), QStringLiteral("::"));
        QCOMPARE(SubnetCalc::compressV6({0, 0, 0, 0, 0, 0, 0, 1}), QStringLiteral("::1"));
        QCOMPARE(SubnetCalc::compressV6({1, 0, 0, 2, 0, 0, 0, 3}), QStringLiteral("1:0:0:2::3"));
        QCOMPARE(SubnetCalc::expandV6({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}),
                 QStringLiteral("2001:0db8:0000:0000:0000:0000:0000:0001"));
    }

    void subnetV6()
    {
        SubnetV6Result r = SubnetCalc::computeV6(QStringLiteral("2001:db8::1"), QStringLiteral("64"));
        QCOMPARE(r.networkCompressed, QStringLiteral("2001:db8::"));
        QCOMPARE(r.networkExpanded, QStringLiteral("2001:0db8:0000:0000:0000:0000:0000:0000"));
        QCOMPARE(r.lastCompressed, QStringLiteral("2001:db8::ffff:ffff:ffff:ffff"));
        QCOMPARE(SubnetCalc::formatBigCount(*r.addressCount), QStringLiteral("2^64"));
        r = SubnetCalc::computeV6(QStringLiteral("2001:db8::1/128"), QString());
        QCOMPARE(r.networkCompressed, QStringLiteral("2001:db8::1"));
        QCOMPARE(r.lastCompressed, QStringLiteral("2001:db8::1"));
        QCOMPARE(SubnetCalc::formatBigCount(*r.addressCount), QStringLiteral("1"));
        r = SubnetCalc::computeV6(QStringLiteral("2001:db8::1"), QStringLiteral("/0"));
        QCOMPARE(r.networkCompressed, QStringLiteral("::"));
        QCOMPARE(r.lastCompressed, QStringLiteral("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"));
        QCOMPARE(SubnetCalc::formatBigCount(*r.addressCount), QStringLiteral("2^128"));
        QCOMPARE(SubnetCalc::formatBigCount(BigUInt::powerOfTwo(16)), QStringLiteral("65.536"));
        QCOMPARE(SubnetCalc::formatBigCount(BigUInt::powerOfTwo(30)), QStringLiteral("2^30"));
        QCOMPARE(SubnetCalc::formatBigCount(BigUInt(1500000000)), QStringLiteral("1500000000"));
        QCOMPARE(SubnetCalc::formatBigCount(BigUInt(999999999)), QStringLiteral("999.999.999"));
        r = SubnetCalc::computeV6(QString(), QStringLiteral("/112"));
        QVERIFY(r.ipCompressed.isEmpty() && r.networkCompressed.isEmpty());
        QCOMPARE(SubnetCalc::formatBigCount(*r.addressCount), QStringLiteral("65.536"));
        r = SubnetCalc::computeV6(QStringLiteral("fe80::1"), QString());
        QCOMPARE(r.ipExpanded, QStringLiteral("fe80:0000:0000:0000:0000:0000:0000:0001"));
        QVERIFY(!r.cidrPrefix && !r.addressCount);
        QCOMPARE(SubnetCalc::computeV6(QStringLiteral("1::2::3"), QStringLiteral("/64")).errorMessage,
                 QStringLiteral("Ungültige IPv6-Adresse"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestNumberCalculators)
#include "tst_number_calculators.moc"
