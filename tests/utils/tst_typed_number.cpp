/*
 * Fixes how TypedNumber reads numbers typed in German notation and what it tells the learner when
 * it cannot. One table runs each text through read, through readWhole without a tolerance and
 * through readWhole with 0.01, always with the unit the field asks for. The same rows also tie
 * problem to read, so that a message and a reading exclude each other. A second table then checks
 * the messages themselves, including the one for a number beyond a given largest value.
 */
#include "support/test_main.h"
#include "utils/typed_number.h"

#include <QTest>

namespace {
// Being whole, it survives the trip through qint64 and back. No row of readings may expect -999 as
// a real reading, since that would look like none.
constexpr double kNone = -999.0;  // the table's "not read"
}

// The one reader of typed numbers: each text read as a decimal, as a whole number and as a
// whole number within 0.01 (the readings that make two texts differ are the point), and what
// the learner is told about a text that reads as none.
class TestTypedNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("decimal");
        QTest::addColumn<double>("whole");
        QTest::addColumn<double>("wholeWithin");
        QTest::addColumn<QString>("unit");
        QTest::newRow("plain") << " 1250 " << 1250.0 << 1250.0 << 1250.0 << QString();
        QTest::newRow("German decimals") << "0,27" << 0.27 << kNone << kNone << QString();
        QTest::newRow("German groups and decimals") << "1.250,5" << 1250.5 << kNone << kNone << QString();
        QTest::newRow("German groups, two") << "1.250.000" << 1250000.0 << 1250000.0 << 1250000.0 << QString();
        QTest::newRow("plain decimal point") << "270.85" << 270.85 << kNone << kNone << QString();
        // A point followed by exactly three digits is taken as a thousands separator, while 270.85
        // above, with two digits, keeps it as a decimal point.
        QTest::newRow("point before three digits groups") << "1.250" << 1250.0 << 1250.0 << 1250.0 << QString();
        QTest::newRow("whole amount with its point") << "2.375" << 2375.0 << 2375.0 << 2375.0 << QString();
        QTest::newRow("three-digit group of zeros") << "600.000" << 600000.0 << 600000.0 << 600000.0 << QString();
        QTest::newRow("plain decimals, two") << "49.68" << 49.68 << kNone << kNone << QString();
        // The group before the first point has at most three digits, so 1234 cannot start a
        // grouped number and the point is read as decimal.
        QTest::newRow("long first group is no group") << "1234.567" << 1234.567 << kNone << kNone << QString();
        QTest::newRow("leading zero is no group") << "0.250" << 0.25 << kNone << kNone << QString();
        // Digits after the decimal separator rule out the exact whole reading even when they are
        // zeros; the tolerant one accepts them.
        QTest::newRow("zeros after the point") << "1.00" << 1.0 << kNone << 1.0 << QString();
        QTest::newRow("comma is never a group") << "1,000" << 1.0 << kNone << 1.0 << QString();
        // 520.004 lies 0.004 from 520, inside the 0.01 allowed.
        QTest::newRow("near a whole number") << "520,004" << 520.004 << kNone << 520.0 << QString();
        QTest::newRow("no leading digit") << ",5" << 0.5 << kNone << kNone << QString();
        QTest::newRow("trailing separator") << "5," << 5.0 << 5.0 << 5.0 << QString();
        QTest::newRow("minus") << "-12,5" << -12.5 << kNone << kNone << QString();
        // The escape takes exactly four hex digits, so this is U+2212, the typographic minus,
        // followed by the digit 3. The escaped blanks before digits below work the same way.
        QTest::newRow("minus sign") << "\u22123" << -3.0 << -3.0 << -3.0 << QString();
        QTest::newRow("plus") << "+7" << 7.0 << 7.0 << 7.0 << QString();
        QTest::newRow("broken groups") << "1.25,5" << kNone << kNone << kNone << QString();
        QTest::newRow("groups after comma") << "1,250.5" << kNone << kNone << kNone << QString();
        QTest::newRow("two commas") << "1,2,3" << kNone << kNone << kNone << QString();
        QTest::newRow("two points, no groups") << "1.2.3" << kNone << kNone << kNone << QString();
        QTest::newRow("exponent") << "1e3" << kNone << kNone << kNone << QString();
        QTest::newRow("unit") << "5 GB" << kNone << kNone << kNone << QString();
        QTest::newRow("blank groups") << "1 250" << 1250.0 << 1250.0 << 1250.0 << QString();
        QTest::newRow("narrow blank groups and decimals") << "1\u202F234,56" << 1234.56 << kNone << kNone << QString();
        QTest::newRow("no-break blanks, two groups") << "1\u00A0234\u00A0567" << 1234567.0 << 1234567.0 << 1234567.0 << QString();
        // Blanks group thousands only with exactly three digits after them, and not mixed with
        // points as in the next row.
        QTest::newRow("blank before two digits") << "12 34" << kNone << kNone << kNone << QString();
        QTest::newRow("blank and point") << "1 234.5" << kNone << kNone << kNone << QString();
        QTest::newRow("blank after the comma") << "1,234 5" << kNone << kNone << kNone << QString();
        QTest::newRow("whole-euro dash") << "1.000,-" << 1000.0 << 1000.0 << 1000.0 << QString();
        QTest::newRow("two dashes") << "1.000,--" << kNone << kNone << kNone << QString();
        QTest::newRow("separators only") << ".," << kNone << kNone << kNone << QString();
        QTest::newRow("empty") << "" << kNone << kNone << kNone << QString();
        // 1e20 fits a double but exceeds the qint64 limit of about 9.22e18, so both whole readings
        // give none rather than a wrapped value.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 1e20 << kNone << kNone << QString();
        // With the unit the field asks for.
        const QString euro = QStringLiteral("\u20ac");
        QTest::newRow("euro after") << "12,50 \u20ac" << 12.5 << kNone << kNone << euro;
        QTest::newRow("euro before") << "\u20ac 12,50" << 12.5 << kNone << kNone << euro;
        QTest::newRow("minus, then euro") << "-12,50\u20ac" << -12.5 << kNone << kNone << euro;
        QTest::newRow("euro, then minus") << "\u20ac -12,50" << -12.5 << kNone << kNone << euro;
        QTest::newRow("EUR") << "12,50 EUR" << 12.5 << kNone << kNone << euro;
        QTest::newRow("whole amount in euro") << "2.375 \u20ac" << 2375.0 << 2375.0 << 2375.0 << euro;
        QTest::newRow("dash and euro") << "25,\u2013 \u20ac" << 25.0 << 25.0 << 25.0 << euro;
        QTest::newRow("euro twice") << "\u20ac 12 \u20ac" << kNone << kNone << kNone << euro;
        QTest::newRow("milliampere") << "83,3 mA" << 83.3 << kNone << kNone << "mA";
        // Units are not converted: 83.3 A taken over as 83.3 mA would be wrong by a factor of
        // 1000.
        QTest::newRow("ampere for milliampere") << "83,3 A" << kNone << kNone << kNone << "mA";
        QTest::newRow("rate") << "100 Mbit/s" << 100.0 << 100.0 << 100.0 << "Mbit/s";
        QTest::newRow("rate, short") << "100Mbps" << 100.0 << 100.0 << 100.0 << "Mbit/s";
        QTest::newRow("unit in small letters, no blank") << "500gb" << 500.0 << 500.0 << 500.0 << "GB";
        // The unit must be the whole word after the number; matching just the end of kGB would
        // read this as 500 GB.
        QTest::newRow("unit inside a longer word") << "500 kGB" << kNone << kNone << kNone << "GB";
        // The euro sign in front is refused here because the field asks for GB, while the same
        // text passes when euro is the unit.
        QTest::newRow("currency before another unit") << "\u20ac 12" << kNone << kNone << kNone << "GB";
        QTest::newRow("seconds in words") << "12,5 Sekunden" << 12.5 << kNone << kNone << "s";
        QTest::newRow("milliseconds for seconds") << "12 ms" << kNone << kNone << kNone << "s";
        QTest::newRow("unit alone") << "GB" << kNone << kNone << kNone << "GB";
    }
    void readings()
    {
        QFETCH(QString, text);
        QFETCH(double, decimal);
        QFETCH(double, whole);
        QFETCH(double, wholeWithin);
        QFETCH(QString, unit);
        QCOMPARE(TypedNumber::read(text, unit).value_or(kNone), decimal);
        // std::nullopt asks for the exact whole reading, 0.01 on the next line for the nearest
        // whole number within that distance.
        QCOMPARE(double(TypedNumber::readWhole(text, std::nullopt, unit).value_or(qint64(kNone))), whole);
        QCOMPARE(double(TypedNumber::readWhole(text, 0.01, unit).value_or(qint64(kNone))), wholeWithin);
        // A text is unreadable exactly when it has no decimal reading, and then it is told why.
        QCOMPARE(TypedNumber::problem(text, unit).isEmpty(), TypedNumber::read(text, unit).has_value() || text.trimmed().isEmpty());
    }

    void problems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("largest");
        // The B after the escape is a letter, not a fifth hex digit: the escape ends after four
        // and gives a narrow no-break space.
        QTest::newRow("two commas") << "1,2,3" << "Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56)." << QString() << 0.0;
        QTest::newRow("English groups") << "1,250.00" << "Keine Zahl: nach dem Komma nur Ziffern, Tausenderpunkte stehen davor (z.\u202FB. 1.234,56)." << QString() << 0.0;
        QTest::newRow("short group") << "1.25,5" << "Keine Zahl: Punkte trennen Tausender, also genau drei Ziffern nach jedem Punkt (z.\u202FB. 1.250.000 oder 1.250,75)." << QString() << 0.0;
        QTest::newRow("two points") << "12.34.56" << "Keine Zahl: Punkte trennen Tausender, also genau drei Ziffern nach jedem Punkt (z.\u202FB. 1.250.000 oder 1.250,75)." << QString() << 0.0;
        QTest::newRow("letters") << "zwölf" << "Keine Zahl: erlaubt sind Ziffern, ein Komma vor den Nachkommastellen und Punkte zwischen den Tausendern (z.\u202FB. 2.375,50)." << QString() << 0.0;
        QTest::newRow("a sign alone") << "-" << "Keine Zahl: erlaubt sind Ziffern, ein Komma vor den Nachkommastellen und Punkte zwischen den Tausendern (z.\u202FB. 2.375,50)." << QString() << 0.0;
        QTest::newRow("blank") << "  " << "" << QString() << 0.0;
        QTest::newRow("whole amount") << "2.375" << "" << QString() << 0.0;
        QTest::newRow("blank groups two digits") << "12 34" << "Keine Zahl: ein Leerzeichen trennt nur Tausender vor dem Komma, mit genau drei Ziffern danach und ohne Punkte dazu (z.\u202FB. 1 250 000 oder 1 250,75)." << QString() << 0.0;
        QTest::newRow("another unit") << "83,3 A" << "Keine Zahl in mA: nach der Zahl steht mA oder nichts (z.\u202FB. 12,5 mA oder 12,5)." << "mA" << 0.0;
        // When the field asks for no unit, a number with one gets its own hint rather than the
        // general one that letters get.
        QTest::newRow("a unit where none is asked") << "5 GB" << "Keine Zahl: hier nur die Zahl, ohne Einheit (z.\u202FB. 12)." << QString() << 0.0;
        // The point groups thousands here too, so the text is 1000 and exceeds 999. The next row
        // shows that a text at the limit still passes.
        QTest::newRow("beyond the largest") << "1.000" << "Zu groß: hier höchstens 999." << "" << 999.0;
        QTest::newRow("the largest") << "-999" << "" << "" << 999.0;
    }
    void problems()
    {
        QFETCH(QString, text);
        QFETCH(QString, german);
        QFETCH(QString, unit);
        QFETCH(double, largest);
        // A largest of 0 in the table stands for no limit and is passed as nullopt, so a row
        // cannot test a limit of 0.
        const LocalizedText told = TypedNumber::problem(text, unit, largest > 0 ? std::optional<double>(largest) : std::nullopt);
        QCOMPARE(told.de, german);
        // German is compared word for word, while English and Spanish must just be present or
        // absent together with it. A reworded German message has to be changed in the table too.
        QCOMPARE(told.en.isEmpty(), german.isEmpty());
        QCOMPARE(told.es.isEmpty(), german.isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestTypedNumber)
#include "tst_typed_number.moc"
