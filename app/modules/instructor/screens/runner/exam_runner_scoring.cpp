/*
 * Turns the answers and tasks of one attempt into the result that is handed in: it runs the exam
 * scorer with the texts of the given language and copies the scorer's fields over.
 */
#include "modules/instructor/screens/runner/exam_runner_scoring.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_exam_scorer.h"

namespace ExamRunnerScoring {

ExamAttemptResult score(const QStringList &answers, const QList<InstructorTaskRef> &tasks, const QString &language,
                        bool singleTask)
{
    const InstructorScoreResult scored = InstructorExamScorer::score(answers, lookupAppLocalizations(language), tasks);
    ExamAttemptResult result;
    result.answers = answers;
    result.percent = scored.percent;
    result.errors = scored.errors;
    result.taskPoints = scored.taskPoints;
    // A single task is not graded.
    if (!singleTask) {
        // For a single task both fields keep whatever ExamAttemptResult starts with.
        result.grade = scored.grade.grade();
        result.gradeLabel = scored.grade.label(language);
    }
    return result;
}

} // namespace ExamRunnerScoring
