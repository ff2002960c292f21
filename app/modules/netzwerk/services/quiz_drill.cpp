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
    loadRound(m_rng);
}

void QuizDrill::loadRound(SeededRandom &random)
{
    m_round = QuizQuestionBank::pickMany(random, m_categories, m_perRound);
    m_chosen.clear();
    m_checked = false;
    m_score = 0;
}

void QuizDrill::nextRound()
{
    nextRound(m_rng);
}

void QuizDrill::nextRound(SeededRandom &random)
{
    random = SeededRandom(random.nextInt(qint64(1) << 30));
    loadRound(random);
}

void QuizDrill::choose(const QString &questionId, const QString &answerText)
{
    m_chosen.insert(questionId, answerText);
    m_checked = false;
}

void QuizDrill::check()
{
    m_score = countRight();
    m_checked = true;
}

int QuizDrill::countRight() const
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
    return right;
}

bool QuizDrill::isRight(int index) const
{
    if (index < 0 || index >= m_round.size())
        return false;
    const QuestionPtr &q = m_round.at(index);
    const std::optional<QString> pick = chosen(q->id);
    const std::optional<QString> right = solution(*q);
    return pick && right && *pick == *right;
}

QuizDrill::CardState QuizDrill::cardState(int index) const
{
    if (!m_checked || index < 0 || index >= m_round.size())
        return CardState::open;
    return isRight(index) ? CardState::right : CardState::wrong;
}

std::optional<QString> QuizDrill::solution(const Question &q)
{
    for (const Answer &a : q.antworten) {
        if (a.korrekt)
            return a.text;
    }
    return std::nullopt;
}
