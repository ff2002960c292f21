/*
 * Runs an exercise in which a number given in one base has to be typed in another. generateAt
 * draws a question and empties the answer field, checkAnswer hands the trimmed text to
 * NumSysExerciseGenerator and turns its match count into a verdict, and answerState and
 * restoreAnswer carry the text through saving. The display texts are computed on each read from
 * m_question and the current result, so taskChanged has to follow a change of either for a view to
 * show it.
 */
#include "number_system_exercise_screen.h"
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenNumberSystemExerciseScreen("NumberSystemExerciseScreen");

namespace {

using ItOpsText::in;

} // namespace

NumberSystemExerciseScreenModel::NumberSystemExerciseScreenModel(QObject *parent)
    : ItOpsDifficultyModel({QStringLiteral("numberSystems"), ExerciseScoreKind::numberSystems}, false, parent),
      m_answer(new TextController(this))
{
    // The question texts notify through taskChanged, so a change of difficulty has to be passed on
    // or a view keeps showing the old ones.
    connect(this, &ItOpsDifficultyModel::difficultyChanged, this, &NumberSystemExerciseScreenModel::taskChanged);
}

QList<DifficultyTileText> NumberSystemExerciseScreenModel::tileTexts() const
{
    return {{{QStringLiteral("Kleine Zahlen (bis ca. 255), auch Oktal – wie bisher."),
              QStringLiteral("Small numbers (up to ~255), including octal – as before."),
              QStringLiteral("Números pequeños (hasta ~255), también octal – como hasta ahora.")},
             QStringLiteral("looks_one")},
            {{QStringLiteral("Größere Zahlen (64–8191), häufiger auch Oktal."),
              QStringLiteral("Larger numbers (64–8191), more often with octal."),
              QStringLiteral("Números mayores (64–8191), más a menudo con octal.")},
             QStringLiteral("looks_two")},
            {{QStringLiteral("Zahlen bis 100.000 – Dezimal, Binär und Hexadezimal hin und her."),
              QStringLiteral("Numbers up to 100,000 – convert between decimal, binary and hex."),
              QStringLiteral("Números hasta 100.000 – decimal, binario y hexadecimal.")},
             QStringLiteral("trending_up")}};
}

QString NumberSystemExerciseScreenModel::baseName(NumSysBase base)
{
    switch (base) {
    case NumSysBase::decimal: return in({QStringLiteral("Dezimal"), QStringLiteral("Decimal"), QStringLiteral("Decimal")});
    case NumSysBase::binary: return in({QStringLiteral("Binär"), QStringLiteral("Binary"), QStringLiteral("Binario")});
    case NumSysBase::octal: return in({QStringLiteral("Oktal"), QStringLiteral("Octal"), QStringLiteral("Octal")});
    case NumSysBase::hex: return in({QStringLiteral("Hexadezimal"), QStringLiteral("Hexadecimal"), QStringLiteral("Hexadecimal")});
    }
    return {};
}

QString NumberSystemExerciseScreenModel::questionText() const
{
    if (!hasTask())
        return {};
    const QString name = baseName(m_question.toBase);
    // The name is already in the current language and in() picks the sentence to match, so a
    // binary target gives "Wandle die Zahl ins Binär-System um." in German.
    return in({QStringLiteral("Wandle die Zahl ins %1-System um.").arg(name), QStringLiteral("Convert the number to %1.").arg(name),
               QStringLiteral("Convierte el número a %1.").arg(name)});
}

QString NumberSystemExerciseScreenModel::answerHint() const
{
    // Indexed by the numeric value of NumSysBase, so the order has to stay decimal, binary, octal,
    // hex. All four spell the same number: 1101 is 8 + 4 + 1 = 13, octal 15 is 8 + 5, and D is 13.
    const char *examples[] = {"13", "1101", "15", "D"};
    const QString example = QString::fromLatin1(examples[int(m_question.toBase)]);
    return in({QStringLiteral("z.\u202FB. ") + example, QStringLiteral("e.g. ") + example, QStringLiteral("p. ej. ") + example});
}

QString NumberSystemExerciseScreenModel::answerPattern() const
{
    switch (m_question.toBase) {
    case NumSysBase::decimal: return {};
    // Besides the digits, white space for grouping and the letter of a prefix such as 0b pass;
    // octal and hex do the same with o and x.
    case NumSysBase::binary: return QStringLiteral("[01bB\\s]");
    case NumSysBase::octal: return QStringLiteral("[0-7oO\\s]");
    case NumSysBase::hex: return QStringLiteral("[0-9A-Fa-fxX\\s]");
    }
    return {};
}

QString NumberSystemExerciseScreenModel::expectedLine() const
{
    // result() is tested before it is dereferenced, so the order of these conditions matters.
    if (!solutionShown() || !result() || result()->ok)
        return {};
    return ItOpsText::expectedPrefix() + m_question.expectedDisplay();
}

void NumberSystemExerciseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // The question is replaced before the field is emptied and the signal sent, so a listener that
    // reads back at either point gets the new task.
    m_question = NumSysExerciseGenerator::generate(random, NumSysDifficulty(difficulty));
    m_answer->clear();
    Q_EMIT taskChanged();
}

ExerciseVerdict NumberSystemExerciseScreenModel::checkAnswer() const
{
    const QString answer = m_answer->text().trimmed();
    const NumSysCheckResult r = NumSysExerciseGenerator::check(m_question, answer);
    ExerciseVerdict v = ItOpsText::verdict(*this, r.correct, {QStringLiteral("Noch nicht – Stelle und Stellenwert prüfen."),
                                                       QStringLiteral("Not yet – check place values."),
                                                       QStringLiteral("Aún no – revisa el valor posicional.")});
    v.given = answer;
    // Partial credit is kept apart from the verdict: 3 matching digits out of 4 are recorded as 3
    // and 4 although the answer as a whole is wrong.
    v.correctParts = r.matched;
    v.totalParts = r.total;
    return v;
}

nlohmann::ordered_json NumberSystemExerciseScreenModel::answerState() const
{
    // The inner braces hold a string and a value, which nlohmann::json reads as a key with its
    // value, so the result is an object. restoreAnswer looks for the same key.
    return {{"answer", m_answer->text().trimmed().toStdString()}};
}

void NumberSystemExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant stored = state.value(QStringLiteral("answer"));
    // A state without the key yields an invalid QVariant, which counts as null, so the field is
    // emptied instead of keeping an earlier text.
    m_answer->setText(stored.isNull() ? QString() : stored.toString());
}

QString NumberSystemExerciseScreenModel::applySolution()
{
    m_answer->setText(m_question.expectedDisplay());
    Q_EMIT taskChanged();
    return {};
}

QList<TypedNumberText> NumberSystemExerciseScreenModel::typedNumbers() const
{
    // Only a decimal answer is reported as a typed number; a binary 1101 would otherwise be taken
    // for a decimal value.
    if (!hasTask() || m_question.toBase != NumSysBase::decimal)
        return {};
    return {TypedNumberText{m_answer->text()}};
}
