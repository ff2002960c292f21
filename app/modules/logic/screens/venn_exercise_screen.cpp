/*
 * Runs a counting exercise in which four typed texts are compared with a generated question.
 * generateTask() replaces the question and empties the texts, setField() changes one text, and
 * checkAnswer() turns the generator's check into a verdict. The verdict comes back through
 * result(), from which fields() takes its marks. Texts, keys, check flags and the solution share
 * one index order, and whatever changes the texts emits taskChanged so that bound properties are
 * read again.
 */
#include "venn_exercise_screen.h"

#include "l10n/localized_text.h"
#include "screens/exercise/it_ops_exercise.h"
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenVennExerciseScreen("VennExerciseScreen");

namespace {

using ItOpsText::in;

// The position of a key is the index of its text in m_texts, of its flag in fieldsOk and of its
// argument in check(). The strings are also the keys of the stored answer state, so renaming one
// would make restoreAnswer() find nothing for older states.
const char *const kKeys[] = {"onlyA", "onlyB", "both", "neither"};

} // namespace

VennExerciseScreenModel::VennExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("venn"), ExerciseScoreKind::logic}, parent)
{
    setGrade(XpGrade::easy);
    // The properties notify through taskChanged alone. Forwarding the base signal lets fields() be
    // read again when the base class reports a change.
    connect(this, &ExerciseScreenModel::changed, this, &VennExerciseScreenModel::taskChanged);
}

QString VennExerciseScreenModel::story() const
{
    return VennExerciseGenerator::storyText(m_question, ItOpsText::language());
}

QString VennExerciseScreenModel::nameA() const
{
    return VennExerciseGenerator::setName(m_question.kind, true, ItOpsText::language());
}

QString VennExerciseScreenModel::nameB() const
{
    return VennExerciseGenerator::setName(m_question.kind, false, ItOpsText::language());
}

VennCheckResult VennExerciseScreenModel::checked() const
{
    // The four arguments follow kKeys: onlyA, onlyB, both, neither.
    return VennExerciseGenerator::check(m_question, m_texts[0], m_texts[1], m_texts[2], m_texts[3]);
}

QVariantList VennExerciseScreenModel::fields() const
{
    QVariantList out;
    for (int i = 0; i < 4; ++i)
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(kKeys[i])},
                               {QStringLiteral("text"), m_texts[i]},
                               {QStringLiteral("problem"), numberProblem(m_texts[i])},
                               {QStringLiteral("mark"), result() ? ItOpsText::mark(result()->fieldsOk.value(i)) : QString()}});
    return out;
}

QList<TypedNumberText> VennExerciseScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    for (const QString &text : m_texts)
        texts << TypedNumberText{text};
    return texts;
}

void VennExerciseScreenModel::setField(const QString &key, const QString &text)
{
    // An unknown key makes find_if return the end, which gives index 4. The test below rejects
    // that before m_texts[index] is evaluated, so the order of its conditions matters. An
    // unchanged text also returns early and does not count as an edit.
    const auto index = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char *k) { return key == QLatin1String(k); })
                       - std::begin(kKeys);
    if (!inputsEnabled() || index >= 4 || m_texts[index] == text)
        return;
    m_texts[index] = text;
    Q_EMIT taskChanged();
    inputsEdited();
}

void VennExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = VennExerciseGenerator::generate(random);
    m_texts = {};
    ++m_questionNumber;
    Q_EMIT taskChanged();
}

ExerciseVerdict VennExerciseScreenModel::checkAnswer() const
{
    const VennCheckResult r = checked();
    ExerciseVerdict v;
    v.ok = r.allRight();
    v.message = v.ok ? in({QStringLiteral("Alles richtig – so liegen die Mengen."),
                           QStringLiteral("All correct – that’s how the sets sit."),
                           QStringLiteral("Todo correcto: así quedan los conjuntos.")})
                     : in({QStringLiteral("Noch nicht alle Bereiche stimmen."), QStringLiteral("Not all regions match yet."),
                           QStringLiteral("Todavía no coinciden todas las zonas.")});
    // A one-line record of the input, such as "A=5 B=3 ∩=2 ∅=4", where ∅ stands for the neither
    // field.
    v.given = u"A=" + m_texts[0].trimmed() + u" B=" + m_texts[1].trimmed() + u" ∩=" + m_texts[2].trimmed() + u" ∅="
              + m_texts[3].trimmed();
    v.fieldsOk = {r.onlyA, r.onlyB, r.both, r.neither};
    // Each true flag counts as 1, so three matching regions give 3 of 4 parts.
    v.correctParts = int(r.onlyA) + int(r.onlyB) + int(r.both) + int(r.neither);
    v.totalParts = 4;
    return v;
}

nlohmann::ordered_json VennExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // The text is stored rather than a number, so an empty or unreadable entry survives a save and
    // restore, apart from outer blanks.
    for (int i = 0; i < 4; ++i)
        state[kKeys[i]] = m_texts[i].trimmed().toStdString();
    return state;
}

void VennExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    for (int i = 0; i < 4; ++i) {
        const QVariant v = state.value(QString::fromLatin1(kKeys[i]));
        // A missing or null key empties its field, so no text of the previous answer is left
        // behind.
        m_texts[i] = v.isValid() && !v.isNull() ? v.toString() : QString();
    }
    Q_EMIT taskChanged();
}

QString VennExerciseScreenModel::applySolution()
{
    // Must keep the order of kKeys, or the right counts would land in the wrong regions.
    m_texts = {QString::number(m_question.onlyA), QString::number(m_question.onlyB), QString::number(m_question.both),
               QString::number(m_question.neither)};
    Q_EMIT taskChanged();
    return {};
}
