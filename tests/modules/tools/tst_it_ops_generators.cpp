#include "support/test_main.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/number_system_exercise.h"
#include "modules/tools/screens/image_size_exercise_screen.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <limits>

// The generated exercises beside the calculators: their draws, acceptance ranges and checkers.
class TestItOpsGenerators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void imageSizeFigures_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("answer");
        QTest::newRow("easy fallback, 111.6 KiB") << 10.0 << 8.0 << 96.0 << 8 << 1 << qint64(112);
        QTest::newRow("medium fallback, 6.93 MiB") << 17.9 << 9.7 << 300.0 << 24 << 2 << qint64(7);
        QTest::newRow("hard fallback, 265.52 MiB") << 42.0 << 29.7 << 600.0 << 32 << 2 << qint64(266);
    }
    void imageSizeFigures()
    {
        QFETCH(double, length);
        QFETCH(double, width);
        QFETCH(double, dpi);
        QFETCH(int, depth);
        QFETCH(int, unit);
        QFETCH(qint64, answer);
        QCOMPARE(ImageSizeCalc::compute(depth, unit, dpi, length, width)->roundedUp, answer);
        const ImageSizeQuestion q{length, width, dpi, depth, unit, answer, ImageSizeDifficulty::easy};
        QVERIFY(ImageSizeExerciseGenerator::check(q, QString::number(answer)).correct);
        QVERIFY(!ImageSizeExerciseGenerator::check(q, QString::number(answer - 1)).correct);
    }

    void imageSizeReadsAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("correct");
        QTest::newRow("digits") << "112" << true;
        QTest::newRow("unit after a blank") << "112 KiB" << true;
        QTest::newRow("blanks around") << "  112  " << true;
        QTest::newRow("decimal zero") << "112,0" << false;
        QTest::newRow("unit glued") << "112KiB" << false;
        QTest::newRow("one less") << "111" << false;
        QTest::newRow("empty") << "" << false;
    }
    void imageSizeReadsAnswers()
    {
        QFETCH(QString, text);
        QFETCH(bool, correct);
        const ImageSizeQuestion q{10.0, 8.0, 96, 8, 1, 112, ImageSizeDifficulty::easy};
        const ImageSizeCheckResult r = ImageSizeExerciseGenerator::check(q, text);
        QCOMPARE(r.correct, correct);
        QCOMPARE(r.expected, qint64(112));
    }

    // Length, width, dpi, depth, then the unit's fraction (not on easy), per attempt; the first
    // attempt whose rounded-up size lies in its range is the question.
    void imageSizeDraws()
    {
        const QList<QList<double>> lengths = {{6.0, 8.0, 9.7, 10.0, 12.0, 15.0},
                                              {8.0, 9.7, 10.0, 12.0, 15.0, 17.9, 20.0, 21.0, 24.0, 25.0, 29.7},
                                              {21.0, 24.0, 25.0, 29.7, 30.0, 35.0, 40.0, 42.0, 50.0}};
        const QList<QList<double>> widths = {{5.0, 6.0, 7.4, 8.0, 9.7, 10.0, 12.0},
                                             {5.0, 7.4, 8.0, 9.7, 10.0, 12.0, 15.0, 16.0, 18.0, 21.0},
                                             {21.0, 24.0, 25.0, 29.7, 30.0, 35.0, 40.0, 42.0}};
        const QList<QList<double>> dpis = {{72, 96, 150}, {150, 200, 300}, {300, 400, 600}};
        const QList<QList<int>> depths = {{8, 8, 16, 24}, {8, 16, 24, 24, 24, 32}, {24, 24, 32, 32}};
        const auto accepted = [](int d, int unit, qint64 size) {
            if (d == 0)
                return size >= 5 && size <= 120;
            if (d == 1)
                return unit == 1 ? size >= 10 && size <= 500 : size >= 3 && size <= 200;
            return unit == 2 ? size >= 50 && size <= 4000 : size >= 1 && size <= 40;
        };
        int retried = 0;
        for (int d = 0; d < 3; ++d) {
            for (int seed = 0; seed < 300; ++seed) {
                SeededRandom random(seed);
                const ImageSizeQuestion q = ImageSizeExerciseGenerator::generate(random, ImageSizeDifficulty(d));
                SeededRandom replay(seed);
                ImageSizeQuestion expected;
                for (int attempt = 0;; ++attempt) {
                    QVERIFY(attempt < 160);
                    expected = {lengths[d].at(replay.nextInt(lengths[d].size())), widths[d].at(replay.nextInt(widths[d].size())),
                                dpis[d].at(replay.nextInt(3)), depths[d].at(replay.nextInt(depths[d].size())), 1, 0,
                                ImageSizeDifficulty(d)};
                    if (d == 1)
                        expected.unitExp = replay.nextDouble() < 0.8 ? 2 : 1;
                    else if (d == 2)
                        expected.unitExp = replay.nextDouble() < 0.7 ? 2 : 3;
                    expected.answer = ImageSizeCalc::compute(expected.bitDepth, expected.unitExp, expected.dpi,
                                                             expected.lengthCm, expected.widthCm)
                                          ->roundedUp;
                    if (accepted(d, expected.unitExp, expected.answer))
                        break;
                    ++retried;
                }
                QCOMPARE(q, expected);
            }
        }
        QVERIFY(retried > 0);
    }


    void downloadTimes_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("sizeExp");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("speedExp");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("time");  // "d h min s", empty: rejected
        QTest::newRow("easy, 2.1 s up to 3") << 0 << 2 << 20.0 << 2 << 80.0 << "0 0 0 3";
        QTest::newRow("easy, 0.5 s rounds to 1") << 0 << 1 << 32.0 << 1 << 512.0 << "";
        QTest::newRow("easy, a minute or more") << 0 << 2 << 400.0 << 2 << 8.0 << "";
        QTest::newRow("easy fallback") << 0 << 2 << 50.0 << 2 << 10.0 << "0 0 0 42";
        QTest::newRow("medium, 65.5 s up to 2 min") << 1 << 2 << 8.0 << 1 << 1024.0 << "0 0 2 0";
        QTest::newRow("medium, one minute") << 1 << 2 << 8.0 << 2 << 8.0 << "";
        QTest::newRow("medium fallback") << 1 << 3 << 700.0 << 2 << 300.0 << "0 5 35 0";
        QTest::newRow("hard, 3580 min") << 2 << 3 << 8.0 << 1 << 320.0 << "2 11 40 0";
        QTest::newRow("hard, beyond 30 days") << 2 << 3 << 64.0 << 1 << 64.0 << "";
        QTest::newRow("hard fallback") << 2 << 3 << 800.0 << 2 << 8.0 << "9 22 37 0";
    }
    void downloadTimes()
    {
        QFETCH(int, difficulty);
        QFETCH(int, sizeExp);
        QFETCH(double, size);
        QFETCH(int, speedExp);
        QFETCH(double, speed);
        QFETCH(QString, time);
        const auto q = DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty(difficulty), sizeExp, speedExp, size, speed);
        QCOMPARE(q.has_value(), !time.isEmpty());
        if (q)
            QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(q->days).arg(q->hours).arg(q->minutes).arg(q->seconds), time);
    }

    void downloadLabelsAndCheck()
    {
        const DownloadTimeQuestion gig = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::medium, 3, 3, 500, 2.5);
        QCOMPARE(gig.speedLabel(), QStringLiteral("2.5 Gbit/s"));
        QCOMPARE(gig.sizeLabel(), QStringLiteral("500 GiB"));
        const DownloadTimeQuestion hard = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::hard, 3, 2, 800, 8);
        QVERIFY(DownloadTimeExerciseGenerator::check(hard, 9, 22, 37, std::nullopt).allCorrect());
        QVERIFY(!DownloadTimeExerciseGenerator::check(hard, std::nullopt, 22, 37, 0).allCorrect());
        const DownloadTimeQuestion medium = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::medium, 3, 2, 700, 300);
        const DownloadTimeCheckResult m = DownloadTimeExerciseGenerator::check(medium, 99, 5, 35, 17);
        QVERIFY(m.daysOk && m.allCorrect() && !m.secondsOk);
        const DownloadTimeQuestion easy = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::easy, 2, 2, 50, 10);
        QVERIFY(DownloadTimeExerciseGenerator::check(easy, std::nullopt, 5, 5, 42).allCorrect());
        QVERIFY(!DownloadTimeExerciseGenerator::check(easy, 0, 0, 0, std::nullopt).allCorrect());
    }

    // The row, the size and the speed per attempt; the first attempt that builds is the question.
    void downloadDraws()
    {
        const QList<double> sizes = {8, 10, 12, 16, 20, 25, 32, 40, 50, 64, 80, 100, 128, 200, 250, 400, 500, 700, 800};
        const QList<double> speeds = {8, 10, 16, 20, 25, 40, 50, 80, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000};
        const QList<double> kilo = {64, 128, 256, 320, 512, 768, 1024};
        const QList<double> giga = {1, 2, 2.5, 5, 10};
        // Per difficulty and row: size offset and count, speed list, offset and count, exponents.
        struct Row { int so, sn; const QList<double> *sp; int po, pn, se, pe; };
        const QList<QList<Row>> rows = {
            {{4, 12, &speeds, 0, 8, 2, 2}, {4, 12, &speeds, 0, 8, 2, 2}, {8, 8, &speeds, 0, 6, 2, 2},
             {6, 10, &kilo, 0, 5, 1, 1}, {6, 10, &speeds, 1, 7, 2, 2}},
            {{0, 19, &speeds, 0, 18, 3, 2}, {0, 19, &speeds, 0, 18, 3, 2}, {0, 19, &speeds, 0, 18, 3, 2},
             {0, 19, &speeds, 0, 18, 3, 2}, {0, 19, &speeds, 0, 18, 3, 2}, {0, 19, &speeds, 0, 18, 3, 2},
             {0, 14, &kilo, 0, 7, 2, 1}, {0, 14, &kilo, 0, 7, 2, 1}, {6, 12, &speeds, 0, 8, 2, 2}, {8, 10, &giga, 0, 5, 3, 3}},
            {{11, 8, &speeds, 0, 6, 3, 2}, {0, 10, &kilo, 0, 4, 3, 1}, {0, 8, &speeds, 4, 10, 4, 2}, {13, 6, &speeds, 0, 4, 3, 2}}};
        for (int d = 0; d < 3; ++d) {
            for (int seed = 0; seed < 200; ++seed) {
                SeededRandom random(seed);
                const DownloadTimeQuestion q = DownloadTimeExerciseGenerator::generate(random, DownloadTimeDifficulty(d));
                SeededRandom replay(seed);
                std::optional<DownloadTimeQuestion> expected;
                for (int attempt = 0; attempt < 120 && !expected; ++attempt) {
                    const Row &r = rows[d].at(replay.nextInt(rows[d].size()));
                    const double size = sizes.at(r.so + replay.nextInt(r.sn));
                    const double speed = r.sp->at(r.po + replay.nextInt(r.pn));
                    expected = DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty(d), r.se, r.pe, size, speed);
                }
                QVERIFY(expected);
                QCOMPARE(q, *expected);
            }
        }
    }


    void numberSystemTexts()
    {
        QCOMPARE(NumSysBaseX::format(NumSysBase::binary, 100000), QStringLiteral("0001 1000 0110 1010 0000"));
        QCOMPARE(NumSysBaseX::format(NumSysBase::hex, 100000), QStringLiteral("186A0"));
        QCOMPARE(NumSysBaseX::format(NumSysBase::binary, 5), QStringLiteral("0101"));
        QCOMPARE(NumSysBaseX::format(NumSysBase::octal, 18), QStringLiteral("22"));
        const NumSysQuestion q{18, NumSysBase::decimal, NumSysBase::binary};
        QCOMPARE(q.givenWithBase(), QString::fromUtf8("18₁₀"));
    }

    void numberSystemReads_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");  // -1: none
        QTest::newRow("decimal with dots") << int(NumSysBase::decimal) << "12.345" << qint64(12345);
        QTest::newRow("binary prefix, groups") << int(NumSysBase::binary) << " 0B0001 0010 " << qint64(18);
        QTest::newRow("octal prefix") << int(NumSysBase::octal) << "0o22" << qint64(18);
        QTest::newRow("octal digit 8") << int(NumSysBase::octal) << "28" << qint64(-1);
        QTest::newRow("hex lower with prefix") << int(NumSysBase::hex) << "0x186a0" << qint64(100000);
        QTest::newRow("hex beyond 64 bits saturates") << int(NumSysBase::hex) << "FFFFFFFFFFFFFFFFFFFF"
                                                      << std::numeric_limits<qint64>::max();
        QTest::newRow("empty") << int(NumSysBase::decimal) << " " << qint64(-1);
    }
    void numberSystemReads()
    {
        QFETCH(int, base);
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(NumSysBaseX::parse(NumSysBase(base), text).value_or(-1), value);
    }

    // Partial credit: the answer right-aligned to the expected digits.
    void numberSystemCredit_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("matched");
        QTest::addColumn<int>("total");
        QTest::newRow("hex one digit off") << qint64(100000) << int(NumSysBase::hex) << "0x186a1" << false << 4 << 5;
        QTest::newRow("hex right with prefix") << qint64(100000) << int(NumSysBase::hex) << "0x186a0" << true << 5 << 5;
        QTest::newRow("binary empty") << qint64(18) << int(NumSysBase::binary) << "" << false << 6 << 8;
        QTest::newRow("binary one bit off") << qint64(18) << int(NumSysBase::binary) << "10011" << false << 7 << 8;
        QTest::newRow("binary right, ungrouped") << qint64(18) << int(NumSysBase::binary) << "10010" << true << 8 << 8;
    }
    void numberSystemCredit()
    {
        QFETCH(qint64, value);
        QFETCH(int, to);
        QFETCH(QString, answer);
        QFETCH(bool, correct);
        QFETCH(int, matched);
        QFETCH(int, total);
        const NumSysCheckResult r = NumSysExerciseGenerator::check({value, NumSysBase::decimal, NumSysBase(to)}, answer);
        QCOMPARE(r.correct, correct);
        QCOMPARE(r.matched, matched);
        QCOMPARE(r.total, total);
    }

    // The direction, then the bound and the value; hard draws its two bases from the three
    // without octal, the target again while it equals the source.
    void numberSystemDraws()
    {
        const QList<NumSysBase> three = {NumSysBase::decimal, NumSysBase::binary, NumSysBase::hex};
        for (int d = 0; d < 3; ++d) {
            for (int seed = 0; seed < 300; ++seed) {
                SeededRandom random(seed);
                const NumSysQuestion q = NumSysExerciseGenerator::generate(random, NumSysDifficulty(d));
                SeededRandom replay(seed);
                NumSysQuestion e;
                if (d == 2) {
                    e.fromBase = three.at(replay.nextInt(3));
                    do
                        e.toBase = three.at(replay.nextInt(3));
                    while (e.toBase == e.fromBase);
                    e.value = replay.nextInt(91809) + 8192;
                } else {
                    const qint64 r = replay.nextInt(100);
                    const auto pair = [&](NumSysBase a, NumSysBase b) {
                        const bool coin = replay.nextInt(2) == 0;
                        e.fromBase = coin ? a : b;
                        e.toBase = coin ? b : a;
                    };
                    if (r < 30)
                        pair(NumSysBase::binary, NumSysBase::decimal);
                    else if (r < 55)
                        pair(NumSysBase::hex, NumSysBase::decimal);
                    else if (r < (d == 1 ? 70 : 85))
                        pair(NumSysBase::binary, NumSysBase::hex);
                    else
                        pair(NumSysBase::octal, three.at(replay.nextInt(3)));
                    if (d == 1) {
                        e.value = replay.nextInt(8128) + 64;
                    } else {
                        qint64 bound = 255;
                        if (e.fromBase == NumSysBase::binary || e.toBase == NumSysBase::binary)
                            bound = replay.nextInt(2) == 0 ? 15 : 255;
                        else if (e.fromBase == NumSysBase::hex || e.toBase == NumSysBase::hex)
                            bound = replay.nextInt(100) < 20 ? 1023 : 255;
                        e.value = replay.nextInt(bound) + 1;
                    }
                }
                QCOMPARE(q, e);
            }
        }
    }

    void imageSizeDimensionTexts()
    {
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(29.7, QStringLiteral("de")), QStringLiteral("29,7"));
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(29.7, QStringLiteral("es")), QStringLiteral("29,7"));
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(29.7, QStringLiteral("en")), QStringLiteral("29.7"));
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(21.0, QStringLiteral("de")), QStringLiteral("21"));
    }
};

VELTARO_TEST_MAIN(TestItOpsGenerators)
#include "tst_it_ops_generators.moc"
