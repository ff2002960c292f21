/*
 * Checks the normalising that reduces a text to its ASCII letters in lower case and its digits, in
 * their original order, so that spacing, punctuation and case leave no trace.
 */
#include "support/test_main.h"
#include "modules/instructor/services/partial_digit_score.h"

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
        QTest::newRow("umlauts and accents dropped") << u"Äpfel é ß"_qs << u"pfel"_qs;
        // Lower-casing comes before the ASCII filter: U+212A lowers to a plain k and stays, while
        // filtering first would leave just the 1.
        QTest::newRow("per-character lower case reaches ascii") << u"\u212A1"_qs << u"k1"_qs; // Kelvin sign
        QTest::newRow("full-width digits dropped") << u"\uFF11\uFF12a"_qs << u"a"_qs;
    }

    void normalize()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(PartialDigitScore::normalize(input), expected);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPartialDigitScore)
#include "tst_partial_digit_score.moc"
