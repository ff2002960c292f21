#include "support/test_main.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/screens/image_size_exercise_screen.h"
#include "utils/seeded_random.h"

#include <QTest>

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
