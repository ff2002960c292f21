/*
 * Checks how address text becomes numbers and how these are printed again: IPv4 dotted form,
 * masks, prefix lengths and IPv6 groups. Each table function with the suffix _data feeds the slot
 * of the same name one row at a time through QFETCH. In most tables an empty expected string
 * stands for no result, so a single string comparison covers accepted and refused input alike. The
 * slots share no state and can run alone or in another order.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/ip_address.h"

#include <QSet>
#include <QTest>

// QtTest stores table cells by metatype; this declares one for the type of the prefix column in
// prefixLengthText_data.
Q_DECLARE_METATYPE(std::optional<int>)

// Reading and printing IPv4 and IPv6 addresses, masks and prefixes.
class TestIpAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Accepted rows pin the normal form: outer blanks, blanks inside a part and leading zeros
    // vanish, and 010 is decimal ten, not octal eight. Refused rows cover the number of parts,
    // their range, signs and other kinds of digits.
    void parseIpv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dotted"); // empty: unreadable
        QTest::newRow("plain") << "192.168.1.10" << "192.168.1.10";
        QTest::newRow("trimmed") << "  10.0.0.1\t" << "10.0.0.1";
        QTest::newRow("space in part") << "10. 0 .0.1" << "10.0.0.1";
        QTest::newRow("leading zeros") << "010.000.001.255" << "10.0.1.255";
        // The length of a part must not decide, only its value, which is 1 here. The row with
        // overflowing digits is the opposite case: its first part does not fit into 64 bits.
        QTest::newRow("long zero run") << "0000000000000000000001.0.0.0" << "1.0.0.0";
        QTest::newRow("zero") << "0.0.0.0" << "0.0.0.0";
        QTest::newRow("max") << "255.255.255.255" << "255.255.255.255";
        QTest::newRow("three parts") << "1.2.3" << "";
        QTest::newRow("five parts") << "1.2.3.4.5" << "";
        QTest::newRow("256") << "1.2.3.256" << "";
        QTest::newRow("minus one") << "1.2.3.-1" << "";
        QTest::newRow("plus sign") << "+1.2.3.4" << "";
        QTest::newRow("hex") << "0x1.2.3.4" << "";
        QTest::newRow("letters") << "a.b.c.d" << "";
        QTest::newRow("empty part") << "1..2.3" << "";
        QTest::newRow("overflowing digits") << "99999999999999999999.1.1.1" << "";
        // The first part is an Arabic-Indic one. QChar::isDigit accepts it, so this row pins that
        // only the digits 0 to 9 count.
        QTest::newRow("unicode digit") << "١.2.3.4" << "";
        QTest::newRow("blank") << "   " << "";
    }
    void parseIpv4()
    {
        QFETCH(QString, text);
        QFETCH(QString, dotted);
        const auto ip = IPv4::tryParse(text);
        // A null QString equals the empty string of the table, so a refused address matches its
        // row.
        QCOMPARE(ip ? ip->dotted() : QString(), dotted);
        // Except for blank text, what tryParse refuses must make parse throw, with the text as
        // typed at the end of the message.
        if (dotted.isEmpty() && !text.trimmed().isEmpty()) {
            try {
                IPv4::parse(text);
                QFAIL("parse accepted an unreadable address");
            } catch (const IpFormatError &e) {
                QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Ungültige IP: ") + text);
            }
        }
    }

    void absentTextIsNoAddress() { QVERIFY(!IPv4::tryParse(std::optional<QString>())); }

    void valueLayoutAndEquality()
    {
        QCOMPARE(IPv4::parse("192.168.1.10").value(), 0xC0A8010Au);
        QCOMPARE(IPv4(0).dotted(), QStringLiteral("0.0.0.0"));
        QCOMPARE(IPv4::parse("10.0.0.1"), IPv4(0x0A000001u));
        QSet<IPv4> set{IPv4::parse("10.0.0.1"), IPv4(0x0A000001u)};
        QCOMPARE(set.size(), 1);
    }

    // A mask comes as a prefix, with or without the slash, or in dotted form. A prefix of n sets
    // the n highest bits, so /1 gives 128.0.0.0. The zero rows matter because shifting a 32-bit
    // value by 32 is undefined in C++, yet /0 must give 0.0.0.0.
    void parseMask_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mask"); // empty: none
        QTest::newRow("/0") << "/0" << "0.0.0.0";
        QTest::newRow("0") << "0" << "0.0.0.0";
        QTest::newRow("/24") << "/24" << "255.255.255.0";
        QTest::newRow("24 trimmed") << " 24 " << "255.255.255.0";
        QTest::newRow("/32") << "/32" << "255.255.255.255";
        QTest::newRow("/1") << "/1" << "128.0.0.0";
        QTest::newRow("dotted") << "255.255.255.0" << "255.255.255.0";
        // A mask with a hole is still read; whether its ones are contiguous is a separate question
        // for isContiguousMask.
        QTest::newRow("dotted with hole") << "255.0.255.0" << "255.0.255.0";
        QTest::newRow("/33") << "/33" << "";
        QTest::newRow("33") << "33" << "";
        QTest::newRow("slash letters") << "/ab" << "";
        QTest::newRow("slash only") << "/" << "";
        QTest::newRow("slash minus") << "/-1" << "";
        QTest::newRow("minus one") << "-1" << "";
        // Above the signed 64-bit maximum of about 9.2e18; the number must be refused and not wrap
        // into the range 0 to 32.
        QTest::newRow("twenty digits") << "12345678901234567890" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank") << "  " << "";
    }
    void parseMask()
    {
        QFETCH(QString, text);
        QFETCH(QString, mask);
        const auto m = IPv4::parseMask(text);
        QCOMPARE(m ? m->dotted() : QString(), mask);
    }

    void prefixLengthCountsTheLeadingRun_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<bool>("contiguous");
        QTest::newRow("/24") << "255.255.255.0" << 24 << true;
        QTest::newRow("/32") << "255.255.255.255" << 32 << true;
        QTest::newRow("/0") << "0.0.0.0" << 0 << true;
        QTest::newRow("hole") << "255.0.255.0" << 8 << false;
    }
    void prefixLengthCountsTheLeadingRun()
    {
        QFETCH(QString, mask);
        QFETCH(int, prefix);
        QFETCH(bool, contiguous);
        QCOMPARE(IPv4::parse(mask).prefixLength(), prefix);
        QCOMPARE(IPv4::parse(mask).isContiguousMask(), contiguous);
    }

    void networkAndSameSubnet()
    {
        const IPv4 a = IPv4::parse("192.168.1.77");
        const IPv4 b = IPv4::parse("192.168.1.3");
        QCOMPARE(a.network(*IPv4::parseMask("/24")).dotted(), QStringLiteral("192.168.1.0"));
        QVERIFY(a.sameSubnet(b, *IPv4::parseMask("/24")));
        // A /30 forms blocks of four addresses: 77 lies in 76 to 79, 3 in 0 to 3.
        QVERIFY(!a.sameSubnet(b, *IPv4::parseMask("/30")));
        // With /0 no bit is compared, so even unrelated addresses share the subnet.
        QVERIFY(a.sameSubnet(IPv4::parse("8.8.8.8"), *IPv4::parseMask("/0")));
    }

    // The caller passes the upper bound, 32 for IPv4 or 128 for IPv6, and the bound itself is
    // allowed. One slash may come first, not two.
    void prefixLengthText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<std::optional<int>>("prefix");
        // A cell must have the type of its column, so the number is wrapped by hand; a bare 64
        // would be an int cell.
        QTest::newRow("bare") << "64" << 128 << std::optional<int>(64);
        QTest::newRow("slash") << " /48 " << 128 << std::optional<int>(48);
        QTest::newRow("max") << "128" << 128 << std::optional<int>(128);
        QTest::newRow("above max") << "33" << 32 << std::optional<int>();
        QTest::newRow("negative") << "-1" << 32 << std::optional<int>();
        QTest::newRow("huge") << "99999999999999999999" << 128 << std::optional<int>();
        QTest::newRow("empty") << "" << 32 << std::optional<int>();
        QTest::newRow("two slashes") << "//8" << 32 << std::optional<int>();
    }
    void prefixLengthText()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(std::optional<int>, prefix);
        QCOMPARE(parsePrefixLength(text, max), prefix);
    }

    void parseIpv6_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded"); // empty: unreadable
        QTest::newRow("all zero") << "::" << "0000:0000:0000:0000:0000:0000:0000:0000";
        QTest::newRow("1::") << "1::" << "0001:0000:0000:0000:0000:0000:0000:0000";
        QTest::newRow("::1") << "::1" << "0000:0000:0000:0000:0000:0000:0000:0001";
        // The double colon may stand for no group at all when eight groups are already written.
        QTest::newRow("gap of none") << "1:2:3:4::5:6:7:8" << "0001:0002:0003:0004:0005:0006:0007:0008";
        QTest::newRow("gap inside") << "1:2:3::5:6:7:8" << "0001:0002:0003:0000:0005:0006:0007:0008";
        QTest::newRow("upper case") << " 2001:DB8::1 " << "2001:0db8:0000:0000:0000:0000:0000:0001";
        QTest::newRow("full") << "2001:0db8:0:0:0:0:0:0" << "2001:0db8:0000:0000:0000:0000:0000:0000";
        QTest::newRow("long leading zeros") << "000001::" << "0001:0000:0000:0000:0000:0000:0000:0000";
        QTest::newRow("two gaps") << "1::2::3" << "";
        QTest::newRow("group above ffff") << "10000::" << "";
        // The colon at the end leaves an empty group after 7, which the one allowed gap does not
        // cover.
        QTest::newRow("empty group") << "1:2:3:4:5:6::7:" << "";
        QTest::newRow("ninth group") << "1:2:3:4:5:6:7:8:9" << "";
        QTest::newRow("seven groups") << "1:2:3:4:5:6:7" << "";
        QTest::newRow("not hex") << "g::" << "";
        QTest::newRow("embedded ipv4") << "::ffff:1.2.3.4" << "";
        QTest::newRow("with prefix") << "2001:db8::/48" << "";
        QTest::newRow("blank") << " " << "";
    }
    void parseIpv6()
    {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        const auto ip = IPv6::tryParse(text);
        QCOMPARE(ip ? ip->expanded() : QString(), expanded);
    }

    // The longest run of zero groups becomes the double colon, the first one on a tie.
    // 2001:db8:0:0:1:0:0:1 has two runs of two, so the earlier is shortened; in 1:0:0:1:0:0:0:1
    // the later run of three wins.
    void compressIpv6_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("compressed");
        QTest::newRow("first of the longest run") << "2001:db8:0:0:1:0:0:1" << "2001:db8::1:0:0:1";
        QTest::newRow("later longer run wins") << "1:0:0:1:0:0:0:1" << "1:0:0:1::1";
        QTest::newRow("single zero stays") << "1:0:1:1:1:1:1:1" << "1:0:1:1:1:1:1:1";
        QTest::newRow("all zero") << "0:0:0:0:0:0:0:0" << "::";
        QTest::newRow("trailing run") << "1:0:0:0:0:0:0:0" << "1::";
        QTest::newRow("leading run") << "0:0:0:0:0:0:0:1" << "::1";
        QTest::newRow("no zeros") << "ABCD:1:2:3:4:5:6:ff" << "abcd:1:2:3:4:5:6:ff";
    }
    void compressIpv6()
    {
        QFETCH(QString, text);
        QFETCH(QString, compressed);
        // The optional is dereferenced without a test, so each row of this table must be readable.
        QCOMPARE(IPv6::tryParse(text)->compressed(), compressed);
    }

    void ipv6SubnetBounds_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("last");
        QTest::newRow("/64") << "2001:db8::1" << 64 << "2001:db8::" << "2001:db8::ffff:ffff:ffff:ffff";
        QTest::newRow("/0") << "2001:db8::1" << 0 << "::" << "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
        QTest::newRow("/128") << "2001:db8::1" << 128 << "2001:db8::1" << "2001:db8::1";
        // 50 is three groups of 16 bits and 2 bits more. The top two bits of 5678 are 01, which
        // gives 4000 for the network and 7fff once the remaining bits are set.
        QTest::newRow("/50") << "2001:db8:1234:5678::" << 50 << "2001:db8:1234:4000::"
                             << "2001:db8:1234:7fff:ffff:ffff:ffff:ffff";
        QTest::newRow("/112") << "2001:db8::abcd:1234" << 112 << "2001:db8::abcd:0" << "2001:db8::abcd:ffff";
        // The prefixes 65 and 63 lie on either side of the middle of the 128 bits. With /65 one
        // bit of the fifth group stays, so ffff becomes 8000; with /63 the lowest bit of the
        // fourth group belongs to the host, so 1 becomes 0 in the network and 1 again in the last
        // address.
        QTest::newRow("/65") << "::ffff:ffff:ffff:ffff" << 65 << "::8000:0:0:0" << "::ffff:ffff:ffff:ffff";
        QTest::newRow("/63") << "0:0:0:1::" << 63 << "::" << "::1:ffff:ffff:ffff:ffff";
    }
    void ipv6SubnetBounds()
    {
        QFETCH(QString, address);
        QFETCH(int, prefix);
        QFETCH(QString, network);
        QFETCH(QString, last);
        const IPv6 ip = *IPv6::tryParse(address);
        QCOMPARE(ip.network(prefix).compressed(), network);
        QCOMPARE(ip.network(prefix).last(prefix).compressed(), last);
    }
};

VELTARO_TEST_MAIN(TestIpAddress)
#include "tst_ip_address.moc"
