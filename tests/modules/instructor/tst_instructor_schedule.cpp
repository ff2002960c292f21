/*
 * Checks the timing rules of exams: the seconds left in an attempt, when an exam may begin, the
 * start proposed for a new one and the dates offered for picking it. The functions take the
 * current time or date as an argument, so the tests pass fixed values and can hit exact limits.
 * The countdown in whole seconds and the decision whether to begin are separate functions that can
 * disagree within a second.
 */
#include "support/test_main.h"

#include "modules/instructor/services/instructor_schedule.h"

#include <QTest>

class TestInstructorSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondsLeft_data()
    {
        QTest::addColumn<qint64>("startMsAgo");  // negative: in the future; min: no start
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("timedOut");
        // The elapsed time counts in whole seconds: 100.9 s count as 100, and 1800 - 100 = 1700.
        QTest::newRow("100.9 s ago") << qint64(100900) << 1800 << 1700 << false;
        QTest::newRow("limit reached") << qint64(1800000) << 1800 << 0 << true;
        QTest::newRow("long past") << qint64(99999000) << 1800 << 0 << true;
        QTest::newRow("start in the future") << qint64(-30000) << 1800 << 1800 << false;
        QTest::newRow("no start") << std::numeric_limits<qint64>::min() << 1800 << 1800 << false;
        // A limit of 0 does not mean unlimited time: once there is a start, the attempt is timed
        // out at once.
        QTest::newRow("no limit, started") << qint64(0) << 0 << 0 << true;
        QTest::newRow("no limit, not started") << std::numeric_limits<qint64>::min() << 0 << 0 << false;
    }
    void secondsLeft()
    {
        QFETCH(qint64, startMsAgo);
        QFETCH(int, limit);
        QFETCH(int, left);
        QFETCH(bool, timedOut);
        const QDateTime now(QDate(2026, 3, 5), QTime(9, 7));
        // The minimum has to be caught before the negation, because its positive counterpart does
        // not fit into a qint64.
        const std::optional<QDateTime> start = startMsAgo == std::numeric_limits<qint64>::min()
                                                   ? std::nullopt
                                                   : std::optional<QDateTime>(now.addMSecs(-startMsAgo));
        QCOMPARE(instructorAttemptSecondsLeft(start, limit, now), left);
        QCOMPARE(instructorAttemptTimedOut(start, limit, now), timedOut);
    }

    void examStart()
    {
        const QDateTime now(QDate(2026, 3, 5), QTime(9, 7));
        InstructorTest exam;
        exam.createdAt = now.addSecs(-60);
        exam.scheduledAt = now.addMSecs(500);
        // Half a second rounds down to 0, yet the exam may not begin. The decision has to come
        // from instructorTestMayBegin, not from a countdown at 0.
        QCOMPARE(instructorSecondsUntilStart(exam, now), 0);
        QVERIFY(!instructorTestMayBegin(exam, now));
        QVERIFY(instructorTestMayBegin(exam, now.addMSecs(500)));
        exam.scheduledAt = now.addSecs(90);
        QCOMPARE(instructorSecondsUntilStart(exam, now), 90);
        exam.scheduledAt.reset();  // the creation counts
        QVERIFY(instructorTestMayBegin(exam, now));
        QCOMPARE(instructorSecondsUntilStart(exam, now), 0);
    }

    void proposedStartAndPicking()
    {
        // The proposal is the next full hour: 23:40:12 on the last day of the year gives midnight
        // of the new year, and an exact 14:00 still moves on to 15:00.
        QCOMPARE(instructorDefaultSchedule(QDateTime(QDate(2026, 12, 31), QTime(23, 40, 12))),
                 QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        QCOMPARE(instructorDefaultSchedule(QDateTime(QDate(2026, 5, 2), QTime(14, 0))), QDateTime(QDate(2026, 5, 2), QTime(15, 0)));

        const QDate today(2026, 6, 10);
        const QDateTime old(QDate(2024, 2, 1), QTime(8, 15));
        const InstructorSchedulePick pick = instructorSchedulePickRange(old, today);
        // The range runs from 1 January of the year before today to 1 January three years after.
        // This old start lies before the range and gives today, not the first day, while one after
        // it gives the last day.
        QCOMPARE(pick.first, QDate(2025, 1, 1));
        QCOMPARE(pick.last, QDate(2029, 1, 1));
        QCOMPARE(pick.initial, today);
        QCOMPARE(instructorSchedulePickRange(QDateTime(QDate(2035, 1, 1), QTime()), today).initial, pick.last);
        // Without a chosen time the time of day of the old start stays.
        QCOMPARE(instructorPickedSchedule(QDate(2026, 7, 1), std::nullopt, old), QDateTime(QDate(2026, 7, 1), QTime(8, 15)));
        QCOMPARE(instructorPickedSchedule(QDate(2026, 7, 1), QTime(10, 30, 45), old), QDateTime(QDate(2026, 7, 1), QTime(10, 30)));

        const QString de = formatInstructorSchedule("de_DE", QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
        QVERIFY2(de.contains("2026") && de.contains("09:07") && de.contains("5"), qPrintable(de));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorSchedule)
#include "tst_instructor_schedule.moc"
