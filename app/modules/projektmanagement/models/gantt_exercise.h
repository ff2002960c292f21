#pragma once

#include "work_calendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class SeededRandom;

struct GanttActivity {
    QString id;
    QString nameKey;
    int durationDays = 0;
    // Zero-based working-day numbers counted from the project start.
    int startIndex = 0;
    int endIndex = 0;
    QDate startDate;
    QDate endDate;
};

struct GanttQuestion {
    QDate projectStart;
    // The answer: the last working day of the last activity.
    QDate expectedEnd;
    QList<GanttActivity> activities;
    WorkCalendar calendar;
    int totalWorkingDays = 0;
};

// A project of 3 to 5 activities in a row on working days; the learner finds its end date.
class GanttExerciseGenerator {
public:
    static const QStringList &activityKeys();
    // The year of the task: the reference date's year, the next one from October on. Pass the
    // date the task was made (an exam's creation date) so that a seed gives the same task
    // after New Year or October as before; fresh practice passes today.
    static int taskYear(QDate reference);
    // The draws are frozen: month, day, activity count, the name shuffle, one duration each.
    static GanttQuestion generate(SeededRandom &random, QDate reference = QDate::currentDate());
    static bool datesEqual(const QDate &a, const QDate &b) { return a == b; }
    static bool datesEqual(const QDateTime &a, const QDateTime &b) { return a.date() == b.date(); }
};
