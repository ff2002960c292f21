/*
 * Runs the chmod exercise, where the right sides of one mode are either tapped into a grid or
 * typed as a number. generateTask stores the question and empties both inputs; the text and row
 * getters then build their strings from that question on each read. An edit changes m_digits or
 * the text field, and checkAnswer passes both to the generator's check. The check result travels
 * in the verdict's detail, from which shown() reads it back for the row marks and the expected
 * line. Since nothing is cached, a changed input or language needs only taskChanged to refresh the
 * bindings.
 */
#include "chmod_exercise_screen.h"

#include "providers/app_l10n.h"
#include "screens/exercise/it_ops_exercise.h"
#include <nlohmann/json.hpp>

namespace {

using ItOpsText::in;

// The position in this array is the index into m_digits, and classLabel uses the same order.
// Reordering one alone would attach a tap or label to another class.
const QString kRowKeys[] = {QStringLiteral("u"), QStringLiteral("g"), QStringLiteral("o")};

// Any index other than 0 or 1 gets the label for others, so callers stay within 0 to 2.
QString classLabel(int index)
{
    switch (index) {
    case 0: return in({QStringLiteral("Eigentümer"), QStringLiteral("Owner"), QStringLiteral("Propietario")});
    case 1: return in({QStringLiteral("Gruppe"), QStringLiteral("Group"), QStringLiteral("Grupo")});
    default: return in({QStringLiteral("Andere"), QStringLiteral("Others"), QStringLiteral("Otros")});
    }
}

} // namespace

ChmodExerciseScreenModel::ChmodExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("chmod"), ExerciseScoreKind::chmod}, parent), m_octal(new TextController(this))
{
    // The getters also depend on base class state such as result() and solutionShown(), so its
    // change signal is passed on as taskChanged, the notify signal of the properties here.
    connect(this, &ExerciseScreenModel::changed, this, &ChmodExerciseScreenModel::taskChanged);
    // Texts are put together in the current language when read, so a language change has to
    // trigger a new read.
    connect(AppL10n::instance(), &AppL10n::changed, this, &ChmodExerciseScreenModel::taskChanged);
}

// Tests the bits from high to low, so the words come in r, w, x order: 6 has bits 4 and 2 and
// gives "read, write" in English.
QString ChmodExerciseScreenModel::rightsPhrase(int digit, const QString &language)
{
    // Without this case no bit would match and the phrase would be an empty string.
    if (digit == 0)
        return LocalizedText{QStringLiteral("keine"), QStringLiteral("none"), QStringLiteral("ninguno")}.in(language);
    QStringList words;
    if (digit & 4)
        words.append(LocalizedText{QStringLiteral("lesen"), QStringLiteral("read"), QStringLiteral("lectura")}.in(language));
    if (digit & 2)
        words.append(LocalizedText{QStringLiteral("schreiben"), QStringLiteral("write"), QStringLiteral("escritura")}.in(language));
    if (digit & 1)
        words.append(LocalizedText{QStringLiteral("ausführen"), QStringLiteral("execute"), QStringLiteral("ejecución")}.in(language));
    return words.join(QStringLiteral(", "));
}

QString ChmodExerciseScreenModel::hint() const
{
    return in({QStringLiteral("r = 4, w = 2, x = 1. Eigentümer, Gruppe und Andere ergeben den dreistelligen chmod-Wert. Tippe "
                              "die Kästchen oder trage die Ziffern ein."),
               QStringLiteral("r = 4, w = 2, x = 1. Owner, group and others make the three-digit chmod value. Tap the boxes "
                              "or enter the digits."),
               QStringLiteral("r = 4, w = 2, x = 1. Propietario, grupo y otros forman el valor chmod de tres dígitos. Toca las "
                              "casillas o escribe los dígitos.")});
}

QString ChmodExerciseScreenModel::questionText() const
{
    const ChmodMode &m = m_question.mode;
    switch (m_question.ask) {
    case ChmodAsk::rwx:
        return in({QStringLiteral("Welche Rechte beschreibt chmod %1?").arg(m.octal()),
                   QStringLiteral("What permissions does chmod %1 describe?").arg(m.octal()),
                   QStringLiteral("¿Qué permisos describe chmod %1?").arg(m.octal())});
    case ChmodAsk::octal:
        return in({QStringLiteral("Welcher chmod-Wert entspricht %1?").arg(m.ls()),
                   QStringLiteral("Which chmod value matches %1?").arg(m.ls()),
                   QStringLiteral("¿Qué valor chmod corresponde a %1?").arg(m.ls())});
    case ChmodAsk::words: {
        const QString l = ItOpsText::language();
        // The phrases use the same language as the sentence around them, and all three go into one
        // arg() call, which fills the placeholders in a single pass.
        const QString u = rightsPhrase(m.owner, l), g = rightsPhrase(m.group, l), o = rightsPhrase(m.others, l);
        return in({QStringLiteral("Eigentümer: %1. Gruppe: %2. Andere: %3. Welcher chmod-Wert?").arg(u, g, o),
                   QStringLiteral("Owner: %1. Group: %2. Others: %3. Which chmod value?").arg(u, g, o),
                   QStringLiteral("Propietario: %1. Grupo: %2. Otros: %3. ¿Qué valor chmod?").arg(u, g, o)});
    }
    }
    return {};
}

QVariantList ChmodExerciseScreenModel::givenRows() const
{
    using ItOpsText::givenRow;
    const ChmodMode &m = m_question.mode;
    // Same order as classLabel, so index i means the same class in both.
    const int digits[] = {m.owner, m.group, m.others};
    QVariantList rows;
    switch (m_question.ask) {
    case ChmodAsk::rwx: rows.append(givenRow(QStringLiteral("chmod"), m.octal())); break;
    case ChmodAsk::octal:
        rows.append(givenRow(QStringLiteral("ls -l"), m.ls()));
        // Splits the listing by class, so a digit of 5 appears as its own three-character group
        // beside the class name.
        for (int i = 0; i < 3; ++i)
            rows.append(givenRow(classLabel(i), ChmodMode::symbolicDigit(digits[i])));
        break;
    case ChmodAsk::words:
        for (int i = 0; i < 3; ++i)
            rows.append(givenRow(classLabel(i), rightsPhrase(digits[i], ItOpsText::language())));
        break;
    }
    return rows;
}

// Null before a check, and also when the detail holds another type, because the pointer form of
// any_cast does not throw. The pointer leads into result(), so use it at once and do not keep it.
const ChmodCheckResult *ChmodExerciseScreenModel::shown() const
{
    return result() ? std::any_cast<ChmodCheckResult>(&result()->detail) : nullptr;
}

QString ChmodExerciseScreenModel::octalMark() const
{
    return result() ? ItOpsText::mark(result()->ok) : QString();
}

QVariantList ChmodExerciseScreenModel::gridRows() const
{
    const ChmodCheckResult *r = shown();
    // With no result these are all false, which must not read as wrong; the verdict below
    // therefore stays empty unless r is set.
    const bool verdicts[] = {r && r->ownerOk, r && r->groupOk, r && r->othersOk};
    QVariantList rows;
    for (int i = 0; i < 3; ++i) {
        rows.append(QVariantMap{{QStringLiteral("key"), kRowKeys[i]},
                                {QStringLiteral("label"), classLabel(i)},
                                {QStringLiteral("digit"), m_digits[i]},
                                {QStringLiteral("verdict"), r ? ItOpsText::mark(verdicts[i]) : QString()}});
    }
    return rows;
}

QString ChmodExerciseScreenModel::expectedLine() const
{
    const ChmodCheckResult *r = shown();
    // The null test comes before r->allOk, so the order of the conditions matters.
    if (!solutionShown() || !r || r->allOk)
        return {};
    return ItOpsText::expectedPrefix() + QStringLiteral("chmod ") + r->expectedOctal + QStringLiteral("  \u00B7  ")
           + r->expectedSymbolic;
}

void ChmodExerciseScreenModel::toggle(const QString &row, int bit)
{
    // An unknown key makes std::find return the end, which gives index 3 and is turned away below;
    // "g" gives 1.
    const qsizetype index = std::find(std::begin(kRowKeys), std::end(kRowKeys), row) - std::begin(kRowKeys);
    // Only the rwx question is answered through the grid, and not after it has been answered.
    // Limiting bit to 4, 2 or 1 keeps a digit within 0 to 7 when the flip starts in that range.
    if (answered() || m_question.ask != ChmodAsk::rwx || index >= 3 || (bit != 4 && bit != 2 && bit != 1))
        return;
    // XOR sets a clear bit and clears a set one: 5 with bit 2 becomes 7, and a second tap returns
    // it to 5.
    m_digits[index] ^= bit;
    Q_EMIT taskChanged();
    inputsEdited();
}

void ChmodExerciseScreenModel::generateTask(SeededRandom &random)
{
    // The inputs are reset after the new question is in place and before the signal, so no binding
    // sees old digits beside a new task.
    m_question = ChmodExerciseGenerator::generate(random);
    m_octal->clear();
    m_digits[0] = m_digits[1] = m_digits[2] = 0;
    Q_EMIT taskChanged();
}

ChmodCheckResult ChmodExerciseScreenModel::checked() const
{
    return ChmodExerciseGenerator::check(m_question, m_digits[0], m_digits[1], m_digits[2], m_octal->text());
}

ExerciseVerdict ChmodExerciseScreenModel::checkAnswer() const
{
    const ChmodCheckResult r = checked();
    ExerciseVerdict v = ItOpsText::verdict(*this, r.allOk, {QStringLiteral("Noch nicht – prüfe die Rechte."),
                                                     QStringLiteral("Not yet – check the permissions."),
                                                     QStringLiteral("Aún no – revisa los permisos.")});
    // The typed text is inserted last, so a "%1" inside it is not taken for a placeholder by a
    // later arg().
    v.given = QStringLiteral("owner=%1 group=%2 others=%3 octal=%4")
                  .arg(m_digits[0])
                  .arg(m_digits[1])
                  .arg(m_digits[2])
                  .arg(m_octal->text().trimmed());
    v.correctParts = r.correctParts();
    // One part each for owner, group and others, which allows partly correct answers to be
    // counted.
    v.totalParts = 3;
    // shown() casts to exactly this type; storing another one here would make the marks disappear.
    v.detail = r;
    return v;
}

// restoreAnswer reads the digits and the text back under these same key names, so change them in
// both places.
nlohmann::ordered_json ChmodExerciseScreenModel::answerState() const
{
    return {{"owner", m_digits[0]},
            {"group", m_digits[1]},
            {"others", m_digits[2]},
            {"octal", m_octal->text().trimmed().toStdString()},
            {"ask", ask().toStdString()}};
}

void ChmodExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QString keys[] = {QStringLiteral("owner"), QStringLiteral("group"), QStringLiteral("others")};
    // A missing key yields an invalid QVariant, which converts to 0, so that class comes back
    // without rights.
    for (int i = 0; i < 3; ++i)
        m_digits[i] = int(state.value(keys[i]).toDouble());
    m_octal->setText(state.value(QStringLiteral("octal")).toString());
    Q_EMIT taskChanged();
}

QString ChmodExerciseScreenModel::applySolution()
{
    // Fills the grid and the text field whatever the question asks, so both show the same mode.
    m_digits[0] = m_question.mode.owner;
    m_digits[1] = m_question.mode.group;
    m_digits[2] = m_question.mode.others;
    m_octal->setText(m_question.mode.octal());
    Q_EMIT taskChanged();
    return {};
}
