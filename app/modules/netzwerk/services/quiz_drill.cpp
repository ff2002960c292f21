#include "modules/netzwerk/services/quiz_drill.h"

#include "services/quiz_question_bank.h"

QStringList QuizDrill::networkHubCategories()
{
    return {QStringLiteral("Netzwerktechnik"), QStringLiteral("Hardware"), QStringLiteral("Programmierung"),
            QStringLiteral("BWL"), QStringLiteral("Projektmanagement"), QStringLiteral("Grundlagen")};
}

QuizDrill::QuizDrill(QStringList categories, int questionsPerRound, qint64 seed)
    : m_categories(std::move(categories)), m_perRound(questionsPerRound), m_rng(seed)
{
}

std::optional<QString> QuizDrill::chosen(const QString &questionId) const
{
    const auto it = m_chosen.constFind(questionId);
    if (it == m_chosen.constEnd())
        return std::nullopt;
    return *it;
}

void QuizDrill::loadRound()
{
    m_round = QuizQuestionBank::pickMany(m_rng, m_categories, m_perRound);
    m_chosen.clear();
    m_checked = false;
    m_score = 0;
}

void QuizDrill::nextRound()
{
    m_rng = SeededRandom(m_rng.nextInt(qint64(1) << 30));
    loadRound();
}

void QuizDrill::choose(const QString &questionId, const QString &answerText)
{
    m_chosen.insert(questionId, answerText);
    m_checked = false;
}

void QuizDrill::check()
{
    int right = 0;
    for (const QuestionPtr &q : m_round) {
        const std::optional<QString> pick = chosen(q->id);
        if (!pick)
            continue;
        for (const Answer &a : q->antworten) {
            if (a.korrekt && a.text == *pick) {
                ++right;
                break;
            }
        }
    }
    m_score = right;
    m_checked = true;
}

QuizDrill::CardState QuizDrill::cardState(int index) const
{
    if (!m_checked || index < 0 || index >= m_round.size())
        return CardState::open;
    const QuestionPtr &q = m_round.at(index);
    const std::optional<QString> pick = chosen(q->id);
    const std::optional<QString> right = solution(*q);
    return pick && right && *pick == *right ? CardState::right : CardState::wrong;
}

std::optional<QString> QuizDrill::solution(const Question &q)
{
    for (const Answer &a : q.antworten) {
        if (a.korrekt)
            return a.text;
    }
    return std::nullopt;
}
