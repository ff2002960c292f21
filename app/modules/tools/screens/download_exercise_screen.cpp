/*
 * Runs the download time exercise: a question gives a file size and a speed, and the learner picks
 * the duration from dropdowns. The level decides which units are asked for: seconds when easy,
 * days, hours and minutes when hard, hours and minutes in between. Choices sit in m_selected,
 * which select() fills, checkAnswer() turns into a verdict, and answerState() and restoreAnswer()
 * save and bring back. Question and answer changes are announced by taskChanged, after which the
 * views read their values again.
 */
#include "download_exercise_screen.h"
#include <nlohmann/json.hpp>

namespace {

using ItOpsText::in;

// The order is shared: the position of a key is also the index into m_selected and into the label,
// limit and result arrays in dropdowns(). The same strings are the keys of the saved answer, so
// renaming one makes saved answers lose that part.
const char *const kKeys[] = {"days", "hours", "minutes", "seconds"};

} // namespace

DownloadExerciseScreenModel::DownloadExerciseScreenModel(QObject *parent)
    : ItOpsDifficultyModel({QStringLiteral("downloadTime"), ExerciseScoreKind::downloadTime}, true, parent)
{
    // The texts and the set of dropdowns depend on the level, so a change of level has to reach
    // taskChanged's listeners too.
    connect(this, &ItOpsDifficultyModel::difficultyChanged, this, &DownloadExerciseScreenModel::taskChanged);
}

QList<DifficultyTileText> DownloadExerciseScreenModel::tileTexts() const
{
    // In order of level, and each text names the units that dropdowns() offers there.
    return {{{QStringLiteral("Kurze Downloads – Antwort in Sekunden (aufrunden)"),
              QStringLiteral("Short downloads – answer in seconds (round up)"),
              QStringLiteral("Descargas cortas – respuesta en segundos (redondear arriba)")},
             QStringLiteral("timer")},
            {{QStringLiteral("Stunden und Minuten – typische Prüfungsgrößen"), QStringLiteral("Hours and minutes – typical exam sizes"),
              QStringLiteral("Horas y minutos – tamaños típicos de examen")},
             QStringLiteral("schedule")},
            {{QStringLiteral("Lange Downloads mit Tagen, Stunden und Minuten"),
              QStringLiteral("Long downloads with days, hours and minutes"),
              QStringLiteral("Descargas largas con días, horas y minutos")},
             QStringLiteral("calendar_month")}};
}

QString DownloadExerciseScreenModel::instruction() const
{
    if (!hasTask())
        return {};
    // By the stated rule, 1 GiB at 100 Mbit/s is 1073741824 * 8 / 100000000 = 85.9, so 86 s when
    // rounded to seconds and 2 min when rounded to minutes.
    if (easy())
        return in({QStringLiteral("Berechne die Übertragungszeit. Größe mit 1024ˣ, Bandbreite mit 1000ʸ. Auf volle Sekunden "
                                  "aufrunden und die Sekunden wählen."),
                   QStringLiteral("Calculate the transfer time. Size uses 1024ˣ, bandwidth uses 1000ʸ. Round up to whole seconds "
                                  "and select the seconds."),
                   QStringLiteral("Calcula el tiempo de transferencia. El tamaño usa 1024ˣ, el ancho de banda 1000ʸ. Redondea "
                                  "hacia arriba a segundos enteros y elige los segundos.")});
    return in({QStringLiteral("Berechne die Übertragungszeit. Größe mit 1024ˣ, Bandbreite mit 1000ʸ. Immer auf volle Minuten "
                              "aufrunden. Unten Tage (falls nötig), Stunden und Minuten wählen."),
               QStringLiteral("Calculate the transfer time. Size uses 1024ˣ, bandwidth uses 1000ʸ. Always round up to whole "
                              "minutes. Select days (if needed), hours and minutes below."),
               QStringLiteral("Calcula el tiempo de transferencia. El tamaño usa 1024ˣ, el ancho de banda 1000ʸ. Siempre "
                              "redondea hacia arriba a minutos enteros. Elige días (si hace falta), horas y minutos abajo.")});
}

QString DownloadExerciseScreenModel::questionText() const
{
    if (!hasTask())
        return {};
    const QString size = m_question.sizeLabel(), speed = m_question.speedLabel();
    return in({QStringLiteral("Wie lange dauert der Download von %1 bei einer Downloadgeschwindigkeit von %2?").arg(size, speed),
               QStringLiteral("How long does the download of %1 take at a download speed of %2?").arg(size, speed),
               QStringLiteral("¿Cuánto tarda la descarga de %1 a una velocidad de %2?").arg(size, speed)});
}

QVariantList DownloadExerciseScreenModel::givenRows() const
{
    if (!hasTask())
        return {};
    using ItOpsText::givenRow;
    return {givenRow(in({QStringLiteral("Dateigröße"), QStringLiteral("File size"), QStringLiteral("Tamaño del archivo")}),
                     m_question.sizeLabel()),
            givenRow(in({QStringLiteral("Geschwindigkeit"), QStringLiteral("Speed"), QStringLiteral("Velocidad")}),
                     m_question.speedLabel())};
}

// Evaluated afresh from the present choices on each call. An unset choice is passed on as an empty
// optional, not as 0.
DownloadTimeCheckResult DownloadExerciseScreenModel::checked() const
{
    return DownloadTimeExerciseGenerator::check(m_question, m_selected[0], m_selected[1], m_selected[2], m_selected[3]);
}

QVariantList DownloadExerciseScreenModel::dropdowns() const
{
    if (!hasTask())
        return {};
    const LocalizedText labels[] = {{QStringLiteral("Tage"), QStringLiteral("Days"), QStringLiteral("Días")},
                                    {QStringLiteral("Stunden"), QStringLiteral("Hours"), QStringLiteral("Horas")},
                                    {QStringLiteral("Minuten"), QStringLiteral("Minutes"), QStringLiteral("Minutos")},
                                    {QStringLiteral("Sekunden"), QStringLiteral("Seconds"), QStringLiteral("Segundos")}};
    // The largest value each dropdown offers. Hours, minutes and seconds stop just short of the
    // next larger unit.
    const int maxima[] = {30, 23, 59, 59};
    // Indexes into the arrays above, so each level shows its own units without separate code.
    const QList<int> shown = easy() ? QList<int>{3} : hard() ? QList<int>{0, 1, 2} : QList<int>{1, 2};
    const bool checkedYet = result().has_value();
    // Before a check nothing is evaluated, and the default result only fills the arrays. The
    // checkedYet tests below keep its values from showing up as marks or solutions.
    const DownloadTimeCheckResult r = checkedYet ? checked() : DownloadTimeCheckResult{};
    const bool oks[] = {r.daysOk, r.hoursOk, r.minutesOk, r.secondsOk};
    const int values[] = {r.expectedDays, r.expectedHours, r.expectedMinutes, r.expectedSeconds};
    QVariantList out;
    for (int i : shown) {
        const std::optional<bool> ok = checkedYet ? std::optional(oks[i]) : std::nullopt;
        const int expected = checkedYet ? values[i] : 0;
        // A value of -1 stands for nothing chosen, which the view can tell from a chosen 0. The
        // expected number is filled in only for a wrong part once the solution is shown; an empty
        // ok compares unequal to false, so an unchecked part gets none.
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(kKeys[i])},
                               {QStringLiteral("label"), in(labels[i])},
                               {QStringLiteral("max"), maxima[i]},
                               {QStringLiteral("value"), m_selected[i].value_or(-1)},
                               {QStringLiteral("mark"), ItOpsText::mark(ok)},
                               {QStringLiteral("expected"), solutionShown() && ok == false ? QString::number(expected) : QString()}});
    }
    return out;
}

QString DownloadExerciseScreenModel::formatExpected(const DownloadTimeQuestion &q)
{
    // The level comes from the question itself, so the units fit the question passed in. Days 1,
    // hours 4 and minutes 12 read "1 d 4 h 12 min" when hard.
    if (q.difficulty == DownloadTimeDifficulty::easy)
        return QStringLiteral("%1 s").arg(q.seconds);
    if (q.difficulty == DownloadTimeDifficulty::hard)
        return QStringLiteral("%1 d %2 h %3 min").arg(q.days).arg(q.hours).arg(q.minutes);
    return QStringLiteral("%1 h %2 min").arg(q.hours).arg(q.minutes);
}

QString DownloadExerciseScreenModel::expectedLine() const
{
    // A correct answer gets no line, since it would only repeat what was chosen.
    if (!solutionShown() || !result() || result()->ok)
        return {};
    return ItOpsText::expectedPrefix() + formatExpected(m_question);
}

void DownloadExerciseScreenModel::select(const QString &key, int value)
{
    // An unknown key leaves find_if at the end, which makes the index 4. The test below then
    // returns before m_selected is indexed out of range.
    const qsizetype index = std::find_if(std::begin(kKeys), std::end(kKeys), [&key](const char *k) { return key == QLatin1String(k); })
                            - std::begin(kKeys);
    // Negative values are turned away as well, so the -1 that dropdowns() uses for nothing chosen
    // is never stored as an answer.
    if (!inputsEnabled() || index >= 4 || value < 0)
        return;
    m_selected[index] = value;
    Q_EMIT taskChanged();
    // Called after the new value is stored, so whatever reads the answer from here on sees the new
    // choice.
    inputsEdited();
}

void DownloadExerciseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // The number is cast straight to the enum, so the level numbers must match its values.
    m_question = DownloadTimeExerciseGenerator::generate(random, DownloadTimeDifficulty(difficulty));
    // Choices made for the previous question must not be checked against the new one.
    for (std::optional<int> &s : m_selected)
        s.reset();
    ++m_questionNumber;
    Q_EMIT taskChanged();
}

ExerciseVerdict DownloadExerciseScreenModel::checkAnswer() const
{
    const bool ok = checked().allCorrect();
    ExerciseVerdict v = ItOpsText::verdict(*this, ok, easy() ? LocalizedText{QStringLiteral("Noch nicht – prüfe die Sekunden."),
                                                                       QStringLiteral("Not yet – check the seconds."),
                                                                       QStringLiteral("Aún no – revisa los segundos.")}
                                                      : LocalizedText{QStringLiteral("Noch nicht – prüfe Tage, Stunden und Minuten."),
                                                                      QStringLiteral("Not yet – check days, hours and minutes."),
                                                                      QStringLiteral("Aún no – revisa días, horas y minutos.")});
    // The given answer as text, with unset parts written as 0. Hours and minutes are included at
    // every level: 45 seconds alone read "0h 0min 45s", and a hard answer reads "1d 4h 12min".
    QStringList parts;
    if (hard())
        parts.append(QStringLiteral("%1d").arg(m_selected[0].value_or(0)));
    parts.append(QStringLiteral("%1h").arg(m_selected[1].value_or(0)));
    parts.append(QStringLiteral("%1min").arg(m_selected[2].value_or(0)));
    if (easy())
        parts.append(QStringLiteral("%1s").arg(m_selected[3].value_or(0)));
    v.given = parts.join(u' ');
    // The exercise counts as a single part: one wrong unit makes the whole answer wrong, with no
    // partial credit.
    v.correctParts = ok ? 1 : 0;
    v.totalParts = 1;
    return v;
}

nlohmann::ordered_json DownloadExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // All four keys are written at every level. An unset part becomes null, which keeps it apart
    // from a chosen 0 when the answer is restored.
    for (int i = 0; i < 4; ++i)
        state[kKeys[i]] = m_selected[i] ? nlohmann::ordered_json(*m_selected[i]) : nlohmann::ordered_json();
    return state;
}

void DownloadExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    for (int i = 0; i < 4; ++i) {
        const QVariant v = state.value(QString::fromLatin1(kKeys[i]));
        // A missing key and a null both mean nothing chosen. Numbers are read as double and cut to
        // int, which also takes values that arrive as floating point.
        m_selected[i] = v.isValid() && !v.isNull() ? std::optional(int(v.toDouble())) : std::nullopt;
    }
    Q_EMIT taskChanged();
}

QString DownloadExerciseScreenModel::applySolution()
{
    // After the dialog the choices stay and the expected values show under them; only a
    // review fills the solution in.
    if (locked()) {
        // Units the level does not ask for are reset, so m_selected holds exactly the parts that
        // are shown.
        m_selected[0] = hard() ? std::optional(m_question.days) : std::nullopt;
        m_selected[1] = easy() ? std::nullopt : std::optional(m_question.hours);
        m_selected[2] = easy() ? std::nullopt : std::optional(m_question.minutes);
        m_selected[3] = easy() ? std::optional(m_question.seconds) : std::nullopt;
    }
    // Sent even when no choice changed, because the expected values in dropdowns() and
    // expectedLine() depend on whether the solution is shown.
    Q_EMIT taskChanged();
    return {};
}
