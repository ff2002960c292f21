/*
 * Runs the answer cycle that the text exercises share: one field is trimmed, passed to the
 * subclass's grade() and turned into a verdict. The same field is saved, restored, cleared for a
 * new task and overwritten by the solution. Each of these writes is followed by taskChanged, on
 * which the mark and the expected line are read again.
 */
#include "crypto_text_exercise.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

CryptoTextExerciseModel::CryptoTextExerciseModel(ExerciseIdentity identity, QObject *parent)
    : ExerciseScreenModel(std::move(identity), parent), m_answer(new TextController(this))
{
    connect(this, &ExerciseScreenModel::changed, this, &CryptoTextExerciseModel::taskChanged);
    // The task text is built in the current language, so a language switch has to notify as well.
    connect(AppL10n::instance(), &AppL10n::changed, this, &CryptoTextExerciseModel::taskChanged);
}

void CryptoTextExerciseModel::taskDrawn()
{
    m_answer->clear();
    Q_EMIT taskChanged();
}

QString CryptoTextExerciseModel::mark() const
{
    if (!result())
        return {};
    return result()->ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

QString CryptoTextExerciseModel::expected() const
{
    if (!result() || result()->ok || !solutionShown())
        return {};
    // Grades the field's current text again, just to obtain the expected answer.
    return grade(m_answer->text().trimmed()).expected;
}

ExerciseVerdict CryptoTextExerciseModel::checkAnswer() const
{
    const QString given = m_answer->text().trimmed();
    const Graded g = grade(given);
    ExerciseVerdict v;
    v.ok = g.ok;
    v.message = g.ok ? correctVerdict()
                     : LocalizedText{"Noch nicht – prüfe deine Antwort.", "Not yet – check your answer.",
                                     "Aún no – revisa tu respuesta."}
                           .in(AppL10n::instance()->language());
    v.given = given;
    v.correctParts = g.correctParts;
    v.totalParts = g.totalParts;
    // One entry, since there is a single field to mark.
    v.fieldsOk = {g.ok};
    return v;
}

nlohmann::ordered_json CryptoTextExerciseModel::answerState() const
{
    return {{"answer", m_answer->text().trimmed().toStdString()}};
}

void CryptoTextExerciseModel::restoreAnswer(const QVariantMap &state)
{
    m_answer->setText(state.value(QStringLiteral("answer")).toString());
    Q_EMIT taskChanged();
}

QString CryptoTextExerciseModel::applySolution()
{
    // The field shows the solution; no dialog.
    m_answer->setText(solutionText());
    Q_EMIT taskChanged();
    return {};
}
