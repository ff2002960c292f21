/*
 * Turns one Caesar question into what the learner sees: a prompt, a caption and a strip of letter
 * positions, plus the grading of the typed text. All of them read the same stored question, and
 * each text getter picks its wording by the question's kind and the language current at the time
 * of the call. A new draw replaces the question and then hands over to the base class, which
 * empties the answer field and signals the change.
 */
#include "caesar_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"

CaesarExerciseScreenModel::CaesarExerciseScreenModel(QObject *parent)
    : CryptoTextExerciseModel({QStringLiteral("cryptoCaesar"), ExerciseScoreKind::cryptoCaesar}, parent)
{
}

QString CaesarExerciseScreenModel::task() const
{
    // The sign is part of the sentence, not of the number: a shift of 3 reads "−3" in a decrypt
    // task and "+3" in an encrypt task.
    const QString text = m_question.given();
    const QString shift = QString::number(m_question.shift);
    const LocalizedText prompt =
        m_question.ask == CaesarAsk::decrypt
            ? LocalizedText{"Entschlüssele „" + text + "“ mit Caesar −" + shift + ". Was ist der Klartext?",
                            "Decrypt “" + text + "” with Caesar −" + shift + ". What is the plaintext?",
                            "Descifra “" + text + "” con César −" + shift + ". ¿Cuál es el texto claro?"}
            : LocalizedText{"Verschiebe „" + text + "“ um +" + shift + " (Caesar). Was ist der Geheimtext?",
                            "Shift “" + text + "” by +" + shift + " (Caesar). What is the ciphertext?",
                            "Desplaza “" + text + "” +" + shift + " (César). ¿Cuál es el texto cifrado?"};
    return prompt.in(AppL10n::instance()->language());
}

QString CaesarExerciseScreenModel::caption() const
{
    const LocalizedText text = m_question.ask == CaesarAsk::decrypt
                                   ? LocalizedText{"Geheimtext (Position im Alphabet)", "Ciphertext (alphabet position)",
                                                   "Texto cifrado (posición en el alfabeto)"}
                                   : LocalizedText{"Klartext (Position im Alphabet)", "Plaintext (alphabet position)",
                                                   "Texto claro (posición en el alfabeto)"};
    return text.in(AppL10n::instance()->language());
}

QVariantList CaesarExerciseScreenModel::strip() const
{
    QVariantList cells;
    for (const char32_t codePoint : m_question.given().toUcs4()) {
        // Upper-casing can lengthen a character: "ß" becomes "SS", so the size test below sends it
        // to the "·" branch along with digits, punctuation and umlauts.
        const QString upper = QString::fromUcs4(&codePoint, 1).toUpper();
        const bool blank = QChar::isSpace(codePoint);
        const bool letter = upper.size() == 1 && upper.at(0) >= u'A' && upper.at(0) <= u'Z';
        // Positions count from 1: "C" is 67 − 65 + 1 = 3. A blank gets no position at all.
        const QString position = blank ? QString() : letter ? QString::number(upper.at(0).unicode() - u'A' + 1) : QStringLiteral("·");
        cells.append(QVariantMap{{QStringLiteral("position"), position},
                                 {QStringLiteral("letter"), blank ? QStringLiteral("␣") : upper},
                                 {QStringLiteral("blank"), blank}});
    }
    return cells;
}

void CaesarExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = CaesarExerciseGenerator::generate(random);
    // Must follow the assignment, because the signal it emits makes bound views read the question
    // again.
    taskDrawn();
}

CryptoTextExerciseModel::Graded CaesarExerciseScreenModel::grade(const QString &answer) const
{
    const CaesarCheckResult r = CaesarExerciseGenerator::check(m_question, answer);
    return {r.ok, r.expected, r.correctParts, r.totalParts};
}
