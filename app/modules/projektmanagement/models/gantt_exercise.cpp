/*
 * Builds a chain of activities on working days from a random source: each starts on the first
 * working day after the one before, and the last end date is the answer. Dates and zero-based
 * indexes advance side by side in one loop and must stay in step.
 */
#include "gantt_exercise.h"

#include "utils/seeded_random.h"

const QStringList &GanttExerciseGenerator::activityKeys()
{
    static const QStringList keys{QStringLiteral("analyse"),       QStringLiteral("konzept"),
                                  QStringLiteral("umsetzung"),     QStringLiteral("test"),
                                  QStringLiteral("dokumentation"), QStringLiteral("schulung"),
                                  QStringLiteral("abnahme"),       QStringLiteral("rollout")};
    return keys;
}

int GanttExerciseGenerator::taskYear(QDate reference)
{
    // An invalid date falls back to today. A reference in September 2024 gives 2024, one in
    // October 2024 gives 2025.
    if (!reference.isValid())
        reference = QDate::currentDate();
    return reference.year() + (reference.month() >= 10 ? 1 : 0);
}

GanttQuestion GanttExerciseGenerator::generate(SeededRandom &random, QDate reference)
{
    const int year = taskYear(reference);
    GanttQuestion q;
    q.calendar = WorkCalendar(GermanHolidays::forYears({year - 1, year, year + 1}));
    const int month = int(random.nextInt(9)) + 1;
    const int day = int(random.nextInt(25)) + 1;
    q.projectStart = q.calendar.snapToWorkingDay(QDate(year, month, day));
    const int count = int(random.nextInt(3)) + 3;
    QStringList keys = activityKeys();
    random.shuffle(keys);

    QDate start = q.projectStart;
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const int duration = int(random.nextInt(5)) + 2;
        QDate end = q.calendar.snapToWorkingDay(start);
        // The start day is itself the first day of work, so only duration - 1 more working days
        // are counted. Three days from a Friday end on Tuesday if no holiday intervenes.
        for (int remaining = duration - 1; remaining > 0;) {
            end = end.addDays(1);
            if (q.calendar.isWorkingDay(end))
                --remaining;
        }
        q.activities.append({QStringLiteral("A") + QString::number(i + 1), keys.at(i), duration, index,
                             index + duration - 1, start, end});
        start = q.calendar.snapToWorkingDay(end.addDays(1));
        index += duration;
    }
    q.expectedEnd = q.activities.last().endDate;
    q.totalWorkingDays = q.activities.last().endIndex + 1;
    return q;
}
