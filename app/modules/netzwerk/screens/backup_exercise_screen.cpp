/*
 * Runs an exercise on backup storage in one of two forms: a single total, or one cumulative amount
 * per day with a bar chart. dayByDay() chooses the form, and nearly every method branches on it or
 * works on m_days, which is empty for the single total. generateTask sets the question first and
 * then rebuilds the day fields to match it. checkAnswer stores its detailed result in the verdict,
 * from which marks, expected amounts and bar colours are read through shown(). Typed text reaches
 * the chart through edited().
 */
#include "backup_exercise_screen.h"

#include "providers/app_l10n.h"
#include "screens/exercise/it_ops_exercise.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenBackupExerciseScreen("BackupExerciseScreen");

namespace {

using ItOpsText::in;

} // namespace

// The chart has its own signal, so typing can refresh the bars without making QML read all texts
// again. A language change needs only taskChanged, because the bars hold numbers and tone names
// but no translated words.
BackupExerciseScreenModel::BackupExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("backup"), ExerciseScoreKind::backup}, parent), m_answer(new TextController(this))
{
    connect(this, &ExerciseScreenModel::changed, this, &BackupExerciseScreenModel::taskChanged);
    connect(this, &ExerciseScreenModel::changed, this, &BackupExerciseScreenModel::chartChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &BackupExerciseScreenModel::taskChanged);
}

// The day form explains how the amount grows each day, the other form gives the closed formulas.
// With a full backup of 100 GB, a change of 10 GB and 3 days, incremental comes to 100 + 3 × 10 =
// 130 GB and differential to 100 + 10 × (1+2+3) = 160 GB.
QString BackupExerciseScreenModel::hint() const
{
    if (dayByDay())
        return in({QStringLiteral("Trage nach jedem Tag den kumulierten Speicherbedarf (GB) ein. Das Diagramm zeigt den "
                                  "Stand. Inkrementell: jeden Tag +Änderung. Differenziell: Tag k speichert k×Änderung – "
                                  "Summe wächst dreieckig."),
                   QStringLiteral("After each day enter the cumulative storage (GB). The chart shows the stand. Incremental: "
                                  "+change each day. Differential: day k stores k×change – the total grows triangularly."),
                   QStringLiteral("Tras cada día introduce el almacenamiento acumulado (GB). El diagrama muestra el nivel. "
                                  "Incremental: +cambio cada día. Diferencial: el día k guarda k×cambio – el total crece "
                                  "triangularmente.")});
    return in({QStringLiteral("Inkrementell: Voll + n × Änderung. Differenziell: Voll + Änderung × (1+…+n). Generationen "
                              "(GVS): Großvater und Vater sind Vollsicherungen, Söhne inkrementell → (G+V) × Voll + Söhne × "
                              "Änderung. Alle angegebenen Sicherungen werden behalten."),
               QStringLiteral("Incremental: full + n × change. Differential: full + change × (1+…+n). Generations (GFS): "
                              "grandfather and father are full backups, sons incremental → (G+V) × full + sons × change. "
                              "All listed backups are kept."),
               QStringLiteral("Incremental: completo + n × cambio. Diferencial: completo + cambio × (1+…+n). Generaciones "
                              "(GFS): abuelo y padre son completos, hijos incrementales → (G+V) × completo + hijos × cambio. "
                              "Se conservan todas las copias indicadas.")});
}

// Feeds both the question sentence and the table of given values, so the two can't name different
// strategies.
QString BackupExerciseScreenModel::strategyLabel() const
{
    switch (m_question.ask) {
    case BackupAsk::incremental: return in({QStringLiteral("Inkrementell"), QStringLiteral("Incremental"), QStringLiteral("Incremental")});
    case BackupAsk::differential:
        return in({QStringLiteral("Differenziell"), QStringLiteral("Differential"), QStringLiteral("Diferencial")});
    case BackupAsk::generations:
        return in({QStringLiteral("Generationen (GVS)"), QStringLiteral("Generations (GFS)"), QStringLiteral("Generaciones (GFS)")});
    }
    return {};
}

// Each language fills its own placeholders before one text is picked. A translation must therefore
// keep all the numbers, and %1, %2 and %3 must keep the meanings grandfathers, fathers and sons.
QString BackupExerciseScreenModel::questionText() const
{
    const BackupQuestion &q = m_question;
    if (dayByDay())
        return strategyLabel()
               + in({QStringLiteral(": Nach der Vollsicherung folgen %1 Tage. Markiere den GB-Stand nach jedem Tag (alle "
                                    "Sicherungen bleiben).")
                         .arg(q.days),
                     QStringLiteral(": After the full backup, %1 days follow. Mark the GB stand after each day (all backups "
                                    "are kept).")
                         .arg(q.days),
                     QStringLiteral(": Tras la copia completa siguen %1 días. Marca el nivel GB tras cada día (se conservan "
                                    "todas las copias).")
                         .arg(q.days)});
    return in({QStringLiteral("Generationenprinzip: %1 Großvater-Vollsicherungen, %2 Vater-Vollsicherungen, %3 inkrementelle "
                              "Söhne. Wie groß ist der Speicherbedarf?")
                   .arg(q.grandfathers)
                   .arg(q.fathers)
                   .arg(q.sons),
               QStringLiteral("Generation scheme: %1 grandfather full backups, %2 father full backups, %3 incremental sons. "
                              "How much storage is needed?")
                   .arg(q.grandfathers)
                   .arg(q.fathers)
                   .arg(q.sons),
               QStringLiteral("Esquema generacional: %1 abuelos completos, %2 padres completos, %3 hijos incrementales. "
                              "¿Cuánto almacenamiento hace falta?")
                   .arg(q.grandfathers)
                   .arg(q.fathers)
                   .arg(q.sons)});
}

QVariantList BackupExerciseScreenModel::givenRows() const
{
    using ItOpsText::givenRow;
    const BackupQuestion &q = m_question;
    // The change is shown the way the task states it: a percentage if there is one, else GB. The
    // lone percent sign at the end is no placeholder and survives arg(), so 5 becomes "5 %".
    const QString change = q.changePercent ? QStringLiteral("%1 %").arg(*q.changePercent) : QStringLiteral("%1 GB").arg(q.changeGb);
    QVariantList rows{
        givenRow(in({QStringLiteral("Datenbestand / Vollsicherung"), QStringLiteral("Data set / full backup"),
                     QStringLiteral("Datos / copia completa")}),
                 fullValue()),
        givenRow(in({QStringLiteral("Tägliche Änderung"), QStringLiteral("Daily change"), QStringLiteral("Cambio diario")}), change),
        givenRow(in({QStringLiteral("Strategie"), QStringLiteral("Strategy"), QStringLiteral("Estrategia")}), strategyLabel()),
    };
    // Only the counts that the chosen form needs are listed: days for the day form, the three
    // generations otherwise.
    if (dayByDay()) {
        rows.append(givenRow(in({QStringLiteral("Tage nach der Vollsicherung"), QStringLiteral("Days after the full backup"),
                                 QStringLiteral("Días tras la copia completa")}),
                             QString::number(q.days)));
    } else {
        rows.append(givenRow(in({QStringLiteral("Großvater (Voll)"), QStringLiteral("Grandfather (full)"),
                                 QStringLiteral("Abuelo (completo)")}),
                             QString::number(q.grandfathers)));
        rows.append(givenRow(in({QStringLiteral("Vater (Voll)"), QStringLiteral("Father (full)"), QStringLiteral("Padre (completo)")}),
                             QString::number(q.fathers)));
        rows.append(givenRow(in({QStringLiteral("Söhne (inkrementell)"), QStringLiteral("Sons (incremental)"),
                                 QStringLiteral("Hijos (incremental)")}),
                             QString::number(q.sons)));
    }
    return rows;
}

// Gives null without a result or if the detail has another type. The pointer leads into the stored
// result and must not be kept.
const BackupCheckResult *BackupExerciseScreenModel::shown() const
{
    return result() ? std::any_cast<BackupCheckResult>(&result()->detail) : nullptr;
}

// Covers the single total only. In the day form each field has its own mark from dayMarks.
QString BackupExerciseScreenModel::answerMark() const
{
    return result() && !dayByDay() ? ItOpsText::mark(result()->ok) : QString();
}

// Hands out the controllers themselves, not copies, so QML edits the very texts that are graded.
// The list is out of date once the fields are rebuilt, which dayFieldsChanged announces.
QVariantList BackupExerciseScreenModel::dayControllerList() const
{
    QVariantList out;
    for (TextController *day : m_days)
        out.append(QVariant::fromValue(day));
    return out;
}

QStringList BackupExerciseScreenModel::dayMarks() const
{
    QStringList marks;
    const BackupCheckResult *r = shown();
    // Gives one entry per field, empty where no verdict exists. The bound check covers a result
    // that holds fewer days than there are fields.
    for (qsizetype i = 0; i < m_days.size(); ++i)
        marks.append(r && i < r->dayOk.size() ? ItOpsText::mark(r->dayOk.at(i)) : QString());
    return marks;
}

QStringList BackupExerciseScreenModel::dayExpected() const
{
    QStringList out;
    const BackupCheckResult *r = shown();
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        // Only days answered wrongly get an amount, and only once the solution is shown. Index 0
        // is day 1, hence the + 1 in the call below.
        const bool wrong = solutionShown() && r && i < r->dayOk.size() && !r->dayOk.at(i);
        out.append(wrong ? QStringLiteral("%1 GB").arg(m_question.cumulativeGb(int(i) + 1)) : QString());
    }
    return out;
}

// Bar 0 is the full backup and bar k the amount after day k. The bars show the learner's typed
// amounts until the solution is shown or the answer is right, then the question's own series.
QVariantList BackupExerciseScreenModel::chartBars() const
{
    if (!dayByDay())
        return {};
    const BackupCheckResult *r = shown();
    const bool known = solutionShown() || (r && r->ok);
    QList<std::optional<qint64>> values;
    if (known) {
        for (qint64 v : m_question.cumulativeSeries())
            values.append(v);
    } else {
        values.append(qint64(m_question.fullGb));
        // An entry that doesn't parse leaves an empty value and still takes its place, so later
        // bars stay on their days.
        for (TextController *day : m_days)
            values.append(BackupExerciseGenerator::parseGb(day->text()));
    }
    // Starting from the expected amount keeps the scale steady while the learner types, and the
    // minimum of 1 rules out a division by zero. A larger entry raises the top: with 160 expected
    // and 320 typed, a bar of 160 shrinks from 120 to 60.
    double top = std::max<double>(1, double(m_question.expectedGb()));
    for (const std::optional<qint64> &v : values) {
        if (v)
            top = std::max(top, double(*v));
    }
    QVariantList bars;
    for (qsizetype day = 0; day < values.size(); ++day) {
        const std::optional<qint64> v = values.at(day);
        QString tone;
        if (day == 0)
            tone = QStringLiteral("ok");
        else if (r && day - 1 < r->dayOk.size())
            tone = r->dayOk.at(day - 1) ? QStringLiteral("ok") : QStringLiteral("wrong");
        else
            tone = v ? QStringLiteral("accent") : QStringLiteral("none");
        // A missing value is passed as -1, which sets it apart from a real 0. Heights run from 8
        // to 120: at a top of 160, 130 gives 97.5, while 4 would give 3 and is raised to 8 so that
        // the bar stays visible.
        bars.append(QVariantMap{{QStringLiteral("value"), v ? double(*v) : -1.0},
                                {QStringLiteral("height"), v ? std::clamp(double(*v) / top * 120.0, 8.0, 120.0) : 8.0},
                                {QStringLiteral("tone"), tone}});
    }
    return bars;
}

// Appears after a right answer too, so the learner can compare the calculation. After a wrong one
// it waits until the solution is shown.
QString BackupExerciseScreenModel::expectedLine() const
{
    if (!result() || (!result()->ok && !solutionShown()))
        return {};
    return ItOpsText::expectedPrefix() + m_question.formula() + QStringLiteral(" GB");
}

// Returns only the fields in use, so the idle total field doesn't count as an empty number in the
// day form.
QList<TypedNumberText> BackupExerciseScreenModel::typedNumbers() const
{
    if (!dayByDay())
        return {BackupExerciseGenerator::typed(m_answer->text())};
    QList<TypedNumberText> texts;
    for (const TextController *day : m_days)
        texts << BackupExerciseGenerator::typed(day->text());
    return texts;
}

QString BackupExerciseScreenModel::amountProblem(const QString &text) const
{
    return BackupExerciseGenerator::numberProblem(text).in(AppL10n::instance()->language());
}

// Called for learner input. The bars are built from the typed text, so they need their own signal
// here.
void BackupExerciseScreenModel::edited()
{
    inputsEdited();
    Q_EMIT chartChanged();
}

// Reads m_question.days, so the new question must be in place first. Four days give four
// controllers, at index 0 to 3.
void BackupExerciseScreenModel::rebuildDayControllers()
{
    // deleteLater puts the deletion off until control returns to the event loop, because QML may
    // still be bound to the old controllers until dayFieldsChanged makes it fetch the new list.
    for (TextController *day : std::as_const(m_days))
        day->deleteLater();
    m_days.clear();
    if (dayByDay()) {
        for (int day = 1; day <= m_question.days; ++day)
            m_days.append(new TextController(this));
    }
    Q_EMIT dayFieldsChanged();
}

void BackupExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = BackupExerciseGenerator::generate(random);
    m_answer->clear();
    rebuildDayControllers();
    Q_EMIT taskChanged();
    Q_EMIT chartChanged();
}

// Keys are day numbers from 1, not list indexes. Empty fields are included as empty texts.
QMap<int, QString> BackupExerciseScreenModel::dayTexts() const
{
    QMap<int, QString> texts;
    for (qsizetype i = 0; i < m_days.size(); ++i)
        texts.insert(int(i) + 1, m_days.at(i)->text());
    return texts;
}

// The form decides which check runs and what `given` records. The day form lists every field under
// a German label, such as "Tag 1: 110; Tag 2: 120", whatever the display language.
ExerciseVerdict BackupExerciseScreenModel::checkAnswer() const
{
    const QString total = m_answer->text().trimmed();
    const BackupCheckResult r = dayByDay() ? BackupExerciseGenerator::checkDays(m_question, dayTexts())
                                           : BackupExerciseGenerator::check(m_question, total);
    ExerciseVerdict v = ItOpsText::verdict(*this, r.ok, {QStringLiteral("Noch nicht – prüfe Voll, Änderung und die Formel."),
                                                  QStringLiteral("Not yet – check full size, change and the formula."),
                                                  QStringLiteral("Aún no – revisa el completo, el cambio y la fórmula.")});
    if (dayByDay()) {
        QStringList parts;
        for (qsizetype i = 0; i < m_days.size(); ++i)
            parts.append(QStringLiteral("Tag %1: %2").arg(i + 1).arg(m_days.at(i)->text().trimmed()));
        v.given = parts.join(QStringLiteral("; "));
    } else {
        v.given = total;
    }
    // Scored as a whole: one wrong day means 0 of 1 part, although dayMarks still shows which days
    // were right.
    v.correctParts = r.ok ? 1 : 0;
    v.totalParts = 1;
    // shown() casts to exactly this type, so storing another one would blank the marks.
    v.detail = r;
    return v;
}

// Both keys are written in either form. The day form leaves "answer" empty, and the single total
// leaves "days" an empty object because m_days has no fields.
nlohmann::ordered_json BackupExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json days = nlohmann::ordered_json::object();
    for (qsizetype i = 0; i < m_days.size(); ++i)
        days[std::to_string(i + 1)] = m_days.at(i)->text().toStdString();
    return {{"answer", dayByDay() ? std::string() : m_answer->text().trimmed().toStdString()}, {"days", days}};
}

// The task must be generated first, because only existing day fields are filled. Day keys are
// texts from "1" up. A missing key empties its field, while a "days" value that isn't a map leaves
// all day fields as they are.
void BackupExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    m_answer->setText(state.value(QStringLiteral("answer")).toString());
    const QVariant days = state.value(QStringLiteral("days"));
    if (days.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = days.toMap();
        for (qsizetype i = 0; i < m_days.size(); ++i)
            m_days.at(i)->setText(map.value(QString::number(i + 1)).toString());
    }
    Q_EMIT chartChanged();
}

// Fills both kinds of input without a branch. For a single total the loop has no fields to fill,
// and in the day form the total is ignored by checkAnswer and answerState.
QString BackupExerciseScreenModel::applySolution()
{
    for (qsizetype i = 0; i < m_days.size(); ++i)
        m_days.at(i)->setText(QString::number(m_question.cumulativeGb(int(i) + 1)));
    m_answer->setText(QString::number(m_question.expectedGb()));
    Q_EMIT chartChanged();
    return {};
}
