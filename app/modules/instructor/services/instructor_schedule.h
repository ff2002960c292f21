#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The time questions of an exam. All times are local; an exam starts at its schedule, else at
// its creation.

// Seconds left of an attempt: the whole limit before a start, never more than the limit.
int instructorAttemptSecondsLeft(const std::optional<QDateTime> &startedAt, int timeLimitSec,
                                 const QDateTime &now = QDateTime::currentDateTime());
bool instructorAttemptTimedOut(const std::optional<QDateTime> &startedAt, int timeLimitSec,
                               const QDateTime &now = QDateTime::currentDateTime());
QDateTime instructorTestStart(const InstructorTest &test);
bool instructorTestMayBegin(const InstructorTest &test, const QDateTime &now = QDateTime::currentDateTime());
int instructorSecondsUntilStart(const InstructorTest &test, const QDateTime &now = QDateTime::currentDateTime());
// The next full hour.
QDateTime instructorDefaultSchedule(const QDateTime &now = QDateTime::currentDateTime());
// Date (day, short month name, year in the locale's order) and 24-hour time.
QString formatInstructorSchedule(const QString &localeName, const QDateTime &when);

// The date range a start can be picked from, and the date the picker opens on.
struct InstructorSchedulePick {
    QDate first;
    QDate last;
    QDate initial;
};
InstructorSchedulePick instructorSchedulePickRange(const QDateTime &current, const QDate &today = QDate::currentDate());
// The picked day at the chosen time (seconds 0); without a chosen time, current's time of day.
QDateTime instructorPickedSchedule(const QDate &day, const std::optional<QTime> &time, const QDateTime &current);
