#include "support/test_main.h"
#include "utils/number_text.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doubles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole keeps .0") << 166.0 << "166.0";
        QTest::newRow("three") << 3.0 << "3.0";
        QTest::newRow("negative whole") << -3.0 << "-3.0";
        QTest::newRow("one decimal") << 29.7 << "29.7";
        QTest::newRow("shortest not 17 digits") << 0.1 << "0.1";
        QTest::newRow("sum shows its error") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("long fraction") << 31.0 / 15.0 << "2.066666666666667";
        QTest::newRow("rounded half") << 270.8 << "270.8";
        QTest::newRow("largest plain") << 1e20 << "100000000000000000000.0";
        // A double holds about 17 significant digits of this literal, so the shortest text that
        // reads back is 12345678901234568 followed by four zeros.
        QTest::newRow("just below 1e21") << 123456789012345678901.0 << "123456789012345680000.0";
        QTest::newRow("exponent from 1e21") << 1e21 << "1e+21";
        QTest::newRow("exponent with digits") << 1.5e300 << "1.5e+300";
        QTest::newRow("negative exponent form") << -2.5e22 << "-2.5e+22";
        QTest::newRow("smallest plain") << 1e-6 << "0.000001";
        QTest::newRow("plain small digits") << 1.25e-5 << "0.0000125";
        QTest::newRow("below 1e-6") << 1e-7 << "1e-7";
        QTest::newRow("small with digits") << -1.234e-8 << "-1.234e-8";
        QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min() << "5e-324";
        QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative zero") << -0.0 << "0.0";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    }

    void doubles()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
    }

    void integers()
    {
        QCOMPARE(numberText(qint64(166)), QStringLiteral("166"));
        QCOMPARE(numberText(-3), QStringLiteral("-3"));
        QCOMPARE(numberText(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
        // As a signed 32-bit value this would print as -1, so the unsigned type has to survive the
        // call.
        QCOMPARE(numberText(4294967295u), QStringLiteral("4294967295"));
        QCOMPARE(numberText(qsizetype(12)), QStringLiteral("12"));
    }

    // Arbitrary bit patterns read back to the same double and follow the layout rules.
    void roundTripsEveryFiniteDouble()
    {
        SeededRandom r(2024);
        for (int i = 0; i < 20000; ++i) {
            // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
            const quint64 bits = (quint64(r.nextUInt32()) << 32) | r.nextUInt32();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            // NaN equals nothing, not even itself, and zero would break the rule below: it lies
            // under 1e-6 yet prints as 0.0 without an exponent.
            if (!std::isfinite(value) || value == 0)
                continue;
            const QString text = numberText(value);
            bool ok = false;
            QCOMPARE(text.toDouble(&ok), value);
            QVERIFY(ok);
            // 1e21 itself already takes the exponent while 1e-6 itself is still plain, hence >= on
            // one side and < on the other.
            const bool exponentForm = std::fabs(value) >= 1e21 || std::fabs(value) < 1e-6;
            QCOMPARE(text.contains(QLatin1Char('e')), exponentForm);
            if (!exponentForm)
                QVERIFY2(text.contains(QLatin1Char('.')), qPrintable(text));
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
