/*
 * Runs the end-date exercise: generateTask() draws a question for the date that reference() finds,
 * the steppers move one picked date, and checkAnswer() compares it with the question's expected
 * end. Calendar taps set counting marks, which are neither graded nor saved. The getters build
 * their texts and lists afresh from m_question, m_picked, m_marks and m_viewMonth, so a method
 * that changes one of these has to emit the matching signal afterwards.
 */
#include "gantt_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

#include <QLocale>
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

// Falls back to German for a language other than English or Spanish. Month names thus follow the
// app's language and not the system's.
QLocale locale()
{
    const QString l = lang();
    return QLocale(l == QStringLiteral("en") ? QLocale::English : l == QStringLiteral("es") ? QLocale::Spanish : QLocale::German);
}

// Monday comes first because daySub() indexes this array with QDate::dayOfWeek() - 1; a Sunday
// pick reads entry 6.
const LocalizedText kWeekdays[] = {{"Mo", "Mo", "Lu"}, {"Di", "Tu", "Ma"}, {"Mi", "We", "Mi"}, {"Do", "Th", "Ju"},
                                   {"Fr", "Fr", "Vi"}, {"Sa", "Sa", "Sá"}, {"So", "Su", "Do"}};

} // namespace

GanttExerciseScreenModel::GanttExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("gantt"), ExerciseScoreKind::gantt}, parent)
{
    // Whether the steppers are enabled depends on locked() and answered() of the base class, so
    // its changes have to refresh the pick properties too.
    connect(this, &ExerciseScreenModel::changed, this, &GanttExerciseScreenModel::pickChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &GanttExerciseScreenModel::taskChanged);
    // A language switch needs both signals: activity and weekday names notify through taskChanged,
    // month names through pickChanged.
    connect(AppL10n::instance(), &AppL10n::changed, this, &GanttExerciseScreenModel::pickChanged);
}

QString GanttExerciseScreenModel::formatDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString GanttExerciseScreenModel::activityName(const QString &key, const QString &language)
{
    static const QHash<QString, LocalizedText> names{
        {QStringLiteral("analyse"), {"Analyse", "Analysis", "Análisis"}},
        {QStringLiteral("konzept"), {"Konzept", "Concept", "Concepto"}},
        {QStringLiteral("umsetzung"), {"Umsetzung", "Implementation", "Implementación"}},
        {QStringLiteral("test"), {"Test", "Testing", "Pruebas"}},
        {QStringLiteral("dokumentation"), {"Dokumentation", "Documentation", "Documentación"}},
        {QStringLiteral("schulung"), {"Schulung", "Training", "Formación"}},
        {QStringLiteral("abnahme"), {"Abnahme", "Acceptance", "Aceptación"}},
        {QStringLiteral("rollout"), {"Rollout", "Rollout", "Despliegue"}}};
    // An unknown key is shown as it stands, so the activity still has a label.
    const auto it = names.constFind(key);
    return it == names.constEnd() ? key : it->in(language);
}

void GanttExerciseScreenModel::setTaskDate(const QString &date)
{
    // Read when the task is drawn.
    if (date == m_taskDate)
        return;
    // A question already drawn stays as it is; the new date takes effect with the next
    // generateTask().
    m_taskDate = date;
    Q_EMIT taskChanged();
}

QDate GanttExerciseScreenModel::reference() const
{
    // left(10) drops a time part, so "2025-03-14T09:00" still parses as 2025-03-14.
    const QDate given = QDate::fromString(m_taskDate.left(10), Qt::ISODate);
    if (given.isValid())
        return given;
    // A stored pick always lies in the task's year (between its start and the end of the
    // month after its end): a review regenerates the same task from it.
    const QDate stored = QDate::fromString(reviewState().value(QStringLiteral("picked")).toString().left(10), Qt::ISODate);
    // Only the year is taken over. Passing the pick itself would hand the generator a date that
    // varies with the answer.
    if (stored.isValid())
        return QDate(stored.year(), 1, 1);
    return QDate::currentDate();
}

void GanttExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = GanttExerciseGenerator::generate(random, reference());
    // Pick and marks belong to the previous question. They are cleared, and the calendar is moved
    // to the new start month, before the signals make QML read them.
    m_picked.reset();
    m_marks.clear();
    m_viewMonth = firstOfMonth(m_question->projectStart);
    Q_EMIT taskChanged();
    Q_EMIT pickChanged();
}

QVariantList GanttExerciseScreenModel::activities() const
{
    QVariantList out;
    if (!m_question)
        return out;
    // The phase repeats after six entries, so the seventh activity gets phase 0 again.
    for (qsizetype i = 0; i < m_question->activities.size(); ++i) {
        const GanttActivity &a = m_question->activities.at(i);
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("name"), activityName(a.nameKey, lang())},
                               {QStringLiteral("start"), a.startIndex},
                               {QStringLiteral("duration"), a.durationDays},
                               {QStringLiteral("phase"), int(i % 6)}});
    }
    return out;
}

QString GanttExerciseScreenModel::monthTitle() const
{
    return locale().standaloneMonthName(m_viewMonth.month()) + u' ' + QString::number(m_viewMonth.year());
}

QStringList GanttExerciseScreenModel::weekdayNames() const
{
    QStringList out;
    for (const LocalizedText &t : kWeekdays)
        out.append(t.in(lang()));
    return out;
}

QVariantList GanttExerciseScreenModel::days() const
{
    QVariantList out;
    if (!m_question)
        return out;
    for (int d = 1; d <= m_viewMonth.daysInMonth(); ++d) {
        const QDate date(m_viewMonth.year(), m_viewMonth.month(), d);
        out.append(QVariantMap{{QStringLiteral("day"), d},
                               {QStringLiteral("iso"), date.toString(Qt::ISODate)},
                               {QStringLiteral("mark"), markOf(date)},
                               {QStringLiteral("nonWorking"), !m_question->calendar.isWorkingDay(date)},
                               {QStringLiteral("beforeStart"), date < m_question->projectStart},
                               {QStringLiteral("start"), date == m_question->projectStart},
                               {QStringLiteral("picked"), m_picked && *m_picked == date}});
    }
    return out;
}

QString GanttExerciseScreenModel::dayValue() const
{
    return m_picked ? QString::number(m_picked->day()) : QStringLiteral("–");
}

QString GanttExerciseScreenModel::daySub() const
{
    return m_picked ? kWeekdays[m_picked->dayOfWeek() - 1].in(lang()) : QString();
}

// applyPicked() clamps a date but does not skip weekends or holidays, so a pick can land on one.
// This reports it without rejecting it.
bool GanttExerciseScreenModel::nonWorkingPick() const
{
    return m_picked && m_question && !m_question->calendar.isWorkingDay(*m_picked);
}

QString GanttExerciseScreenModel::monthValue() const
{
    return m_picked ? locale().standaloneMonthName(m_picked->month()) : QStringLiteral("–");
}

void GanttExerciseScreenModel::shiftMonth(int delta)
{
    // m_viewMonth is the first of a month, as are both limits, so whole months are compared.
    // editable() is not asked, which keeps paging possible once the answer is locked.
    const QDate candidate = m_viewMonth.addMonths(delta);
    if (!m_question || candidate < firstMonth() || candidate > lastMonth())
        return;
    m_viewMonth = candidate;
    Q_EMIT pickChanged();
}

void GanttExerciseScreenModel::applyPicked(QDate date)
{
    // std::clamp needs its lower bound not to exceed the upper one, and without a question both
    // are null dates. The callers therefore check editable() first.
    date = std::clamp(date, minDate(), maxDate());
    m_picked = date;
    m_viewMonth = firstOfMonth(date);
    inputsEdited();
    Q_EMIT pickChanged();
}

void GanttExerciseScreenModel::nudgeDay(int delta)
{
    if (!editable())
        return;
    // Without a pick, base() is the project start: a first +1 selects the day after it, a first -1
    // is clamped back to it.
    applyPicked(base().addDays(delta));
}

void GanttExerciseScreenModel::nudgeMonth(int delta)
{
    if (!editable())
        return;
    // QDate::addMonths keeps the day where the target month has it, else takes its last day.
    applyPicked(base().addMonths(delta));
}

void GanttExerciseScreenModel::tapDay(const QString &iso)
{
    const QDate date = QDate::fromString(iso.left(10), Qt::ISODate);
    // editable() has to stay first in this condition, since it ensures that m_question is set
    // before projectStart is read.
    if (!editable() || !date.isValid() || date < m_question->projectStart)
        return;
    const int n = int(m_question->activities.size());
    // An unmarked day counts as -1, so with three activities repeated taps give 0, 1, 2 and then
    // no mark again.
    const int next = markOf(date) + 1;
    if (next >= n)
        m_marks.remove(dateKey(date));
    else
        m_marks.insert(dateKey(date), next);
    inputsEdited();
    Q_EMIT pickChanged();
}

// Has a side effect: a missing pick also shows a toast.
bool GanttExerciseScreenModel::canCheck() const
{
    if (m_picked)
        return true;
    ScreenSupport::toast(LocalizedText{"Bitte zuerst ein Enddatum wählen.", "Please choose an end date first.",
                                       "Elige primero una fecha de fin."});
    return false;
}

ExerciseVerdict GanttExerciseScreenModel::checkAnswer() const
{
    ExerciseVerdict v;
    v.ok = m_question && m_picked && GanttExerciseGenerator::datesEqual(*m_picked, m_question->expectedEnd);
    // A wrong answer gets the hint even when locked, while a right one gets a message only when
    // not locked.
    if (!v.ok)
        v.message = LocalizedText{"Noch nicht – prüfe Arbeitstage, Wochenenden und Feiertage.",
                                  "Not quite – check working days, weekends and holidays.",
                                  "Aún no – revisa días laborables, fines de semana y festivos."}
                        .in(lang());
    else if (!locked())
        v.message = correctVerdict();
    v.given = m_picked ? m_picked->toString(Qt::ISODate) : QStringLiteral("—");
    v.correctParts = v.ok ? 1 : 0;
    v.totalParts = 1;
    return v;
}

nlohmann::ordered_json GanttExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // Without a pick the key is left out, which restoreAnswer() and reference() then read as an
    // invalid date.
    if (m_picked)
        state["picked"] = m_picked->toString(Qt::ISODate).toStdString();
    return state;
}

void GanttExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QDate stored = QDate::fromString(state.value(QStringLiteral("picked")).toString().left(10), Qt::ISODate);
    // A missing or unreadable date clears the pick and leaves the shown month where it is.
    m_picked = stored.isValid() ? std::optional<QDate>(stored) : std::nullopt;
    if (m_picked)
        m_viewMonth = firstOfMonth(*m_picked);
    Q_EMIT pickChanged();
}

QString GanttExerciseScreenModel::applySolution()
{
    if (!m_question)
        return {};
    // Set directly and not through applyPicked(), which would also call inputsEdited() as if the
    // user had changed the date.
    m_picked = m_question->expectedEnd;
    m_viewMonth = firstOfMonth(m_question->expectedEnd);
    Q_EMIT pickChanged();
    return LocalizedText{"Letzter Arbeitstag: ", "Last working day: ", "Último día laborable: "}.in(lang())
           + formatDate(m_question->expectedEnd);
}
