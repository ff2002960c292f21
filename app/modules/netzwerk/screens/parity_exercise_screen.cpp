/*
 * Runs an exercise that asks either for a whole row of XOR bits or for a single even or odd parity
 * bit. The kind of question decides which answer store counts: m_xorAnswer for the XOR asks,
 * m_parityBit for the others. currentAnswer() turns both into one list of bits, which checking and
 * saving then use alike. generateTask() sizes and clears the stores, so it has to run before
 * restoreAnswer(), which fills only the cells that exist. Changes end in taskChanged so that the
 * view reads everything again, and user edits also report to the base class through
 * inputsEdited().
 */
#include "parity_exercise_screen.h"

#include "providers/app_l10n.h"
#include "screens/exercise/it_ops_exercise.h"
#include <nlohmann/json.hpp>

namespace {

using ItOpsText::in;

QVariantList listOf(const ParityBits &bits)
{
    QVariantList out;
    for (int bit : bits)
        out.append(bit);
    return out;
}

} // namespace

ParityExerciseScreenModel::ParityExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("parity"), ExerciseScoreKind::parity}, parent)
{
    // The properties all notify through taskChanged, but verdicts and the editable flag depend on
    // base class state. Without this forwarding they would stay stale after a check.
    connect(this, &ExerciseScreenModel::changed, this, &ParityExerciseScreenModel::taskChanged);
    // Question, hint and result lines are put together in the current language when read, so a
    // language change has to trigger a new read.
    connect(AppL10n::instance(), &AppL10n::changed, this, &ParityExerciseScreenModel::taskChanged);
}

QString ParityExerciseScreenModel::hint() const
{
    return in({QStringLiteral("RAID-Parität: XOR spaltenweise (gleich → 0, verschieden → 1). Fehlende Platte: alle übrigen "
                              "Zeilen inkl. P XOR-en. Gerade Parität: Anzahl Einsen inkl. P gerade. Ungerade: Anzahl "
                              "Einsen inkl. P ungerade."),
               QStringLiteral("RAID parity: XOR column by column (same → 0, different → 1). Missing disk: XOR all remaining "
                              "rows including P. Even parity: number of 1s including P is even. Odd: number of 1s including "
                              "P is odd."),
               QStringLiteral("Paridad RAID: XOR por columnas (igual → 0, distinto → 1). Disco faltante: XOR de las demás "
                              "filas, incluida P. Paridad par: número de unos con P par. Impar: número de unos con P impar.")});
}

QString ParityExerciseScreenModel::questionText() const
{
    // Index 0 gives A and index 2 gives C, the same lettering as in rows(). Only the missing-disk
    // question uses it.
    const QString letter = QString(QChar(u'A' + m_question.missingIndex));
    switch (m_question.ask) {
    case ParityAsk::xorParity:
        return in({QStringLiteral("Berechne die Paritätszeile P per XOR."), QStringLiteral("Compute the parity row P using XOR."),
                   QStringLiteral("Calcula la fila de paridad P con XOR.")});
    case ParityAsk::xorMissing:
        return in({QStringLiteral("Rekonstruiere die fehlende Platte %1 per XOR.").arg(letter),
                   QStringLiteral("Reconstruct the missing disk %1 using XOR.").arg(letter),
                   QStringLiteral("Reconstruye el disco %1 con XOR.").arg(letter)});
    case ParityAsk::evenBit:
        return in({QStringLiteral("Setze das gerade Paritätsbit."), QStringLiteral("Set the even parity bit."),
                   QStringLiteral("Pon el bit de paridad par.")});
    case ParityAsk::oddBit:
        return in({QStringLiteral("Setze das ungerade Paritätsbit."), QStringLiteral("Set the odd parity bit."),
                   QStringLiteral("Pon el bit de paridad impar.")});
    }
    // Reached only by a value outside the four cases. The switch has no default, so a compiler can
    // warn when a new kind of question is added without a text.
    return {};
}

// Given rows keep an empty verdict and empty marks; only the asked row gets them, and only while a
// result exists.
QVariantMap ParityExerciseScreenModel::row(const QString &label, const ParityBits &bits, bool asked) const
{
    QString verdict;
    QVariantList marks;
    if (asked && result()) {
        verdict = ItOpsText::mark(result()->ok);
        const ParityBits expected = m_question.expectedBits();
        // Marks each cell by itself: 1001 against an expected 1011 gives ok, ok, wrong, ok. The
        // size test comes first, so a cell beyond the expected bits counts as wrong and is never
        // looked up.
        for (qsizetype i = 0; i < bits.size(); ++i)
            marks.append(ItOpsText::mark(i < expected.size() && bits.at(i) == expected.at(i)));
    }
    return {{QStringLiteral("label"), label},
            {QStringLiteral("bits"), listOf(bits)},
            {QStringLiteral("editable"), asked && inputsEnabled()},
            {QStringLiteral("highlighted"), asked},
            {QStringLiteral("verdict"), verdict},
            {QStringLiteral("marks"), marks}};
}

QVariantList ParityExerciseScreenModel::rows() const
{
    if (!xorAsk())
        return {};
    // Exactly one row is asked. When rebuilding disk B (missingIndex 1), A and any C are given, B
    // shows the learner's bits and P is given. Otherwise all data rows are given and P is the
    // asked row.
    const bool rebuild = m_question.ask == ParityAsk::xorMissing;
    QVariantList out;
    for (qsizetype i = 0; i < m_question.rows.size(); ++i) {
        const QString label = QString(QChar(u'A' + int(i)));
        const bool asked = rebuild && i == m_question.missingIndex;
        out.append(row(label, asked ? m_xorAnswer : m_question.rows.at(i), asked));
    }
    out.append(row(QStringLiteral("P"), rebuild ? m_question.parityRow() : m_xorAnswer, !rebuild));
    return out;
}

QVariantList ParityExerciseScreenModel::dataBits() const
{
    return listOf(m_question.bits);
}

// Stays empty when the check ran without a chosen bit, as there is no choice to mark.
QString ParityExerciseScreenModel::choiceVerdict() const
{
    return result() && m_parityBit ? ItOpsText::mark(result()->ok) : QString();
}

// Held back until a result exists, because the count practically gives the answer away. Data bits
// 1011 hold 3 ones, so the even parity bit is 1 and the odd one is 0.
QString ParityExerciseScreenModel::countLine() const
{
    if (!result() || xorAsk())
        return {};
    return QString::number(ParityBitsX::countOnes(m_question.bits))
           + in({QStringLiteral(" Einsen in den Datenbits"), QStringLiteral(" ones in the data bits"),
                 QStringLiteral(" unos en los bits de datos")});
}

QString ParityExerciseScreenModel::expectedLine() const
{
    if (!solutionShown() || !result() || result()->ok)
        return {};
    return ItOpsText::expectedPrefix() + m_question.expectedLabel();
}

void ParityExerciseScreenModel::flip(int index)
{
    // The index comes from the view, so it is checked against the current row length before the
    // cell is touched.
    if (!inputsEnabled() || !xorAsk() || index < 0 || index >= m_xorAnswer.size())
        return;
    m_xorAnswer[index] ^= 1;
    Q_EMIT taskChanged();
    inputsEdited();
}

void ParityExerciseScreenModel::choose(int bit)
{
    // Accepting just 0 and 1 keeps -1 free, which parityBit() reports while nothing is chosen.
    if (!inputsEnabled() || xorAsk() || (bit != 0 && bit != 1))
        return;
    m_parityBit = bit;
    Q_EMIT taskChanged();
    inputsEdited();
}

void ParityExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = ParityExerciseGenerator::generate(random);
    // The parentheses matter: they create as many zeros as bits are expected, where braces would
    // create a two-element list.
    m_xorAnswer = ParityBits(m_question.expectedBits().size(), 0);
    m_parityBit.reset();
    Q_EMIT taskChanged();
}

// An untouched XOR row counts as an answer of all zeros, since its cells always show a value. A
// parity bit that was never chosen gives nullopt instead.
std::optional<ParityBits> ParityExerciseScreenModel::currentAnswer() const
{
    if (xorAsk())
        return m_xorAnswer;
    if (!m_parityBit)
        return std::nullopt;
    // Braces give a list holding the bit itself, so a chosen 1 becomes {1}.
    return ParityBits{*m_parityBit};
}

ExerciseVerdict ParityExerciseScreenModel::checkAnswer() const
{
    const std::optional<ParityBits> answer = currentAnswer();
    const ParityCheckResult r = ParityExerciseGenerator::check(m_question, answer);
    ExerciseVerdict v = ItOpsText::verdict(*this, r.ok, {QStringLiteral("Noch nicht – XOR spaltenweise bzw. Einsen zählen."),
                                                  QStringLiteral("Not yet – XOR column by column or count the ones."),
                                                  QStringLiteral("Aún no – XOR por columnas o cuenta los unos.")});
    v.given = answer ? ParityBitsX::bitsToString(*answer) : QString();
    // Scored as one part: a row with a single wrong bit earns 0 of 1, although rows() marks its
    // cells one by one.
    v.correctParts = r.ok ? 1 : 0;
    v.totalParts = 1;
    return v;
}

nlohmann::ordered_json ParityExerciseScreenModel::answerState() const
{
    const std::optional<ParityBits> answer = currentAnswer();
    // Starting from an explicit array keeps a missing answer as [] in the JSON; a
    // default-constructed value would be saved as null.
    nlohmann::ordered_json bits = nlohmann::ordered_json::array();
    for (int bit : answer.value_or(ParityBits()))
        bits.push_back(bit);
    nlohmann::ordered_json xorAnswer = nlohmann::ordered_json::array();
    for (int bit : m_xorAnswer)
        xorAnswer.push_back(bit);
    return {{"bits", bits},
            {"parityBit", m_parityBit ? nlohmann::ordered_json(*m_parityBit) : nlohmann::ordered_json()},
            {"xorAnswer", xorAnswer}};
}

// Prefers the list under "bits", which answerState() writes for both kinds of question. The single
// "parityBit" is read only when no such list is present.
void ParityExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant bits = state.value(QStringLiteral("bits"));
    if (bits.typeId() == QMetaType::QVariantList) {
        const QVariantList list = bits.toList();
        if (xorAsk()) {
            for (qsizetype i = 0; i < m_xorAnswer.size(); ++i) {
                // value() yields an invalid variant past the end, which counts as 0. A stored [1,
                // 0] in a row of four becomes 1, 0, 0, 0, and surplus entries are ignored.
                const QVariant bit = list.value(i);
                m_xorAnswer[i] = bit.isNull() ? 0 : int(bit.toDouble());
            }
        } else if (!list.isEmpty() && !list.first().isNull()) {
            m_parityBit = int(list.first().toDouble());
        }
    } else if (const QVariant bit = state.value(QStringLiteral("parityBit")); bit.isValid() && !bit.isNull()) {
        m_parityBit = int(bit.toDouble());
    }
    Q_EMIT taskChanged();
}

QString ParityExerciseScreenModel::applySolution()
{
    const ParityBits expected = m_question.expectedBits();
    if (xorAsk())
        m_xorAnswer = expected;
    else
        m_parityBit = expected.value(0);
    Q_EMIT taskChanged();
    // No text is returned here; expectedLine() shows the expected bits when the checked answer was
    // wrong.
    return {};
}
