#include "support/test_main.h"
#include "utils/typed_number.h"

#include <QTest>

namespace {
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
        QTest::newRow("plain") << " 1250 " << 1250.0 << 1250.0 << 1250.0;
        QTest::newRow("German decimals") << "0,27" << 0.27 << kNone << kNone;
        QTest::newRow("German groups and decimals") << "1.250,5" << 1250.5 << kNone << kNone;
        QTest::newRow("German groups, two") << "1.250.000" << 1250000.0 << 1250000.0 << 1250000.0;
        QTest::newRow("plain decimal point") << "270.85" << 270.85 << kNone << kNone;
        QTest::newRow("point before three digits groups") << "1.250" << 1250.0 << 1250.0 << 1250.0;
        QTest::newRow("whole amount with its point") << "2.375" << 2375.0 << 2375.0 << 2375.0;
        QTest::newRow("three-digit group of zeros") << "600.000" << 600000.0 << 600000.0 << 600000.0;
        QTest::newRow("plain decimals, two") << "49.68" << 49.68 << kNone << kNone;
        QTest::newRow("long first group is no group") << "1234.567" << 1234.567 << kNone << kNone;
        QTest::newRow("leading zero is no group") << "0.250" << 0.25 << kNone << kNone;
        QTest::newRow("zeros after the point") << "1.00" << 1.0 << kNone << 1.0;
        QTest::newRow("comma is never a group") << "1,000" << 1.0 << kNone << 1.0;
        QTest::newRow("near a whole number") << "520,004" << 520.004 << kNone << 520.0;
        QTest::newRow("no leading digit") << ",5" << 0.5 << kNone << kNone;
        QTest::newRow("trailing separator") << "5," << 5.0 << 5.0 << 5.0;
        QTest::newRow("minus") << "-12,5" << -12.5 << kNone << kNone;
        QTest::newRow("minus sign") << "\u22123" << -3.0 << -3.0 << -3.0;
        QTest::newRow("plus") << "+7" << 7.0 << 7.0 << 7.0;
        QTest::newRow("broken groups") << "1.25,5" << kNone << kNone << kNone;
        QTest::newRow("groups after comma") << "1,250.5" << kNone << kNone << kNone;
        QTest::newRow("two commas") << "1,2,3" << kNone << kNone << kNone;
        QTest::newRow("two points, no groups") << "1.2.3" << kNone << kNone << kNone;
        QTest::newRow("exponent") << "1e3" << kNone << kNone << kNone;
        QTest::newRow("unit") << "5 GB" << kNone << kNone << kNone;
        QTest::newRow("inner blank") << "1 250" << kNone << kNone << kNone;
        QTest::newRow("separators only") << ".," << kNone << kNone << kNone;
        QTest::newRow("empty") << "" << kNone << kNone << kNone;
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 1e20 << kNone << kNone;
    }
    void readings()
    {
        QFETCH(QString, text);
        QFETCH(double, decimal);
        QFETCH(double, whole);
        QFETCH(double, wholeWithin);
        QCOMPARE(TypedNumber::read(text).value_or(kNone), decimal);
        QCOMPARE(double(TypedNumber::readWhole(text).value_or(qint64(kNone))), whole);
        QCOMPARE(double(TypedNumber::readWhole(text, 0.01).value_or(qint64(kNone))), wholeWithin);
        // A text is unreadable exactly when it has no decimal reading, and then it is told why.
        QCOMPARE(TypedNumber::problem(text).isEmpty(), TypedNumber::read(text).has_value() || text.trimmed().isEmpty());
    }

    void problems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("german");
        QTest::newRow("two commas") << "1,2,3" << "Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56).";
        QTest::newRow("English groups") << "1,250.00" << "Keine Zahl: nach dem Komma nur Ziffern, Tausenderpunkte stehen davor (z.\u202FB. 1.234,56).";
        QTest::newRow("short group") << "1.25,5" << "Keine Zahl: Punkte trennen Tausender, also genau drei Ziffern nach jedem Punkt (z.\u202FB. 1.250.000 oder 1.250,75).";
        QTest::newRow("two points") << "12.34.56" << "Keine Zahl: Punkte trennen Tausender, also genau drei Ziffern nach jedem Punkt (z.\u202FB. 1.250.000 oder 1.250,75).";
        QTest::newRow("letters") << "zwölf" << "Keine Zahl: erlaubt sind Ziffern, ein Komma vor den Nachkommastellen und Punkte zwischen den Tausendern (z.\u202FB. 2.375,50).";
        QTest::newRow("a sign alone") << "-" << "Keine Zahl: erlaubt sind Ziffern, ein Komma vor den Nachkommastellen und Punkte zwischen den Tausendern (z.\u202FB. 2.375,50).";
        QTest::newRow("blank") << "  " << "";
        QTest::newRow("whole amount") << "2.375" << "";
    }
    void problems()
    {
        QFETCH(QString, text);
        QFETCH(QString, german);
        const LocalizedText told = TypedNumber::problem(text);
        QCOMPARE(told.de, german);
        QCOMPARE(told.en.isEmpty(), german.isEmpty());
        QCOMPARE(told.es.isEmpty(), german.isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestTypedNumber)
#include "tst_typed_number.moc"
