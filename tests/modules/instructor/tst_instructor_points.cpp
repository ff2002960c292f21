/*
 * Checks how 100 points are shared among an exam's tasks by weight, and when a stored split is
 * replaced. The data rows become tasks through tasksOf, InstructorPoints::distribute or ensure
 * runs on them, and pointsOf reduces the result to a plain list for comparison. The expected
 * numbers fit weights of 1, 2 and 3 for low, normal and high: shares are rounded down, then the
 * points left over go out singly, heavier tasks first and in list order among equals.
 */
#include "support/test_main.h"
#include "modules/instructor/services/instructor_points.h"

#include <QTest>

namespace {

QList<InstructorTaskRef> tasksOf(const QList<InstructorPointWeight> &weights, const QList<qint64> &points = {})
{
    QList<InstructorTaskRef> tasks;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        InstructorTaskRef task;
        task.id = QString::number(i);
        task.pointWeight = weights.at(i);
        task.points = i < points.size() ? points.at(i) : 0;
        tasks.append(task);
    }
    return tasks;
}

QList<qint64> pointsOf(const QList<InstructorTaskRef> &tasks)
{
    QList<qint64> points;
    for (const InstructorTaskRef &task : tasks)
        points.append(task.points);
    return points;
}

constexpr auto L = InstructorPointWeight::low;
constexpr auto N = InstructorPointWeight::normal;
constexpr auto H = InstructorPointWeight::high;

} // namespace

class TestInstructorPoints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void distribute_data()
    {
        QTest::addColumn<QList<InstructorPointWeight>>("weights");
        QTest::addColumn<QList<qint64>>("points");

        QTest::newRow("empty") << QList<InstructorPointWeight>{} << QList<qint64>{};
        QTest::newRow("one low task") << QList{L} << QList<qint64>{100};
        QTest::newRow("three normal") << QList{N, N, N} << QList<qint64>{34, 33, 33};
        // With weights 1, 3 and 2 the exact shares are 16.67, 50 and 33.33. Rounded down they make
        // 99, and the missing point goes to the high task although the low one lost the larger
        // fraction.
        QTest::newRow("remainder to the high task") << QList{L, H, N} << QList<qint64>{16, 51, 33};
        QTest::newRow("two high tasks first") << QList{L, H, L, H} << QList<qint64>{12, 38, 12, 38};
        QTest::newRow("ties in list order") << QList{N, N, N, L} << QList<qint64>{29, 29, 28, 14};

        QList<qint64> twentyEight(28, 3);
        for (int i = 0; i < 16; ++i)
            twentyEight[i] = 4;
        QTest::newRow("28 normal") << QList<InstructorPointWeight>(28, N) << twentyEight;

        QList<qint64> hundredOne(101, 1);
        hundredOne.last() = 0;
        QTest::newRow("101 low: the last keeps 0") << QList<InstructorPointWeight>(101, L) << hundredOne;
    }

    void distribute()
    {
        QFETCH(QList<InstructorPointWeight>, weights);
        QFETCH(QList<qint64>, points);
        // The 9 occurs in no expected row, so a task whose old points were left in place fails the
        // comparison.
        const QList<InstructorTaskRef> tasks = tasksOf(weights, QList<qint64>(weights.size(), 9));
        const QList<InstructorTaskRef> out = InstructorPoints::distribute(tasks);
        QCOMPARE(pointsOf(out), points);
        for (qsizetype i = 0; i < out.size(); ++i) {
            InstructorTaskRef same = out.at(i);
            same.points = tasks.at(i).points;
            QCOMPARE(same, tasks.at(i));  // nothing but the points changes
        }
    }

    void ensure_data()
    {
        QTest::addColumn<QList<InstructorPointWeight>>("weights");
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<QList<qint64>>("points");

        // 60 and 40 differ from the 50 and 50 that a fresh split gives two equal weights, so this
        // row shows that a usable split is left alone.
        QTest::newRow("valid split kept") << QList{H, H} << QList<qint64>{60, 40} << QList<qint64>{60, 40};
        QTest::newRow("a task at 0") << QList{N, N, N} << QList<qint64>{50, 50, 0} << QList<qint64>{34, 33, 33};
        QTest::newRow("sum not 100") << QList{N, N} << QList<qint64>{30, 30} << QList<qint64>{50, 50};
        // The sum is 100 here, so it is the negative part that forces the new split.
        QTest::newRow("negative part") << QList{N, N} << QList<qint64>{110, -10} << QList<qint64>{50, 50};
        QTest::newRow("empty") << QList<InstructorPointWeight>{} << QList<qint64>{} << QList<qint64>{};
    }

    void ensure()
    {
        QFETCH(QList<InstructorPointWeight>, weights);
        QFETCH(QList<qint64>, stored);
        QFETCH(QList<qint64>, points);
        QCOMPARE(pointsOf(InstructorPoints::ensure(tasksOf(weights, stored))), points);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorPoints)
#include "tst_instructor_points.moc"
