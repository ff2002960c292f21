#include "modules/instructor/services/partial_digit_score.h"

#include "utils/answer_normalizer.h"

QString PartialDigitScore::normalize(const QString &text)
{
    // The answer diff under a wrong answer compares in the same form.
    return AnswerNormalizer::lettersAndDigits(text);
}
