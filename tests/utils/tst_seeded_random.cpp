/*
 * Guards the exact output of SeededRandom and how many raw outputs its methods consume. Golden
 * rows replay one fixed series of calls per seed, and several other tests run two sources with the
 * same seed side by side, one using the method under test and the other an equivalent. Comparing
 * the next raw output of both then shows that they drew equally often. Since the draws of a source
 * share one stream, one extra draw shifts all that follow, so the order of calls is part of what
 * is checked.
 */
#include "support/test_main.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {
// The largest bound nextInt accepts: it is tested as valid below, while one more throws.
constexpr qint64 kTwoPow32 = qint64(1) << 32;
constexpr qint64 kThreeQuarters = qint64(3) << 30; // 2^32 mod this is 2^30: a quarter is rejected
} // namespace

class TestSeededRandom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Instructor exams regenerate tasks from stored seeds: these values must never change.
    // They were cross-checked against an independent implementation of the same algorithm.
    void goldenSequence_data()
    {
        QTest::addColumn<qint64>("seed");
        // The columns from here on are consecutive draws from one source, not separate runs: the
        // ints begin where the four raw outputs end. A new group of draws in between would change
        // the expected values of the later ones.
        QTest::addColumn<QList<quint32>>("raw");       // four nextUInt32
        QTest::addColumn<QList<qint64>>("ints");       // nextInt of 1, 2, 6, 100, 2^32, 3*2^30
        QTest::addColumn<QList<double>>("doubles");    // two nextDouble
        QTest::addColumn<QList<bool>>("bools");        // four nextBool
        QTest::addColumn<QList<int>>("shuffled");      // shuffle of 0..9
        QTest::addColumn<quint32>("after");            // the next raw output

        QTest::newRow("0") << qint64(0)
                           << QList<quint32>{1092706980u, 278790474u, 1039822109u, 1377468856u}
                           << QList<qint64>{0, 1, 3, 38, 1112633243, 1482922588}
                           << QList<double>{0.3556042825556899, 0.32694939142798496}
                           << QList<bool>{true, true, true, false}
                           << QList<int>{2, 4, 3, 9, 8, 0, 6, 7, 5, 1} << 2299088155u;
        QTest::newRow("1") << qint64(1)
                           << QList<quint32>{1299187792u, 4267018062u, 45075422u, 1257067821u}
                           << QList<qint64>{0, 0, 1, 89, 1562296038, 1636575778}
                           << QList<double>{0.28818014351839993, 0.3437589257902046}
                           << QList<bool>{true, true, false, true}
                           << QList<int>{5, 2, 4, 3, 1, 0, 7, 6, 9, 8} << 2930542757u;
        QTest::newRow("42") << qint64(42)
                            << QList<quint32>{3344234869u, 1768956483u, 4001043839u, 743431577u}
                            << QList<qint64>{0, 0, 2, 79, 3880337318, 484184209}
                            << QList<double>{0.931452366005404, 0.5465088213452659}
                            << QList<bool>{false, false, true, true}
                            << QList<int>{2, 3, 5, 9, 4, 1, 7, 6, 0, 8} << 3319167492u;
        QTest::newRow("-1") << qint64(-1)
                            << QList<quint32>{2995815049u, 1328148751u, 767114535u, 1364627428u}
                            << QList<qint64>{0, 1, 5, 53, 3536167632, 115730173}
                            << QList<double>{0.005368917050506128, 0.6416676713806047}
                            << QList<bool>{true, false, false, false}
                            << QList<int>{0, 7, 3, 6, 9, 8, 1, 4, 5, 2} << 1158398391u;
    }

    void goldenSequence()
    {
        QFETCH(qint64, seed);
        QFETCH(QList<quint32>, raw);
        QFETCH(QList<qint64>, ints);
        QFETCH(QList<double>, doubles);
        QFETCH(QList<bool>, bools);
        QFETCH(QList<int>, shuffled);
        QFETCH(quint32, after);

        SeededRandom r(seed);
        for (quint32 expected : raw)
            QCOMPARE(r.nextUInt32(), expected);
        // nextInt(1) can give nothing but 0 yet still uses up an output, so dropping it from the
        // list would shift the rest.
        const QList<qint64> bounds{1, 2, 6, 100, kTwoPow32, kThreeQuarters};
        for (qsizetype i = 0; i < bounds.size(); ++i)
            QCOMPARE(r.nextInt(bounds[i]), ints[i]);
        for (double expected : doubles)
            QCOMPARE(r.nextDouble(), expected); // exact: the value is a fixed 53-bit fraction
        for (bool expected : bools)
            QCOMPARE(r.nextBool(), expected);
        QList<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        r.shuffle(list);
        QCOMPARE(list, shuffled);
        // Catches a wrong number of draws in shuffle, which the order of the list alone might not
        // reveal.
        QCOMPARE(r.nextUInt32(), after);
    }

    void seedIsTakenAsUnsigned64Bits()
    {
        // The int -1 must be sign-extended to 64 bits; widened as an unsigned 32-bit value it
        // would be 4294967295, a different seed.
        SeededRandom a(-1), b(std::numeric_limits<quint64>::max()), c(qint64(-1));
        const quint32 first = a.nextUInt32();
        QCOMPARE(b.nextUInt32(), first);
        QCOMPARE(c.nextUInt32(), first);
        QVERIFY(SeededRandom(7).nextUInt32() != SeededRandom(8).nextUInt32());
    }

    // Checks nextInt against a model built from the raw outputs of a twin source: the
    // value, the rejection of the low 2^32 mod max outputs, and how many outputs it used.
    void nextIntRejectsLowOutputs_data()
    {
        QTest::addColumn<qint64>("max");
        QTest::addColumn<bool>("oftenRejects"); // whether 200 seeds surely meet a rejection
        QTest::newRow("3*2^30") << kThreeQuarters << true;
        // 2^32 mod (2^31 + 1) is 2^31 - 1, so almost half of the outputs are rejected.
        QTest::newRow("2^31+1") << (qint64(1) << 31) + 1 << true;
        // 2^32 mod 7 is 4, so just the outputs 0 to 3 are rejected, too rare to expect in 200
        // seeds.
        QTest::newRow("7") << qint64(7) << false;
        QTest::newRow("1") << qint64(1) << false;
        QTest::newRow("2^32") << kTwoPow32 << false;
    }

    void nextIntRejectsLowOutputs()
    {
        QFETCH(qint64, max);
        QFETCH(bool, oftenRejects);
        // Dropping this many low outputs leaves a count divisible by max, so the remainders are
        // spread evenly. For 7 it leaves 4294967292 = 7 * 613566756. For 1 and 2^32 the threshold
        // is 0 and nothing is rejected.
        const quint64 threshold = (quint64(1) << 32) % quint64(max);
        int rejected = 0;
        for (int seed = 0; seed < 200; ++seed) {
            SeededRandom r(seed), twin(seed);
            const qint64 got = r.nextInt(max);
            quint64 raw = twin.nextUInt32();
            while (raw < threshold) {
                ++rejected;
                raw = twin.nextUInt32();
            }
            QCOMPARE(got, qint64(raw % quint64(max)));
            QVERIFY(got >= 0 && got < max);
            // Both sources must stand at the same place in the stream, so r drew one output plus
            // one for each rejection.
            QCOMPARE(r.nextUInt32(), twin.nextUInt32());
        }
        if (oftenRejects)
            QVERIFY(rejected > 0); // the seeds reach the rejection path
    }

    void nextIntOutsideRangeThrows_data()
    {
        QTest::addColumn<qint64>("max");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("2^32+1") << kTwoPow32 + 1;
        QTest::newRow("int64 min") << std::numeric_limits<qint64>::min();
    }

    void nextIntOutsideRangeThrows()
    {
        QFETCH(qint64, max);
        SeededRandom r(3);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.nextInt(max));
        QCOMPARE(r.nextUInt32(), SeededRandom(3).nextUInt32()); // nothing was drawn
    }

    void nextBoolIsTrueWhenNextIntOfTwoIsZero()
    {
        // The two sources stay in step only if nextBool draws as often as nextInt(2), so a
        // difference in draws would show up in later rounds.
        SeededRandom coins(11), ints(11);
        for (int i = 0; i < 64; ++i)
            QCOMPARE(coins.nextBool(), ints.nextInt(2) == 0);
    }

    void vectorShuffleMatchesListShuffle()
    {
        QList<QString> list;
        std::vector<QString> vec;
        for (int i = 0; i < 25; ++i) {
            list << QString::number(i);
            vec.push_back(QString::number(i));
        }
        SeededRandom a(99), b(99);
        a.shuffle(list);
        b.shuffle(vec);
        QCOMPARE(QList<QString>(vec.begin(), vec.end()), list);
        QCOMPARE(a.nextUInt32(), b.nextUInt32());

        std::vector<bool> flags{true, false, false, false};
        SeededRandom(5).shuffle(flags); // proxy references must swap too
        // A copy in place of a swap could lose or double the single true.
        QCOMPARE(std::count(flags.begin(), flags.end(), true), 1);
    }

    void shuffleDrawsOncePerPositionAboveZero()
    {
        for (int n : {0, 1, 2, 5}) {
            QList<int> items(n, 0);
            SeededRandom shuffled(21), manual(21);
            shuffled.shuffle(items);
            // Bounds run from n down to 2, so 5 items take four draws and 0 or 1 items none. A
            // final nextInt(1) would draw once more and break the match.
            for (int k = n; k >= 2; --k)
                manual.nextInt(k);
            QCOMPARE(shuffled.nextUInt32(), manual.nextUInt32());
        }
    }

    void clockSeededSourcesDiffer()
    {
        SeededRandom a = SeededRandom::fromClock();
        SeededRandom b = SeededRandom::fromClock();
        // The second pair is drawn only if the first is equal, so one chance match of 32-bit
        // outputs does not fail the test.
        QVERIFY(a.nextUInt32() != b.nextUInt32() || a.nextUInt32() != b.nextUInt32());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSeededRandom)
#include "tst_seeded_random.moc"
