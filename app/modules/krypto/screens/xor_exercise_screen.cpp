/*
 * Fills the shared crypto text exercise with XOR questions: generateTask draws one, and task() and
 * grade() both read it until the next draw.
 */
#include "xor_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"

XorExerciseScreenModel::XorExerciseScreenModel(QObject *parent)
    : CryptoTextExerciseModel({QStringLiteral("cryptoXor"), ExerciseScoreKind::cryptoXor}, parent)
{
}

QString XorExerciseScreenModel::task() const
{
    const QString a = m_question.aHex();
    const QString b = m_question.bHex();
    if (m_question.ask == XorAsk::compute)
        return a + QStringLiteral(" ⊕ ") + b + QStringLiteral(" = ?");
    // Decryption uses the same operation, as XOR undoes itself: 3A ⊕ 0F = 35, and 35 ⊕ 0F = 3A.
    return LocalizedText{"Cipher " + a + ", Key " + b + " → Klartext (Hex)", "Cipher " + a + ", key " + b + " → plaintext (hex)",
                         "Cifrado " + a + ", clave " + b + " → texto claro (hex)"}
        .in(AppL10n::instance()->language());
}

void XorExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = XorExerciseGenerator::generate(random);
    // Called after the question is stored, so that the base goes on with the new one.
    taskDrawn();
}

CryptoTextExerciseModel::Graded XorExerciseScreenModel::grade(const QString &answer) const
{
    const XorCheckResult r = XorExerciseGenerator::check(m_question, answer);
    return {r.ok, r.expected, r.correctParts, r.totalParts};
}
