#pragma once

#include <QList>
#include <QString>

// What a quiz run returns when it is closed from its result page (the duel screens read it).
struct QuizResult {
    int score = 0;               // number of correct answers
    QList<int> answerIndices;    // per question in the order asked: the chosen position, -1 on time-out

    friend bool operator==(const QuizResult &, const QuizResult &) = default;
};

// How a duel chooses its questions.
enum class QuizMode { category, exam };

// "QuizMode." followed by the value name, e.g. "QuizMode.category".
QString quizModeText(QuizMode mode);
