/*
 * Holds the two point rules that need no exercise checker: all or nothing, and a proportional
 * share.
 */
#include "modules/instructor/services/instructor_exam_scorer.h"

#include <algorithm>
#include <cmath>

InstructorExamScorer::TaskScore InstructorExamScorer::boolScore(const InstructorTaskRef &task, bool correct,
                                                                const QString &expected)
{
    TaskScore score;
    score.points = correct ? task.points : 0;
    score.ok = correct;
    score.expected = expected;
    return score;
}

qint64 InstructorExamScorer::partialPoints(qint64 correct, qint64 points, qint64 total)
{
    if (points < 1 || total < 1 || correct < 1)
        return 0;
    if (correct >= total)
        return points;
    // 2 of 3 parts at 10 points give 6.67, so 7. 199 of 200 give 9.95, which rounds to 10 and is
    // held at 9.
    const auto share = qint64(std::round(double(correct) * double(points) / double(total)));
    return std::clamp<qint64>(share, 0, points - 1);
}
