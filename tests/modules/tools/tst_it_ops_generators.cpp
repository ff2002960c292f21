/*
 * Checks the exercise generators for image size, download time, number systems and RAID, along
 * with the checkers that judge typed answers. The draw tests seed two generators alike, give one
 * to the code under test and replay the expected draws on the other, so the order and number of
 * draws are part of what is fixed: one draw more or less shifts everything after it. Other tests
 * feed known figures to the calculation, or typed texts to the checker. In the loops over
 * difficulty, 0 is easy, 1 medium and 2 hard.
 */
#include "support/test_main.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/number_system_exercise.h"
#include "modules/tools/models/raid_calc.h"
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
        // 10 cm at 96 dpi are 10 / 2.54 * 96 = 377.95 pixels, 8 cm are 302.36. Their product at
        // one byte each is about 114279 bytes, divided by 1024 is 111.6, rounded up 112. The pixel
        // counts are not rounded in between. The unit is the power of 1024: 1 is KiB, 2 is MiB.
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
        // The calculator takes depth and unit first, the question takes them last, so the two
        // argument lists must not be copied from each other. The result is dereferenced directly,
        // as these figures must be computable.
        QCOMPARE(ImageSizeCalc::compute(depth, unit, dpi, length, width)->roundedUp, answer);
        const ImageSizeQuestion q{length, width, dpi, depth, unit, answer, ImageSizeDifficulty::easy};
        QVERIFY(ImageSizeExerciseGenerator::check(q, QString::number(answer)).correct);
        // One below is the value cut off instead of rounded up, 111 for 111.6, and has to be
        // refused.
        QVERIFY(!ImageSizeExerciseGenerator::check(q, QString::number(answer - 1)).correct);
    }

    void imageSizeReadsAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("correct");
        QTest::newRow("digits") << "112" << true;
        QTest::newRow("unit after a blank") << "112 KiB" << true;
        QTest::newRow("blanks around") << "  112  " << true;
        // Equal in value but refused: the answer is a whole number, and a decimal part is not
        // accepted even when it is zero.
        QTest::newRow("decimal zero") << "112,0" << false;
        // The one reader of typed numbers: the asked unit with or without a blank, no other.
        QTest::newRow("unit glued") << "112KiB" << true;
        // The number is right for KiB, but a typed unit has to be the one asked for.
        QTest::newRow("another unit") << "112 MiB" << false;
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
        // The expected number is reported for each input, including the right and the empty one.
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
        // A value listed more than once is drawn more often: on easy, 8 bits fill two of four
        // places and so come up half the time. Removing the repeats would change the odds and each
        // later draw.
        const QList<QList<int>> depths = {{8, 8, 16, 24}, {8, 16, 24, 24, 24, 32}, {24, 24, 32, 32}};
        // Easy is in KiB only and accepts 5 to 120. Medium takes 10 to 500 KiB or 3 to 200 MiB,
        // hard 50 to 4000 MiB or 1 to 40 GiB. Both ends belong to the range.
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
                    // Bounds the replay: a seed that finds no accepted size in 160 attempts fails
                    // the test instead of looping on.
                    QVERIFY(attempt < 160);
                    // The order of these draws matters, and braces guarantee it: the values in a
                    // braced list are evaluated from left to right. As arguments of an ordinary
                    // function call their order would be left to the compiler.
                    expected = {lengths[d].at(replay.nextInt(lengths[d].size())), widths[d].at(replay.nextInt(widths[d].size())),
                                dpis[d].at(replay.nextInt(3)), depths[d].at(replay.nextInt(depths[d].size())), 1, 0,
                                ImageSizeDifficulty(d)};
                    // Only medium and hard spend a draw on the unit. Easy keeps the KiB set above,
                    // and drawing here for it as well would shift the next attempt.
                    if (d == 1)
                        expected.unitExp = replay.nextDouble() < 0.8 ? 2 : 1;
                    else if (d == 2)
                        expected.unitExp = replay.nextDouble() < 0.7 ? 2 : 3;
                    // The size comes from the same calculator the exercises rely on, so this test
                    // is about draws and ranges; the arithmetic has its own figures above.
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
        // At least one rejected attempt has to occur among the seeds, otherwise the retry path
        // would not have been compared.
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
        // Sizes count in powers of 1024 and speeds in powers of 1000: 20 MiB are 167772160 bits,
        // at 80 Mbit/s 2.097 s, rounded up to 3.
        QTest::newRow("easy, 2.1 s up to 3") << 0 << 2 << 20.0 << 2 << 80.0 << "0 0 0 3";
        // 32 KiB at 512 kbit/s take 0.512 s, which rounds up to a single second and is turned
        // down.
        QTest::newRow("easy, 0.5 s rounds to 1") << 0 << 1 << 32.0 << 1 << 512.0 << "";
        QTest::newRow("easy, a minute or more") << 0 << 2 << 400.0 << 2 << 8.0 << "";
        QTest::newRow("easy fallback") << 0 << 2 << 50.0 << 2 << 10.0 << "0 0 0 42";
        // Above easy the rounding is to whole minutes: 65.5 s are more than one minute and become
        // 2, with the seconds left at 0.
        QTest::newRow("medium, 65.5 s up to 2 min") << 1 << 2 << 8.0 << 1 << 1024.0 << "0 0 2 0";
        // 8.4 s round up to one minute, which medium turns down just as easy turns down one
        // second.
        QTest::newRow("medium, one minute") << 1 << 2 << 8.0 << 2 << 8.0 << "";
        QTest::newRow("medium fallback") << 1 << 3 << 700.0 << 2 << 300.0 << "0 5 35 0";
        // 8 GiB at 320 kbit/s take 214748 s, that is 3579.1 minutes, rounded up to 3580. Two days
        // take 2880 of them, and the other 700 are 11 h 40 min.
        QTest::newRow("hard, 3580 min") << 2 << 3 << 8.0 << 1 << 320.0 << "2 11 40 0";
        // About 99 days, past the limit, so no question is built.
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
        // A row with an empty time expects no question at all. Only an accepted one has parts to
        // compare.
        QCOMPARE(q.has_value(), !time.isEmpty());
        if (q)
            QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(q->days).arg(q->hours).arg(q->minutes).arg(q->seconds), time);
    }

    void downloadLabelsAndCheck()
    {
        // The result of build is dereferenced without a test here and below, so the figures have
        // to be ones the difficulty accepts; 500 GiB at 2.5 Gbit/s take about 28.6 minutes.
        const DownloadTimeQuestion gig = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::medium, 3, 3, 500, 2.5);
        QCOMPARE(gig.speedLabel(), QStringLiteral("2.5 Gbit/s"));
        QCOMPARE(gig.sizeLabel(), QStringLiteral("500 GiB"));
        const DownloadTimeQuestion hard = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::hard, 3, 2, 800, 8);
        // Hard asks for days, hours and minutes, so missing seconds do no harm. A missing day
        // count in the next check does, although the other parts are right.
        QVERIFY(DownloadTimeExerciseGenerator::check(hard, 9, 22, 37, std::nullopt).allCorrect());
        QVERIFY(!DownloadTimeExerciseGenerator::check(hard, std::nullopt, 22, 37, 0).allCorrect());
        const DownloadTimeQuestion medium = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::medium, 3, 2, 700, 300);
        // Medium ignores days and seconds. The day part then counts as right even for 99, whereas
        // the seconds keep their own verdict of wrong without spoiling the whole answer.
        const DownloadTimeCheckResult m = DownloadTimeExerciseGenerator::check(medium, 99, 5, 35, 17);
        QVERIFY(m.daysOk && m.allCorrect() && !m.secondsOk);
        const DownloadTimeQuestion easy = *DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty::easy, 2, 2, 50, 10);
        // On easy only the seconds decide: 5 hours and 5 minutes too many change nothing, and
        // seconds left empty are wrong.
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
        // The first easy row starts at index 4 of the sizes and takes 12 of them, 20 to 400, with
        // the first 8 speeds, 8 to 80, both with exponent 2: MiB at Mbit/s. Repeated rows raise
        // the odds, so that row comes up in two of five draws and the first medium row in six of
        // ten.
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
                    // A row, a size and a speed are drawn in separate statements, which fixes
                    // their order. A rejected combination has used up its three draws, and the
                    // next attempt goes on from there.
                    const Row &r = rows[d].at(replay.nextInt(rows[d].size()));
                    const double size = sizes.at(r.so + replay.nextInt(r.sn));
                    const double speed = r.sp->at(r.po + replay.nextInt(r.pn));
                    expected = DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty(d), r.se, r.pe, size, speed);
                }
                // Every seed tried must reach an accepted question within 120 attempts; a replay
                // without one fails here before it is dereferenced.
                QVERIFY(expected);
                QCOMPARE(q, *expected);
            }
        }
    }


    void numberSystemTexts()
    {
        // 100000 has 17 binary digits and is padded with zeros to 20, the next multiple of four,
        // then grouped. In the same way 5 becomes 0101. Hex and octal stay unpadded.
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
        // Dots are read as grouping in a decimal number and dropped, so 12.345 is twelve thousand
        // and not a fraction.
        QTest::newRow("decimal with dots") << int(NumSysBase::decimal) << "12.345" << qint64(12345);
        // The prefix is accepted in upper and lower case, and blanks around it or between groups
        // are ignored: 00010010 is 16 + 2 = 18.
        QTest::newRow("binary prefix, groups") << int(NumSysBase::binary) << " 0B0001 0010 " << qint64(18);
        QTest::newRow("octal prefix") << int(NumSysBase::octal) << "0o22" << qint64(18);
        // 8 is no octal digit, and one wrong digit refuses the whole text instead of reading the 2
        // before it.
        QTest::newRow("octal digit 8") << int(NumSysBase::octal) << "28" << qint64(-1);
        QTest::newRow("hex lower with prefix") << int(NumSysBase::hex) << "0x186a0" << qint64(100000);
        // Twenty hex digits need 80 bits. The value stops at the largest 64-bit number, so it can
        // neither wrap around into a small right-looking one nor count as unreadable.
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
        // 100000 is 186A0 in hex. Without the prefix and regardless of case, 186a1 agrees in the
        // first four digits and misses the last.
        QTest::newRow("hex one digit off") << qint64(100000) << int(NumSysBase::hex) << "0x186a1" << false << 4 << 5;
        QTest::newRow("hex right with prefix") << qint64(100000) << int(NumSysBase::hex) << "0x186a0" << true << 5 << 5;
        // 18 is expected as 00010010, and the answer is filled with zeros from the left to the
        // same 8 digits. An empty answer therefore matches the six zeros, but is still not
        // correct.
        QTest::newRow("binary empty") << qint64(18) << int(NumSysBase::binary) << "" << false << 6 << 8;
        // 10011 becomes 00010011 and differs from 00010010 in the last digit only, which gives 7
        // of 8.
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
        // The source base is decimal throughout; only the value and the target base enter the
        // comparison of digits.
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
                    // A target equal to the source is thrown away and drawn again, so this step
                    // takes a varying number of draws before the value follows.
                    do
                        e.toBase = three.at(replay.nextInt(3));
                    while (e.toBase == e.fromBase);
                    // nextInt stays below its argument, so the value lies between 8192 and 100000,
                    // both included.
                    e.value = replay.nextInt(91809) + 8192;
                } else {
                    // One draw out of 100 picks the pair of bases: 30 for binary and decimal, 25
                    // for hex and decimal. Binary and hex get 15 on medium and 30 on easy, and
                    // octal takes what is left, 30 or 15.
                    const qint64 r = replay.nextInt(100);
                    // The coin for the direction is drawn inside the call, so in the octal case
                    // the partner base, an argument, is drawn before it. Drawing the coin first
                    // would break the sequence.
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
                        // Medium spends a single draw on the value, from 64 to 8191, whatever the
                        // bases are.
                        e.value = replay.nextInt(8128) + 64;
                    } else {
                        // Binary is tested first, so a pair of binary and hex takes the binary
                        // bound of 15 or 255. Octal with decimal fits neither branch, keeps 255
                        // and spends no draw on the bound. The value then runs from 1 to the
                        // bound, never 0.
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

    // A question is kept only when its given fields fit exactly one uniform array of the
    // tables, counting every level, also those the difficulty does not draw.
    void raidUniqueness_data()
    {
        QTest::addColumn<RaidScenario>("scenario");
        QTest::addColumn<QList<RaidField>>("given");
        QTest::addColumn<int>("maxDisks");
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<bool>("unique");
        const QList<qint64> easy{100, 200, 250, 500, 1000}, medium{250, 500, 750, 1000, 2000, 4000};
        using F = RaidField;
        // Two disks of 500 have 1000 gross, and 500 net is half of it. With count and size given,
        // only mirroring fits.
        QTest::newRow("only RAID 1 fits") << RaidScenario::uniform(2, 500, RaidLevel::raid1)
                                          << QList<F>{F::anzahl, F::groesse, F::brutto, F::netto} << 6 << easy << true;
        // Gross and net are both 1000, and the level is given, but count and size are open: all
        // three arrays named in the row add up to 1000 from sizes on the easy list.
        QTest::newRow("2x500, 4x250, 5x200 at RAID 0") << RaidScenario::uniform(2, 500, RaidLevel::raid0)
                                                       << QList<F>{F::brutto, F::netto, F::level} << 6 << easy << false;
        // Four disks of 500 net 1000 both ways: RAID 6 gives up two disks, RAID 10 half of them.
        // The level cannot be told from the four given fields.
        QTest::newRow("RAID 6 or 10 from 4x500") << RaidScenario::uniform(4, 500, RaidLevel::raid6)
                                                 << QList<F>{F::anzahl, F::groesse, F::brutto, F::netto} << 12 << medium
                                                 << false;
        QTest::newRow("RAID 10 of a medium level list") << RaidScenario::uniform(4, 500, RaidLevel::raid10)
                                                        << QList<F>{F::anzahl, F::groesse, F::brutto, F::netto} << 12
                                                        << medium << false;
        // With the level given in place of the net capacity, the same array is settled and the net
        // value follows from it.
        QTest::newRow("net from the rest") << RaidScenario::uniform(4, 500, RaidLevel::raid6)
                                           << QList<F>{F::anzahl, F::groesse, F::brutto, F::level} << 12 << medium << true;
    }
    void raidUniqueness()
    {
        QFETCH(RaidScenario, scenario);
        QFETCH(QList<RaidField>, given);
        QFETCH(int, maxDisks);
        QFETCH(QList<qint64>, sizes);
        QFETCH(bool, unique);
        QCOMPARE(RaidExerciseGenerator::uniquelyDetermined(scenario, given, maxDisks, sizes), unique);
    }

    // Easy and medium questions are uniform arrays whose given fields decide the asked ones;
    // hard questions mix disk sizes and always ask a speed.
    void raidQuestions()
    {
        for (int d = 0; d < 3; ++d) {
            for (int seed = 0; seed < 400; ++seed) {
                SeededRandom random(seed);
                const RaidQuestion q = RaidExerciseGenerator::generate(random, RaidDifficulty(d));
                SeededRandom again(seed);
                // A second generator with the same seed must lead to an equal question, which is
                // what lets a seed stand for a task.
                QCOMPARE(RaidExerciseGenerator::generate(again, RaidDifficulty(d)), q);
                const RaidScenario &s = q.scenario;
                // Holds for mixed arrays as well, because groesseGb is then the size of the
                // smallest disk: 250, 1000 and 500 count as three times 250, so 750 gross.
                QCOMPARE(s.bruttoGb, s.anzahl() * s.groesseGb());
                QCOMPARE(s.nettoGb, *RaidCalc::nettoGb(s.anzahl(), s.groesseGb(), s.level));
                for (RaidField f : q.askedFields)
                    QVERIFY(!q.givenFields.contains(f));
                if (d < 2) {
                    QVERIFY(!s.mixedSizes());
                    QVERIFY(q.askedFields.size() == 1 || q.askedFields.size() == 2);
                    // Count, size, gross, net and level are five fields, and each is either given
                    // or asked here. The two speeds belong to hard questions.
                    QCOMPARE(q.givenFields.size() + q.askedFields.size(), qsizetype(5));
                    // The largest count and the size list have to be those of the difficulty. A
                    // longer list could find a second fitting array and call a good question
                    // ambiguous.
                    QVERIFY(RaidExerciseGenerator::uniquelyDetermined(s, q.givenFields, d == 0 ? 6 : 12,
                                                                      d == 0 ? QList<qint64>{100, 200, 250, 500, 1000}
                                                                             : QList<qint64>{250, 500, 750, 1000, 2000, 4000}));
                    QVERIFY(q.extraGivenLines(QStringLiteral("de")).isEmpty());
                    if (d == 0)
                        QVERIFY(s.level == RaidLevel::raid0 || s.level == RaidLevel::raid1 || s.level == RaidLevel::raid5);
                    // What follows applies to hard questions only, where mixed sizes rule out the
                    // uniqueness test used above.
                    continue;
                }
                QVERIFY(s.mixedSizes());
                QVERIFY(s.anzahl() <= 10);
                QVERIFY(q.askedFields.size() == 2 || q.askedFields.size() == 3);
                QVERIFY(q.askedFields.contains(RaidField::lesen) || q.askedFields.contains(RaidField::schreiben));
                // Level, count and sizes are given in each hard question, as the capacities and
                // speeds are worked out from them.
                for (RaidField f : {RaidField::level, RaidField::anzahl, RaidField::groesse}) {
                    QVERIFY(!q.askedFields.contains(f));
                    QVERIFY(q.givenFields.contains(f));
                }
                // The array's speeds come from those of a single disk, which the question has to
                // carry; both are dereferenced here and must be set.
                QCOMPARE(s.readMBs, RaidCalc::arrayReadMBs(s.anzahl(), s.level, *q.diskReadMBs));
                QCOMPARE(s.writeMBs, RaidCalc::arrayWriteMBs(s.anzahl(), s.level, *q.diskWriteMBs));
                // Equal read and write speeds are merged into one line, different ones take two.
                QCOMPARE(q.extraGivenLines(QStringLiteral("de")).size(), qsizetype(*q.diskReadMBs == *q.diskWriteMBs ? 1 : 2));
            }
        }
    }

    // The first hard draws: level, disk count, one size per disk, the read speed, the coin for
    // the write speed.
    void raidHardDraws()
    {
        // The lists are indexed by the draws, so their order counts as much as their content.
        const QList<RaidLevel> levels{RaidLevel::raid5, RaidLevel::raid6, RaidLevel::raid10, RaidLevel::raid0, RaidLevel::raid1};
        const QList<qint64> sizes{250, 500, 750, 1000, 2000, 4000}, speeds{80, 100, 120, 150, 200, 250};
        for (int seed = 0; seed < 200; ++seed) {
            SeededRandom random(seed);
            const RaidQuestion q = RaidExerciseGenerator::generate(random, RaidDifficulty::hard);
            SeededRandom replay(seed);
            const RaidLevel level = levels.at(replay.nextInt(5));
            // The level has to be drawn first, since it decides which disk counts up to 10 can be
            // chosen and thereby the range of the next draw.
            const QList<int> counts = RaidCalc::diskChoices(level, 10);
            const int disks = counts.at(replay.nextInt(counts.size()));
            QList<qint64> drawn;
            for (int i = 0; i < disks; ++i)
                drawn.append(sizes.at(replay.nextInt(sizes.size())));
            // A hard question needs mixed sizes. If all disks came out equal, one random disk is
            // changed: four times 500 gets one 250, and four times 250 gets one 500. The extra
            // draw for the position happens only in this case.
            if (drawn.count(drawn.first()) == disks)
                drawn[replay.nextInt(disks)] = drawn.first() == 250 ? 500 : 250;
            const qint64 read = speeds.at(replay.nextInt(6));
            // Heads reuses the read speed without another draw. Tails draws again and may still
            // hit the same value, so equal speeds come up more than half the time.
            const qint64 write = replay.nextBool() ? read : speeds.at(replay.nextInt(6));
            QCOMPARE(q.scenario.level, level);
            QCOMPARE(q.scenario.sizesGb, drawn);
            QCOMPARE(*q.diskReadMBs, read);
            QCOMPARE(*q.diskWriteMBs, write);
        }
    }

    // Without an accepted draw, easy asks the net capacity of four given fields and medium the
    // gross and net capacity of a RAID 5, 6 or 10.
    void raidFallbacks()
    {
        for (int seed = 0; seed < 50; ++seed) {
            SeededRandom easy(seed);
            // The last argument is the number of attempts. Zero skips the draws that could be
            // rejected and leads straight to the fallback, which the ordinary draws would rarely
            // show.
            const RaidQuestion e = RaidExerciseGenerator::generate(easy, RaidDifficulty::easy, 0);
            QCOMPARE(e.givenFields, (QList<RaidField>{RaidField::anzahl, RaidField::groesse, RaidField::brutto, RaidField::level}));
            QCOMPARE(e.askedFields, QList<RaidField>{RaidField::netto});
            SeededRandom medium(seed);
            const RaidQuestion m = RaidExerciseGenerator::generate(medium, RaidDifficulty::medium, 0);
            QCOMPARE(m.givenFields, (QList<RaidField>{RaidField::anzahl, RaidField::groesse, RaidField::level}));
            // Level, count and size are given, so both capacities follow in turn: gross from count
            // and size, net from the level as well.
            QCOMPARE(m.askedFields, (QList<RaidField>{RaidField::brutto, RaidField::netto}));
            QVERIFY(m.scenario.level == RaidLevel::raid5 || m.scenario.level == RaidLevel::raid6
                    || m.scenario.level == RaidLevel::raid10);
        }
    }

    void raidTexts()
    {
        RaidScenario s;
        s.level = RaidLevel::raid5;
        // The sizes are deliberately unsorted. The text lists them in this order, while
        // calculations and the raw answer use the smallest, 250.
        s.sizesGb = {250, 1000, 500};
        s.bruttoGb = 750;
        s.nettoGb = 500;
        s.readMBs = 200;
        QCOMPARE(s.groesseGb(), qint64(250));
        QVERIFY(s.mixedSizes());
        QCOMPARE(s.valueOf(RaidField::groesse), QStringLiteral("250 GB / 1000 GB / 500 GB"));
        QCOMPARE(s.answerRaw(RaidField::groesse), QStringLiteral("250"));
        QCOMPARE(s.valueOf(RaidField::level), QStringLiteral("RAID 5"));
        QCOMPARE(s.answerRaw(RaidField::level), QStringLiteral("5"));
        QCOMPARE(s.valueOf(RaidField::lesen), QStringLiteral("200 MB/s"));
        // The write speed was not set and reads as 0, not as an empty text.
        QCOMPARE(s.valueOf(RaidField::schreiben), QStringLiteral("0 MB/s"));
        // A uniform array names its size once instead of four times.
        QCOMPARE(RaidScenario::uniform(4, 500, RaidLevel::raid10).valueOf(RaidField::groesse), QStringLiteral("500 GB"));
        // The blank in this hint is a narrow no-break space, so an ordinary space in the text
        // would fail the comparison.
        QCOMPARE(RaidFieldX::localizedHint(RaidField::anzahl, QStringLiteral("de")), QStringLiteral("z.\u202FB. 4"));
        QCOMPARE(RaidFieldX::localizedHint(RaidField::lesen, QStringLiteral("de")), QStringLiteral("z. B. 400"));
        // Scenario and fields stay at their defaults: the extra lines depend on the two disk
        // speeds and the language alone.
        RaidQuestion q;
        q.diskReadMBs = 100;
        q.diskWriteMBs = 80;
        QCOMPARE(q.extraGivenLines(QStringLiteral("en")),
                 (QStringList{QStringLiteral("Single-disk read speed: 100 MB/s"), QStringLiteral("Single-disk write speed: 80 MB/s")}));
    }

    // Every asked field on its own, in asked order; units, blanks and a decimal comma within
    // 0.001 of the value pass, a thousands separator does not.
    void raidCheck_data()
    {
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("nettoOk");
        QTest::addColumn<bool>("levelOk");
        QTest::newRow("plain") << "1000" << "5" << true << true;
        QTest::newRow("units and blanks") << " 1000 GB " << "RAID 5" << true << true;
        QTest::newRow("lower case") << "1000gb" << "raid5" << true << true;
        // 999.9995 is 0.0005 away from 1000 and so within the tolerance. The comma is the decimal
        // sign here.
        QTest::newRow("near by comma") << "999,9995" << " 5 " << true << true;
        // By the same rule 1,000 is read as one, not a thousand, and is wrong. The level allows a
        // blank or nothing between RAID and the number, but no hyphen.
        QTest::newRow("thousands separator") << "1,000" << "RAID-5" << false << false;
        QTest::newRow("empty") << "" << "" << false << false;
        // 1500 is the gross capacity of the three disks, the likely mix-up with the net value.
        QTest::newRow("other values") << "1500" << "6" << false << false;
    }
    void raidCheck()
    {
        QFETCH(QString, netto);
        QFETCH(QString, level);
        QFETCH(bool, nettoOk);
        QFETCH(bool, levelOk);
        RaidQuestion q;
        // Three disks of 500 at RAID 5 lose one to parity, which leaves 1000 net.
        q.scenario = RaidScenario::uniform(3, 500, RaidLevel::raid5);
        q.givenFields = {RaidField::anzahl, RaidField::groesse, RaidField::brutto};
        q.askedFields = {RaidField::level, RaidField::netto};
        // The disk count is answered although it was not asked. It gets no result and its nonsense
        // value does not spoil the rest, so exactly two fields come back, level first as in the
        // asked list.
        const RaidCheckResult r = RaidExerciseGenerator::check(
            q, {{RaidField::netto, netto}, {RaidField::level, level}, {RaidField::anzahl, QStringLiteral("x")}},
            QStringLiteral("de"));
        QCOMPARE(r.fields.size(), qsizetype(2));
        QCOMPARE(r.fields.at(0).field, RaidField::level);
        QCOMPARE(r.fields.at(0).expected, QStringLiteral("RAID 5"));
        QCOMPARE(r.fields.at(1).expected, QStringLiteral("1000 GB"));
        QCOMPARE(r.of(RaidField::netto)->ok, nettoOk);
        QCOMPARE(r.of(RaidField::level)->ok, levelOk);
        QCOMPARE(r.allCorrect, nettoOk && levelOk);
        // An empty set of answers is wrong for each asked field; it must not pass for lack of
        // anything to compare.
        QVERIFY(!RaidExerciseGenerator::check(q, {}, QStringLiteral("de")).allCorrect);
    }

    void imageSizeDimensionTexts()
    {
        // German and Spanish use the decimal comma, English the point. A whole number loses its
        // decimal part, so 21.0 is shown as 21.
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(29.7, QStringLiteral("de")), QStringLiteral("29,7"));
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(29.7, QStringLiteral("es")), QStringLiteral("29,7"));
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(29.7, QStringLiteral("en")), QStringLiteral("29.7"));
        QCOMPARE(ImageSizeExerciseScreenModel::formatDim(21.0, QStringLiteral("de")), QStringLiteral("21"));
    }
};

VELTARO_TEST_MAIN(TestItOpsGenerators)
#include "tst_it_ops_generators.moc"
