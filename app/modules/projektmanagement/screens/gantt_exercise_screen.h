/*
 * Holds the state of the end-date exercise and works out the limits of its steppers and calendar
 * inline. The question's start and expected end span the allowed range; the can... getters test
 * against it, and the nudge methods clamp to it. Task data notifies through taskChanged, while the
 * pick, the marks and the shown month share pickChanged. m_question is empty until generateTask()
 * has run, so getters that read it check it first.
 */
#pragma once

#include "modules/projektmanagement/models/gantt_exercise.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QDate>
#include <QHash>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Find a project's end date on working days: a Gantt chart on working-day columns, a month
// calendar with weekends, holidays and counting marks, and day and month steppers for the
// answer. Only the picked date is graded.
class GanttExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The day the task was made (an exam's creation date, "yyyy-MM-dd"): its year fixes the
    // task's year. Empty: the stored answer's year in review, else today.
    Q_PROPERTY(QString taskDate READ taskDate WRITE setTaskDate NOTIFY taskChanged)
    Q_PROPERTY(QString projectStartText READ projectStartText NOTIFY taskChanged)
    // [{id, name, start, duration, phase}] in schedule order.
    Q_PROPERTY(QVariantList activities READ activities NOTIFY taskChanged)
    Q_PROPERTY(int totalWorkingDays READ totalWorkingDays NOTIFY taskChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY pickChanged)
    Q_PROPERTY(int leadingCells READ leadingCells NOTIFY pickChanged)
    // [{day, iso, mark, nonWorking, beforeStart, start, picked}] of the shown month.
    Q_PROPERTY(QVariantList days READ days NOTIFY pickChanged)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY taskChanged)
    Q_PROPERTY(bool canPrevMonth READ canPrevMonth NOTIFY pickChanged)
    Q_PROPERTY(bool canNextMonth READ canNextMonth NOTIFY pickChanged)
    Q_PROPERTY(bool hasPick READ hasPick NOTIFY pickChanged)
    Q_PROPERTY(QString pickedText READ pickedText NOTIFY pickChanged)
    Q_PROPERTY(QString dayValue READ dayValue NOTIFY pickChanged)
    Q_PROPERTY(QString daySub READ daySub NOTIFY pickChanged)
    Q_PROPERTY(bool nonWorkingPick READ nonWorkingPick NOTIFY pickChanged)
    Q_PROPERTY(QString monthValue READ monthValue NOTIFY pickChanged)
    Q_PROPERTY(QString monthSub READ monthSub NOTIFY pickChanged)
    Q_PROPERTY(bool canDayDown READ canDayDown NOTIFY pickChanged)
    Q_PROPERTY(bool canDayUp READ canDayUp NOTIFY pickChanged)
    Q_PROPERTY(bool canMonthDown READ canMonthDown NOTIFY pickChanged)
    Q_PROPERTY(bool canMonthUp READ canMonthUp NOTIFY pickChanged)

public:
    explicit GanttExerciseScreenModel(QObject *parent = nullptr);

    static QString formatDate(const QDate &date);
    static QString activityName(const QString &key, const QString &language);
    // Packs the date into one integer that reads as yyyymmdd: 14 March 2025 becomes 20250314.
    static int dateKey(const QDate &date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

    QString taskDate() const { return m_taskDate; }
    void setTaskDate(const QString &date);
    bool hasTask() const override { return m_question.has_value(); }
    QString projectStartText() const { return m_question ? formatDate(m_question->projectStart) : QString(); }
    QVariantList activities() const;
    int totalWorkingDays() const { return m_question ? m_question->totalWorkingDays : 0; }
    QString monthTitle() const;
    // Blank cells before day 1 in a week that starts on Monday: a month beginning on Monday gives
    // (1 + 6) % 7 = 0, one beginning on Sunday gives 6.
    int leadingCells() const { return (m_viewMonth.dayOfWeek() + 6) % 7; }
    QVariantList days() const;
    QStringList weekdayNames() const;
    bool canPrevMonth() const { return m_question && m_viewMonth.addMonths(-1) >= firstMonth(); }
    bool canNextMonth() const { return m_question && m_viewMonth.addMonths(1) <= lastMonth(); }
    bool hasPick() const { return m_picked.has_value(); }
    QString pickedText() const { return m_picked ? formatDate(*m_picked) : QString(); }
    QString dayValue() const;
    QString daySub() const;
    bool nonWorkingPick() const;
    QString monthValue() const;
    QString monthSub() const { return m_picked ? QString::number(m_picked->year()) : QString(); }
    bool canDayDown() const { return editable() && base() > minDate(); }
    bool canDayUp() const { return editable() && base() < maxDate(); }
    // Compares months, not days, so a step may overshoot. With a start on 14 March and a pick on 2
    // April the button is enabled, and the resulting 2 March is clamped to 14 March.
    bool canMonthDown() const { return editable() && firstOfMonth(base()) > firstMonth(); }
    bool canMonthUp() const { return editable() && firstOfMonth(base()) < lastMonth(); }

    const std::optional<GanttQuestion> &question() const { return m_question; }
    std::optional<QDate> picked() const { return m_picked; }
    QDate viewMonth() const { return m_viewMonth; }
    // -1 means unmarked; a mark is a zero-based number below the count of activities.
    int markOf(const QDate &date) const { return m_marks.value(dateKey(date), -1); }
    QDate minDate() const { return m_question ? m_question->projectStart : QDate(); }
    // The last day of the month after the expected end: an end on 20 May gives 1 June as
    // lastMonth() and 30 June here. The extra month keeps the limit from giving the answer away.
    QDate maxDate() const { return lastMonth().addMonths(1).addDays(-1); }

    Q_INVOKABLE void shiftMonth(int delta);
    Q_INVOKABLE void nudgeDay(int delta);
    Q_INVOKABLE void nudgeMonth(int delta);
    // A tap on a calendar day ("yyyy-MM-dd"): cycles its counting mark.
    Q_INVOKABLE void tapDay(const QString &iso);

Q_SIGNALS:
    void taskChanged();
    // Also emitted when only the shown month, a mark, the language or the base class's state has
    // changed.
    void pickChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    bool canCheck() const override;

private:
    static QDate firstOfMonth(const QDate &d) { return QDate(d.year(), d.month(), 1); }
    QDate firstMonth() const { return m_question ? firstOfMonth(m_question->projectStart) : QDate(); }
    QDate lastMonth() const { return m_question ? firstOfMonth(m_question->expectedEnd).addMonths(1) : QDate(); }
    // Start point of the steppers. Before the first pick it is the project start, though hasPick()
    // is still false.
    QDate base() const { return m_picked.value_or(minDate()); }
    // True only with a question present, so code behind this check may dereference m_question.
    bool editable() const { return m_question && !locked() && !answered(); }
    void applyPicked(QDate date);
    QDate reference() const;

    QString m_taskDate;
    std::optional<GanttQuestion> m_question;
    std::optional<QDate> m_picked;
    // Kept on the first of a month; leadingCells() and the comparisons with firstMonth() and
    // lastMonth() rely on it.
    QDate m_viewMonth;
    // Keyed by dateKey(). Unmarked days have no entry.
    QHash<int, int> m_marks;
};
