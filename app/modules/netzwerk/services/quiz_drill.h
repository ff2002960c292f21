#pragma once

#include "models/question.h"
#include "utils/seeded_random.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A short knowledge drill: rounds of a few catalogue questions from fixed categories, one
// ticked answer per question, checked together. It keeps no statistics of any kind.
class QuizDrill {
public:
    enum class CardState { open, right, wrong };

    // The categories and round size the network hub opens the drill with.
    static QStringList networkHubCategories();
    static constexpr int kNetworkHubQuestionsPerRound = 5;

    QuizDrill(QStringList categories, int questionsPerRound, qint64 seed);

    const QList<QuestionPtr> &round() const { return m_round; }
    bool checked() const { return m_checked; }
    int score() const { return m_score; }
    std::optional<QString> chosen(const QString &questionId) const;

    // A new round from the question bank's pool with the drill's own random source, or with
    // the given one (a screen that owns its source).
    void loadRound();
    void loadRound(SeededRandom &random);
    // Reseeds the source from itself (a draw below 2^30), then loads a round.
    void nextRound();
    void nextRound(SeededRandom &random);
    // Makes the text the question's chosen answer and hides the last check.
    void choose(const QString &questionId, const QString &answerText);
    // Counts the questions whose chosen answer is marked correct.
    void check();

    // The same count and verdict without marking the round as checked.
    int countRight() const;
    bool isRight(int index) const;
    CardState cardState(int index) const;
    // The text of the first correct answer, shown under a card that is not right after a check.
    static std::optional<QString> solution(const Question &q);

private:
    QStringList m_categories;
    int m_perRound;
    SeededRandom m_rng;
    QList<QuestionPtr> m_round;
    QHash<QString, QString> m_chosen;
    bool m_checked = false;
    int m_score = 0;
};
