/*
 * Runs the calculators for download time, image size, electrical values and RAID capacity against
 * fixed numbers, without starting a GUI. The calculators are called through static functions that
 * share no object, so the slots can run in any order. A slot whose name ends in _data fills a
 * table, and its partner runs once per row. Refused input comes back as an empty optional, which
 * is why many checks read as a plain negation. Expected texts use a decimal comma in results.
 */
#include "support/test_main.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/raid_calc.h"

#include <QTest>

#include <cmath>

// Download time, image size, electrical values and RAID capacity.
class TestUnitCalculators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Columns are matched by name and exact type with the QFETCH calls in the partner slot, hence
    // the explicit qint64(0) for hours. Sizes step by 1024 and speeds by 1000: 700 MiB is 700 *
    // 1048576 * 8 = 5872025600 bits, which at 50000000 bit/s takes 117.44 s, so 2 minutes. The
    // exact text is built from the unrounded seconds.
    void downloadTimeRoundsUpToWholeMinutes_data()
    {
        QTest::addColumn<int>("sizeExp");
        QTest::addColumn<int>("speedExp");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("speed");
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("exact");
        QTest::newRow("700 MiB at 50 Mbit/s") << 2 << 2 << 700.0 << 50.0 << qint64(0) << 2 << "117,4";
        QTest::newRow("4 GiB at 16 Mbit/s") << 3 << 2 << 4.0 << 16.0 << qint64(0) << 36 << "2147,5";
        QTest::newRow("exactly one second") << 0 << 0 << 1.0 << 8.0 << qint64(0) << 1 << "1,00";
        // A full minute must not be rounded up to 2, while 61 bytes at 1 bit/s take 488 s, or 8.13
        // minutes, and give 9.
        QTest::newRow("exactly a minute") << 0 << 0 << 60.0 << 8.0 << qint64(0) << 1 << "60,00";
        QTest::newRow("a started minute") << 0 << 0 << 61.0 << 1.0 << qint64(0) << 9 << "488,0";
        // The hours here exceed a 32-bit int. 8796093022208 s are 2443359172 full hours and about
        // 50.1 minutes, rounded up to 51.
        QTest::newRow("1 TiB at 1 bit/s") << 4 << 0 << 1.0 << 1.0 << qint64(2443359172) << 51 << "8,796e+12";
        QTest::newRow("size 0") << 2 << 2 << 0.0 << 3.0 << qint64(0) << 0 << "0,00";
    }
    void downloadTimeRoundsUpToWholeMinutes()
    {
        QFETCH(int, sizeExp);
        QFETCH(int, speedExp);
        QFETCH(double, size);
        QFETCH(double, speed);
        QFETCH(qint64, hours);
        QFETCH(int, minutes);
        QFETCH(QString, exact);
        const auto r = DownloadTimeCalc::compute(sizeExp, speedExp, size, speed);
        QVERIFY(r);
        QCOMPARE(r->hours, hours);
        QCOMPARE(r->minutes, minutes);
        QCOMPARE(DownloadTimeCalc::formatSeconds(r->seconds), exact);
    }

    // A speed of zero and a negative size are refused, whereas size 0 is a valid row in the table
    // above.
    void downloadTimeRefusesAndReads()
    {
        QVERIFY(!DownloadTimeCalc::compute(2, 2, 10, 0));
        QVERIFY(!DownloadTimeCalc::compute(2, 2, -1, 5));
        QVERIFY(!DownloadTimeCalc::compute(2, 2, 1e308, 1e-300));  // too large to round
        // The comma is a decimal sign, so "1,000" reads as 1, and spaces inside a number are
        // dropped. Reading does not judge the range: -4 passes through and 400 nines become
        // infinity, so compute has to refuse what makes no sense.
        const QList<QPair<QString, std::optional<double>>> reads{
            {"1,000", 1.0}, {" 1 000 ", 1000.0}, {"2.5e3", 2500.0}, {"", {}}, {"   ", {}}, {".", {}}, {"1.2.3", {}},
            {"abc", {}}, {"-4", -4.0}, {QString(400, u'9'), std::numeric_limits<double>::infinity()}};
        for (const auto &[text, value] : reads)
            QCOMPARE(DownloadTimeCalc::parseNumber(text), value);
        QCOMPARE(DownloadTimeCalc::formatAmount(700.0), QStringLiteral("700"));
        QCOMPARE(DownloadTimeCalc::formatAmount(1.5), QStringLiteral("1.5"));
        QCOMPARE(DownloadTimeCalc::formatAmount(0.1), QStringLiteral("0.1"));
        QCOMPARE(DownloadTimeCalc::sizeUnitLabel(2), QStringLiteral("MiB"));
        QCOMPARE(DownloadTimeCalc::speedUnitLabel(2), QStringLiteral("Mbit/s"));
    }

    void imageSize_data()
    {
        QTest::addColumn<QList<double>>("in");  // bits, exp, dpi, length, width
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<QString>("exact");
        // Lengths are in centimetres. 10 / 2.54 * 300 by 15 / 2.54 * 300 gives about 2092504
        // pixels; times 24 bits and divided by 8 that is about 6277513 bytes, or 5.9867 MiB. The
        // rounded column is the next whole unit up, with a dot between thousands.
        QTest::newRow("photo in MiB") << QList<double>{24, 2, 300, 10, 15} << "6" << "5,9867";
        QTest::newRow("photo in KiB") << QList<double>{24, 1, 300, 10, 15} << "6.131" << "6130,38";
        // 2.54 cm at 72 dpi are 72 pixels, so 72 * 72 * 1 bit / 8 = 648 bytes. A result that is
        // already whole must not be raised to 649.
        QTest::newRow("one inch square") << QList<double>{1, 0, 72, 2.54, 2.54} << "648" << "648,0000";
        QTest::newRow("zero") << QList<double>{24, 2, 300, 0, 15} << "0" << "0,000000";
    }
    void imageSize()
    {
        QFETCH(QList<double>, in);
        QFETCH(QString, rounded);
        QFETCH(QString, exact);
        const auto r = ImageSizeCalc::compute(int(in[0]), int(in[1]), in[2], in[3], in[4]);
        QVERIFY(r);
        QCOMPARE(ImageSizeCalc::groupThousands(r->roundedUp), rounded);
        QCOMPARE(ImageSizeCalc::formatExact(r->exact), exact);
        // These refusals don't depend on the row, so they repeat with each one.
        QVERIFY(!ImageSizeCalc::exact(0, 2, 300, 10, 15));
        QVERIFY(!ImageSizeCalc::exact(24, 2, -1, 10, 15));
        QVERIFY(!ImageSizeCalc::exact(24, 2, 300, -10, 15));
        QCOMPARE(ImageSizeCalc::formatDim(true, 12.5), QStringLiteral("12,5"));
        QCOMPARE(ImageSizeCalc::formatDim(false, 10.0), QStringLiteral("10"));
    }

    // The arguments are current, then resistance or power, then voltage. Exactly one must be
    // missing; with none or two missing there is no result. The computed letter tells which one
    // was filled in, and rOrP holds the resistance after solveUri and the power after solvePui.
    void electricalSolvesTheMissingValue()
    {
        auto uri = UriPuiMath::solveUri(std::nullopt, 1000, 230);
        QVERIFY(uri && uri->computed == 'i');
        QCOMPARE(UriPuiMath::format(uri->i), QStringLiteral("0,23"));
        uri = UriPuiMath::solveUri(0.5, std::nullopt, 12);
        QVERIFY(uri && uri->computed == 'r');
        QCOMPARE(UriPuiMath::format(uri->rOrP), QStringLiteral("24"));
        QVERIFY(!UriPuiMath::solveUri(std::nullopt, 0, 5));  // division by zero
        QVERIFY(!UriPuiMath::solveUri(1, 2, 3));
        QVERIFY(!UriPuiMath::solveUri(1, std::nullopt, std::nullopt));
        auto pui = UriPuiMath::solvePui(100, std::nullopt, 1000);
        QVERIFY(pui && pui->computed == 'p');
        QCOMPARE(UriPuiMath::format(pui->rOrP), QStringLiteral("1,0000e+5"));
        // Both calls would divide by zero: the current is 5 W / 0 V in the first, the voltage 5 W
        // / 0 A in the second.
        QVERIFY(!UriPuiMath::solvePui(std::nullopt, 5, 0));
        QVERIFY(!UriPuiMath::solvePui(0, 5, std::nullopt));
    }

    void electricalNumberFormat()
    {
        // Decimals shrink as the value grows: six for 1/3, four for 666.6667, two for 1333.33.
        // Trailing zeros are cut, so 1500 has no comma. Very small and very large values switch to
        // an exponent with four decimals, but 0 stays plain.
        const QList<QPair<double, QString>> cases{{0.0005, "5,0000e-4"}, {1.0 / 3, "0,333333"},  {2000.0 / 3, "666,6667"},
                                                  {4000.0 / 3, "1333,33"}, {1500, "1500"},        {0, "0"},
                                                  {-2.5, "-2,5"},          {123456, "1,2346e+5"}, {NAN, "—"}};
        for (const auto &[value, text] : cases)
            QCOMPARE(UriPuiMath::format(value), text);
    }

    void raidCapacityAndSpeeds()
    {
        // RAID 5 gives up one disk and RAID 6 two, RAID 10 keeps half, RAID 1 keeps a single disk
        // and RAID 0 keeps them all: (4 - 1) * 1000 = 3000.
        QCOMPARE(RaidCalc::nettoGb(4, 1000, RaidLevel::raid5), qint64(3000));
        QCOMPARE(RaidCalc::nettoGb(3, 500, RaidLevel::raid1), qint64(500));
        QCOMPARE(RaidCalc::nettoGb(6, 100, RaidLevel::raid10), qint64(300));
        QCOMPARE(RaidCalc::nettoGb(4, 100, RaidLevel::raid6), qint64(200));
        QCOMPARE(RaidCalc::nettoGb(2, 100, RaidLevel::raid0), qint64(200));
        QVERIFY(!RaidCalc::nettoGb(2, 500, RaidLevel::raid5));
        QVERIFY(!RaidCalc::nettoGb(4, 0, RaidLevel::raid0));
        QVERIFY(!RaidCalc::nettoGb(5, 100, RaidLevel::raid10));  // odd count
        // Four times the largest qint64 does not fit, so the product must be refused instead of
        // wrapping around.
        QVERIFY(!RaidCalc::nettoGb(4, std::numeric_limits<qint64>::max(), RaidLevel::raid0));
        // Reads use all disks, 4 * 200 = 800. Writes in RAID 10 go to both halves of each mirror,
        // 4 / 2 * 200 = 400, and RAID 1 writes at the speed of one disk.
        QCOMPARE(RaidCalc::arrayReadMBs(4, RaidLevel::raid10, 200), qint64(800));
        QCOMPARE(RaidCalc::arrayWriteMBs(4, RaidLevel::raid10, 200), qint64(400));
        QCOMPARE(RaidCalc::arrayWriteMBs(3, RaidLevel::raid1, 150), qint64(150));
        QCOMPARE(RaidCalc::arrayReadMBs(3, RaidLevel::raid1, 150), qint64(450));
        QVERIFY(!RaidCalc::arrayReadMBs(3, RaidLevel::raid1, 0));
        // The parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(RaidCalc::diskChoices(RaidLevel::raid10, 10), (QList<int>{4, 6, 8, 10}));
        QCOMPARE(RaidCalc::diskChoices(RaidLevel::raid5, 10), (QList<int>{3, 4, 5, 6, 7, 8, 9, 10}));
        QVERIFY(RaidCalc::diskChoices(RaidLevel::raid6, 3).isEmpty());
        QCOMPARE(RaidCalc::formatCapacity(4000), QStringLiteral("4000 GB"));
        // TB appears when the amount divides evenly by 1024: 4096 / 1024 = 4, while 4000 stays in
        // GB.
        QCOMPARE(RaidCalc::formatCapacity(4096), QStringLiteral("4 TB (4096 GB)"));
        QCOMPARE(RaidCalc::formatCapacity(1000), QStringLiteral("1000 GB"));
    }

    void raidReaders()
    {
        for (const QString &t : {QStringLiteral("raid 5"), QStringLiteral("RAID5"), QStringLiteral(" 5 ")})
            QCOMPARE(RaidCalc::parseLevel(t), RaidLevel::raid5);
        QCOMPARE(RaidCalc::parseLevel(QStringLiteral("10")), RaidLevel::raid10);
        QVERIFY(!RaidCalc::parseLevel(QStringLiteral("RAID-5")));
        QVERIFY(!RaidCalc::parseLevel(QStringLiteral("3")));
        // A dot before exactly three digits groups thousands, so "1.250" is 1250, but "2.0004" is
        // a decimal. Decimals must lie very close to a whole number: 2.9996 becomes 3 and 2.002 is
        // refused. A foreign unit is refused too, not converted.
        const QList<QPair<QString, std::optional<qint64>>> sizes{
            {"2.0004", 2}, {"2,002", {}}, {"500gb", 500}, {"500 MB/s", {}}, {"1 TB", {}}, {"1.000", 1000}, {"1.250", 1250},
            {"1000 GB", 1000}, {"", {}}, {"1,5", {}}, {"2,9996", 3}};
        for (const auto &[text, value] : sizes)
            QCOMPARE(RaidCalc::parseIntGb(text), value);
        // A speed field names its own unit.
        QCOMPARE(RaidCalc::parseIntGb(QStringLiteral("500 MB/s"), QStringLiteral("MB/s")), qint64(500));
    }
};

// The class with Q_OBJECT stands in a .cpp, so the moc output has to be included after it.
VELTARO_TEST_GUILESS_MAIN(TestUnitCalculators)
#include "tst_unit_calculators.moc"
