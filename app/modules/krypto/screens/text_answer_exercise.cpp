/*
 * Keeps one editor text in step with the task: it is saved, restored, replaced by the solution and
 * turned into an all-or-nothing verdict, with taskChanged telling the view to read again.
 */
#include "text_answer_exercise.h"
#include <nlohmann/json.hpp>

TextAnswerDifficultyModel::TextAnswerDifficultyModel(ExerciseIdentity identity, QObject *parent)
    : ItOpsDifficultyModel(std::move(identity), false, parent), m_answer(new TextController(this))
{
    connect(this, &ItOpsDifficultyModel::difficultyChanged, this, &TextAnswerDifficultyModel::taskChanged);
}

ExerciseVerdict TextAnswerDifficultyModel::verdictOf(bool ok, const QString &message) const
{
    ExerciseVerdict v;
    v.ok = ok;
    v.message = message;
    v.given = m_answer->text().trimmed();
    v.correctParts = ok ? 1 : 0;
    v.totalParts = 1;
    v.fieldsOk = {ok};
    return v;
}

nlohmann::ordered_json TextAnswerDifficultyModel::answerState() const
{
    return {{"answer", m_answer->text().toStdString()}};
}

void TextAnswerDifficultyModel::restoreAnswer(const QVariantMap &state)
{
    // A state without "answer" yields an empty string, so the editor is cleared.
    m_answer->setText(state.value(QStringLiteral("answer")).toString());
    Q_EMIT taskChanged();
}

QString TextAnswerDifficultyModel::applySolution()
{
    m_answer->setText(solutionText());
    Q_EMIT taskChanged();
    // Empty, since the solution is already visible in the editor.
    return {};
}
