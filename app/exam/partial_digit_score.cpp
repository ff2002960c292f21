/*
 * Scores a short answer by counting equal characters at equal positions once both texts are
 * normalised.
 */
#include "exam/partial_digit_score.h"

#include "utils/answer_normalizer.h"

QString PartialDigitScore::normalize(const QString &text)
{
    // The answer diff under a wrong answer compares in the same form.
    return AnswerNormalizer::lettersAndDigits(text);
}

std::pair<int, int> PartialDigitScore::compare(const QString &expected, const QString &answer)
{
    const QString e = normalize(expected);
    QString a = normalize(answer);
    if (e.isEmpty())
        return {a.isEmpty() ? 1 : 0, 1};
    // Expected "1010": the answer "10" becomes "0010" and scores 3 of 4, while "21010" is cut to
    // "1010" and scores 4.
    a = a.size() < e.size() ? a.rightJustified(e.size(), u'0') : a.right(e.size());
    int matching = 0;
    for (qsizetype i = 0; i < e.size(); ++i)
        matching += e.at(i) == a.at(i) ? 1 : 0;
    return {matching, int(e.size())};
}
