#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>

// The nine nationwide German public holidays, as plain calendar dates (no time zone, so
// daylight-saving changes cannot shift them).
namespace GermanHolidays {
QDate easterSunday(int year);
QSet<QDate> forYear(int year);
QSet<QDate> forYears(const QList<int> &years);
} // namespace GermanHolidays

// Working days: neither Saturday, Sunday nor one of the calendar's holidays.
class WorkCalendar {
public:
    WorkCalendar() = default;
    explicit WorkCalendar(QSet<QDate> holidays) : m_holidays(std::move(holidays)) {}

    const QSet<QDate> &holidays() const { return m_holidays; }
    static bool isWeekend(QDate date);
    bool isHoliday(QDate date) const { return m_holidays.contains(date); }
    bool isHoliday(const QDateTime &dateTime) const { return isHoliday(dateTime.date()); }
    bool isWorkingDay(QDate date) const { return !isWeekend(date) && !isHoliday(date); }
    // The date itself when it is a working day, else the next working day after it.
    QDate snapToWorkingDay(QDate date) const;

private:
    QSet<QDate> m_holidays;
};
