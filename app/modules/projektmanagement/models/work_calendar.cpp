/*
 * Computes Easter for a year, derives the movable holidays from it and steps over weekends and
 * holidays. forYears() merges the sets of forYear() into one that fits the WorkCalendar
 * constructor.
 */
#include "work_calendar.h"

namespace GermanHolidays {

QDate easterSunday(int year)
{
    // The anonymous Gregorian computus, in integer arithmetic.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int h = (19 * a + b - b / 4 - (b - (b + 8) / 25 + 1) / 3 + 15) % 30;
    const int l = (32 + 2 * (b % 4) + 2 * (c / 4) - h - c % 4) % 7;
    // For 2024, h is 4, l is 5 and m is 0, so the sum below is 123: 123 / 31 gives month 3 and 123
    // % 31 + 1 gives day 31.
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QSet<QDate> forYear(int year)
{
    const QDate easter = easterSunday(year);
    return {QDate(year, 1, 1),  easter.addDays(-2),  easter.addDays(1),   QDate(year, 5, 1),  easter.addDays(39),
            easter.addDays(50), QDate(year, 10, 3), QDate(year, 12, 25), QDate(year, 12, 26)};
}

QSet<QDate> forYears(const QList<int> &years)
{
    QSet<QDate> out;
    for (int year : years)
        out.unite(forYear(year));
    return out;
}

} // namespace GermanHolidays

bool WorkCalendar::isWeekend(QDate date)
{
    return date.dayOfWeek() >= 6;
}

QDate WorkCalendar::snapToWorkingDay(QDate date) const
{
    // Bounded: no calendar has a year of holidays in a row.
    for (int i = 0; i < 400 && !isWorkingDay(date); ++i)
        date = date.addDays(1);
    return date;
}
