/*
 * Checks two functions that spell out umlauts and sharp s in plain letters, one keeping the case
 * of the other letters and one giving upper case throughout. Each row states one input with both
 * expected results, so the two functions are held to the same inputs.
 */
#include "support/test_main.h"
#include "utils/german_transliteration.h"

#include <QTest>

class TestGermanTransliteration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expands_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("upper");

        // The two halves of one surrogate pair, kept apart so that later rows can place each of
        // them alone.
        const QChar high(char16_t(0xD83D));
        const QChar low(char16_t(0xDE00));
        const QString emoji = QString(high) + low; // U+1F600

        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("umlaut word") << u"Schlüssel"_qs << u"Schluessel"_qs << u"SCHLUESSEL"_qs;
        QTest::newRow("sharp s") << u"Straße"_qs << u"Strasse"_qs << u"STRASSE"_qs;
        QTest::newRow("capital sharp s stays lower-case pair")
            << u"STRA\u1E9EE"_qs << u"STRAssE"_qs << u"STRASSE"_qs;
        // Eight letters become sixteen: a capital umlaut gives a capital and a small letter, and
        // both forms of sharp s give "ss".
        QTest::newRow("every table entry")
            << u"ÄäÖöÜüẞß"_qs << u"AeaeOeoeUeuessss"_qs << u"AEAEOEOEUEUESSSS"_qs;
        QTest::newRow("other accents unchanged") << u"Café ñ Å"_qs << u"Café ñ Å"_qs << u"CAFÉ Ñ Å"_qs;
        // A letter followed by U+0308 is not composed first, so it does not count as an umlaut.
        QTest::newRow("combining diaeresis passes")
            << u"a\u0308U\u0308"_qs << u"a\u0308U\u0308"_qs << u"A\u0308U\u0308"_qs;
        QTest::newRow("outside the basic plane")
            << (emoji + u"ü"_qs) << (emoji + u"ue"_qs) << (emoji + u"UE"_qs);
        QTest::newRow("unpaired high surrogate before umlaut")
            << (QString(high) + u"ä"_qs) << (QString(high) + u"ae"_qs) << (QString(high) + u"AE"_qs);
        QTest::newRow("unpaired low surrogate and trailing high")
            << (QString(low) + u"ö"_qs + high) << (QString(low) + u"oe"_qs + high)
            << (QString(low) + u"OE"_qs + high);
    }

    void expands()
    {
        QFETCH(QString, input);
        QFETCH(QString, plain);
        QFETCH(QString, upper);
        QCOMPARE(expandGermanUmlauts(input), plain);
        QCOMPARE(expandGermanUmlautsUpper(input), upper);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestGermanTransliteration)
#include "tst_german_transliteration.moc"
