/*
 * Checks the conversion between a MAC and its EUI-64, the reading of typed answers, the scoring
 * and the random questions. The fixed tests build a question from one known MAC through
 * question(), then compare its labels or pass a typed answer to Eui64ExerciseGenerator::check.
 * Table-driven tests take their rows from the _data slot of the same name. The last test uses no
 * fixed MAC: it repeats the generator's random draws on a second source with the same seed, so the
 * order of draws is part of what is tested.
 */
#include "support/test_main.h"
#include "exam/partial_digit_score.h"
#include "modules/netzwerk/models/eui64_models.h"

#include <QTest>

namespace {

// Fills in the MAC and the direction only; the given style keeps its default. The default MAC has
// distinct nonzero bytes after the first, so a swapped or lost byte shows in the result.
Eui64Question question(Eui64Ask ask, Eui64Bytes mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})
{
    Eui64Question q;
    q.mac = mac;
    q.ask = ask;
    return q;
}

} // namespace

// The EUI-64 codec, the tolerant reader, the generator's draws and the checker's credit.
class TestEui64 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void derivedForms()
    {
        // The EUI-64 comes from flipping bit 0x02 of the first byte and putting FF FE after the
        // third: 00:1A:2B becomes 02:1A:2B, then FF:FE, then 3C:4D:5E.
        const Eui64Question q = question(Eui64Ask::macToEui);
        QCOMPARE(q.euiLabel(), QStringLiteral("02:1A:2B:FF:FE:3C:4D:5E"));
        QCOMPARE(q.iidLabel(), QStringLiteral("021A:2BFF:FE3C:4D5E"));
        QCOMPARE(q.linkLocalLabel(), QStringLiteral("fe80::21a:2bff:fe3c:4d5e"));
        // The bit is flipped, not set: a first byte of 02 turns into 00.
        QCOMPARE(question(Eui64Ask::macToEui, {0x02, 0, 0, 0, 0, 1}).euiLabel(), QStringLiteral("00:00:00:FF:FE:00:00:01"));
        // Leading zeros go in each group of the link-local form: 0200 is written 200, and the
        // all-zero last group stays as a single 0.
        QCOMPARE(question(Eui64Ask::macToEui, {0x00, 0x00, 0x5E, 0, 0, 0}).linkLocalLabel(),
                 QStringLiteral("fe80::200:5eff:fe00:0"));
        QCOMPARE(Eui64Codec::eui64ToMac(q.eui64()), q.mac);
    }

    void answers_data()
    {
        // askMac picks the direction: true asks for the MAC, false for the EUI-64. Both directions
        // start from the default MAC of question().
        QTest::addColumn<bool>("askMac");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("eui colons") << false << "02:1A:2B:FF:FE:3C:4D:5E" << true;
        QTest::newRow("eui hyphens lower") << false << "02-1a-2b-ff-fe-3c-4d-5e" << true;
        QTest::newRow("eui spaced bytes") << false << "02 1A 2B FF FE 3C 4D 5E" << true;
        QTest::newRow("eui dotted hextets") << false << "021a.2bff.fe3c.4d5e" << true;
        QTest::newRow("eui colon hextets") << false << "021A:2BFF:FE3C:4D5E" << true;
        QTest::newRow("eui digits only") << false << "021a2bfffe3c4d5e" << true;
        QTest::newRow("eui link-local") << false << "fe80::21a:2bff:fe3c:4d5e" << true;
        QTest::newRow("eui link-local /64") << false << "fe80::21a:2bff:fe3c:4d5e/64" << true;
        QTest::newRow("eui link-local zone") << false << "fe80::21a:2bff:fe3c:4d5e%eth0" << true;
        QTest::newRow("eui label") << false << "EUI-64: 02:1A:2B:FF:FE:3C:4D:5E" << true;
        QTest::newRow("eui full ipv6") << false << "2001:db8:0:0:21a:2bff:fe3c:4d5e" << true;
        QTest::newRow("eui unflipped bit") << false << "00:1A:2B:FF:FE:3C:4D:5E" << false;
        QTest::newRow("eui the mac") << false << "00:1A:2B:3C:4D:5E" << false;
        QTest::newRow("eui empty") << false << "" << false;
        QTest::newRow("mac colons") << true << "00:1A:2B:3C:4D:5E" << true;
        QTest::newRow("mac hyphens") << true << "00-1a-2b-3c-4d-5e" << true;
        QTest::newRow("mac dotted") << true << "001a.2b3c.4d5e" << true;
        QTest::newRow("mac digits") << true << "001a2b3c4d5e" << true;
        QTest::newRow("mac label") << true << "MAC: 00:1A:2B:3C:4D:5E" << true;
        QTest::newRow("mac one digit groups") << true << "0:1a:2b:3c:4d:5e" << true;
        // When the MAC is asked, a complete EUI-64 also counts, since it converts back to the same
        // MAC.
        QTest::newRow("mac given as eui") << true << "02:1A:2B:FF:FE:3C:4D:5E" << true;
        QTest::newRow("mac as link-local") << true << "fe80::21a:2bff:fe3c:4d5e" << true;
        // Eight bytes without the FF FE filler are another interface, not this MAC.
        QTest::newRow("mac eui without filler") << true << "02:1A:2B:00:00:3C:4D:5E" << false;
        QTest::newRow("mac eui other filler") << true << "02:1A:2B:FF:FF:3C:4D:5E" << false;
        QTest::newRow("mac unflipped") << true << "02:1A:2B:3C:4D:5E" << false;
    }
    void answers()
    {
        QFETCH(bool, askMac);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        const Eui64CheckResult r =
            Eui64ExerciseGenerator::check(question(askMac ? Eui64Ask::euiToMac : Eui64Ask::macToEui), answer);
        QCOMPARE(r.ok, right);
        // The total counts hex digits of the expected value, 12 for six bytes and 16 for eight,
        // whatever notation or length was typed.
        QCOMPARE(r.totalParts, askMac ? 12 : 16);
        if (right)
            QCOMPARE(r.correctParts, r.totalParts);
    }

    void parserEdges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bytes"); // empty: none
        QTest::newRow("second ::") << "fe80::1::2" << "";
        // Eight groups leave nothing for the :: to stand for, so this is not read as an IPv6
        // address. The groups are then taken as eight single bytes, 1 becoming 01.
        QTest::newRow(":: with no room falls through") << "1:2:3:4:5:6:7:8::" << "01:02:03:04:05:06:07:08";
        // The invisible U+200B is dropped and the full-width colon U+FF1A separates bytes like a
        // plain one, as can happen in pasted text.
        QTest::newRow("zero-width and full-width") << QString::fromUtf8("00\u200B\uFF1A1a:2b:3c:4d:5e")
                                                   << "00:1A:2B:3C:4D:5E";
        QTest::newRow("en dashes") << QString::fromUtf8("00–1a–2b–3c–4d–5e") << "00:1A:2B:3C:4D:5E";
        // An odd count of digits is refused, not padded to twelve.
        QTest::newRow("eleven digits") << "001a2b3c4d5" << "";
        QTest::newRow("not hex") << "zz:zz" << "";
    }
    void parserEdges()
    {
        QFETCH(QString, text);
        QFETCH(QString, bytes);
        const std::optional<Eui64Bytes> parsed = Eui64Codec::parseFlexible(text);
        // A failed parse becomes a null QString, which compares equal to the empty text in the
        // table.
        QCOMPARE(parsed ? Eui64Codec::formatBytes(*parsed) : QString(), bytes);
    }

    void partialCredit()
    {
        const Eui64Question q = question(Eui64Ask::macToEui);
        const Eui64CheckResult empty = Eui64ExerciseGenerator::check(q, QString());
        QCOMPARE(empty.correctParts, 1);  // the padding zeros meet the one "0" of 02:1A:...
        QCOMPARE(empty.totalParts, 16);
        // One wrong last digit, F for E, costs one of 16 points but still makes the whole answer
        // wrong.
        QCOMPARE(Eui64ExerciseGenerator::check(q, QStringLiteral("02:1A:2B:FF:FE:3C:4D:5F")).correctParts, 15);
        QCOMPARE(Eui64ExerciseGenerator::check(q, QStringLiteral("02:1A:2B:FF:FE:3C:4D:5F")).ok, false);
        // The total is at least 1 even for two empty texts, so a share can be worked out without
        // dividing by zero.
        QCOMPARE(PartialDigitScore::compare(QString(), QString()), (std::pair<int, int>{1, 1}));
        QCOMPARE(PartialDigitScore::compare(QString(), QStringLiteral("a")), (std::pair<int, int>{0, 1}));
        // Texts are lined up at their right ends: abc meets the abc at the end of xxabc and scores
        // 3 of 3. Lined up at the left, no character would match.
        QCOMPARE(PartialDigitScore::compare(QStringLiteral("abc"), QStringLiteral("xxabc")), (std::pair<int, int>{3, 3}));
    }

    // The draws, replayed by hand: vendor, three bytes, direction, style; nothing more.
    void generatorDraws()
    {
        // Both sources start from the same seed, so each replayed call has to come in the
        // generator's order with the same bound.
        for (int seed = 0; seed < 50; ++seed) {
            SeededRandom random(seed);
            const Eui64Question q = Eui64ExerciseGenerator::generate(random);
            SeededRandom replay(seed);
            // The vendor draw is made just to move the source on; its result is not compared,
            // which is why the check below starts at the fourth byte.
            replay.nextInt(10);
            const int b4 = int(replay.nextInt(256));
            const int b5 = int(replay.nextInt(256));
            const int b6 = int(replay.nextInt(256));
            const bool macToEui = replay.nextBool();
            // The cast ties the draw to the order of the enum values, so reordering
            // Eui64GivenStyle changes which style a seed gives.
            const auto style = Eui64GivenStyle(replay.nextInt(3));
            QCOMPARE(q.mac.mid(3), (Eui64Bytes{b4, b5, b6}));
            QCOMPARE(q.ask, macToEui ? Eui64Ask::macToEui : Eui64Ask::euiToMac);
            QCOMPARE(q.givenStyle, style);
            // Equal next values show that the generator made no further draw and skipped none.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());
            const QString given = q.givenLabel();
            // The model answer of a generated question has to pass its own check.
            QVERIFY(Eui64ExerciseGenerator::check(q, q.ask == Eui64Ask::macToEui ? q.euiLabel() : q.macLabel()).ok);
            // In this direction the given text is an EUI-64, which the checker accepts for a MAC;
            // so whichever style was drawn must also be readable by the parser.
            if (q.ask == Eui64Ask::euiToMac)
                QVERIFY2(Eui64ExerciseGenerator::check(q, given).ok, qPrintable(given));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here
// after it.
VELTARO_TEST_MAIN(TestEui64)
#include "tst_eui64.moc"
