/*
 * Checks the partial score for typed digit strings. Both texts are reduced to lower-case ASCII
 * letters and digits, then compared place by place from the right end, giving the pair of matching
 * places and total places. The expected text sets the total.
 */
#include "support/test_main.h"
#include "exam/partial_digit_score.h"

#include <QTest>

class TestPartialDigitScore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalize_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only blanks and punctuation") << u"  .:-/ \t"_qs << QString();
        QTest::newRow("address keeps digits in order") << u" 192.168.0.1/24 "_qs << u"1921680124"_qs;
        QTest::newRow("upper case lowered") << u"FE80::1A2B"_qs << u"fe801a2b"_qs;
        // Letters outside ASCII are removed, not replaced: "Äpfel" loses its first letter and does
        // not become "apfel".
        QTest::newRow("umlauts and accents dropped") << u"Äpfel é ß"_qs << u"pfel"_qs;
        // Lower-casing has to come before the ASCII filter: U+212A is not ASCII itself, but its
        // lower case is a plain "k".
        QTest::newRow("per-character lower case reaches ascii") << u"\u212A1"_qs << u"k1"_qs; // Kelvin sign
        QTest::newRow("full-width digits dropped") << u"\uFF11\uFF12a"_qs << u"a"_qs;
        QTest::newRow("separators and case") << u" 0A:1b-FF "_qs << u"0a1bff"_qs;
        QTest::newRow("only umlaut and sharp s") << u"Ä ß"_qs << QString();
        QTest::newRow("surrogate pair dropped whole") << u"a\U0001D7D9b"_qs << u"ab"_qs;  // a mathematical digit
    }

    void normalize()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(PartialDigitScore::normalize(input), expected);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("total");

        // Whether the padded answer reads 0010 or 1000, it differs from 1010 in one place, so 3 of
        // 4 match.
        QTest::newRow("short answer padded with zeros") << u"1010"_qs << u"10"_qs << 3 << 4;
        QTest::newRow("equal") << u"1010"_qs << u"1010"_qs << 4 << 4;
        // The last four places of 11010 are 1010, so the answer scores in full. Aligned at the
        // left, 1101 would match in one place.
        QTest::newRow("extra leading digit ignored") << u"1010"_qs << u"11010"_qs << 4 << 4;
        QTest::newRow("empty answer is all zeros") << u"1000"_qs << QString() << 3 << 4;
        // The total never drops to 0 here: two empty texts compare as a single zero and give 1 of
        // 1, and against "1" that zero gives 0 of 1.
        QTest::newRow("empty against empty") << QString() << u" - "_qs << 1 << 1;
        QTest::newRow("empty against an answer") << QString() << u"1"_qs << 0 << 1;
        QTest::newRow("case ignored") << u"ff"_qs << u"FF"_qs << 2 << 2;
        QTest::newRow("blanks ignored") << u"de ad"_qs << u"DEAD"_qs << 4 << 4;
    }

    void compare()
    {
        QFETCH(QString, expected);
        QFETCH(QString, given);
        QFETCH(int, matches);
        QFETCH(int, total);
        QCOMPARE(PartialDigitScore::compare(expected, given), std::make_pair(matches, total));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPartialDigitScore)
#include "tst_partial_digit_score.moc"
