/*
 * Works out how much time an attempt has left, when an exam starts, and how a start is picked and
 * shown. The attempt and start checks take the current time as an argument, so one value can serve
 * several calls and give matching answers. The begin check and the countdown both build on
 * instructorTestStart, which chooses between schedule and creation.
 */
#include "modules/instructor/services/instructor_schedule.h"

#include <QLocale>

#include <algorithm>

namespace {

// Whole seconds, truncated towards zero.
qint64 wholeSeconds(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / 1000;
}

} // namespace

int instructorAttemptSecondsLeft(const std::optional<QDateTime> &startedAt, int timeLimitSec, const QDateTime &now)
{
    if (timeLimitSec <= 0)
        return 0;
    if (!startedAt)
        return timeLimitSec;
    // Elapsed time is cut to whole seconds: 59.9 s into a 60 s limit still leaves 1, and 0 is
    // reached at the full 60.
    const qint64 left = qint64(timeLimitSec) - wholeSeconds(*startedAt, now);
    if (left <= 0)
        return 0;
    // A now before the start makes the elapsed time negative, which would show more than the
    // limit.
    return int(std::min<qint64>(timeLimitSec, left));
}

bool instructorAttemptTimedOut(const std::optional<QDateTime> &startedAt, int timeLimitSec, const QDateTime &now)
{
    return startedAt && instructorAttemptSecondsLeft(startedAt, timeLimitSec, now) == 0;
}

QDateTime instructorTestStart(const InstructorTest &test)
{
    return test.scheduledAt.value_or(test.createdAt);
}

bool instructorTestMayBegin(const InstructorTest &test, const QDateTime &now)
{
    return instructorTestStart(test) <= now;
}

int instructorSecondsUntilStart(const InstructorTest &test, const QDateTime &now)
{
    // Less than one second before the start this is already 0, while instructorTestMayBegin still
    // says false.
    return int(std::max<qint64>(0, wholeSeconds(now, instructorTestStart(test))));
}

QDateTime instructorDefaultSchedule(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    // 14:20 and 14:00 both give 15:00; 23:30 rolls over to midnight of the next day.
    return QDateTime(local.date(), QTime(local.time().hour(), 0)).addSecs(3600);
}

QString formatInstructorSchedule(const QString &localeName, const QDateTime &when)
{
    const QLocale locale(localeName);
    // The long date without weekday, with the short month name.
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    // The longest form goes first, so "dddd, d. MMMM yyyy" ends as "d. MMM yyyy" without a stray
    // comma.
    pattern.remove(QStringLiteral("dddd, ")).remove(QStringLiteral("dddd ")).remove(QStringLiteral("dddd"));
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(when.date(), pattern.trimmed()) + QLatin1Char(' ') + locale.toString(when.time(), QStringLiteral("HH:mm"));
}

InstructorSchedulePick instructorSchedulePickRange(const QDateTime &current, const QDate &today)
{
    InstructorSchedulePick pick;
    pick.first = QDate(today.year() - 1, 1, 1);
    pick.last = QDate(today.year() + 3, 1, 1);
    // A start beyond the last date opens on the last date: the picker needs a date in range.
    pick.initial = current.date() < pick.first ? today : std::min(current.date(), pick.last);
    return pick;
}

QDateTime instructorPickedSchedule(const QDate &day, const std::optional<QTime> &time, const QDateTime &current)
{
    const QTime chosen = time.value_or(current.time());
    return QDateTime(day, QTime(chosen.hour(), chosen.minute()));
}
