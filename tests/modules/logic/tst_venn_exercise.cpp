/*
 * Checks the Venn generator and its answer checking on their own, without a screen. The generator
 * is compared with a second random source on the same seed that repeats its draws by hand. Entry
 * parsing runs from a table of cases, and the region check uses one fixed question.
 */
#include "support/test_main.h"
#include "modules/logic/models/venn_exercise.h"

#include <QTest>

// The Venn question generator and its region checker.
class TestVennExercise : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theGeneratorMakesFiveDrawsInOrder()
    {
        static const VennStoryKind kinds[] = {VennStoryKind::company, VennStoryKind::school, VennStoryKind::sports,
                                              VennStoryKind::project};
        for (const int seed : {0, 3, 99, 2024}) {
            SeededRandom random(seed), replay(seed);
            const VennQuestion q = VennExerciseGenerator::generate(random);
            // The draws must keep this order: kind, both, onlyA, onlyB, neither. Swapping two
            // would give other questions for a known seed.
            QCOMPARE(q.kind, kinds[replay.nextInt(4)]);
            QCOMPARE(q.both, replay.nextInt(11) + 5);
            QCOMPARE(q.onlyA, replay.nextInt(16) + 8);
            QCOMPARE(q.onlyB, replay.nextInt(16) + 8);
            QCOMPARE(q.neither, replay.nextInt(14) + 6);
            QCOMPARE(q.totalA, q.onlyA + q.both);
            QCOMPARE(q.totalB, q.onlyB + q.both);
            QCOMPARE(q.total, q.onlyA + q.onlyB + q.both + q.neither);
            // Equal next draws show that generate() took five draws and no more; one extra would
            // leave the two sources out of step.
            QCOMPARE(random.nextInt(1000), replay.nextInt(1000));
        }
        QCOMPARE(vennEnumText(VennStoryKind::sports), QStringLiteral("VennStoryKind.sports"));
    }

    void entriesAreTrimmedWholeNumbers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << "12" << true;
        QTest::newRow("spaces around") << "  12 " << true;
        QTest::newRow("leading zero") << "012" << true;
        QTest::newRow("plus sign") << "+12" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letter after") << "12a" << false;
        QTest::newRow("space inside") << "1 2" << false;
        QTest::newRow("decimal") << "12.0" << false;
        QTest::newRow("other number") << "-12" << false;
        // A number beyond the integer range is a plain mismatch, not an error.
        QTest::newRow("too large") << "99999999999999999999999" << false;
    }
    void entriesAreTrimmedWholeNumbers()
    {
        QFETCH(QString, entry);
        QFETCH(bool, matches);
        QCOMPARE(vennEntryMatches(entry, 12), matches);
    }

    void eachRegionIsJudgedAlone()
    {
        // The counts add up: 14 + 12 + 6 + 8 = 40 in total, 14 + 6 = 20 in A and 12 + 6 = 18 in B.
        // The entry 9 below misses just neither.
        const VennQuestion q{VennStoryKind::school, 40, 20, 18, 6, 14, 12, 8};
        const VennCheckResult r = VennExerciseGenerator::check(q, QStringLiteral("14"), QStringLiteral("12"),
                                                               QStringLiteral("6"), QStringLiteral("9"));
        QCOMPARE(r, (VennCheckResult{true, true, true, false}));
        QVERIFY(!r.allRight());
        QVERIFY(VennExerciseGenerator::check(q, "14", "12", "6", "8").allRight());
    }
};

VELTARO_TEST_MAIN(TestVennExercise)
#include "tst_venn_exercise.moc"
