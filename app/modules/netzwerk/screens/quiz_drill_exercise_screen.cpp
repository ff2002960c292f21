#include "quiz_drill_exercise_screen.h"

#include "services/quiz_question_bank.h"

#include <QDateTime>
#include <QVariantMap>


QuizDrillExerciseScreenModel::QuizDrillExerciseScreenModel(QObject *parent) : QObject(parent)
{
    boot(this);
}

QCoro::Task<void> QuizDrillExerciseScreenModel::boot(QPointer<QuizDrillExerciseScreenModel> self)
{
    try {
        co_await QuizQuestionBank::ensureLoaded();
    } catch (const std::exception &) {
        // The spinner stays; the back action leaves the page.
        co_return;
    }
    if (!self)
        co_return;
    self->m_drill = std::make_unique<QuizDrill>(QuizDrill::networkHubCategories(), QuizDrill::kNetworkHubQuestionsPerRound,
                                                QDateTime::currentMSecsSinceEpoch());
    self->m_drill->loadRound();
    Q_EMIT self->changed();
}

QVariantList QuizDrillExerciseScreenModel::cards() const
{
    QVariantList out;
    if (!m_drill)
        return out;
    const QList<QuestionPtr> &round = m_drill->round();
    for (int i = 0; i < round.size(); ++i) {
        const Question &q = *round.at(i);
        const std::optional<QString> pick = m_drill->chosen(q.id);
        QVariantList answers;
        for (const Answer &a : q.antworten)
            answers.append(QVariantMap{{QStringLiteral("text"), a.text}, {QStringLiteral("ticked"), pick && *pick == a.text}});
        const QuizDrill::CardState state = m_drill->cardState(i);
        const std::optional<QString> solution = QuizDrill::solution(q);
        const QString stateName = state == QuizDrill::CardState::open    ? QStringLiteral("open")
                                  : state == QuizDrill::CardState::right ? QStringLiteral("right")
                                                                         : QStringLiteral("wrong");
        const QString solutionLine =
            state == QuizDrill::CardState::wrong && solution ? QStringLiteral("Lösung: ") + *solution : QString();
        out.append(QVariantMap{
            {QStringLiteral("header"), QString(QString::number(i + 1) + QStringLiteral(")  (") + q.kategorie + u')')},
            {QStringLiteral("text"), q.frage},
            {QStringLiteral("answers"), answers},
            {QStringLiteral("state"), stateName},
            {QStringLiteral("solution"), solutionLine},
        });
    }
    return out;
}

void QuizDrillExerciseScreenModel::choose(int card, const QString &answerText)
{
    if (!m_drill || card < 0 || card >= m_drill->round().size())
        return;
    m_drill->choose(m_drill->round().at(card)->id, answerText);
    Q_EMIT changed();
}

void QuizDrillExerciseScreenModel::check()
{
    if (!m_drill || m_drill->round().isEmpty())
        return;
    m_drill->check();
    Q_EMIT changed();
}

void QuizDrillExerciseScreenModel::nextRound()
{
    if (!m_drill)
        return;
    m_drill->nextRound();
    Q_EMIT changed();
}
